#pragma once

#include <QLineEdit>

namespace core {

class TNKCaption;

// A captioned text editor with arrow and Enter navigation; 200 × 20 pixels by default.
class TNKEditEh : public QLineEdit {
    Q_OBJECT
public:
    explicit TNKEditEh(QWidget* parent = nullptr);
    TNKCaption* Caption() const { return m_caption; }

private:
    TNKCaption* m_caption;
};

} // namespace core
