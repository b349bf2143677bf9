/*
 * Presses handlers that delete, purge, save or reveal something and checks that the right is asked
 * of the person logged on at that moment. A table of cases gives, per handler, the right it needs,
 * the refusal text, and functions that prepare data and window, queue the answers, press the
 * button and read the state. Each case runs once per person in a fixed list. An administrator logs
 * on and prepares, the person logs on and clicks, and the state before and after is compared. The
 * state must change exactly when the person may act, and the refusal must appear exactly when not.
 */
#include "EmptyContactList.h"
#include "MainWindowFixture.h"
#include "QueryRows.h"
#include "StaffLogon.h"

#include <common/Clock.h>
#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/frmOtherData.h>
#include <contacts/frmContactDoc.h>
#include <contacts/frmContactForm.h>
#include <contacts/frmContactType.h>
#include <contacts/frmTickler.h>
#include <export/ExportDefinitions.h>
#include <export/frmExport.h>
#include <groups/GroupHandOffs.h>
#include <groups/GroupListHost.h>
#include <groups/GroupLogStore.h>
#include <groups/GroupStore.h>
#include <groups/frmGroupLog.h>
#include <groups/frmGroups.h>
#include <groups/frmGroupsD.h>
#include <interfaces/frmInterfaceOpt.h>
#include <itineraries/ItineraryTexts.h>
#include <itineraries/frmItinText.h>
#include <keycontrol/frmKeyControl.h>
#include <logbook/DEFormStore.h>
#include <logbook/frmDEFormD.h>
#include <logbook/frmLogbook.h>
#include <lostfound/frmLostFound.h>
#include <lostfound/frmLostLost.h>
#include <mainwindow/FeatureWindows.h>
#include <common/frmInternational.h>
#include <options/AuditPage.h>
#include <options/frmConfigOpt.h>
#include <options/frmPrintOpt.h>
#include <options/CorrespondencePage.h>
#include <options/CorrespondenceStore.h>
#include <platform/VbCompat.h>
#include <platform/db/Sql.h>
#include <profiles/ProfileCardStore.h>
#include <profiles/ProfileStore.h>
#include <profiles/frmProfileEdit.h>
#include <quickviewer/DiaryPane.h>
#include <quickviewer/DocumentStore.h>
#include <quickviewer/MasterTaskPane.h>
#include <quickviewer/TaskListPane.h>
#include <quickviewer/frmQuickViewer.h>
#include <reportwriter/frmRWDefaults.h>
#include <reportwriter/frmVenCom.h>
#include <reservations/frmReservation.h>
#include <staff/StaffAccountStore.h>
#include <staffadmin/frmStaffPlus.h>
#include <startup/PasswordHash.h>
#include <startup/UserRights.h>
#include <startup/cards/CardRevealCaller.h>
#include <startup/cards/frmShowEncCC.h>
#include <startup/cards/frmShowEncCCP.h>
#include <startup/modCryption.h>
#include <timedservices/frmTSPSchedule.h>
#include <timedservices/frmTimedService.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Plain text of the card that the reveal and stored card cases encrypt or store. The masked form
// typed in the stored card delete case, twelve X and 1111, has the same sixteen places and the
// same last four digits.
const QString kCard = QStringLiteral("4111111111111111");
// Shared by the timed services, key control and reservation cases. It is compared whole with the
// text of a message box, so a new wording in those windows has to be repeated here.
const QString kTabRefusal = QStringLiteral("You are not authorized to access this tab.");

// Takes the place of the URL opener during a test, so that a handler that follows a link starts no
// program on the machine running the tests.
bool openNothing(const QString&)
{
    return true;
}

// The profile cards as the logbook entry window hands them to the profile card viewer.
class OneCardCaller : public ProfileCardCaller
{
public:
    // Has to be the number given to EncryptCCData in storedCards(). The viewer learns from here
    // which profile the cards belong to, and 31 on both sides is what lets the encrypted text be
    // turned back into the card number.
    qint32 cardProfileId() const override { return 31; }
    QList<StoredCard> storedCards() const override
    {
        return {{EncryptCCData(kCard, 31), EncryptCCData(QStringLiteral("12/29"), 31), QString(), QStringLiteral("7")}};
    }
    // Keeps the revealed number where the test can read it. The profile cards reveal case makes
    // this field part of its state, so a refused click has to leave it empty.
    void showCard(int, const QString& number, const QString&) override { shown = number; }
    // Supplies the reason for the viewing. The other card windows take it from their first text
    // field, which is why the profile cards reveal case fills in just the password.
    QString viewReason() const override { return QStringLiteral("Folio"); }
    void setViewPassword(const QString&) override {}
    void setProfileCCID(const QString&) override {}

    QString shown;
};

// The groups list as the details window sees it.
class OneGroupList : public GroupListHost
{
public:
    // The group's id as text. groupOf() overwrites it after inserting a group, and a details
    // window built afterwards gets the new id from here, through either of the two methods below.
    QString id = QStringLiteral("0");
    QString groupIdToOpen() const override { return id; }
    QStringList currentGroupRow() const override
    {
        // One cell more than the index of the id column, so that this column is the last valid
        // one: with an index of 4 the row would have the cells 0 to 4. The cells before it stay
        // empty strings.
        QStringList row(GroupListColumn::GroupId + 1);
        row[GroupListColumn::GroupId] = id;
        return row;
    }
    void refillGroups() override {}
};

// Every handler that writes, deletes, purges or reveals asks, when it is pressed, for the right
// that opened its window, tab or pane, of whoever is logged on then, with the flags and rights
// stored then: each window is opened by an administrator and the click made by someone else, as
// after the idle log-off, or by an administrator whose flag was taken away meanwhile.
class RightsAtClickTest : public MainWindowTest
{
protected:
    // Joins what the logon was told about a staff member with what the database has said since.
    // logOnAs() passes on the first part alone, while demoted and switchedOff serve the test's own
    // reckoning of who may act. person() fills the fields by position, so a new field belongs at
    // the end.
    struct Person
    {
        QString name;
        bool administrator = false;
        qint32 id = 0; // 0: nobody is logged on
        QString logonName;
        // Logged on as an administrator, whose flag was taken away in the database since.
        bool demoted = false;
        // Switched off (inactive), made read-only or removed since the logon: holds no right to write.
        bool switchedOff = false;
    };

    void SetUp() override
    {
        // Comes first because person(), at the end of this method, already writes to the database
        // of the base fixture.
        MainWindowTest::SetUp();
        // Lets the main window ask GetUserRight itself, so the rights rows that person() stores
        // decide there as well. Set after the base SetUp, so that nothing done there can replace
        // it.
        frmSearch::hooks().userRight = [](const QString& area, int position) {
            return GetUserRight(area, static_cast<qint16>(position));
        };
        // File names are appended to this path as they are, so it has to end in a slash:
        // "menu.pdf" must land inside the folder and not become part of the folder's name.
        gWorkAreaPath = TestScratchFolder(QStringLiteral("rights_at_click")) + QLatin1Char('/');
        SetUrlOpener(&openNothing);
        // The quick viewer cases reach into panes right after opening the window, for instance
        // through MasterTaskPane::of(), so the panes are plugged in before a viewer is built.
        InstallTaskPanes();
        InstallNotePanes();
        gSecureGroups = false;
        // With an empty area no rights row is written, so this person acts by the administrator
        // flag alone. As the first one made in a test the row reads "Ada Admin 1", logon name
        // "ADA1" and initials "A1".
        administrator = person(QStringLiteral("Ada Admin"), true, {}, {});
    }
    void TearDown() override
    {
        // The windows go first, while the panes, the work folder and the database they were built
        // on are still there. The globals are put back next, and the base fixture is taken down
        // last.
        closeWindows();
        quickViewerPanes() = QuickViewerPanes();
        SetUrlOpener(nullptr);
        gWorkAreaPath.clear();
        MainWindowTest::TearDown();
    }

