#pragma once
#include "tfmmem.h"

#include "declaration/a19nds_codes.h"

#include <memory>
#include <optional>

// A place of filing as its chooser hands it out.
struct TA19NDS_V_MESTO {
    QString MESTO;
    QString NAM;
};
// A form of reorganization (or the liquidation) as its chooser hands it out.
struct TA19NDS_V_LIKV {
    QString LIKV;
    QString NAM;
};

// A chooser of a fixed list of codes: "Код" and "Наименование", opened on the current code.
class TCodeList_fm : public TfmMem {
    Q_OBJECT
public:
    TCodeList_fm(QWidget* owner, const QString& name, const QString& caption, int width,
                 const QList<decl::CodeName>& codes, const QString& current);
    // The chosen code and its wording, or none.
    std::optional<decl::CodeName> chosen() const;

private:
    const QList<decl::CodeName>& m_codes;
};

// The codes of the place where the declaration is filed.
class TA19NDS_V_MESTO_fm : public TCodeList_fm {
    Q_OBJECT
public:
    TA19NDS_V_MESTO_fm(QWidget* owner, const QString& current);
    static std::unique_ptr<TA19NDS_V_MESTO> Choose(QWidget* owner, const QString& current);
};

// The codes of the forms of reorganization and the code of liquidation.
class TA19NDS_V_LIKV_fm : public TCodeList_fm {
    Q_OBJECT
public:
    TA19NDS_V_LIKV_fm(QWidget* owner, const QString& current);
    static std::unique_ptr<TA19NDS_V_LIKV> Choose(QWidget* owner, const QString& current);
};
