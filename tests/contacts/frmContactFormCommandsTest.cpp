/*
 * Runs the commands of the contact form: clone, delete, browse, print, map and the windows opened
 * on a contact, together with the rights that gate them. Each form is opened by openForm() on the
 * fixture's list, and a command is started by calling its handler directly. The outcome is read
 * from the scripted prompt, the recording opener, the logbook hook, the tables and the activity
 * log. The race test starts two further programs, each of which runs the ContactDeleteRaceProgram
 * case against the same database.
 */
#include <contacts/ContactFormOpeners.h>
#include <contacts/ContactStore.h>
#include <contacts/TicklerStore.h>
#include <contacts/frmTickler.h>
#include <contacts/frmContactDoc.h>
#include <contacts/frmContactForm.h>

#include "ContactFormFixture.h"
#include "MissingTable.h"
#include "ProgramRace.h"
#include "StaffLogon.h"
#include "PickListEdit.h"

#include <common/ClickLabel.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/modDatabaseOther.h>
#include <options/MapAddress.h>
#include <platform/db/Db.h>
#include <printing/PrintRequest.h>
#include <printing/contact_profile/ContactProfileReports.h>
#include <printing/contact_profile/RouteProvider.h>
#include <printing/engine/PrintOptions.h>
#include <printing/frmPrintLH.h>
#include <startup/OptionReaders.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <functional>

#include <gtest/gtest.h>