    // A staff member holding, in one rights area, the positions given as "1" and the rest "0".
    Person person(const QString& name, bool isAdministrator, const QString& area, const QList<int>& positions,
                  bool allButThese = false)
    {
        // Display names, logon names and initials are each unique.
        Person p{name + QLatin1Char(' ') + QString::number(++m_names), isAdministrator, 0,
                 name.section(QLatin1Char(' '), 0, 0).toUpper() + QString::number(m_names)};
        // The initializer above runs from left to right, so the counter goes up once, in the name,
        // and the same number then ends the logon name and the initials: a third person "Hal
        // Holder" becomes "Hal Holder 3", "HAL3" and "H3". Everyone gets the same two passwords,
        // so a reveal that is refused is refused for the missing right and not for a wrong
        // password.
        p.id = qint32(Sql::insertId(db(),
                                    QStringLiteral("INSERT INTO Zedodidur (Zedodidur, UserProfile, Initials, Status, "
                                                   "Password, CCViewPW, Authorized) VALUES (?, ?, ?, 'A', ?, ?, ?) "
                                                   "RETURNING ConciergeID"),
                                    {p.name, p.logonName, QString(name.left(1) + QString::number(m_names)),
                                     storedPassword(QStringLiteral("Logon1")),
                                     storedPassword(QStringLiteral("Harbor42")), isAdministrator ? 1 : 0})
                          .value_or(0));
        EXPECT_GT(p.id, 0);
        // Persons without an area get no rights row at all. For the others the area's name is also
        // the column's name, except that "AddOns" is kept in the column Future1.
        if (!area.isEmpty()) {
            const QString column = area == QLatin1String("AddOns") ? QStringLiteral("Future1") : area;
            // allButThese turns the row round. In a case on position 14 one person holds 14 and
            // nothing else, and another holds the rest of the area without 14, so a handler that
            // asks for a neighbouring position is caught by both.
            EXPECT_TRUE(InsertRightsRow(db(), p.id, column, positions, allButThese));
        }
        return p;
    }
    // A stored password made once a test: each makes a slow hash, and every person the table
    // makes holds the same two.
    QString storedPassword(const QString& password)
    {
        // operator[] adds an empty entry for a password not met before, and the reference then
        // fills that entry in place. An empty text therefore means that the hash has not been made
        // yet.
        QString& stored = m_storedPasswords[password];
        if (stored.isEmpty())
            stored = StorePassword(password);
        return stored;
    }
    static void logOnAs(const Person& p)
    {
        // The administrator flag is the one in the Person and is not read back from the database,
        // so a demoted person still logs on as an administrator. An empty Person logs on with id 0
        // and empty names, which is how nobody being logged on is played.
        LogOnAs(p.id, p.name, p.name.left(2).toUpper(), p.administrator, p.logonName);
    }
    // Last opened first: a window opened over another is its child.
    void closeWindows()
    {
        // Taken from the back one at a time because clearing a vector promises no such order. If a
        // parent went first, Qt would delete its child window with it, and the child's own pointer
        // in held would then delete it a second time.
        while (!held.empty())
            held.pop_back();
    }
    // Hands the window over to held and gives the caller a plain pointer of the exact type. That
    // pointer is good until closeWindows(), which runs at the end of a round, so a case must not
    // carry it into the next one.
    template <typename Window> Window* keep(std::unique_ptr<Window> window)
    {
        // Fetched before the move, since the unique_ptr is empty afterwards.
        Window* raw = window.get();
        held.push_back(std::move(window));
        return raw;
    }
    // For windows whose Form_Load takes no argument. Those that need one, such as the lost and
    // found windows, go through keep() and are loaded by the case itself. The arguments are
    // forwarded, so an object such as noContacts reaches the constructor as a reference and not as
    // a copy.
    template <typename Window, typename... Args> Window* open(Args&&... args)
    {
        auto window = std::make_unique<Window>(std::forward<Args>(args)...);
        window->Form_Load();
        return keep(std::move(window));
    }
    // The statement has to end in RETURNING, which supplies the id. A failed insert marks the test
    // as failed and yields 0, and the case runs on, so that the trace still shows where it
    // happened.
    qint32 insert(const QString& sql, const QVariantList& values = {})
    {
        const auto id = Sql::insertId(db(), sql, values);
        EXPECT_TRUE(id) << sql.toStdString();
        return qint32(id.value_or(0));
    }
    // Text and not a number, because a state is compared as text and the reveal cases append the
    // count to a card number. A query without a result gives an empty string.
    QString count(const QString& sql) { return Sql::scalar(db(), sql).value_or(QVariant()).toString(); }
    // Every row of a table, so that any change shows.
    QString tableText(const char* table)
    {
        // The table names are the test's own constants.
        QStringList rows = QueryRows(db(), QStringLiteral("SELECT * FROM ") + QLatin1String(table));
        // A SELECT without ORDER BY may return the rows in another order the next time. Sorting
        // keeps that from looking like a change, so two texts differ just when the contents do.
        rows.sort();
        return rows.join(QLatin1Char('\n'));
    }
    // Makes the row of a list whose id is 'id' the current one, as a click on it does.
    static void pickListed(QListWidget* list, qint32 id)
    {
        // The id of a row is stored as the item's user data; the visible text is not used for the
        // search. Setting the current row is not the whole click, so the cases call the list's
        // click handler afterwards.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == id)
                list->setCurrentRow(i);
        // ASSERT_NE returns from the function it stands in, which is why this helper has to be
        // void. It ends the helper and not the test: the case that called it goes on.
        ASSERT_NE(list->currentItem(), nullptr) << id;
    }
    // A refused click deletes nothing, so rows of earlier rounds stay in the tables and a fixed
    // name would meet itself again. The counter is shared with person() and only goes up: after
    // "Seafood 41" the next name may be "Pager 42".
    QString unique(const char* stem) { return QLatin1String(stem) + QString::number(++m_names); }

    // The button that opens a modal window pressed by the administrator; the window then driven
    // by whoever makes the click.
    void inModalWindow(const std::function<void()>& opener, const std::function<void(QObject*)>& drive)
    {
        // The administrator has to press the button that opens the window, or the refusal would
        // come from that button and the handler inside would not be reached. The person is copied
        // first, to be logged on again later.
        const Person atClick = clicker;
        logOnAs(administrator);
        // Runs while the modal window is open, inside the call of opener() below, so the change of
        // person falls between the opening and the click. Capturing drive by reference is sound
        // because opener() returns before this method does.
        prompt.onModal([&drive, atClick](QObject* window) {
            logOnAs(atClick);
            drive(window);
            return 0;
        });
        opener();
    }

    // Prepares the data and windows of all rounds and is also the first person in the list of
    // those who click.
    Person administrator;
    // Set by the loop before the click. Clicks on a handler directly don't need it, but
    // inModalWindow() logs on the administrator in between and has to know whom to return to.
    Person clicker;
    // Windows in the order of their opening, each owned here even where it also has a Qt parent.
    // closeWindows() relies on that order.
    std::vector<std::unique_ptr<QObject>> held;
    // Not reset between cases, since their rows share one database for the length of the test.
    int m_names = 0;
    // Plain password to stored form. With eight persons to a case, hashing both passwords anew for
    // each of them would take up most of the running time.
    QHash<QString, QString> m_storedPasswords;
};

// Filled by position, so the order of the fields is the order of the entries in the table. The
// functions refer to local variables of the test and must not be kept beyond it.
struct Case
{
    const char* handler;
    const char* area;
    // The position of the right within the area. The loop gives it to one person and withholds it
    // from another, so a wrong number here fails the case for both.
    int position;
    QString refusal;
    std::function<void()> prepare; // as the administrator: the data and window the click needs
    std::function<void()> answer;  // the answers of a click that acts
    std::function<void()> click;
    // Read once after prepare and once after the click, and compared as text. It has to come out
    // the same when nothing was done, and must cover what the handler changes: a count is enough
    // for a delete or an add, while a save that updates a row needs the table's contents.
    std::function<QString()> state; // what the handler deletes or reveals
};

