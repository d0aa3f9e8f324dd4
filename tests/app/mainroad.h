#pragma once
// The program as a user starts it, for tests that go by keys from the main menu: a program folder with an
// embedded database and the built templates, every question answered "yes", the clock at `today`.
#include "app/mainwindow.h"
#include "core/appenv.h"
#include "core/nkdm.h"
#include "register/ui/toglav_fm.h"
#include "uitest.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace uitest {

struct MainRoad {
    testenv::ProgramFolder* folder = nullptr;
    TMain_fm* main = nullptr;

    void start(const QDate& today) {
        folder = new testenv::ProgramFolder;
        folder->createDatabase();
        folder->writeIni(QStringLiteral("[db]\nmode=fbembed\n"));
        // The print window reads the templates of the program folder.
        QDir().mkpath(folder->file(QStringLiteral("reports")));
        const QDir built(QCoreApplication::applicationDirPath() + QStringLiteral("/reports"));
        for (const QString& name : built.entryList({QStringLiteral("p_*.xml")}))
            QFile::copy(built.filePath(name), folder->file(QStringLiteral("reports/") + name));
        installWidgetPresenter();
        setDialogHook([](const DialogRequest&) { return true; });
        core::setClock([today] { return QDateTime(today, QTime(10, 0)); });
        main = new TMain_fm;
        main->show();
        QTRY_VERIFY(main->dm().connected);
        QTRY_VERIFY(!core::KeysPending());
    }
    void stop() {
        delete main;
        setDialogHook(nullptr);
        core::setClock({});
        delete folder;
        fb::shutdown();
    }

    // The register window in the working area, if one is open.
    TOGLAV_fm* workingWindow() const {
        const auto subs = main->mdiArea()->subWindowList();
        return subs.isEmpty() ? nullptr : qobject_cast<TOGLAV_fm*>(subs.first()->widget());
    }
    // The first value of a query, "<none>" without a row.
    QString stored(const QString& sql) const {
        fb::Statement q(main->dm().trRead(), sql);
        q.open();
        return q.fetch() ? q.value(0).toString() : QStringLiteral("<none>");
    }
};

} // namespace uitest
