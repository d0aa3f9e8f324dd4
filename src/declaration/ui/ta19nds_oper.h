#pragma once
#include "register/ui/toper_fm.h"

// The chooser of the kind of a new line of a section: a window without a caption, one untitled column;
// Enter or a double click chooses, Esc leaves without a choice.
class TA19NDS_oper : public TOper_fm {
    Q_OBJECT
public:
    TA19NDS_oper(const QString& section, QWidget* parent = nullptr);
};
