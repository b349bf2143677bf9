#include "DbTest.h"
#include "MissingTable.h"
#include "StaffLogon.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <contacts/frmContactDoc.h>
#include <export/frmExport.h>
#include <groups/GroupHandOffs.h>
#include <interfaces/frmOdsCodes.h>
#include <logbook/LogbookHandOff.h>
#include <logbook/frmLogbook.h>
#include <mainwindow/FeatureWindows.h>
#include <mainwindow/LogbookWindows.h>
#include <mainwindow/MainWindowGlobals.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Sql.h>
#include <profiles/ProfileStore.h>
#include <profiles/frmProfileEdit.h>
#include <quickviewer/frmQuickViewer.h>
#include <reservations/frmReservation.h>
#include <startup/OptionReaders.h>
#include <timedservices/frmTimedService.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ReservationOpeningsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gConciergeName = QStringLiteral("Ann Member");
        StoreLogonFlags(true);
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO ResType (Category, Price, TypeOfList, MinuteInterval, "
                                                   "DayOfWeek, AvailableFrom, AvailableThrough, Option4) VALUES "
                                                   "('Golf', 8, 0, 3, 'Fri', '08:00 AM', '10:00 AM', 1)")));
    }
    void TearDown() override
    {
        gSession.clearLogon();
        gCurrentTab = 0;
        DbTest::TearDown();
    }
};

TEST_P(ReservationOpeningsTest, TheEntryWindowsRequestOpensTheReservationWindowWithTheEntrysValues)
{
    LogbookWindowRequest request;
    request.window = QStringLiteral("frmReservation");
    request.referenceDate = QStringLiteral("12/18/2026");
    request.category = QStringLiteral("Golf");
    request.lastName = QStringLiteral("Smith");
    request.firstName = QStringLiteral("Ann");
    request.panelLines = {{QStringLiteral("Number in Party:"), QStringLiteral("3")}};
    request.firstPanelLineShown = true;
    gCurrentTab = 2;
    QString reservedFor;
    bool tabsHidden = false;
    prompt.onModal([&](QObject* opened) {
        auto* window = qobject_cast<frmReservation*>(opened);
        EXPECT_NE(window, nullptr);
        if (window) {
            reservedFor = window->txtReservation->text();
            tabsHidden = window->tsTab->isHidden();
        }
        return 1;
    });
    OpenLogbookWindow(request, nullptr);
    EXPECT_EQ(reservedFor, QStringLiteral("Smith, Ann (Party of 3)"));
    EXPECT_TRUE(tabsHidden);
}

TEST_P(ReservationOpeningsTest, TheOthersTabOpensAFreshReservationWindowWithEveryTab)
{
    gCurrentTab = 4;
    const auto maker = PluggedFeatureWindows().value(FeatureWindow::Reservations);
    ASSERT_TRUE(maker);
    const std::unique_ptr<QDialog> window(maker());
    auto* reservations = qobject_cast<frmReservation*>(window.get());
    ASSERT_NE(reservations, nullptr);
    EXPECT_FALSE(reservations->tsTab->isHidden());
    EXPECT_TRUE(reservations->mLastCategory.isEmpty());
    EXPECT_EQ(reservations->txtSelect[0]->text(), Vb::shortDate(Clock::today()));
}

TEST_P(ReservationOpeningsTest, TheOthersTabOpensAFreshTimedServicesWindowOnItsBookingTab)
{
    const auto maker = PluggedFeatureWindows().value(FeatureWindow::TimedServices);
    ASSERT_TRUE(maker);
    const std::unique_ptr<QDialog> window(maker());
    auto* timed = qobject_cast<frmTimedService*>(window.get());
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->mShownTab, 1);
    EXPECT_EQ(timed->txtSelect[11]->text(), Vb::shortDate(Clock::today()));
    EXPECT_TRUE(timed->windowTitle().contains(QStringLiteral("Ann Member")));
}

TEST_P(ReservationOpeningsTest, TheQuickViewerOpensFreshOnItsMainPanel)
{
    const auto maker = PluggedFeatureWindows().value(FeatureWindow::QuickViewer);
    ASSERT_TRUE(maker);
    const std::unique_ptr<QDialog> window(maker());
    auto* viewer = qobject_cast<frmQuickViewer*>(window.get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->shownFrame(), 1);
    EXPECT_EQ(viewer->mTaskListDay, QStringLiteral("Today"));
    EXPECT_TRUE(viewer->windowTitle().startsWith(QStringLiteral("The Quorvel Quick Viewer - ")));
}

