#pragma once
#include <QDate>
#include <QMainWindow>
#include <QMap>

#include <functional>

#include <memory>

class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMenu;
class QStackedLayout;
class TNKDm;
class TS_OFFIC_dm;
class TfmQ;
namespace oglav {
enum class Mode;
}

// The program's main window: an MDI frame whose menu is the way into every function. Its first showing
// connects to the database; the caption carries the organization's name.
class TMain_fm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain_fm(QWidget* parent = nullptr);
    ~TMain_fm() override;

    TNKDm& dm() const { return *m_dm; }
    TS_OFFIC_dm& offic() const { return *m_offic; }
    QWidget* p1() const { return m_p1; }
    QLabel* lDV() const { return m_lDV; }
    QMdiArea* mdiArea() const { return m_mdi; }

    void SetCaption(const QString& name);
    void BuildMenu();
    void EnableMenu(bool enable);
    void SetWorkDate(const QDate& date);
    QDate workDate() const { return m_workDate; }
    void CloseChildren();
    // Puts the keyboard on the menu bar, as one press of Alt does.
    void FocusMenu();
    // Opens the menu of a top-level item with the keyboard on its n-th entry (0: the item itself).
    void ReopenMenu(int topTag, int downs);
    // Puts the keyboard back on the menu item with this tag, as the working windows do when left.
    void ReturnToMenu(int tag);
    // Shows a working window (register, declarations) maximised in the MDI area, closing the one before.
    void OpenWorkingWindow(QWidget* window, int tag, const QString& name);
    void LockRedraw();
    void UnlockRedraw();
    // The top-level menu action with the given tag, or a submenu's action under it.
    QAction* menuAction(int topTag, int subTag = 0) const;

    // Runs the start-up: connection, organization name, menu state. Called once on first showing.
    void Startup();
    bool activated() const { return m_activated; }

    // The about box, not yet shown.
    std::unique_ptr<QDialog> AboutBox();

    // The check of the backup or archive directory before its window opens: a usable folder, made when the
    // user agrees; false when the window must not open.
    bool ServiceDirReady(const QString& dir);

    // Gives each item of a menu level a distinct accelerator letter, as the captions allow.
    static void AssignAccelerators(const QList<QAction*>& actions);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void notAvailable();
    void installReportHost();
    void organization();
    // "Товар,услуги" (10), "Клиенты" (20), "Виды операций СФ" (30).
    void referenceBook(int tag);
    // A working window made by `make`, opened from the menu item with this tag.
    void openWorking(int tag, const QString& name, const std::function<TfmQ*()>& make);
    // The register window in a mode, opened from the menu item with this tag.
    void openRegister(oglav::Mode mode, int tag);
    // The list of declarations ("Декларация").
    void openDeclarations();
    void about();
    // The items of "Сервис" by their tags; the sum check; the work-date card.
    void serviceItem(int tag);
    void sumCheck();
    void workDateCard();
    void installServiceHost();
    QAction* addTop(int tag, const QString& caption);
    QAction* addItem(QMenu* menu, int tag, const QString& caption);

    std::unique_ptr<TNKDm> m_dm;
    std::unique_ptr<TS_OFFIC_dm> m_offic;
    bool m_activated = false;
    int m_redrawLock = 0;
    bool m_closingChildren = false;
    QAction* m_aEsc = nullptr;
    QDate m_workDate;
    QMdiArea* m_mdi = nullptr;
    QWidget* m_p1 = nullptr;
    QStackedLayout* m_stack = nullptr;
    QLabel* m_lDV = nullptr;
};
