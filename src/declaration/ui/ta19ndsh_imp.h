#pragma once
#include "core/ui/tbk.h"
#include "declaration/a19ndsh_import.h"

class QLabel;
class QPlainTextEdit;
class TNKDm;
namespace core {
class TNKEditEh;
}

// The import window ("  Загрузка") of section 8 or 9: the workbook with the book, the source its lines get
// and how the cells write numbers, dates and amounts. "Сохранить" imports in one transaction and shows what
// was added and what was skipped; a refusal leaves the window open.
class TA19NDSH_imp : public Tbk {
    Q_OBJECT
public:
    TA19NDSH_imp(TNKDm& nk, qint64 nmr, const QString& section, QWidget* parent = nullptr);

    core::TNKEditEh *eXLSFile, *eSRC, *eDokDelimeter, *eDatFormat, *eDateSeparator, *eDecimalSeparator,
        *eThousandSeparator;
    QLabel *lXLSFile, *lProgress;

    decl::ImportOptions options() const;
    // The file dialog of the ellipsis: the chosen file's path and, as the source, its name.
    void ChooseFile();
    void Save() override;
    // What the last import did.
    const decl::ImportResult& result() const { return m_result; }

private:
    TNKDm& m_nk;
    qint64 m_nmr;
    QString m_section;
    decl::ImportResult m_result;
};

// The summary of an import: the lines added and the rows skipped, with their reasons.
class TA19NDSH_imp_log : public QDialog {
    Q_OBJECT
public:
    TA19NDSH_imp_log(const QStringList& lines, QWidget* parent = nullptr);
    QPlainTextEdit* mLog;
};

// Makes "Файл MS Excel" of the section lists open the import window.
void InstallBookImport();