TEST_P(ReservationOpeningsTest, TheExportCommandOpensTheExportWindowOnlyWithItsTable)
{
    const auto maker = PluggedFeatureWindows().value(FeatureWindow::Export);
    ASSERT_TRUE(maker);
    {
        const std::unique_ptr<QDialog> window(maker());
        EXPECT_NE(qobject_cast<frmExport*>(window.get()), nullptr);
    }
    prompt.allowUnexpected();
    MissingTable gone(db(), QStringLiteral("LogbookExportDefs"));
    EXPECT_EQ(maker(), nullptr);
    EXPECT_EQ(prompt.messages().constLast().title, QStringLiteral("SQL Table not found"));
}

TEST_P(ReservationOpeningsTest, TheGroupWindowsBookingOpensTheReservationWindowOnTheEventAndVenue)
{
    // The program connects the group window's hand-offs when it first makes the window.
    const std::unique_ptr<QDialog> groups(PluggedFeatureWindows().value(FeatureWindow::Groups)());
    ASSERT_TRUE(groupWindowHooks().openReservation);
    gCurrentTab = 4;
    QString reservedFor, date, category;
    prompt.onModal([&](QObject* opened) {
        if (auto* window = qobject_cast<frmReservation*>(opened)) {
            reservedFor = window->txtReservation->text();
            date = window->txtSelect[0]->text();
            category = window->cboAvailType->currentText();
        }
        return 1;
    });
    groupWindowHooks().openReservation(
        groups.get(), {QStringLiteral("12/18/2026"), QStringLiteral("Golf"), QStringLiteral("O'Brien & Sons")});
    EXPECT_EQ(reservedFor, QStringLiteral("O'Brien & Sons"));
    EXPECT_EQ(date, QStringLiteral("12/18/2026"));
    EXPECT_EQ(category, QStringLiteral("Golf"));
}

TEST_P(ReservationOpeningsTest, TheGroupWindowsDocumentsOpenTheLinksWindowOnTheGroup)
{
    const std::unique_ptr<QDialog> groups(PluggedFeatureWindows().value(FeatureWindow::Groups)());
    ASSERT_TRUE(groupWindowHooks().openDocumentLinks);
    QString name;
    prompt.onModal([&](QObject* opened) {
        if (auto* window = qobject_cast<frmContactDoc*>(opened))
            name = window->lblContactName->text();
        return 1;
    });
    groupWindowHooks().openDocumentLinks(groups.get(), {7, QStringLiteral("Smith & Sons")});
    EXPECT_EQ(name, QStringLiteral("Smith & Sons"));
}

TEST_P(ReservationOpeningsTest, TheGroupWindowsItinerariesFillItsGridWithTheGuestsEntryLines)
{
    const std::unique_ptr<QDialog> groups(PluggedFeatureWindows().value(FeatureWindow::Groups)());
    ASSERT_TRUE(groupWindowHooks().printItineraries);
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Spa')")));
    for (const auto& [first, time] : {std::pair{"Jo", "10:00"}, std::pair{"Al", "09:00"}})
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Logbook (GroupID, FirstName, LastName, EntryType, ReferDate, "
                                             "ReferTime, NoteField) VALUES (7, ?, 'Ames', 'Spa', '2026/12/18', ?, "
                                             "'Massage')"),
                              {QLatin1String(first), QLatin1String(time)}));
    MSFlexGrid grid;
    grid.setCols(10);
    grid.setRows(3); // rows of an earlier print go
    grid.setTextMatrix(0, 0, QStringLiteral("Refer Date"));
    ASSERT_TRUE(groupWindowHooks().printItineraries(7, grid));
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Refer Date"));
    EXPECT_EQ(grid.TextMatrix(1, 4), QStringLiteral("Al Ames"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("Spa"));
    EXPECT_EQ(grid.TextMatrix(2, 4), QStringLiteral("Jo Ames"));
    EXPECT_EQ(grid.TextMatrix(2, 6), QStringLiteral("Massage"));
    // A group without entries has nothing to print.
    EXPECT_FALSE(groupWindowHooks().printItineraries(8, grid));
    EXPECT_EQ(grid.Rows(), 1);
}

TEST_P(ReservationOpeningsTest, TheEntryWindowsF10ListsTheBillingCodesForReading)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO OdsLimoBillCodes (ID, OdsCode, Description) VALUES (3, '77', 'Spa')"));
    LogbookWindowRequest request;
    request.window = QStringLiteral("frmOdsCodes");
    QString shown;
    prompt.onModal([&](QObject* opened) {
        auto* window = qobject_cast<frmOdsCodes*>(opened);
        EXPECT_NE(window, nullptr);
        if (window && window->lvOdsBillingCodes->topLevelItemCount() == 1)
            shown = window->lblHeader->text() + QLatin1Char('|') + window->lvOdsBillingCodes->topLevelItem(0)->text(0) +
                    QLatin1Char('|') + window->lvOdsBillingCodes->topLevelItem(0)->text(1);
        return 0;
    });
    OpenLogbookWindow(request, nullptr);
    EXPECT_EQ(shown, QStringLiteral("View ODS Billing Codes|3|Spa"));
}