TEST_P(RightsAtClickTest, EachHandlerAsksTheRightOfWhoeverIsLoggedOnAtTheClick)
{
    // Answers are queued before the click and taken by the message boxes in turn. yes serves a
    // handler that asks once, yesOk one that asks and then reports the result.
    const auto yes = [this] { prompt.answer(Prompt::Answer::Yes); };
    const auto yesOk = [this] { prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok); };
    // For handlers that act without a message box. Queuing an answer for them would leave it over
    // and fail the check on pending answers.
    const auto none = [] {};
    const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));

    // The pointers live outside the table because prepare, click and state are separate functions
    // that share them. prepare sets them anew for each person; between closeWindows() and the next
    // prepare they point to windows that are gone.
    AuditPage* audit = nullptr;
    CorrespondencePage* correspondence = nullptr;
    frmTimedService* services = nullptr;
    frmTSPSchedule* schedules = nullptr;
    frmKeyControl* keys = nullptr;
    frmDEFormD* formDesigner = nullptr;
    frmQuickViewer* viewer = nullptr;
    frmConfigOpt* configOptions = nullptr;
    frmPrintOpt* printOptions = nullptr;
    frmProfileEdit* profile = nullptr;
    frmStaffPlus* staff = nullptr;
    frmGroups* groups = nullptr;
    frmGroupsD* group = nullptr;
    frmGroupLog* groupLog = nullptr;
    frmReservation* reservations = nullptr;
    frmInterfaceOpt* interfaces = nullptr;
    frmItinText* itineraryTexts = nullptr;
    frmRWDefaults* selections = nullptr;
    frmVenCom* reportWriter = nullptr;
    frmExport* exportWindow = nullptr;
    frmTickler* tickler = nullptr;
    frmContactType* contactTypes = nullptr;
    frmShowEncCC* cardViewer = nullptr;
    frmShowEncCCP* profileCardViewer = nullptr;
    frmContactForm* contactForm = nullptr;
    frmLogbook* entry = nullptr;
    frmLostLost* lostItem = nullptr;
    frmLostFound* foundItem = nullptr;
    // Handed by reference to the windows that need a caller or a list. As locals of the test they
    // outlive those windows, which are closed at the end of each round.
    OneCardCaller cardCaller;
    OneGroupList groupList;
    EmptyContactList noContacts;
    qint32 linkId = 0;
    QString pickValue;

    const auto timedServices = [&] { services = open<frmTimedService>(); };
    // One main window for every pane: its unload closes the database.
    const auto mainWindowPane = [&](int pane) {
        // The main window belongs to the base fixture and not to held, so it stays open from case
        // to case with whatever was typed in it. A case therefore fills in its field anew after
        // choosing the pane.
        if (!window)
            load();
        window->cmdSelect_Click(pane);
    };
    // Several guests of the same name pile up over the rounds. That does no harm, because the
    // cases go by the id returned here.
    const auto addGuest = [] {
        ProfileRecord guest;
        guest.lastName = QStringLiteral("Card");
        guest.firstName = QStringLiteral("Carla");
        return InsertProfile(guest);
    };
    // Passes the id through so that a case can hang rows on the guest. Rows inserted after this
    // call are not in the loaded window by themselves, which is why such cases follow up with the
    // show() of the matching field.
    const auto openProfile = [&](qint32 id) {
        profile = keep(std::make_unique<frmProfileEdit>(ProfileOpening{id, nullptr, std::nullopt}));
        profile->Form_Load();
        return id;
    };
    const auto profileWindow = [&] { return openProfile(addGuest()); };
    // The stay runs from 10 to 14 May of the given year. 2020 makes a group that has departed, for
    // the handler that clears out old groups; 2031 serves the others, whose meetings and entries
    // on 11 May 2031 fall within the stay.
    const auto groupOf = [&](int departedYear) {
        GroupRecord record;
        record.groupName = unique("Chess Club ");
        record.attendees = 12;
        record.arrivalDate = {departedYear, 5, 10};
        record.departureDate = {departedYear, 5, 14};
        const qint32 id = InsertGroup(record).value_or(0);
        groupList.id = QString::number(id);
        return id;
    };
    // The group comes first, since groupOf() puts its id into groupList and the details window
    // opens on the group it finds there.
    const auto groupWindow = [&] {
        groupOf(2031);
        group = keep(std::make_unique<frmGroupsD>(groupList));
        group->Form_Load();
    };

    // The document-link window and the pick-list editor take the right their button asked.
    const auto addLink = [&](const char* kind, qint32 owner) {
        // Stores a link to a path where no file is made; deleting the link is about the row. The
        // id stays in linkId for deleteLink, which runs later, once the modal window is open.
        linkId = AddContactDocItem(QLatin1String(kind), QStringLiteral("Menu"),
                                   gWorkAreaPath + QStringLiteral("menu.pdf"), owner, 0);
        ASSERT_GT(linkId, 0);
    };
    const auto deleteLink = [&](QObject* window) {
        // The parameter hides the fixture's main window of the same name. The cast gives null if
        // the button opened some other window, and the assertion then ends the lambda before the
        // pointer is used.
        auto* links = qobject_cast<frmContactDoc*>(window);
        ASSERT_TRUE(links);
        links->setDocumentId(linkId);
        links->cmdDelete_Click();
    };
    const auto links = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM ContactDocs")); };
    const auto addPickValue = [&](const char* list) {
        // Kept outside the lambda because deletePickValue has to find this very value later, in a
        // list that still holds those left by refused clicks.
        pickValue = unique("Pick ");
        Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)"),
                  {QLatin1String(list), pickValue});
    };
    const auto deletePickValue = [&](QObject* window) {
        auto* editor = qobject_cast<frmOtherData*>(window);
        ASSERT_TRUE(editor);
        // Looks for the start of the text, so an entry may show more than the value. A single
        // match is still certain as far as older values go: they carry smaller numbers, so "Pick
        // 120" cannot be the start of one of them, though "Pick 12" is the start of "Pick 120".
        const auto found = editor->lstOtherValue->findItems(pickValue, Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1);
        editor->lstOtherValue->setCurrentItem(found.first());
        // Setting the current item selects the row, and the click handler then makes it the value
        // that the delete button works on. Both have to come before the delete.
        editor->lstOtherValue_Click();
        editor->cmdDelete_Click();
    };
    const auto pickValues = [&](const char* list) {
        // The returned function outlives this call, so the list's name is captured by value; a
        // reference to the parameter would dangle. The pointer itself stays good because the cases
        // pass string literals.
        return [this, list] {
            return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = ?"),
                               {QLatin1String(list)})
                .value_or(QVariant())
                .toString();
        };
    };

    // An entry reads: name for the trace, area, position, refusal, prepare, answers, click, state.
    // Rows left by refused rounds add up, so no case expects a certain count. It only matters
    // that, say, 3 before the click has become 2 for someone who may act and is still 3 for
    // someone who may not.
    const Case cases[] = {
        // The configuration window's pages: "Configuration Options" of the Administration rights.
        {"security records purge", "Administration", 10, kAdministrationRefusal,
         [&] {
             insert(QStringLiteral("INSERT INTO FailedLogOns (Workstation, LogDateTime, MsgSource, LogonName, "
                                   "Password, EncPW) VALUES ('DESK-9', '2020/01/01 10:00', 'U', 'x', '', '') "
                                   "RETURNING LogDateTime"));
             // Only the panel goes into held; the page gets it as its parent. Putting the page
             // there as well would give it two owners.
             auto* panel = keep(std::make_unique<QWidget>());
             audit = new AuditPage(AuditPage::Kind::LogonAttempts, panel);
             audit->load();
         },
         yes, [&] { audit->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM FailedLogOns WHERE MsgSource = 'U'")); }},
        {"correspondence definition delete", "Administration", 10, kAdministrationRefusal,
         [&] {
             qint32 id = 0;
             // The id goes in as 0 for a new definition and comes back as that of the stored row,
             // which the loop below then looks for in the list.
             SaveCorrespondence(id, unique("Welcome "), QStringLiteral("Dear guest"));
             auto* panel = keep(std::make_unique<QWidget>());
             correspondence = new CorrespondencePage(panel);
             correspondence->load();
             // The desk picks the definition in the list.
             QListWidget* list = correspondence->lstCorrespondence;
             for (int row = 0; row < list->count(); ++row) {
                 if (list->item(row)->data(Qt::UserRole).toInt() == id) {
                     list->setCurrentRow(row);
                     list->item(row)->setSelected(true);
                 }
             }
             correspondence->lstCorrespondence_Click();
             // Makes sure that the definition was really chosen. Without a choice the delete would
             // have nothing to work on, and an unchanged count would say nothing about the right.
             EXPECT_EQ(correspondence->lblCorrespondenceID->text(), QString::number(id));
         },
         yes, [&] { correspondence->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = 'B'")); }},

        // Timed services: "AddOns" 14, the right of the tabs that keep services and providers.
        {"timed services mass delete", "AddOns", 14, kTabRefusal,
         [&] {
             insert(QStringLiteral("INSERT INTO TimedService (LastName, ReferDate, ReferTime) VALUES ('Guest', "
                                   "'2020/01/01', '09:00 AM') RETURNING TimedServiceID"));
             timedServices();
             // The limit of the mass delete. The service inserted above dates from 2020 and so
             // lies before it, which leaves something to delete for those who may.
             services->txtSelect[12]->setText(Vb::shortDate(Clock::today()));
         },
         yesOk, [&] { services->cmdDeleteTS_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TimedService")); }},
        {"provider delete", "AddOns", 14, kTabRefusal,
         [&] {
             const qint32 id = insert(QStringLiteral("INSERT INTO Providers (ProviderName) VALUES (?) RETURNING "
                                                     "ProvidersID"),
                                      {unique("Mia ")});
             timedServices();
             // Brings the new provider up in the window, as the delete button works on the one
             // shown. The handler asks nothing before it acts, hence no queued answer.
             services->providers().showProviderId(id);
         },
         none, [&] { services->cmdDeleteP_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Providers")); }},
        {"service delete", "AddOns", 14, kTabRefusal,
         [&] {
             const qint32 id = insert(QStringLiteral("INSERT INTO Services (ServiceName) VALUES (?) RETURNING "
                                                     "ServicesID"),
                                      {unique("Massage ")});
             timedServices();
             services->services().showServiceId(id);
         },
         none, [&] { services->cmdDeleteS_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Services")); }},
        {"schedule exception delete", "AddOns", 14, kTabRefusal,
         [&] {
             const qint32 provider =
                 insert(QStringLiteral("INSERT INTO Providers (ProviderName) VALUES (?) RETURNING ProvidersID"),
                        {unique("Lu ")});
             const qint32 id = insert(QStringLiteral("INSERT INTO ProviderSchedule (ProvidersID, StartDate, EndDate) "
                                                     "VALUES (?, '2031/01/01', '2031/01/31') RETURNING PScheduleID"),
                                      {provider});
             timedServices();
             services->providers().showProviderId(provider);
             // Built on the services window, with that window as parent as well. It enters held
             // after its parent, so closeWindows() destroys it first.
             schedules = open<frmTSPSchedule>(*services, services);
             schedules->showScheduleId(id);
         },
         yes, [&] { schedules->cmdDelete_Click(0); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM ProviderSchedule")); }},

        // Key control: "AddOns" 9, the right of the key lists and the administration tab.
        {"key history mass delete", "AddOns", 9, kTabRefusal,
         [&] {
             const qint32 key = insert(QStringLiteral("INSERT INTO KeyMaster (KeyNumber, KeyStatus, KeyGroupName) "
                                                      "VALUES (?, 'I', 'Rooms') RETURNING KeyMasterID"),
                                       {unique("K")});
             const qint32 employee = insert(QStringLiteral("INSERT INTO KeyEmployee (EmployeeName, EmployeeNumber, "
                                                           "JobTitle) VALUES ('Ann', ?, 'Porter') RETURNING "
                                                           "KeyEmployeeID"),
                                            {unique("E")});
             // A key that was out and came back: due at 16:00, returned at 16:10, which makes the
             // 10 minutes in the last column. The history row refers to a key and an employee, so
             // both are inserted before it.
             insert(QStringLiteral("INSERT INTO KeyHistory (KeyEmployeeID, KeyMasterID, KeyStatus, DateTimeOut, "
                                   "DateTimeDue, DateTimeBack, MinutesFromDue) VALUES (?, ?, 'I', '2020/01/01 08:00', "
                                   "'2020/01/01 16:00', '2020/01/01 16:10', 10) RETURNING KeyHistoryID"),
                    {employee, key});
             keys = open<frmKeyControl>();
             keys->txtSelect[2]->setText(today);
         },
         yesOk, [&] { keys->cmdDeleteTS_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")); }},
        {"key delete", "AddOns", 9, kTabRefusal,
         [&] {
             const qint32 key = insert(QStringLiteral("INSERT INTO KeyMaster (KeyNumber, KeyStatus, KeyGroupName) "
                                                      "VALUES (?, 'I', 'Rooms') RETURNING KeyMasterID"),
                                       {unique("K")});
             keys = open<frmKeyControl>();
             keys->showKeyId(2, key);
         },
         none, [&] { keys->cmdDelete_Click(4); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM KeyMaster")); }},
        {"key employee delete", "AddOns", 9, kTabRefusal,
         [&] {
             const qint32 employee = insert(QStringLiteral("INSERT INTO KeyEmployee (EmployeeName, EmployeeNumber, "
                                                           "JobTitle) VALUES ('Bo', ?, 'Porter') RETURNING "
                                                           "KeyEmployeeID"),
                                            {unique("E")});
             keys = open<frmKeyControl>();
             keys->showEmployeeId(2, employee);
         },
         none, [&] { keys->cmdDelete_Click(5); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM KeyEmployee")); }},

        // The main window's Administration panes.
        {"keyword delete", "Administration", 1, kAdministrationRefusal,
         [&] {
             const QString keyword = unique("Seafood ");
             Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES (?)"), {keyword});
             // In these four cases the pane's number is one below the position of its right: pane
             // 0 goes with position 1, pane 3 with position 4. The row is inserted before the pane
             // is chosen, so that the pane can show it.
             mainWindowPane(0);
             window->txtKeyword->setText(keyword);
         },
         yes, [&] { window->cmdDeleteKeyword_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Keyword")); }},
        {"event type delete", "Administration", 2, kAdministrationRefusal,
         [&] {
             const QString type = unique("Concert ");
             Sql::exec(db(), QStringLiteral("INSERT INTO EventType (EventType) VALUES (?)"), {type});
             mainWindowPane(1);
             window->txtType->setText(type);
         },
         yes, [&] { window->cmdDeleteType_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM EventType")); }},
        {"logbook category delete", "Administration", 3, kAdministrationRefusal,
         [&] {
             const QString category = unique("Spa ");
             Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?)"), {category});
             mainWindowPane(2);
             // The category is picked in the list, unlike the keyword and the event type, which
             // are typed. Exact matching keeps "Spa 4" from also finding "Spa 41".
             const auto found = window->lstCategories->findItems(category, Qt::MatchExactly);
             ASSERT_EQ(found.size(), 1);
             window->lstCategories->setCurrentItem(found.first());
         },
         yes, [&] { window->cmdDeleteCategory_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM LogType")); }},
        {"profile indicator type delete", "Administration", 4, kAdministrationRefusal,
         [&] {
             const QString indicator = unique("Wine ");
             Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTS (PreferenceType, SequenceNo) VALUES (?, 2)"),
                       {indicator});
             mainWindowPane(3);
             window->txtPreferenceType->setText(indicator);
         },
         yes, [&] { window->cmdDeletePreference_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM ProfileTS")); }},
        {"message purge", "Administration", 8, kAdministrationRefusal,
         [&] {
             // QDate fills in just the parts for year, month and day, so the "10:00" passes
             // through as it stands: on 2 December 2026 this gives "2026/12/01 10:00". The message
             // lies before today, the date set as the limit below.
             const QString yesterday = Clock::today().addDays(-1).toString(QStringLiteral("yyyy/MM/dd 10:00"));
             insert(QStringLiteral("INSERT INTO MsgTimer (MsgDateTime, SentFrom, ConciergeName, CreateDateTime, "
                                   "LogbookID) VALUES (?, 'Bob Carr', 'Ann Baker', ?, 0) RETURNING TimerID"),
                    {yesterday, yesterday});
             mainWindowPane(kManageMessagesPane);
             window->optDeleteMessage_Click(2);
             window->datepickSearchMessages->setDate(Clock::today());
         },
         yes, [&] { window->DeleteMessagesByOption(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE LogbookID <> -1")); }},
        {"custom form delete", "Administration", 3, kAdministrationRefusal,
         [&] {
             const qint32 spa = insert(QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Golf') RETURNING "
                                                      "LogTypeID"));
             DEFormSettings settings;
             settings.logTypeId = spa;
             // A form id of 0 stores a new form, and the id returned is what the designer has to
             // show. The designer is not told this id, only the category's.
             const qint32 id = SaveDEForm(0, settings, {});
             ASSERT_NE(id, 0);
             // The designer opens on the category's stored design.
             formDesigner = keep(std::make_unique<frmDEFormD>(spa, QStringLiteral("Golf")));
             // Shows that the designer found the stored design by its category. If it had opened
             // on an empty form, the delete would have nothing to remove. The constructor alone
             // fills the window, so no Form_Load is called.
             EXPECT_EQ(formDesigner->lblDEFormID->text(), QString::number(id));
         },
         yes, [&] { formDesigner->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM DEFormS")); }},
        {"status message delete of a category", "Administration", 3, kAdministrationRefusal,
         [&] {
             const qint32 spa = insert(QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Pool') RETURNING "
                                                      "LogTypeID"));
             const qint32 id = insert(QStringLiteral("INSERT INTO TicklerNotes (FromType, FromID, StartingDate, "
                                                     "ThroughDate, TDayOfWeek, TMessage) VALUES ('L', ?, "
                                                     "'2031/01/01', '2031/01/31', '1111111', 'Closed') RETURNING "
                                                     "TicklerID"),
                                      {spa});
             // The window is told by the first letter what the messages belong to, and the right
             // depends on it: "L" with a category's id asks Administration 3, while "C" with a
             // contact's id, further down, asks Contacts 9.
             tickler = open<frmTickler>(QStringLiteral("L") + QString::number(spa));
             tickler->setTicklerId(id);
         },
         yes, [&] { tickler->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TicklerNotes")); }},

        // The quick viewer's maintenance panes: "Globals" 6 and 7.
        {"master task delete", "Globals", 6, QStringLiteral("You are not authorized to maintain the Master Task List."),
         [&] {
             const qint32 id = insert(QStringLiteral("INSERT INTO TaskMaster (Recurrence, Category, Description, "
                                                     "TaskDoW) VALUES ('Daily', 'Desk', 'Count the keys', "
                                                     "'1111111') RETURNING MasterID"));
             viewer = open<frmQuickViewer>();
             // The pane is looked up through the viewer it belongs to, and the id set here is the
             // task that the delete button with index 2 works on.
             MasterTaskPane::of(*viewer)->setMasterId(id);
         },
         yes, [&] { viewer->cmdDelete_Click(2); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TaskMaster")); }},
        {"document link delete", "Globals", 7, QStringLiteral("You are not authorized to maintain the Document Links."),
         [&] {
             InsertDocument(QStringLiteral("Fire drill"), QStringLiteral("2026/12/01"), kDocumentNeverExpires,
                            gWorkAreaPath + QStringLiteral("fire.pdf"));
             viewer = open<frmQuickViewer>();
             viewer->lblFramed_Click(5);
             viewer->grdDocuments->setRow(1);
         },
         yes, [&] { viewer->cmdDelete_Click(4); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Documents")); }},

        // The guest profile window: its "Profiles" rights.
        {"profile delete", "Profiles", 1, QStringLiteral("You are not authorized to Delete Guest Profiles."),
         [&] { profileWindow(); }, yes, [&] { profile->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Profile")); }},
        {"profile indicator delete", "Profiles", 6, QStringLiteral("You are not authorized to Maintain Indicators."),
         [&] {
             // Inserted before the window opens, since the type is looked up below by its text in
             // a list that the window has filled by then.
             Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTS (PreferenceType, SequenceNo) VALUES ('Pillow', 1)"));
             const qint32 id = profileWindow();
             const qint32 indicator = insert(QStringLiteral("INSERT INTO ProfilePI (ProfileID, SequenceNo, "
                                                            "PreferenceType, PreferenceSelection) VALUES (?, 1, "
                                                            "'Pillow', 'Feather') RETURNING ProfilePIID"),
                                             {id});
             profile->cboProfileType[0]->setCurrentIndex(
                 profile->cboProfileType[0]->findText(QStringLiteral("Pillow")));
             profile->txtProfileSelection->setText(QStringLiteral("Feather"));
             // Tells the window which stored row its fields stand for. The texts set above look
             // like a loaded indicator, but the row was inserted after the window had loaded.
             profile->shownIndicator.show(indicator);
         },
         none, [&] { profile->cmdDeleteXP_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM ProfilePI")); }},
        {"contact history delete", "Profiles", 7, QStringLiteral("You are not authorized to Maintain Contact History."),
         [&] {
             const qint32 id = profileWindow();
             const qint32 entry = insert(QStringLiteral("INSERT INTO ProfileCH (ProfileID, ContactDate, ContactType, "
                                                        "ContactResult) VALUES (?, '2020/01/01', 'Phone', 'Booked') "
                                                        "RETURNING ContactHistoryID"),
                                         {id});
             profile->shownContactHistory.show(entry);
         },
         none, [&] { profile->cmdDeleteCH_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM ProfileCH")); }},
        {"contact history delete by date", "Profiles", 7,
         QStringLiteral("You are not authorized to Maintain Contact History."),
         [&] {
             const qint32 id = profileWindow();
             insert(QStringLiteral("INSERT INTO ProfileCH (ProfileID, ContactDate, ContactType, ContactResult) VALUES "
                                   "(?, '2020/01/01', 'Phone', 'Booked') RETURNING ContactHistoryID"),
                    {id});
             // Contacts up to this date are to go. The one inserted dates from 2020, so there is a
             // row to delete whenever the handler acts.
             profile->txtSelect[0]->setText(Vb::shortDate(Clock::today()));
         },
         yes, [&] { profile->cmdDeleteBD_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM ProfileCH")); }},
        {"stored card delete", "Profiles", 10, QStringLiteral("You are not authorized to maintain Credit Cards."),
         [&] {
             Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('CCType', 'Visa')"));
             const qint32 id = profileWindow();
             const qint32 card = InsertProfileCC({id, QStringLiteral("Visa"), kCard, QStringLiteral("12/29")});
             profile->cboCCType->setCurrentIndex(profile->cboCCType->findText(QStringLiteral("Visa")));
             // What the window would show for a loaded card: the number masked but for its last
             // four digits, and the date 12/29 without its slash. The row to delete comes from
             // shownCard.
             profile->txtCCNumber->setText(QStringLiteral("XXXXXXXXXXXX1111"));
             profile->txtCCExpiration->setText(QStringLiteral("1229"));
             profile->shownCard.show(card);
         },
         none, [&] { profile->cmdDeleteCC_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM ProfileCC")); }},
        {"stored card reveal", "Profiles", 10, QStringLiteral("You are not authorized to maintain Credit Cards."),
         [&] {
             const qint32 id = addGuest();
             const qint32 card = InsertProfileCC({id, QStringLiteral("Visa"), kCard, QStringLiteral("12/29")});
             openProfile(id);
             profile->shownCard.show(card);
             // First field the reason, second the password for viewing cards that person() stores
             // for everybody. Both are right in all rounds, so nothing but the right can stop the
             // reveal.
             profile->txtActualCCN[0]->setText(QStringLiteral("Folio"));
             profile->txtActualCCN[1]->setText(QStringLiteral("Harbor42"));
         },
         none, [&] { profile->cmdShowCCN_Click(); },
         [&]() -> QString {
             // Covers both effects of a reveal, the number that appears in the third field and the
             // row added to ProfileCCV, so a refused click may bring about neither. The stated
             // return type makes this a plain QString even where Qt's string builder is in use for
             // the plus sign.
             return profile->txtActualCCN[2]->text() + count(QStringLiteral("SELECT COUNT(*) FROM ProfileCCV"));
         }},

        // The staff window: "Maintain Zedodidur Staff", Administration 5.
        {"staff member delete", "Administration", 5,
         QStringLiteral("You are not authorized to Maintain Staff Information."),
         [&] {
             StaffAccount account;
             account.name = unique("Cara Lee ");
             account.initials = unique("C");
             account.userProfile = unique("CLEE");
             // Fills in account.conciergeId, which the loop below needs. The list also holds the
             // people made for this case, so the new account has to be found by its id and not by
             // its place.
             InsertConcierge(account);
             staff = open<frmStaffPlus>();
             for (int row = 0; row < staff->lstStaff->count(); ++row) {
                 if (staff->lstStaff->item(row)->data(Qt::UserRole).toInt() == account.conciergeId)
                     staff->lstStaff->setCurrentRow(row);
             }
         },
         yes, [&] { staff->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Zedodidur")); }},
        {"message group delete", "Administration", 5,
         QStringLiteral("You are not authorized to Maintain Staff Information."),
         [&] {
             const QString name = unique("Night Desk ");
             Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('MsgGroup', ?)"),
                       {name});
             staff = open<frmStaffPlus>();
             staff->txtMsgGroup->setText(name);
         },
         yes, [&] { staff->cmdDeleteMsgGroup_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = 'MsgGroup'")); }},

        // Groups: the list's right ("Others" 1) and the details' "Maintain Group Information" (8).
        {"departed groups delete", "Others", 1,
         QStringLiteral("You are not authorized to Work with Groups and Conventions."),
         [&] {
             // Refused rounds leave their departed groups behind, so someone who may act can
             // remove several at once. The case holds all the same, as it looks for a change and
             // not for one row less.
             groupOf(2020);
             groups = open<frmGroups>();
         },
         yes, [&] { groups->cmdGroupOldDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM GroupName")); }},
        {"group delete", "Others", 8, QStringLiteral("You are not authorized to Maintain Group Information."),
         groupWindow, yes, [&] { group->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM GroupName")); }},
        {"group schedule delete", "Others", 8, QStringLiteral("You are not authorized to Maintain Group Information."),
         [&] {
             groupWindow();
             const qint32 id = insert(QStringLiteral("INSERT INTO GroupSchedule (GroupID, MeetingDate, MeetingTime, "
                                                     "EndTime, MeetingName, Venue) VALUES (?, '2031/05/11', '10:00', "
                                                     "'11:00', 'Lunch', 'Hall') RETURNING GroupScheduleID"),
                                      {groupList.id.toInt()});
             group->showScheduleId(id);
         },
         yes, [&] { group->cmdDeleteMS_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM GroupSchedule")); }},
        {"group entry set delete", "Others", 8, QStringLiteral("You are not authorized to Maintain Group Information."),
         [&] {
             GroupLogOpening opening;
             opening.groupId = groupOf(2031);
             opening.groupName = QStringLiteral("Chess Club");
             GroupLogTemplate entry;
             entry.groupId = opening.groupId;
             entry.logName = QStringLiteral("Tour");
             entry.entryType = QStringLiteral("Spa");
             entry.referDate = {2031, 5, 11};
             // Stored before the window opens on the group; showGroupLogId() then picks this entry
             // set as the one to delete. A failed insert gives 0.
             const qint32 id = InsertGroupLog(entry).value_or(0);
             groupLog = open<frmGroupLog>(opening);
             groupLog->showGroupLogId(id);
         },
         yes, [&] { groupLog->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM GroupLog")); }},

        // Reservations: the tab's right, "Others" at the tab's number plus 15.
        {"reservation category delete", "Others", 20, kTabRefusal,
         [&] {
             const qint32 id = insert(QStringLiteral("INSERT INTO ResType (Category) VALUES (?) RETURNING ResTypeID"),
                                      {unique("Cabanas ")});
             reservations = open<frmReservation>(ReservationOpening{});
             // Index 4 is the fifth tab, and 5 plus 15 gives the position 20 in this case. The
             // sign-up sheets are on index 6, the seventh tab, which gives 22.
             reservations->tsTab->setCurrentIndex(4);
             pickListed(reservations->lstResType, id);
             reservations->lstResType_Click();
         },
         yes, [&] { reservations->cmdDelete_Click(0); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM ResType")); }},
        {"sign-up sheet delete", "Others", 22, kTabRefusal,
         [&] {
             const qint32 id = insert(QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('SignUp', ?) "
                                                     "RETURNING OtherID"),
                                      {unique("Yoga ")});
             reservations = open<frmReservation>(ReservationOpening{});
             reservations->tsTab->setCurrentIndex(6);
             pickListed(reservations->lstCorrespondence, id);
             reservations->lstCorrespondence_Click();
         },
         yes, [&] { reservations->cmdDelete_Click(2); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = 'SignUp'")); }},

        // Windows of the Administration tab's option buttons, of the report writer and of the export.
        {"interface field mapping delete", "Administration", 12, kAdministrationRefusal,
         [&] {
             const qint32 id = insert(QStringLiteral("INSERT INTO IFTranslate (TypeOfInterface, LogType) VALUES "
                                                     "('PMS', 'Spa') RETURNING IFTranslateID"));
             interfaces = open<frmInterfaceOpt>();
             interfaces->shownTranslateId.show(id);
         },
         yes, [&] { interfaces->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM IFTranslate")); }},
        {"itinerary texts delete", "Administration", 11, kAdministrationRefusal,
         [&] {
             itineraryTexts = open<frmItinText>();
             // Saved after the window has opened because the language comes from its list. The
             // texts then belong to the language that the delete button will act on.
             SaveItineraryTexts(itineraryTexts->cboLanguage->currentData().toInt(),
                                {QStringLiteral("Welcome"), QStringLiteral("Enjoy"), QStringLiteral("Thanks")});
         },
         yes, [&] { itineraryTexts->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM EvConText")); }},
        {"report writer selection delete", "Others", 5,
         QStringLiteral("You are not authorized to Work with the Logbook Report Writer."),
         [&] {
             const qint32 id = insert(QStringLiteral("INSERT INTO RWDefaults (Definition, Category) VALUES (?, 'Spa') "
                                                     "RETURNING DefaultID"),
                                      {unique("Weekly ")});
             selections = open<frmRWDefaults>();
             // Chosen by id, as the list keeps it with the entry. The click handler then loads the
             // selection, and the label checked below shows that the right one arrived.
             selections->cboDefinition->setCurrentIndex(selections->cboDefinition->findData(id));
             selections->cboDefinition_Click();
             EXPECT_EQ(selections->lblDefaultID->text(), QString::number(id));
         },
         yes, [&] { selections->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM RWDefaults")); }},
        {"report writer extract files erase", "Others", 5,
         QStringLiteral("You are not authorized to Work with the Logbook Report Writer."),
         [&] {
             // An empty file is enough, since the case only asks whether it exists. The QFile
             // closes at the end of prepare, so the file is no longer held open when the handler
             // erases it; the state is "1" before and "0" after.
             QFile extract(gWorkAreaPath + QStringLiteral("QRVenComm1.csv"));
             ASSERT_TRUE(extract.open(QIODevice::WriteOnly));
             reportWriter = open<frmVenCom>();
         },
         yes, [&] { reportWriter->imgEraseOld_Click(); },
         [&] { return QString::number(QFile::exists(gWorkAreaPath + QStringLiteral("QRVenComm1.csv"))); }},
        {"export definition delete", "Globals", 9,
         QStringLiteral("You are not authorized to work with Logbook Export."),
         [&] {
             const QString name = unique("Spa week ");
             ASSERT_GT(CreateExportDefinition(name), 0);
             exportWindow = open<frmExport>();
             // Queued before the next line, because choosing the definition brings up the message
             // at once. This answer belongs to the preparation and not to the click, whose answers
             // are queued later by the loop.
             prompt.answer(Prompt::Answer::Ok); // the definition holds no criteria yet
             exportWindow->cboSavedExports->setCurrentIndex(exportWindow->cboSavedExports->findText(name));
         },
         yes, [&] { exportWindow->pbDel_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM LogbookExportDefs")); }},

        // The contact manager's child windows: "Contacts" 7 and 9.
        {"contact type delete", "Contacts", 7,
         QStringLiteral("You are not authorized to work with Extra Contact Information."),
         [&] {
             const qint32 id = insert(QStringLiteral("INSERT INTO ContactType (ContactType, Sequence, TypeOfType) "
                                                     "VALUES (?, 1, 'C') RETURNING TypeID"),
                                      {unique("Pager ")});
             contactTypes = open<frmContactType>();
             // Starts at 1 to pass over the heading row. Column 3 holds the type's id, and the row
             // found becomes the grid's current one, which the delete button works on.
             for (int row = 1; row < contactTypes->grdTypes->Rows(); ++row) {
                 if (contactTypes->grdTypes->TextMatrix(row, 3).toInt() == id)
                     contactTypes->grdTypes->setRow(row);
             }
         },
         yes, [&] { contactTypes->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM ContactType")); }},
        {"status message delete of a contact", "Contacts", 9,
         QStringLiteral("You are not authorized to work with Status Messages."),
         [&] {
             const qint32 contact = insert(QStringLiteral("INSERT INTO Contact (ContactName) VALUES ('Harbour Grill') "
                                                          "RETURNING ContactId"));
             const qint32 id = insert(QStringLiteral("INSERT INTO TicklerNotes (FromType, FromID, StartingDate, "
                                                     "ThroughDate, TDayOfWeek, TMessage) VALUES ('C', ?, "
                                                     "'2031/01/01', '2031/01/31', '1111111', 'Closed') RETURNING "
                                                     "TicklerID"),
                                      {contact});
             tickler = open<frmTickler>(QStringLiteral("C") + QString::number(contact));
             tickler->setTicklerId(id);
         },
         yes, [&] { tickler->cmdDelete_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TicklerNotes")); }},

        // Document links whose button asked a right: the contact manager's and the group's.
        {"contact document link delete", "Contacts", 8,
         QStringLiteral("You are not authorized to work with Linked Documents."),
         [&] {
             const qint32 contact = insert(QStringLiteral("INSERT INTO Contact (ContactName) VALUES ('Harbour Grill') "
                                                          "RETURNING ContactId"));
             addLink("C", contact);
             contactForm = open<frmContactForm>(noContacts);
             // Tells the form which contact is shown, so that its links button opens the window
             // for the contact that owns the link just stored.
             contactForm->setContactId(contact);
         },
         yes, [&] { inModalWindow([&] { contactForm->cmdLinks_Click(); }, deleteLink); }, links},
        {"group document link delete", "Others", 9,
         QStringLiteral("You are not authorized to work with Linked Documents."),
         [&] {
             // The group list plugs the details window's links in.
             keep(std::unique_ptr<QDialog>(PluggedFeatureWindows().value(FeatureWindow::Groups)()));
             groupWindow();
             addLink("G", groupList.id.toInt());
         },
         yes, [&] { inModalWindow([&] { group->cmdDocLink_Click(); }, deleteLink); }, links},

        // Pick lists whose button asked a right.
        {"contact type list value delete", "Profiles", 12,
         QStringLiteral("You are not authorized to maintain Contact Types."),
         [&] {
             addPickValue("Contacted");
             // The value is stored before its window is opened, and the editor itself opens only
             // during the click. The index given to cmdOther_Click picks the list to edit, here
             // the one of type "Contacted".
             profileWindow();
         },
         yes, [&] { inModalWindow([&] { profile->cmdOther_Click(0); }, deletePickValue); }, pickValues("Contacted")},
        {"notification list value delete", "Logbook", 17,
         QStringLiteral("You are not authorized to Maintain Guest Notifications."),
         [&] {
             addPickValue("Notified");
             entry = keep(std::make_unique<frmLogbook>(LogbookOpening{}));
             entry->Form_Load();
         },
         yes, [&] { inModalWindow([&] { entry->cmdOther_Click(); }, deletePickValue); }, pickValues("Notified")},
        {"lost item list value delete", "AddOns", 10,
         QStringLiteral("You are not authorized to Add Lost and Found Items."),
         [&] {
             addPickValue("LFCategory");
             lostItem = keep(std::make_unique<frmLostLost>());
             // This window's Form_Load takes an argument, so open() cannot be used. The same holds
             // for the found item window in the next case.
             lostItem->Form_Load(QStringLiteral("0"));
         },
         yes, [&] { inModalWindow([&] { lostItem->cmdOther_Click(0); }, deletePickValue); }, pickValues("LFCategory")},
        {"found item list value delete", "AddOns", 10,
         QStringLiteral("You are not authorized to Add Lost and Found Items."),
         [&] {
             addPickValue("LFStorage");
             foundItem = keep(std::make_unique<frmLostFound>());
             foundItem->Form_Load(QStringLiteral("0"));
         },
         yes, [&] { inModalWindow([&] { foundItem->cmdOther_Click(2); }, deletePickValue); }, pickValues("LFStorage")},

        // The card windows reveal: "Logbook" 18 one record's card, 19 a profile's cards.
        // Saves, adds and imports: the instances of the kind, each given what it would store.
        {"configuration options save", "Administration", 10, kAdministrationRefusal,
         [&] {
             configOptions = open<frmConfigOpt>();
             configOptions->txtLogonAttempts->setText(QStringLiteral("5"));
             // Turned over and not set to a fixed value. The 5 above may already be stored by an
             // earlier round, and a save would then change nothing, but a flipped box makes the
             // table differ each time someone may save.
             configOptions->chkSecurity[1]->setChecked(!configOptions->chkSecurity[1]->isChecked());
         },
         none, [&] { configOptions->cmdSaveOptions_Click(); }, [&] { return tableText("GlobalValues"); }},
        {"print options save", "Administration", 11, kAdministrationRefusal,
         [&] {
             printOptions = open<frmPrintOpt>();
             printOptions->txtValediction->setText(unique("Warmly "));
         },
         none, [&] { printOptions->cmdSaveOptions2_Click(); }, [&] { return tableText("GlobalString"); }},
        {"guest form texts save", "Administration", 11, kAdministrationRefusal,
         [&] { printOptions = open<frmPrintOpt>(); }, none,
         [&] {
             inModalWindow([&] { printOptions->cmdInternationalize_Click(); },
                           [&](QObject* window) {
                               // Typing and saving both happen in the modal window, after the
                               // logon has changed, so the new text is part of the click and not
                               // of the preparation. The unique text makes the saved rows differ
                               // from those before.
                               auto* texts = qobject_cast<frmInternational*>(window);
                               ASSERT_TRUE(texts);
                               texts->txtInternational[0]->setText(unique("Guest "));
                               texts->cmdSave_Click();
                           });
         },
         [&] { return tableText("EvConText"); }},
        {"interface options save", "Administration", 12, kAdministrationRefusal,
         [&] {
             interfaces = open<frmInterfaceOpt>();
             // The counter itself serves as the value, so that each round offers a number that has
             // not been stored yet.
             interfaces->txtOTHotelID->setText(QString::number(++m_names));
         },
         none, [&] { interfaces->cmdSaveOptions_Click(); }, [&] { return tableText("GlobalValues"); }},
        {"keyword add", "Administration", 1, kAdministrationRefusal,
         [&] {
             mainWindowPane(0);
             window->txtKeyword->setText(unique("Seafood "));
         },
         none, [&] { window->cmdAddKeyword_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Keyword")); }},
        {"event type add", "Administration", 2, kAdministrationRefusal,
         [&] {
             mainWindowPane(1);
             window->txtType->setText(unique("Concert "));
         },
         none, [&] { window->cmdAddType_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM EventType")); }},
        {"logbook category add", "Administration", 3, kAdministrationRefusal,
         [&] {
             mainWindowPane(2);
             window->txtCategory->setText(unique("Spa "));
         },
         none, [&] { window->cmdAddCategory_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM LogType")); }},
        {"profile indicator type add", "Administration", 4, kAdministrationRefusal,
         [&] {
             mainWindowPane(3);
             window->txtPreferenceType->setText(unique("Wine "));
         },
         none, [&] { window->cmdAddPreference_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM ProfileTS")); }},
        {"timed service save", "AddOns", 14, kTabRefusal,
         [&] {
             // The category and venue lists need at least one entry each, stored before the window
             // opens; otherwise there would be nothing at index 0 to choose below.
             Sql::exec(db(),
                       QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('TService', ?), "
                                      "('TSVenue', ?)"),
                       {unique("Massage "), unique("Room ")});
             timedServices();
             services->tbsTab->setCurrentIndex(2);
             // Called by hand after the tab is set, so that the page for services is ready before
             // its fields are filled in.
             services->tbsTab_Click();
             services->txtNameS->setText(unique("Hot Stone "));
             for (QComboBox* list : {services->cboCategoryS, services->cboVenueS, services->cboDurationS})
                 list->setCurrentIndex(0);
             services->txtPriceS->setText(QStringLiteral("40"));
         },
         none, [&] { services->cmdSaveS_Click(); },
         [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Services")); }},

        {"card reveal", "Logbook", 18, QStringLiteral("You are not authorized to Decrypt Credit Card Numbers."),
         [&] {
             cardViewer =
                 keep(std::make_unique<frmShowEncCC>(CardHandOff{QStringLiteral("L"), 15, EncryptCCData(kCard, 15)}));
             // The card was encrypted above with 15, the same number that goes into the hand-off,
             // so the viewer can get it back. These two fields are the reason and the viewing
             // password.
             cardViewer->txtActualCCN[0]->setText(QStringLiteral("Folio"));
             cardViewer->txtActualCCN[1]->setText(QStringLiteral("Harbor42"));
         },
         none, [&] { cardViewer->cmdShowCCN_Click(); },
         [&]() -> QString {
             return cardViewer->txtActualCCN[2]->text() + count(QStringLiteral("SELECT COUNT(*) FROM LogbookCCV"));
         }},
        {"profile cards reveal", "Logbook", 19,
         QStringLiteral("You are not authorized to Decrypt Profile Credit Card Numbers."),
         [&] {
             // The caller outlives the windows, so the number shown to an earlier person would
             // still be here and would count as part of the state before the click.
             cardCaller.shown.clear();
             profileCardViewer = keep(std::make_unique<frmShowEncCCP>(cardCaller));
             profileCardViewer->txtActualCCN[1]->setText(QStringLiteral("Harbor42"));
         },
         none, [&] { profileCardViewer->cmdShowCCN_Click(); },
         [&]() -> QString { return cardCaller.shown + count(QStringLiteral("SELECT COUNT(*) FROM ProfileCCV")); }},
    };

    // A person logged on as 'p' whose account the database changed since.
    const auto changedSince = [this](Person p, const char* change) {
        // Changes the account in the database after it was made, while the copy returned keeps the
        // name, id and flag from before. Logging on with that copy gives a session that knows
        // nothing of the change.
        EXPECT_TRUE(Sql::exec(db(), QLatin1String(change), {p.id}));
        p.switchedOff = true;
        return p;
    };
    for (const Case& c : cases) {
        const QString area = QLatin1String(c.area);
        // Stored without the administrator flag, which is then set in the copy alone. The logon
        // says administrator and the database says no, the same picture as a flag taken away after
        // the logon.
        Person demoted = person(QStringLiteral("Dee Demoted"), false, {}, {});
        demoted.administrator = true;
        demoted.demoted = true;
        // Made anew for each case, because the rights rows depend on its area and position. Two of
        // the eight may act, the administrator and the holder of the one right; the last entry,
        // with id 0, is nobody.
        const Person people[] = {
            administrator,
            person(QStringLiteral("Hal Holder"), false, area, {c.position}),
            person(QStringLiteral("Wes Without"), false, area, {c.position}, true),
            demoted,
            changedSince(person(QStringLiteral("Ida Inactive"), true, {}, {}),
                         "UPDATE Zedodidur SET Status = 'I' WHERE ConciergeID = ?"),
            changedSince(person(QStringLiteral("Rita Readonly"), false, area, {c.position}),
                         "UPDATE Zedodidur SET ReadOnly = 1 WHERE ConciergeID = ?"),
            changedSince(person(QStringLiteral("Rex Removed"), false, area, {c.position}),
                         "DELETE FROM Zedodidur WHERE ConciergeID = ?"),
            Person{},
        };
        for (const Person& who : people) {
            SCOPED_TRACE(std::string(c.handler) + " by " + (who.id ? who.name.toStdString() : "nobody"));
            logOnAs(administrator);
            // Runs under the administrator's logon, so opening the windows is not refused whoever
            // clicks later. The state is read after it, so the rows it inserts are not taken for
            // an effect of the click.
            c.prepare();
            const QString before = c.state();
            // Set along with the logon because inModalWindow() changes the logon during the click
            // and needs this to bring the person back.
            clicker = who;
            logOnAs(who);
            // The inactive administrator has the flag but is switched off, so may not act. The
            // demoted one has it in the logon alone and may not either. The holder is known by the
            // start of the name, as a number follows it.
            const bool acts =
                !who.switchedOff && ((who.administrator && !who.demoted) || who.name.startsWith(QLatin1String("Hal")));
            // Drops the texts and answers of the preparation, so that the checks below see just
            // the boxes of the click. It must come before the new answers are queued.
            prompt.clear();
            if (acts)
                c.answer();
            else
                prompt.answer(Prompt::Answer::Ok);
            c.click();
            // Compares two yes-or-no values: a change where none is allowed fails, and so does no
            // change where the person may act. The second half keeps a handler that refuses
            // everybody from passing.
            EXPECT_EQ(c.state() != before, acts) << before.toStdString();
            EXPECT_EQ(prompt.texts().contains(c.refusal), !acts) << prompt.texts().join(u'/').toStdString();
            // An answer left over means that a question was not put, or that a refused click ended
            // without its message box, even if the state came out as expected.
            EXPECT_EQ(prompt.pendingAnswers(), 0);
            // After the last reading of the state, which may still look into a window, and before
            // the next round sets the pointers anew.
            closeWindows();
        }
    }
}

} // namespace

// The cases above are written with TEST_P, which runs nothing until the suite is given its
// parameters.
QUORVEL_DB_TEST_SUITE(RightsAtClickTest);
