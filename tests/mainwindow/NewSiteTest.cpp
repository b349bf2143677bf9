// A new site's first hour, before any list of choices is set up: every save that needs a choice
// from such a list says where the list is filled, and the windows that open at the top of the
// screen open wholly on it.
#include <common/SetUpLists.h>
#include <contacts/ContactList.h>
#include <contacts/frmContactForm.h>
#include <contacts/frmGetContact.h>
#include <events/EventList.h>
#include <events/frmEvent.h>
#include <groups/GroupHandOffs.h>
#include <groups/frmGroupLog.h>
#include <keycontrol/KeyLists.h>
#include <keycontrol/frmKeyAssign.h>
#include <keycontrol/frmKeyControl.h>
#include <logbook/EntrySaveRules.h>
#include <logbook/LogbookOpening.h>
#include <logbook/frmDEForm.h>
#include <logbook/frmLogbook.h>
#include <lostfound/LostFoundStore.h>
#include <lostfound/frmLostAndFound.h>
#include <lostfound/frmLostFound.h>
#include <lostfound/frmLostLost.h>
#include <lostfound/frmLostMatched.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>
#include <printing/frmPrintPanel.h>
#include <profiles/ProfileStore.h>
#include <profiles/frmGetProfile.h>
#include <profiles/frmProfileEdit.h>
#include <quickviewer/MasterTaskPane.h>
#include <quickviewer/TaskListPane.h>
#include <quickviewer/frmQuickViewer.h>
#include <rentals/frmRental1.h>
#include <reportwriter/frmVenCom.h>
#include <reservations/frmReservation.h>
#include <startup/LogonState.h>
#include <timedservices/frmTimedService.h>

#include "DbTest.h"
#include "DeskScreen.h"
#include "WindowShot.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// The lists the contact and event windows are opened from, empty.
struct NoRows final : EventList, ContactList
{
    int CurrentRow() const override { return 0; }
    int RowCount() const override { return 1; }
    qint32 EventIdOfRow(int) const override { return 0; }
    void MoveToRow(int) override {}
    void RewriteCurrentRow(const QStringList&) override {}
    void RemoveCurrentRow() override {}
    void SetChosenEventId(qint32) override {}
    qint32 ContactIdOfRow(int) const override { return 0; }
    void SelectRow(int) override {}
    void RemoveRow(int) override {}
    void RewriteRow(int, const QMap<int, QString>&) override {}
    void SetChosenContactId(qint32) override {}
};

class NewSiteTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        prompt.allowUnexpected();
        // The manager of a new site, on its first logon.
        gConciergeID = 1;
        gConciergeName = QStringLiteral("Zedodidur Manager");
        gConciergeInitials = QStringLiteral("ZM");
        gUserProfile = QStringLiteral("CONCIERGE");
        gAuthorized = true;
    }
    void TearDown() override
    {
        ClearLogonState();
        gSession.clearLogon();
        DbTest::TearDown();
    }
};

struct EmptyListSave
{
    const char* window;
    // Opens the window, fills what the save asks for before the list's choice and presses save.
    std::function<void(ScriptedPrompt&)> save;
    QString message;
};

template <typename Window, typename... Args> std::unique_ptr<Window> loaded(Args&&... args)
{
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    window->Form_Load();
    return window;
}

std::unique_ptr<frmProfileEdit> storedProfile()
{
    ProfileRecord profile;
    profile.firstName = QStringLiteral("Ada");
    profile.lastName = QStringLiteral("Byron");
    const qint32 id = InsertProfile(profile);
    return loaded<frmProfileEdit>(ProfileOpening{id, nullptr, std::nullopt});
}

QString adminPane(const char* items, const char* pane)
{
    return EmptyListMessage(QLatin1String(items), AdministrationPane(QLatin1String(pane)));
}

QString listButton(const char* items, const char* box, const char* tip)
{
    return EmptyListMessage(QLatin1String(items), ListButtonBeside(QLatin1String(box), QLatin1String(tip)));
}

QString otherTab(const char* items, const char* tab, const char* button = "")
{
    return EmptyListMessage(QLatin1String(items), TabOfThisWindow(QLatin1String(tab), QLatin1String(button)));
}