namespace {

QStringList g_commandOpened;
bool recordCommandOpen(const QString& location)
{
    g_commandOpened << location;
    return true;
}

class frmContactFormCommandsTest : public ContactFormFixture
{
protected:
    // The log is written under gNetworkPath, hence a scratch folder, and the computer name appears
    // in its lines. The logbook hook captures this fixture and records the contact id where a
    // window would open.
    void SetUp() override
    {
        ContactFormFixture::SetUp();
        gNetworkPath = TestScratchFolder(QStringLiteral("contact_network"));
        gComputerName = QStringLiteral("DESK-2");
        g_commandOpened.clear();
        SetUrlOpener(&recordCommandOpen);
        contactFormOpeners().showNewLogbookEntry = [this](QWidget*, qint32 contactId) { logbookOpenings << contactId; };
    }
    // The hook holds a pointer to this fixture, so it must be gone before the object is; the other
    // two are globals read by later tests.
    void TearDown() override
    {
        contactFormOpeners().showNewLogbookEntry = nullptr;
        SetUrlOpener(nullptr);
        gMapPointInstalled = false;
        ContactFormFixture::TearDown();
    }
    int count(const QString& sql, const QVariantList& values = {}) { return Sql::scalar(db(), sql, values)->toInt(); }
    // An ordinary user whose rights strings hold every right but the one named.
    void everyRightBut(const QString& area, int position)
    {
        // Positions count from 1, so the string index is one less: Contacts 6 clears index 5 and
        // gives 11111011111111. An area other than Logbook changes the Contacts string.
        QString contacts(14, QLatin1Char('1'));
        QString logbook(20, QLatin1Char('1'));
        (area == QLatin1String("Logbook") ? logbook : contacts)[position - 1] = QLatin1Char('0');
        Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar"));
        ASSERT_TRUE(Sql::exec(
            db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Contacts, Logbook) VALUES (?, ?, ?)"),
            {gConciergeID, contacts, logbook}));
    }
    QString activityLog() const
    {
        // The log is read as plain text despite its extension. A file not yet written reads as an
        // empty string, which the tests take as nothing logged.
        QFile file(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The form open on the list's current contact.
    std::unique_ptr<frmContactForm> openForm()
    {
        // The form takes the fixture's list, so ids and current must be filled in before this call
        // to open a stored contact. Current counts from 1.
        auto form = std::make_unique<frmContactForm>(list);
        form->Form_Load();
        return form;
    }
    qint32 typeId(const char* type)
    {
        return count(QStringLiteral("SELECT TypeID FROM ContactType WHERE ContactType = ?"), {QLatin1String(type)});
    }

    QList<qint32> logbookOpenings;
};

// One gated command: the rights string and the 1-based position that permit it, the text shown
// without that right, and the steps that start it on an open form.
struct GateCase
{
    const char* name;
    const char* area;
    int position;
    const char* refusal;
    std::function<void(frmContactForm&)> run;
};

const QList<GateCase>& gateCases()
{
    static const QList<GateCase> cases = {
        {"clone", "Contacts", 6, "You are not authorized to Clone the Contact in Another Language.",
         [](frmContactForm& f) {
             f.cboLanguage->setCurrentIndex(f.cboLanguage->findData(1));
             f.cmdClone_Click();
         }},
        {"delete a value", "Contacts", 7, "You are not authorized to work with Extra Contact Information.",
         [](frmContactForm& f) {
             f.grdContactInfo->setRow(1);
             f.grdContactInfo_DblClick();
             f.cmdDeleteType_Click();
         }},
        {"contact types", "Contacts", 7, "You are not authorized to work with Extra Contact Information.",
         [](frmContactForm& f) { f.cmdTypeMnt_Click(); }},
        {"linked documents", "Contacts", 8, "You are not authorized to work with Linked Documents.",
         [](frmContactForm& f) { f.cmdLinks_Click(); }},
        {"status messages", "Contacts", 9, "You are not authorized to work with Status Messages.",
         [](frmContactForm& f) { f.cmdTickler_Click(); }},
        {"print details", "Contacts", 10, "You are not authorized to print Contact Details.",
         [](frmContactForm& f) { f.imgPrint_DblClick(0); }},
        {"reminder", "Contacts", 11, "You are not authorized to send Contact Messages.",
         [](frmContactForm& f) { f.imgReminder_DblClick(); }},
        {"open a linked document", "Contacts", 12, "You are not authorized to view Linked Documents.",
         [](frmContactForm& f) {
             f.grdDocument->setRow(1);
             f.grdDocument_DblClick();
         }},
        {"delete", "Contacts", 14, "You are not authorized to Delete Contacts.",
         [](frmContactForm& f) { f.cmdDelete_Click(); }},
        {"logbook entry", "Logbook", 1, "You are not authorized to Add Logbook Entries.",
         [](frmContactForm& f) { f.imgLogbook_DblClick(); }},
    };
    return cases;
}

// For every gated command: with one right missing, the refusal is the only box and nothing is
// stored, opened or recorded; with the right, or as an administrator or restricted user, that
// refusal is not shown.
TEST_P(frmContactFormCommandsTest, EveryGatedCommandRefusesWithItsOwnTextAndDoesNothingElse)
{
    const qint32 id = storedContact();
    list.ids = {id};
    list.current = 1;
    // Packs four row counts into one number: one contact, one value, one document and one text
    // give 1111. A single row added to or removed from one of these tables changes it.
    const QString everything =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM Contact) * 1000 + "
                       "(SELECT COUNT(*) FROM ContactData) * 100 + "
                       "(SELECT COUNT(*) FROM ContactDocs) * 10 + (SELECT COUNT(*) FROM EvConText)");
    for (const GateCase& c : gateCases()) {
        SCOPED_TRACE(c.name);
        StoreLogonFlags(false, false);
        everyRightBut(QLatin1String(c.area), c.position);
        auto form = openForm();
        // Counted anew for each command, because the permitted runs of an earlier one can store
        // rows, as a clone does.
        const int before = count(everything);
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        c.run(*form);
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.refusal)});
        EXPECT_TRUE(prompt.modalWindows().isEmpty());
        EXPECT_TRUE(g_commandOpened.isEmpty());
        EXPECT_TRUE(logbookOpenings.isEmpty());
        EXPECT_EQ(count(everything), before);

        // With the right, as an administrator and as a restricted user the command goes on.
        const std::pair<const char*, std::function<void()>> passing[] = {
            {"with the right", [&] { everyRightBut(QStringLiteral("Logbook"), 20); }},
            {"administrator", [&] { StoreLogonFlags(true, gRestricted); }},
            {"restricted", [&] { StoreLogonFlags(gAuthorized, true); }},
        };
        for (const auto& [who, become] : passing) {
            SCOPED_TRACE(who);
            // The right is taken away first, then the gate is lifted by one change alone. The
            // first entry gives the right back by clearing Logbook 20 instead, which no gated
            // command here uses; the other two keep it missing and set a flag, so the flag itself
            // must open the gate.
            everyRightBut(QLatin1String(c.area), c.position);
            become();
            auto passer = openForm();
            prompt.clear();
            // A permitted command may open windows or ask questions that are of no interest here;
            // only the absence of the refusal counts.
            prompt.allowUnexpected(true);
            c.run(*passer);
            prompt.allowUnexpected(false);
            EXPECT_FALSE(prompt.texts().contains(QLatin1String(c.refusal)));
            // The administrator and restricted entries pass on the current value of the other
            // flag, so both must be off again before the next entry.
            StoreLogonFlags(false, false);
        }
        logbookOpenings.clear();
        g_commandOpened.clear();
    }
}

