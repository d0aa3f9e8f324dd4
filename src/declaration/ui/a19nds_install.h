#pragma once
#include <QList>
#include <QString>

#include <memory>
#include <utility>

class QWidget;
class TA19NDS_dm;
class TNKDm;

namespace decl::ui {

// Installs the editors of the title page's sections 1 to 7 in the declaration window (section codes "010" …
// "070"). Called once at start-up.
void InstallDeclarationSections();

// The windows of the title page and of sections 1 to 7 as pictures show them: each name with a few words.
QList<std::pair<QString, QString>> SectionWindows();

// A window of SectionWindows() over the first declaration of the database (one is made when there is none)
// and its first block (a new one, not stored, when there is none), with the data module it works on.
struct SectionWindow {
    std::unique_ptr<TA19NDS_dm> dm;
    std::unique_ptr<QWidget> window;
    ~SectionWindow();
};
std::unique_ptr<SectionWindow> MakeSectionWindow(TNKDm& nk, QWidget* main, const QString& name);

} // namespace decl::ui
