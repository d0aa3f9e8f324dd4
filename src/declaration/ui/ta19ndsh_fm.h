#pragma once
#include "core/ui/tfmq.h"

#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class TA19NDS_dm;

// The lines of one section of a declaration (8 "kp", 9 "kr", 10 "fr", 11 "fp", 12 "ff"): the grid on column
// pages, new lines of a chosen kind, the line card, the status mark, the filter by source, the totals and the
// load from the register. Sections 10 and 11 are shown only; a formed declaration's lines are read-only.
class TA19NDSH_fm : public TfmQ {
    Q_OBJECT
public:
    TA19NDSH_fm(TA19NDS_dm& dm, qint64 nmr, const QString& section, QWidget* parent = nullptr);
    ~TA19NDSH_fm() override;

    const QString& section() const { return m_section; }
    qint64 declarationKey() const { return m_nmr; }
    TA19NDS_dm& declaration() const { return m_dm; }
    // The source the list is filtered by; empty for every source.
    const QString& source() const { return m_source; }
    // Whether the declaration is formed, and so its lines locked.
    bool locked() const;

    QAction *aTab, *aFlt, *aSum, *aImp, *aAll;
    QToolButton *tbFlt, *tbSum, *tbImp, *tbLeft, *tbRight;
    QLabel *lTab, *lFlt, *lSum, *lImp, *lSource, *lProgress;
    QComboBox* cPrev; // "Ранее представленные сведения", shown for a correction
    QMenu* pmLoad;

    // The actions of the list, as a user runs them.
    void Mark();
    void Filter();
    void Sum();
    virtual void Load();
    // Loads the section from the register: asks, then what to do with the lines it holds of the same source,
    // loads in one transaction and says how many lines it received.
    void LoadFromRegister();
    // Re-reads the lines of a source (empty: every source).
    void ApplySource(const QString& source);

    // The import of a spreadsheet file ("Файл MS Excel" of the load menu), installed by the part of the
    // program that provides it; without one the item says it is not available yet.
    using FileImport = std::function<void(TA19NDSH_fm&)>;
    static void RegisterFileImport(FileImport import);

protected:
    void Ent() override;
    void Ins() override;
    bool OpenCard() override;
    QString DeleteRefusalReason(const fb::Error& e) override;
    // Re-reads the declaration row (its indicator, its lock) and sets what may be done now.
    virtual void UpdateState();
    // What the sheets' list adds to a new line.
    virtual void NewLineDefaults() {}

    TA19NDS_dm& m_dm;
    qint64 m_nmr;
    QString m_section;
    QString m_source;
};