// Two refusals do not depend on the rights string. The guest viewer is refused both commands with
// every tested right in hand, and a restricted user is refused messages only while NoMessaging is
// on.
TEST_P(frmContactFormCommandsTest, GuestViewersAndSilencedRestrictedUsersGetTheirOwnRefusals)
{
    const qint32 id = storedContact();
    list.ids = {id};
    list.current = 1;
    const QString logbookRefusal =
        QStringLiteral("As a Guest Viewer you are not\rauthorized to add\rinformation to the logbook.");
    const QString messagingRefusal =
        QStringLiteral("As a Guest or Restricted User you do not have the ability to use messaging.  Thank you.");
    const struct
    {
        const char* name;
        bool guestViewer, restricted, noMessaging;
        bool logbookRefused, reminderRefused;
    } cases[] = {
        {"guest viewer with every right", true, false, false, true, true},
        {"restricted user under NoMessaging", false, true, true, false, true},
        {"restricted user", false, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLogonFlags(false, c.restricted);
        // In this test the name is all that sets the guest viewer apart from an ordinary user.
        gConciergeName = c.guestViewer ? QStringLiteral("Guest Viewer") : QStringLiteral("Ann Desk");
        everyRightBut(QStringLiteral("Logbook"), 20);
        setOption("NoMessaging", c.noMessaging);
        auto form = openForm();
        prompt.clear();
        prompt.allowUnexpected(true);
        logbookOpenings.clear();
        form->imgLogbook_DblClick();
        EXPECT_EQ(prompt.texts().contains(logbookRefusal), c.logbookRefused);
        EXPECT_EQ(logbookOpenings.isEmpty(), c.logbookRefused);
        prompt.clear();
        form->imgReminder_DblClick();
        EXPECT_EQ(prompt.texts().contains(messagingRefusal), c.reminderRefused);
        EXPECT_EQ(prompt.modalWindows().isEmpty(), c.reminderRefused);
        prompt.allowUnexpected(false);
    }
}

// The copy takes the contact, its document links and the texts as they stand in the form, but not
// the extra values. The source keeps its rows as stored.
TEST_P(frmContactFormCommandsTest, CloningMakesACopyInTheChosenLanguageWithoutTheExtraValues)
{
    const qint32 id = storedContact();
    const qint32 email = static_cast<qint32>(*Sql::insertId(
        db(), QStringLiteral("INSERT INTO ContactType (ContactType, Sequence, TypeOfType) VALUES ('E-Mail', 20, 'E') "
                             "RETURNING TypeID")));
    InsertContactData(id, email, QStringLiteral("grill@harbor.example"), false);
    list.ids = {id};
    list.current = 1;
    auto form = openForm();
    // Typed but not saved: the clone stores these two with the copy, which brings it to three
    // texts, while the source keeps its one.
    form->txtDirections->setPlainText(QStringLiteral("Left at the pier"));
    form->txtGuestList->setPlainText(QStringLiteral("Dress code"));

    // Its own language, or none, stores nothing.
    for (int choice : {form->cboLanguage->findData(0), -1}) {
        // The contact's language is 0 and index -1 selects no entry; both end in the same box.
        form->cboLanguage->setCurrentIndex(choice);
        prompt.answer(Prompt::Answer::Ok);
        form->cmdClone_Click();
    }
    EXPECT_EQ(prompt.texts(), QStringList(2, QStringLiteral("Please select the Language you wish to use.")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contact")), 1);

    form->cboLanguage->setCurrentIndex(form->cboLanguage->findData(1));
    form->cmdClone_Click();
    const qint32 copy = form->lblContactID->text().toInt();
    ASSERT_NE(copy, id);
    EXPECT_EQ(list.chosenId, copy);
    // CommissionType holds the language here: 1 for the copy, 0 for the source.
    EXPECT_EQ(count(QStringLiteral("SELECT CommissionType FROM Contact WHERE ContactId = ?"), {copy}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT CommissionType FROM Contact WHERE ContactId = ?"), {id}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactData WHERE ContactID = ?"), {copy}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactData WHERE ContactID = ?"), {id}), 2);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ContactDocs WHERE ContactID = ? AND SourceType = 'C'"), {copy}), 1);
    const QString texts =
        QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConKey = ? AND EvConType IN ('C', 'D', 'G')");
    EXPECT_EQ(count(texts, {copy}), 3);
    EXPECT_EQ(count(texts, {id}), 1) << "the unsaved texts went to the copy only";
    EXPECT_EQ(form->lblLanguageID->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtNotes->toPlainText(), QStringLiteral("Ask for Marco"));
    // Grid rows include the heading, so 1 means no values and 2 means one document.
    EXPECT_EQ(form->grdContactInfo->Rows(), 1);
    EXPECT_EQ(form->grdDocument->Rows(), 2);
    EXPECT_EQ(form->ContactEditMode, QStringLiteral("Change"));
    EXPECT_FALSE(form->ContactChanged);
    // The copy is not a row of the list, so there is no next or previous contact to browse to.
    EXPECT_FALSE(form->imgNext[0]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->imgNext[1]->isVisibleTo(form.get()));
    EXPECT_EQ(list.ids, QList<qint32>{id}) << "the list gets no row for the copy";
    gLanguageID = 0;
}

// Takes the delete through three runs on one open form: answered with No, failing in the store,
// and answered with Yes. The rows of a second contact, with a note and a message of its own, must
// still be there at the end.
TEST_P(frmContactFormCommandsTest, DeletingAContactTakesEverythingKeptUnderItAndItsListRow)
{
    const qint32 id = storedContact();
    ContactRecord other;
    other.contactName = QStringLiteral("Other Place");
    other.otRestaurantId = QStringLiteral("0");
    other.notes = QStringLiteral("Keep me");
    const qint32 kept = *InsertContact(other);
    InsertTickler({QLatin1Char('C'), id}, QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("1111111"),
                  QStringLiteral("Closed Mondays"));
    InsertTickler({QLatin1Char('C'), kept}, QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("1111111"),
                  QStringLiteral("Kept"));
    // The contact to delete stands between two rows of the other one; after the delete only row 2
    // is gone and both of those are left.
    list.ids = {kept, id, kept};
    list.current = 2;
    auto form = openForm();
    form->show();

    prompt.answer(Prompt::Answer::No);
    form->cmdDelete_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Press <Yes> to confirm that you\rwish to delete this Contact?\r"
                                         "Press <No> to cancel the request.")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contact")), 2);
    EXPECT_TRUE(activityLog().isEmpty());
    EXPECT_TRUE(form->isVisible());

    // A failing store deletes nothing and keeps the window and the list.
    {
        // With ContactDocs away the removal fails at the document links. The value and text rows
        // counted below are still there, so the contact is removed as a whole or not at all, and
        // no line is logged.
        MissingTable away(db(), QStringLiteral("ContactDocs"));
        prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
        form->cmdDelete_Click();
    }
    EXPECT_TRUE(prompt.messages().last().text.contains(QStringLiteral("DeleteCDocument of Module modDatabase")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactData WHERE ContactID = ?"), {id}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConKey = ? AND EvConType <> 'I'"), {id}), 1);
    EXPECT_TRUE(activityLog().isEmpty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(list.ids.size(), 3);

    prompt.answer(Prompt::Answer::Yes);
    form->cmdDelete_Click();
    for (const char* sql :
         {"SELECT COUNT(*) FROM Contact WHERE ContactId = ?", "SELECT COUNT(*) FROM ContactData WHERE ContactID = ?",
          "SELECT COUNT(*) FROM EvConText WHERE EvConKey = ? AND EvConType <> 'I'",
          "SELECT COUNT(*) FROM ContactDocs WHERE ContactID = ?", "SELECT COUNT(*) FROM TicklerNotes WHERE FromID = ?"})
        EXPECT_EQ(count(QLatin1String(sql), {id}), 0) << sql;
    for (const char* sql : {"SELECT COUNT(*) FROM Contact WHERE ContactId = ?",
                            "SELECT COUNT(*) FROM EvConText WHERE EvConKey = ? AND EvConType <> 'I'",
                            "SELECT COUNT(*) FROM TicklerNotes WHERE FromID = ?"})
        EXPECT_EQ(count(QLatin1String(sql), {kept}), 1) << sql;
    EXPECT_EQ(list.ids, (QList<qint32>{kept, kept}));
    EXPECT_FALSE(form->isVisible());
    const QString log = activityLog();
    EXPECT_TRUE(log.contains(QStringLiteral("User: Ann Desk Deleted the Contact: Harbor Grill on: ")));
    EXPECT_TRUE(log.contains(QStringLiteral(" at PC Named: DESK-2")));
}

