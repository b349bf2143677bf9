#pragma once

#include <common/MSFlexGrid.h>
#include <mainwindow/MainWindowGlobals.h>
#include <mainwindow/frmSearch.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/Options.h>

#include "DbTest.h"
#include "StaffLogon.h"

#include <QDir>
#include <QSet>

#include <memory>

// A main window loaded on the test database, with every hook of other areas replaced:
// no rights unless granted, placeholder feature windows, a scripted logon window.
class MainWindowTest : public DbTest
{
protected:
    enum class UserKind { Administrator, Restricted, GuestViewer, Ordinary };

    void SetUp() override
    {
        DbTest::SetUp();
        root = TestScratchFolder(QStringLiteral("mainwindow"));
        frmSearch::hooks() = {};
        frmSearch::hooks().updateLogoffDate = [this] { ++logoffWrites; };
        frmSearch::hooks().userRight = [this](const QString& area, int position) {
            return rights.contains(area + QLatin1Char(':') + QString::number(position));
        };
        gSuppressLogon = false;
        gMessengerOff = false;
        gInactivityLogoff = false;
        gInactiveMinutes = 0;
        gMapPointInstalled = false;
        gCurrentTab = 0;
        gLastActivity = QDateTime::currentDateTime();
        gNetworkPath = root + QStringLiteral("network/");
        // The shared folder, where the activity log of every batch is written.
        QDir().mkpath(gNetworkPath);
    }
    void TearDown() override
    {
        window.reset();
        frmSearch::hooks() = {};
        ClearLogonState();
        gConciergeName.clear();
        DbTest::TearDown();
    }
    frmSearch* load()
    {
        window = std::make_unique<frmSearch>();
        window->userSettingsFolder = root + QStringLiteral("user/Tolvane/Quorvel/");
        window->allUsersFolder = root + QStringLiteral("all/Tolvane/Quorvel/");
        window->versionMajor = 5;
        window->versionRevision = 7;
        EXPECT_TRUE(window->Form_Load());
        // As the logon window's first picture does.
        window->buildHiddenPages();
        return window.get();
    }
    // Reopens the database the unload closed, for a second start of the window.
    frmSearch* restart()
    {
        window.reset();
        return load();
    }
    // A logon window stand-in that logs the given user on.
    void logonAs(const QString& name, bool administrator, const QString& initials = QStringLiteral("AB"))
    {
        frmSearch::hooks().showLogon = [=, this] {
            ++logonWindows;
            gConciergeName = name;
            gUserProfile = name.section(QLatin1Char(' '), 0, 0);
            gConciergeInitials = initials;
            StoreLogonFlags(administrator);
        };
    }
    // Logs a user of that kind on through the main window, holding the rights given as "Area:position".
    void logOn(UserKind kind, const QStringList& granted = {})
    {
        rights = QSet<QString>(granted.cbegin(), granted.cend());
        frmSearch::hooks().showLogon = [kind, this] {
            ++logonWindows;
            gConciergeName =
                kind == UserKind::GuestViewer ? QStringLiteral("Guest Viewer") : QStringLiteral("Ann Baker");
            gUserProfile = kind == UserKind::GuestViewer ? QStringLiteral("Guest") : QStringLiteral("ANN");
            gConciergeInitials = QStringLiteral("AB");
            gReadOnly = kind == UserKind::GuestViewer;
            StoreLogonFlags(kind == UserKind::Administrator, kind == UserKind::Restricted);
        };
        window->Logon(true);
    }
    // Empties a grid to its heading row and adds the rows of cells after it.
    static void fillRows(MSFlexGrid* grid, const QList<QStringList>& rows)
    {
        grid->setRows(1);
        for (const QStringList& cells : rows) {
            const int r = grid->Rows();
            grid->setRows(r + 1);
            for (int c = 0; c < cells.size(); ++c)
                grid->setTextMatrix(r, c, cells[c]);
        }
    }
    void cancelLogon()
    {
        frmSearch::hooks().showLogon = [this] {
            ++logonWindows;
            gSuppressLogon = true;
        };
    }

    QString root;
    std::unique_ptr<frmSearch> window;
    QSet<QString> rights;
    int logoffWrites = 0;
    int logonWindows = 0;
};
