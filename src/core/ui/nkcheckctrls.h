#pragma once

#include "core/ui/nkcheck.h"

namespace core {

// The switch beside an editor's caption: while enabled it draws three short vertical strokes, grey when on,
// light grey when off, blue under the mouse and black while pressed.
class TNKCheckCtrls : public TNKCheck {
    Q_OBJECT
public:
    explicit TNKCheckCtrls(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace core