// Two programs delete the same contacts at the same moment, round after round.
const char* const kContactFormCommandsRaceDatabase = "QUORVEL_CONTACT_DELETE_RACE_DATABASE";
const char* const kContactFormCommandsRaceFolder = "QUORVEL_CONTACT_DELETE_RACE_FOLDER";
const char* const kContactFormCommandsRaceTag = "QUORVEL_CONTACT_DELETE_RACE_TAG";
constexpr int kRaceRounds = 10;

// Body of each racing program, started by the race test with the database, the meeting folder and
// a tag in environment variables. In an ordinary run the database variable is not set and the case
// skips itself. It is a plain TEST because it opens the database it is told to and needs no
// fixture.
TEST(ContactDeleteRaceProgram, DeletesTheRoundsContactWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kContactFormCommandsRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the contact delete race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kContactFormCommandsRaceTag);
    // The ids are read in full, in a fixed order, before the first meeting. Both programs thus
    // hold the same list when deletions begin and pick the same contact in the same round.
    QList<qint32> contacts;
    for (QSqlQuery query = Sql::run(Db::main(), QStringLiteral("SELECT ContactId FROM Contact ORDER BY ContactId"));
         query.next();)
        contacts << query.value(0).toInt();
    ASSERT_EQ(contacts.size(), kRaceRounds);
    for (int round = 0; round < kRaceRounds; ++round) {
        // Waits until the other program has reached the same round, which makes the two deletions
        // start together.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kContactFormCommandsRaceFolder), round, tag));
        // Both programs must get true: the one that comes second may find the rows already gone
        // and has to count that as success.
        EXPECT_TRUE(RemoveContact(contacts.at(round))) << "round " << round;
    }
    Db::close(Db::kMain);
}

