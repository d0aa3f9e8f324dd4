/*
 * Builds the captioned memo, in which Tab moves the focus instead of typing a tab.
 */
#include "core/ui/nkmemo.h"

#include "core/ui/nkcaption.h"

namespace core {

TNKMemo::TNKMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    m_caption = new TNKCaption(this);
}

} // namespace core
