#pragma once
#include "core/ui/tfmq.h"

#include <optional>

class TA19NDS_dm;

// The sources of the lines of a section: one column; the current source is preselected, Enter chooses it,
// Esc leaves without a choice.
class TA19NDSH_SRC_fm : public TfmQ {
    Q_OBJECT
public:
    TA19NDSH_SRC_fm(TA19NDS_dm& dm, qint64 nmr, const QString& section, const QString& current,
                    QWidget* parent = nullptr);
    ~TA19NDSH_SRC_fm() override;
    const QString& chosen() const { return m_chosen; }

protected:
    void Ent() override;

private:
    TA19NDS_dm& m_dm;
    QString m_chosen;
};

// Shows the sources window at the main window's right edge; the chosen source, or nothing.
std::optional<QString> ChooseSource(TA19NDS_dm& dm, qint64 nmr, const QString& section,
                                    const QString& current, QWidget* parent);