// The sixteen digits in the name are joined and masked down to the last four, while the separate
// 1204 stays. The line feed becomes a pilcrow, so a name cannot begin a line of its own in the
// log.
TEST_P(frmContactFormCommandsTest, TheDeletionLineKeepsNoCardNumberAndStaysOneLine)
{
    ContactRecord record;
    record.contactName = QStringLiteral("Bar 1204 4111 1111 1111 1111\nUser: Bob"); // fits the name box
    record.otRestaurantId = QStringLiteral("0");
    list.ids = {*InsertContact(record)};
    list.current = 1;
    auto form = openForm();
    prompt.answer(Prompt::Answer::Yes);
    form->cmdDelete_Click();
    const QStringList lines = activityLog().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << activityLog().toStdString(); // the file's first line, then the deletion
    EXPECT_TRUE(lines.at(1).startsWith(
        QStringLiteral("User: Ann Desk Deleted the Contact: Bar 1204 xxxxxxxxxxxx1111\u00B6User: Bob on: ")))
        << lines.at(1).toStdString();
}

// Gives each contact a text, a document link and a message, so that a delete has rows to remove in
// four tables.
TEST_P(frmContactFormCommandsTest, TwoProgramsDeletingTheSameContactsBothSucceedAndLeaveNothing)
{
    for (int i = 0; i < kRaceRounds; ++i) {
        ContactRecord c;
        c.contactName = QStringLiteral("Race ") + QString::number(i);
        c.otRestaurantId = QStringLiteral("0");
        c.notes = QStringLiteral("Notes");
        c.documents = {{0, QStringLiteral("Menu"), QStringLiteral("/m.pdf")}};
        const qint32 id = *InsertContact(c);
        InsertTickler({QLatin1Char('C'), id}, QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("1111111"),
                      QStringLiteral("Busy"));
    }
    const QString folder = TestScratchFolder(QStringLiteral("contact-delete-race"));
    RunTwoRacePrograms(QStringLiteral("ContactDeleteRaceProgram.*"), kContactFormCommandsRaceDatabase, gConnectString,
                       kContactFormCommandsRaceFolder, folder, kContactFormCommandsRaceTag);
    for (const char* table : {"Contact", "ContactDocs", "EvConText WHERE EvConType <> 'I'", "TicklerNotes"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), 0) << table;
}

