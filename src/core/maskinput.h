#pragma once

#include <QString>

namespace core {

// What an edit mask lets into a text editor, position by position: "9" a digit, "A" a digit or a capital
// Latin letter (a small Latin letter is taken as its capital). While typing, the text may be shorter than
// the mask.
struct MaskInputCheck {
    bool accepted = false;
    QString text;   // the text as the editor keeps it (Latin letters in capitals)
    QString reason; // why a refused text is refused, for the user
};

MaskInputCheck checkMaskInput(const QString& text, const QString& mask);

} // namespace core