TEST_P(NewSiteTest, EverySaveThatNeedsAnEmptyListNamesWhereItIsFilled)
{
    NoRows rows;
    const EmptyListSave cases[] = {
        {"logbook entry",
         [](ScriptedPrompt& prompt) {
             const auto w = loaded<frmLogbook>(LogbookOpening{});
             w->Form_Activate();
             w->txtLastName->setText(QStringLiteral("Smith"));
             prompt.clear();
             w->cmdSave_Click(0);
         },
         NoCategoriesMessage()},
        {"group entry set",
         [](ScriptedPrompt& prompt) {
             GroupLogOpening opening;
             opening.groupId = 1;
             opening.groupName = QStringLiteral("Chess Club");
             const auto w = loaded<frmGroupLog>(opening);
             w->txtLogName->setText(QStringLiteral("Welcome dinner"));
             prompt.clear();
             w->cmdSave_Click(0);
         },
         NoCategoriesMessage()},
        {"event",
         [&rows](ScriptedPrompt& prompt) {
             const auto w = loaded<frmEvent>(static_cast<EventList&>(rows));
             w->txtName->setText(QStringLiteral("Jazz on the Terrace"));
             prompt.clear();
             w->cmdSave_Click(0);
         },
         adminPane("Event Types", "Event Types")},
        {"contact",
         [&rows](ScriptedPrompt& prompt) {
             const auto w = loaded<frmContactForm>(static_cast<ContactList&>(rows));
             w->txtName->setText(QStringLiteral("Harbour Grill"));
             prompt.clear();
             w->cmdSave_Click();
         },
         adminPane("Contact Keywords", "Contact List Keywords")},
        {"profile card",
         [](ScriptedPrompt& prompt) {
             const auto w = storedProfile();
             w->cboCCType->setEditText(QStringLiteral("VI"));
             w->txtCCNumber->setText(QStringLiteral("4111111111111111"));
             prompt.clear();
             w->cmdAddCC_Click();
         },
         listButton("Credit Card Types", "card type", "Maintain the List of Credit Card Types")},
        {"profile indicator",
         [](ScriptedPrompt& prompt) {
             const auto w = storedProfile();
             w->txtProfileSelection->setText(QStringLiteral("Feather pillows"));
             prompt.clear();
             w->cmdAddXP_Click();
         },
         adminPane("Profile Indicators", "Profile Indicators")},
        {"profile contact history",
         [](ScriptedPrompt& prompt) {
             const auto w = storedProfile();
             w->txtSelect[0]->setText(QStringLiteral("12/20/2024"));
             prompt.clear();
             w->cmdAddCH_Click();
         },
         listButton("Contact Types", "Contact Type", "Maintain the List of Last Contact Methods")},
        {"rental item",
         [](ScriptedPrompt& prompt) {
             const auto w = loaded<frmRental1>();
             w->tsTab->setCurrentIndex(1);
             w->txtItem[4]->setText(QStringLiteral("City bike"));
             prompt.clear();
             w->cmdSave_Click(4);
         },
         listButton("Rental Categories", "Category", "Maintain the List of Rental Categories")},
        {"found item",
         [](ScriptedPrompt& prompt) {
             auto w = std::make_unique<frmLostFound>();
             w->Form_Load(QStringLiteral("0"));
             w->txtFound0->setPlainText(QStringLiteral("Blue scarf"));
             prompt.clear();
             w->pbSave_Click();
         },
         listButton("Item Categories", "Item Category", "Maintain the List of Categories")},
        {"lost item",
         [](ScriptedPrompt& prompt) {
             auto w = std::make_unique<frmLostLost>();
             w->Form_Load(QStringLiteral("0"));
             w->txtLost0->setPlainText(QStringLiteral("Blue scarf"));
             prompt.clear();
             w->pbSave_Click(0);
         },
         listButton("Item Categories", "Item Category", "Maintain the List of Item Categories")},
        {"quick viewer task",
         [](ScriptedPrompt& prompt) {
             InstallTaskPanes();
             const auto w = loaded<frmQuickViewer>();
             w->lblFramed_Click(4);
             MasterTaskPane& pane = *MasterTaskPane::of(*w);
             pane.txtTask->setPlainText(QStringLiteral("Check the lobby flowers"));
             prompt.clear();
             pane.cmdOneTimeTask_Click();
         },
         listButton("Task Categories", "Task Category", "Maintain the List of Task Categories")},
        {"reservation",
         [](ScriptedPrompt& prompt) {
             const auto w = loaded<frmReservation>(ReservationOpening{});
             w->txtSelect[0]->setText(QStringLiteral("12/20/2030"));
             w->txtReservation->setText(QStringLiteral("Smith"));
             prompt.clear();
             w->cmdBook_Click();
         },
         otherTab("Reservation Categories", "Define Reservation Items")},
        {"lost and found return",
         [this](ScriptedPrompt& prompt) {
             ItemRecord found;
             found.itemText = QStringLiteral("Umbrella");
             found.foundDate = QStringLiteral("2030/01/01");
             const qint32 id = LFInsertFoundItem(found);
             ASSERT_GT(id, 0);
             {
                 frmLostMatched w;
                 ASSERT_TRUE(w.Form_Load(MatchRequest{0, id}));
                 prompt.clear();
                 w.cmdMatch_Click();
             }
             ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM LostAndFound WHERE ItemID = ?"), {id}));
         },
         listButton("Return Methods", "How Returned", "Maintain the List of Return Methods")},
        {"key check-out",
         [](ScriptedPrompt& prompt) {
             ASSERT_GT(KeyInsertKey({0, QStringLiteral("Rooms"), QStringLiteral("K1"), QStringLiteral("Suite"), 8,
                                     QStringLiteral("Hours")})
                           .id,
                       0);
             ASSERT_GT(KeyInsertEmployee({0, QStringLiteral("Ann"), QStringLiteral("1"), QStringLiteral("Porter")}).id,
                       0);
             const auto w = loaded<frmKeyControl>();
             w->txtData[9]->setText(QStringLiteral("1"));
             w->txtData_LostFocus(9);
             w->txtData[1]->setText(QStringLiteral("K1"));
             w->txtData_LostFocus(1);
             prompt.clear();
             w->cmdSave_Click(0);
         },
         otherTab("Key Assignments for Ann", "Maintain Employee List", "Show Key Assignments")},
        // Last: it adds a category, without a panel.
        {"report writer",
         [this](ScriptedPrompt& prompt) {
             ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Spa')")));
             const auto w = loaded<frmVenCom>();
             w->cboCategory->setCurrentIndex(w->cboCategory->findText(QStringLiteral("Spa")));
             w->cboCategory_Click();
             w->txtSelect[0]->setText(QStringLiteral("3/1/2030"));
             prompt.clear();
             w->cmdGetData_Click();
         },
         adminPane("Data Entry Panel Labels for this Category", "Logbook Categories")},
    };
    for (const EmptyListSave& c : cases) {
        SCOPED_TRACE(c.window);
        c.save(prompt);
        EXPECT_EQ(prompt.texts(), QStringList{c.message});
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("The Quorvel"), cases[0].message, QMessageBox::Ok);
    SaveWindowShot(&box, QStringLiteral("new_site_no_categories"));
    // Nothing was stored without its choice.
    for (const char* table : {"Logbook", "ProfileCC", "ProfilePI", "ProfileCH", "Stuff", "LostAndFound"})
        EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))->toInt(), 0)
            << table;
}