QUORVEL_DB_TEST_SUITE(ReservationOpeningsTest);

// The profile window's logbook links through the opener the main window installs.
class ProfileLogbookOpeningTest : public ReservationOpeningsTest
{
protected:
    void SetUp() override
    {
        ReservationOpeningsTest::SetUp();
        prompt.allowUnexpected();
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") +
                                  BooleanOptionColumn(QStringLiteral("IsResidential")) + QStringLiteral(" = ?"),
                              {true}));
        ProfileRecord p;
        p.lastName = QStringLiteral("Jones");
        p.firstName = QStringLiteral("Mary");
        p.salutation = QStringLiteral("Mrs.");
        p.documentLink = QStringLiteral("1402");
        p.profileColor = kProfileColorBlack;
        profileId = InsertProfile(p);
        for (const auto& [type, value] : {std::pair{"Arrival Date", "2026/12/05"}, std::pair{"GuestID", "G-7"}})
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO ProfilePI (ProfileID, PublicPrivate, SequenceNo, PreferenceType, "
                                     "PreferenceSelection) VALUES (?, 0, 1, ?, ?)"),
                      {profileId, QLatin1String(type), QLatin1String(value)});
        archived = qint32(Sql::insertId(db(),
                                        QStringLiteral("INSERT INTO LogbookArch (LogID, ProfileID, ReferDate, "
                                                       "EntryType, LastName, FirstName) VALUES (9100, ?, "
                                                       "'2024/07/04', 'Boat', 'Jones', 'Archived') "
                                                       "RETURNING LogID"),
                                        {profileId})
                              .value_or(0));
        profileWindowOpeners().showLogbook = &ShowLogbookFromProfile;
    }
    void TearDown() override
    {
        profileWindowOpeners() = {};
        ReservationOpeningsTest::TearDown();
    }
    std::unique_ptr<frmProfileEdit> open()
    {
        auto w = std::make_unique<frmProfileEdit>(ProfileOpening{profileId, nullptr, std::nullopt});
        w->Form_Load();
        return w;
    }

    qint32 profileId = 0;
    qint32 archived = 0;
};

TEST_P(ProfileLogbookOpeningTest, TheEntryWindowStartsTheGuestsEntryOrOpensAListedOneAndIsShownOnce)
{
    gCurrentTab = 5;
    auto w = open();
    QStringList guest;
    bool secondShown = true;
    prompt.onModal([&](QObject* opened) {
        auto* entry = qobject_cast<frmLogbook*>(opened);
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return 0;
        guest = {entry->txtFirstName->text(),
                 entry->txtLastName->text(),
                 entry->txtGuestID->text(),
                 entry->txtSelect[1]->text(),
                 entry->txtRoomNumber->text(),
                 QString::number(entry->entry().profileId),
                 QString::number(entry->entry().logId)};
        // While it is shown the profile window cannot show it again.
        secondShown = ShowLogbookFromProfile(*w, w.get());
        return 0;
    });
    w->imgLogbook_DblClick();
    EXPECT_EQ(guest, (QStringList{QStringLiteral("Mrs. Mary"), QStringLiteral("Jones"), QStringLiteral("G-7"),
                                  QStringLiteral("12/5/2026"), QStringLiteral("1402"), QString::number(profileId),
                                  QStringLiteral("0")}));
    EXPECT_FALSE(secondShown);
    EXPECT_FALSE(LogbookEntryShown());

    // An archived entry of the list opens from the archive.
    w->cmdWhich_Click();
    ASSERT_EQ(w->grdLogbook->Rows(), 2);
    w->grdLogbook->setMouseCell(1, 0);
    QString opened;
    prompt.onModal([&](QObject* window) {
        if (auto* entry = qobject_cast<frmLogbook*>(window))
            opened = QString::number(entry->entry().logId) + QLatin1Char(' ') + entry->txtFirstName->text() +
                     QLatin1Char(' ') + LogSwitchCaption(entry->mEntrySource);
        return 0;
    });
    w->grdLogbook_DblClick();
    EXPECT_EQ(opened, QString::number(archived) + QStringLiteral(" Archived Archive"));
}

QUORVEL_DB_TEST_SUITE(ProfileLogbookOpeningTest);

} // namespace