// imgNext[0] goes forward and imgNext[1] back through Alpha, Bravo, Charlie, starting at row 2. An
// arrow is hidden where the list ends in its direction.
TEST_P(frmContactFormCommandsTest, BrowsingMovesTheListAndAsksToSaveFirst)
{
    QList<qint32> ids;
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
        ContactRecord c;
        c.contactName = QLatin1String(name);
        c.otRestaurantId = QStringLiteral("0");
        c.keywordSet = QStringLiteral("Golf");
        ids << *InsertContact(c);
    }
    list.ids = ids;
    list.current = 2;
    auto form = openForm();
    EXPECT_TRUE(form->imgNext[0]->isVisibleTo(form.get()));
    EXPECT_TRUE(form->imgNext[1]->isVisibleTo(form.get()));

    // No drops the change and moves on.
    form->txtNickName->setText(QStringLiteral("dropped"));
    prompt.answer(Prompt::Answer::No);
    form->imgNext_DblClick(0);
    EXPECT_EQ(list.current, 3);
    EXPECT_EQ(list.chosenId, ids[2]);
    EXPECT_EQ(form->txtName->text(), QStringLiteral("Charlie"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contact WHERE NickName = 'dropped'")), 0);
    EXPECT_FALSE(form->imgNext[0]->isVisibleTo(form.get())) << "the last row";
    EXPECT_TRUE(form->imgNext[1]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ContactChanged);
    EXPECT_TRUE(form->cmdTickler->isEnabled());

    // Yes with a save that fails stays on the contact.
    form->txtName->setText(QStringLiteral(" "));
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    // Both answers belong to this one call: Yes to the save question, Ok to the box about the
    // blank name. The failed save cancels the move.
    form->imgNext_DblClick(1);
    EXPECT_EQ(list.current, 3);
    EXPECT_EQ(form->lblContactID->text(), QString::number(ids[2]));
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Please enter the Person or Company Name.  Thank you."));

    form->txtName->setText(QStringLiteral("Charlie"));
    prompt.answer(Prompt::Answer::No);
    // One No serves two moves, from row 3 to 2 and on to 1: Bravo is loaded without a change, so
    // leaving it asks nothing.
    form->imgNext_DblClick(1);
    form->imgNext_DblClick(1);
    EXPECT_EQ(list.current, 1);
    EXPECT_EQ(form->txtName->text(), QStringLiteral("Alpha"));
    EXPECT_TRUE(form->imgNext[0]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->imgNext[1]->isVisibleTo(form.get())) << "the first row";
    // The flag has to be down again after the moves, the stopped one included.
    EXPECT_FALSE(form->NextBusy);
}

// The link holds a from and a to address. Each is street, city, state and postal code joined by
// commas, then the name in brackets, with blanks inside a value written as plus signs.
TEST_P(frmContactFormCommandsTest, TheMapLinkJoinsBothAddressesAsTheWebMapExpectsThem)
{
    SetValueFromKey(QStringLiteral("MapURL"), QStringLiteral("https://maps.example/dir.aspx"));
    SetValueFromKey(QStringLiteral("PropertyID"), QStringLiteral("77"));
    auto form = openForm();
    prompt.answer(Prompt::Answer::Ok);
    form->imgMap_DblClick();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please enter your mapping information by selecting\r"
                                                         "the Administration tab and clicking the'Create Your Own "
                                                         "Map' button.")});
    EXPECT_TRUE(g_commandOpened.isEmpty());

    ASSERT_TRUE(UpdateMapName(MapAddress{QStringLiteral("Grand Hotel"), QStringLiteral("1 Main St"),
                                         QStringLiteral("Miami"), QStringLiteral("FL"), QStringLiteral("33101")}));
    const QString from = QStringLiteral("https://maps.example/dir.aspx?from=1+Main+St,Miami,FL,33101 (Grand+Hotel)");
    // Outer blanks are dropped and the apostrophe is written as %27, giving Joe%27s+Cafe. The
    // address fields are still empty and each is sent as %20, so the commas stay in place.
    form->txtName->setText(QStringLiteral(" Joe's Cafe "));
    form->imgMap_DblClick();
    form->txtAddress->setText(QStringLiteral("5 Ocean Dr"));
    form->txtCity->setText(QStringLiteral("Miami Beach"));
    form->txtState->setText(QStringLiteral("FL"));
    form->txtPostalCode->setText(QStringLiteral("33139"));
    form->imgMap_DblClick();
    EXPECT_EQ(g_commandOpened,
              (QStringList{from + QStringLiteral("&to=%20,%20,%20,%20 (Joe%27s+Cafe)&ID=77"),
                           from + QStringLiteral("&to=5+Ocean+Dr,Miami+Beach,FL,33139 (Joe%27s+Cafe)&ID=77")}));
}