void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

struct TopWindow
{
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    bool keepsLeft; // the print windows keep their left edge
};

// The windows that open at the top of the screen show their frame and title bar wholly on it,
// also when the window manager puts the frame above the screen once it has framed the window.
TEST_P(NewSiteTest, TheWindowsThatOpenAtTheTopOfTheScreenOpenWhollyOnIt)
{
    const TopWindow windows[] = {
        {"frmTimedService", [] { return std::unique_ptr<QWidget>(loaded<frmTimedService>()); }, false},
        {"frmLostAndFound", [] { return std::unique_ptr<QWidget>(loaded<frmLostAndFound>()); }, false},
        {"frmGetProfile", [] { return std::unique_ptr<QWidget>(loaded<frmGetProfile>()); }, false},
        {"frmGetContact", [] { return std::unique_ptr<QWidget>(loaded<frmGetContact>()); }, false},
        {"frmKeyAssign",
         [] {
             return std::unique_ptr<QWidget>(loaded<frmKeyAssign>(1, QStringLiteral("Ann"), QStringLiteral("Porter")));
         },
         false},
        {"frmDEForm",
         [] {
             auto window = std::make_unique<frmDEForm>(QStringLiteral("PrintDEForm"), 0, nullptr, nullptr, false);
             window->Form_Load();
             return std::unique_ptr<QWidget>(std::move(window));
         },
         false},
        {"frmPrintPanel", [] { return std::unique_ptr<QWidget>(loaded<frmPrintPanel>(PrintRequest{})); }, false},
        {"frmPrintObj", [] { return std::unique_ptr<QWidget>(loaded<frmPrintObj>(PrintRequest{})); }, true},
        {"frmPrintLH", [] { return std::unique_ptr<QWidget>(loaded<frmPrintLH>(PrintRequest{})); }, true},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const TopWindow& c : windows) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.open();
        window->show();
        settle();
        EXPECT_TRUE(area.contains(window->frameGeometry()));
        // The window manager frames the shown window with its title bar above the screen (the window
        // may be put back at once), and then activates it.
        window->windowHandle()->setFramePosition(QPoint(window->frameGeometry().left(), area.top() - 24));
        settle();
        QEvent activated(QEvent::WindowActivate);
        QApplication::sendEvent(window.get(), &activated);
        settle();
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y();
        EXPECT_EQ(window->frameGeometry().top(), area.top());
        if (!c.keepsLeft)
            EXPECT_EQ(window->frameGeometry().left(), area.left());
        SaveDeskShot(window.get(), QStringLiteral("top_of_screen_") + QLatin1String(c.name));
        window->hide();
    }
}

QUORVEL_DB_TEST_SUITE(NewSiteTest);

} // namespace
