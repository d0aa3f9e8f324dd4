#pragma once

#include <QPlainTextEdit>

namespace core {

class TNKCaption;

// A captioned memo. MaxLines is kept for the callers that limit the lines of a printed text.
class TNKMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TNKMemo(QWidget* parent = nullptr);
    TNKCaption* Caption() const { return m_caption; }
    int MaxLines() const { return m_maxLines; }
    void setMaxLines(int lines) { m_maxLines = lines; }

private:
    TNKCaption* m_caption;
    int m_maxLines = 0;
};

} // namespace core