// The modal handler runs while the preview is open, so a double click made inside it meets a print
// still in progress. The number of windows shows that it was ignored.
TEST_P(frmContactFormCommandsTest, PrintsIgnoreASecondDoubleClickWhileTheirPreviewIsOpen)
{
    auto form = openForm();
    int nested = 0;
    prompt.onModal([&](QObject* window) {
        const auto* print = qobject_cast<PrintWindowBase*>(window);
        EXPECT_EQ(print ? print->request().reportName : QString(), QStringLiteral("PrintContactEntry"));
        EXPECT_EQ(print ? print->request().reportTitle : QString(), QStringLiteral("Contact Entry"));
        form->imgPrint_DblClick(1);
        nested = static_cast<int>(prompt.modalWindows().size());
        return 0;
    });
    form->imgPrint_DblClick(0);
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(form->PrintBusy);

    // The letterhead preview may have its own say about the unknown report.
    prompt.allowUnexpected(true);
    prompt.onModal([&](QObject* window) {
        const auto* print = qobject_cast<PrintWindowBase*>(window);
        EXPECT_EQ(print ? print->request().reportName : QString(), QStringLiteral("PrintContactExtras"));
        form->imgPrintGL_DblClick();
        return 0;
    });
    form->imgPrintGL_DblClick();
    // One window from the entry print and one from this print; the double click inside the handler
    // added none.
    EXPECT_EQ(prompt.modalWindows().size(), 2);
    prompt.allowUnexpected(false);

    // With MapPoint and no map name both prints show the map box instead.
    gMapPointInstalled = true;
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    form->imgPrint_DblClick(0);
    form->imgPrint_DblClick(1);
    EXPECT_EQ(prompt.texts().size(), 2);
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
}

// A route service that always finds the route: the steps, then the summary with the distance.
class OneRouteService : public RouteProvider
{
public:
    RouteAnswer route(const QString&, const QString&) override
    {
        ++asked;
        QImage map(200, 120, QImage::Format_RGB32);
        map.fill(Qt::white);
        return {true, true, true, QStringLiteral("Head east on Bay Rd\nSUMMARY\nSummary:  1.2 miles (4 min)"), map};
    }
    int asked = 0;
};

// The route text is split at SUMMARY: the step before it goes into the directions, and 1.2 miles
// out of 1.2 miles (4 min) into the distance. Only empty boxes are filled; texts already typed
// stay.
TEST_P(frmContactFormCommandsTest, TheDirectionsLetterFillsTheEmptyBoxesFromTheRoute)
{
    RegisterContactProfileReports();
    SetReportOptionSource({GetValueFromKey, GetStringValue, GetBooleanValue});
    // Kept here as well as handed over as the provider, so that the number of requests can be read
    // afterwards.
    auto service = std::make_shared<OneRouteService>();
    SetRouteProvider(service);
    ASSERT_TRUE(UpdateMapName(MapAddress{QStringLiteral("Grand Hotel"), QStringLiteral("1 Main St"),
                                         QStringLiteral("Miami"), QStringLiteral("FL"), QStringLiteral("33101")}));
    gMapPointInstalled = true;
    gReportFontName = QStringLiteral("Arial");
    gReportFontSize = QStringLiteral("10");
    auto form = openForm();
    form->txtName->setText(QStringLiteral("Joe's Cafe"));
    form->txtAddress->setText(QStringLiteral("5 Ocean Dr"));
    form->txtCity->setText(QStringLiteral("Miami Beach"));
    QStringList printed;
    // Collects the text of each run in the letter while it is open; a window of another type adds
    // nothing, and the check on the printed text then fails.
    const auto readLetter = [&](QObject* window) {
        const auto* letter = qobject_cast<frmPrintLH*>(window);
        for (const FlowBlock& block : letter ? letter->vp->document().flow : QList<FlowBlock>()) {
            for (const FlowRun& run : block.runs)
                printed << run.text;
        }
        return 0;
    };
    prompt.onModal(readLetter);
    form->imgPrint_DblClick(1);
    EXPECT_EQ(service->asked, 1);
    EXPECT_EQ(form->txtProximity->text(), QStringLiteral("1.2 miles"));
    EXPECT_EQ(form->txtDirections->toPlainText(), QStringLiteral("Head east on Bay Rd"));
    // The letter prints the directions the route just wrote.
    EXPECT_TRUE(printed.join(QString()).contains(QStringLiteral("Directions:  \nHead east on Bay Rd")));

    // Typed directions and a typed distance are the desk's own and stay.
    form->txtDirections->setPlainText(QStringLiteral("Take the water taxi"));
    form->txtProximity->setText(QStringLiteral("Across the bay"));
    prompt.onModal(readLetter);
    form->imgPrint_DblClick(1);
    EXPECT_EQ(form->txtDirections->toPlainText(), QStringLiteral("Take the water taxi"));
    EXPECT_EQ(form->txtProximity->text(), QStringLiteral("Across the bay"));
    // These settings are program-wide. Clearing the provider also keeps later tests from reaching
    // this service.
    SetRouteProvider(nullptr);
    SetReportOptionSource({});
    gReportFontSize.clear();
}

// Without a chosen type the command only tells the user so. Choosing Phone in the box is enough;
// its grid row need not be loaded.
TEST_P(frmContactFormCommandsTest, DeletingOneValueAsksForAChosenTypeFirst)
{
    const qint32 id = storedContact();
    list.ids = {id};
    list.current = 1;
    auto form = openForm();
    prompt.answer(Prompt::Answer::Ok);
    form->cmdDeleteType_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("No Contact Information has been selected for deletion.\r"
                                                         "No action will occur.  Thank you.")});
    form->cboContactType->setCurrentIndex(form->cboContactType->findText(QStringLiteral("Phone")));
    prompt.answer(Prompt::Answer::Yes);
    form->cmdDeleteType_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactData WHERE ContactID = ?"), {id}), 0);
    EXPECT_EQ(form->grdContactInfo->Rows(), 1);
    EXPECT_EQ(form->lblContactTypeID->text(), QStringLiteral("0"));
}

// The prompt's modal handler plays the user in the windows that open: it inspects the window, may
// work in it, and returns, after which the form must show the outcome.
TEST_P(frmContactFormCommandsTest, TheWindowsOpenedOnTheContactWorkOnIt)
{
    const qint32 id = storedContact();
    list.ids = {id};
    list.current = 1;
    auto form = openForm();
    // Changed in the form but not saved, so the link window can have this name only from the form.
    form->txtName->setText(QStringLiteral("Smith & Sons"));

    // Its links, refreshed in the manager when the link window closes.
    prompt.onModal([](QObject* window) {
        auto* links = qobject_cast<frmContactDoc*>(window);
        EXPECT_NE(links, nullptr);
        // EXPECT_NE does not stop the lambda, and ASSERT_NE cannot be used in one that returns a
        // value.
        if (!links)
            return 0;
        EXPECT_EQ(links->lblContactName->text(), QStringLiteral("Smith & Sons"));
        links->txtDescription->setText(QStringLiteral("Web Site"));
        links->txtFileName->setText(QStringLiteral("https://smith.example"));
        links->cmdSave_Click();
        return 0;
    });
    form->cmdLinks_Click();
    EXPECT_EQ(form->grdDocument->Rows(), 3);

    // Its status messages.
    std::optional<TicklerOwner> ticklerOwner;
    prompt.onModal([&ticklerOwner](QObject* window) {
        EXPECT_EQ(window->objectName(), QStringLiteral("frmTickler"));
        // The owner is copied out while the window is open, because the command has finished with
        // it once it returns. The optional stays empty if another kind of window opened.
        if (const auto* tickler = qobject_cast<frmTickler*>(window))
            ticklerOwner = tickler->owner();
        return 0;
    });
    form->cmdTickler_Click();
    ASSERT_TRUE(ticklerOwner);
    EXPECT_EQ(ticklerOwner->kind, QLatin1Char('C'));
    EXPECT_EQ(ticklerOwner->id, id);

    // A new logbook entry for it.
    form->imgLogbook_DblClick();
    EXPECT_EQ(logbookOpenings, QList<qint32>{id});

    // The area list edited in its window is filled again, the contact keeping its area.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('Area', 'Downtown')")));
    // The box is cut down to one area first, so the count of 2 later proves that it was filled
    // again from the table.
    form->cboArea->clear();
    form->cboArea->addItem(QStringLiteral("Downtown"));
    form->cboArea->setCurrentIndex(0);
    prompt.onModal([](QObject* window) {
        if (const frmOtherData* editor = AddInPickListEditor(window, QStringLiteral("Brickell")))
            EXPECT_EQ(editor->list(), QStringLiteral("Area"));
        return 0;
    });
    form->cmdOther_Click();
    // Downtown comes from the insert above and Brickell from the editor; the chosen area is found
    // again after the refill.
    EXPECT_EQ(form->cboArea->count(), 2);
    EXPECT_EQ(form->cboArea->currentText(), QStringLiteral("Downtown"));

    // Its value and its documents open through the shared opener.
    form->txtContactNumber->setText(QStringLiteral("https://harbor.example"));
    form->imgDocLink_DblClick();
    form->grdDocument->setRow(1);
    form->grdDocument_DblClick();
    EXPECT_EQ(g_commandOpened, (QStringList{QStringLiteral("https://harbor.example"), QStringLiteral("/menu.pdf")}));
}

QUORVEL_DB_TEST_SUITE(frmContactFormCommandsTest);

} // namespace
