// The entry window's contact link, map page, keys and the messages and history of an entry.
#include "LogbookWindowFixture.h"
#include "StaffLogon.h"
#include "TestCards.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <logbook/DataEntryPanel.h>
#include <logbook/LogbookHandOff.h>
#include <logbook/frmLogbookMsgs.h>
#include <logbook/frmRecordView.h>
#include <platform/AppPaths.h>
#include <startup/OptionReaders.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The entry window reaches other windows through hooks, and this fixture replaces two of them with
// recorders. A test sets picked, triggers the link by button, icon or key, and then reads which
// window was asked for and what was copied into the panel. Design lines have to be stored before
// the window that should show them is opened.
class LogbookContactTest : public LogbookWindowTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the contact stored at the end of this method needs its
        // database.
        LogbookWindowTest::SetUp();
        frmLogbook::hooks().openWindow = [this](const LogbookWindowRequest& request, QWidget*) {
            opened << request.window;
            lineWhenPicked << request.contactLine;
        };
        // Stands in for the contact picker: the id returned here is what the window links, and 0
        // means that nothing was picked.
        frmLogbook::hooks().pickContact = [this](const LogbookWindowRequest& request, QWidget*) {
            opened << request.window;
            lineWhenPicked << request.contactLine;
            return picked;
        };
        // Restaurant number 0 means no booking, so the booking icon stays out of the way until a
        // test sets another number.
        bistro = addContact(QStringLiteral("Fish & Chips"), QStringLiteral("1 Pier Rd"), QStringLiteral("Salem"), 0);
    }
    void TearDown() override
    {
        // The hook captured this fixture, so it is emptied before the object goes away; a later
        // window would otherwise call into a dead one.
        frmLogbook::hooks().pickContact = {};
        LogbookWindowTest::TearDown();
    }
    qint32 addContact(const QString& name, const QString& address, const QString& city, qint32 restaurant,
                      const QString& state = QString(), const QString& postal = QString())
    {
        // A failed insert gives 0, the same value that the pick hook uses for no contact. The
        // cross streets are fixed, so tests can expect them without passing them in.
        return qint32(Sql::insertId(db(),
                                    QStringLiteral("INSERT INTO Contact (ContactName, Address, City, State, "
                                                   "PostalCode, CrossStreets, NickName, OTRestaurantID) VALUES "
                                                   "(?, ?, ?, ?, ?, 'Elm & Oak', 'Fishy', ?) RETURNING ContactID"),
                                    {name, address, city, state, postal, restaurant})
                          .value_or(0));
    }
    // The code decides which part of the contact a line receives. ASSERT_TRUE leaves only this
    // helper on failure, and it needs the void return type.
    void addLinkedLine(int slot, const QString& label, int code)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, Contact2DE) "
                                             "VALUES (?, ?, ?, ?)"),
                              {dinner, slot, label, code}));
    }
    // A new Dinner entry with its panel open.
    frmLogbook* panel()
    {
        frmLogbook* w = newEntry();
        w->imgShowForm_Click();
        return w;
    }

    qint32 bistro = 0;
    qint32 picked = 0;
    // This list and the next grow together, one element for each request, so equal positions
    // belong to the same request.
    QStringList opened;
    QList<int> lineWhenPicked;
};

TEST_P(LogbookContactTest, TheCopyFillsTheLinesByTheirContactCodesOnly)
{
    // The codes run from name (1) through address (2) to cross streets (3). 0 marks a line without
    // a link and 9 a code that has no contact field, and both must leave their line alone.
    addLinkedLine(0, QStringLiteral("Restaurant"), 1);
    addLinkedLine(1, QStringLiteral("Address"), 2);
    addLinkedLine(2, QStringLiteral("Streets"), 3);
    addLinkedLine(3, QStringLiteral("Party"), 0);
    addLinkedLine(4, QStringLiteral("Other"), 9);
    frmLogbook* w = panel();
    // Text in all five lines makes it visible which ones the copy overwrites and which it skips.
    for (int i = 0; i < 5; ++i)
        w->dePanel->setValue(i, QStringLiteral("typed"));
    picked = bistro;
    w->cmdRolodex_Click(0);
    EXPECT_EQ(lineWhenPicked, QList<int>{0});
    EXPECT_EQ(w->dePanel->value(0), QStringLiteral("Fish & Chips"));
    // Address and city share one line of the panel with a line break between them; the contact's
    // empty state and postal code add nothing.
    EXPECT_EQ(w->dePanel->value(1), QStringLiteral("1 Pier Rd\nSalem"));
    EXPECT_EQ(w->dePanel->value(2), QStringLiteral("Elm & Oak"));
    EXPECT_EQ(w->dePanel->value(3), QStringLiteral("typed"));
    EXPECT_EQ(w->dePanel->value(4), QStringLiteral("typed"));
    // A copy started from a line's own button goes straight into the panel and does not open the
    // contact pane.
    EXPECT_TRUE(w->picContactFrame->isHidden());

    // A copy overwrites edits; a new entry with a booking restaurant offers the booking icon.
    Sql::exec(db(), QStringLiteral("UPDATE Contact SET OTRestaurantID = 55 WHERE ContactID = ?"), {bistro});
    w->dePanel->setValue(0, QStringLiteral("edited"));
    w->cmdRolodex_Click(0);
    EXPECT_EQ(w->dePanel->value(0), QStringLiteral("Fish & Chips"));
    EXPECT_FALSE(w->imgOpenTable->isHidden());
    EXPECT_EQ(w->imgOpenTable->toolTip(), QStringLiteral("DoubleClick to Get Open Table Availability."));
    // With a log id the entry counts as stored, and the next copy takes the booking icon away
    // again.
    w->entry().logId = 9;
    w->cmdSendAll_Click();
    EXPECT_TRUE(w->imgOpenTable->isHidden());
}

TEST_P(LogbookContactTest, TheContactIconShowsThePaneAndItsCopyOnlyForALinkedCategory)
{
    frmLogbook* w = panel();
    w->imgContact_DblClick(); // nothing picked
    EXPECT_TRUE(w->picContactFrame->isHidden());
    picked = bistro;
    w->imgContact_DblClick();
    EXPECT_EQ(lineWhenPicked.constLast(), -1); // no line asked
    EXPECT_FALSE(w->picContactFrame->isHidden());
    // Dinner has no linked line so far, so the pane appears without its copy button.
    EXPECT_TRUE(w->cmdSendAll->isHidden());
    EXPECT_EQ(w->entry().contactId, bistro);

    // The old window is destroyed before the line is stored, so that the next one is built with
    // the link in place.
    window.reset();
    addLinkedLine(0, QStringLiteral("Restaurant"), 1);
    w = panel();
    w->imgContact_DblClick();
    EXPECT_FALSE(w->cmdSendAll->isHidden());
    EXPECT_TRUE(w->cmdSendAll->isDefault());

    // Ctrl+R runs the same link, unless the entry holds a restaurant booking.
    opened.clear();
    // 0x52 is the key code of R and 2 is the mask for Ctrl.
    w->Form_KeyDown(0x52, 2);
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmGetContact")});
    w->entry().openTableId = QStringLiteral("123");
    w->Form_KeyDown(0x52, 2);
    // The count stays at 1: with a booking number in the entry the key press asks for no window.
    EXPECT_EQ(opened.size(), 1);
}

TEST_P(LogbookContactTest, TheMapPageLeadsFromThePropertyToTheContact)
{
    SetValueFromKey(QStringLiteral("MapURL"), QStringLiteral("https://maps.example/dir"));
    SetValueFromKey(QStringLiteral("PropertyID"), QStringLiteral("H 7"));
    // UpdateGlobalString takes the value first and the key second, the reverse of SetValueFromKey
    // above. Both are strings, so a swapped pair would still compile.
    UpdateGlobalString(QStringLiteral("2 Bay St"), QStringLiteral("MapAddress"));
    UpdateGlobalString(QStringLiteral("Salem"), QStringLiteral("MapCity"));
    UpdateGlobalString(QStringLiteral("MA"), QStringLiteral("MapState"));
    UpdateGlobalString(QStringLiteral("01970"), QStringLiteral("MapPostalCode"));
    frmLogbook* w = open();
    w->entry().contactId = addContact(QStringLiteral("Cafe"), QString(), QStringLiteral("Lynn"), 0);
    prompt.answer(Prompt::Answer::Ok);
    // The address is complete but the property's name is not set yet, and that alone brings the
    // request for mapping information.
    w->imgMap_DblClick();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please enter your mapping information by selecting\r"
                                                         "the Administration tab and clicking the'Create Your Own "
                                                         "Map' button.")});
    UpdateGlobalString(QStringLiteral("Harbor Inn"), QStringLiteral("MapName"));
    // Blanks become plus signs, so 2 Bay St reads 2+Bay+St; city, state and postal code follow
    // after commas.
    EXPECT_TRUE(w->MapAddress().startsWith(QLatin1String("https://maps.example/dir?from=2+Bay+St,Salem,MA,01970 (")));
    // A contact with only a city still gives four parts: each empty one is sent as %20, which
    // makes %20,Lynn,%20,%20. The blank in the property id becomes a plus sign, as in H+7.
    EXPECT_TRUE(w->MapAddress().endsWith(QLatin1String(")&to=%20,Lynn,%20,%20 (Cafe)&ID=H+7")));

    // With neither address nor city there is no place to lead to, so the page is refused.
    w->entry().contactId = addContact(QStringLiteral("Nowhere"), QString(), QString(), 0);
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->imgMap_DblClick();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("We do NOT have an Ending address."));
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("No Ending Address"));
}

TEST_P(LogbookContactTest, TheRecordViewAsksForThePasswordAndLeavesTheBlockOnTheClipboard)
{
    const qint32 id = storeEntry();
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    w->cmdOK_Click();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    prompt.answerInput(QStringLiteral("wrong"));
    // 0x54 is T, and 3 adds the masks for Shift (1) and Ctrl (2). After the wrong word the
    // clipboard still holds the marker set above.
    w->Form_KeyDown(0x54, 3);
    EXPECT_EQ(prompt.inputPrompts(), QStringList{QStringLiteral("Please enter a password to continue.")});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

    QString shown;
    prompt.answerInput(QStringLiteral("glyphstander"));
    // Runs while the view is open. The text is copied out because the view cannot be counted on
    // after its modal run ends.
    prompt.onModal([&shown](QObject* view) {
        shown = qobject_cast<frmRecordView*>(view)->txtRecord->toPlainText();
        return 0;
    });
    w->Form_KeyDown(0x54, 3);
    EXPECT_TRUE(shown.contains(QStringLiteral("Table for two")));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\r\n")));
    // The clipboard carries Windows line ends while toPlainText gives bare line feeds, so one side
    // is converted before they are compared.
    EXPECT_EQ(QApplication::clipboard()->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), shown);

    // The site may set its own word.
    SetValueFromKey(QStringLiteral("RecordViewPassword"), QStringLiteral("Lantern"));
    prompt.answerInput(QStringLiteral("glyphstander"));
    w->Form_KeyDown(0x54, 3);
    // Still 1 from the earlier run: once the site has its own word, the built-in one no longer
    // opens the view.
    EXPECT_EQ(prompt.modalWindows().size(), 1);

    // Save As starts in the staff member's work folder, not in the folder the program runs in;
    // before a work folder is known, among the user's documents.
    frmRecordView view(shown);
    // The work folder is a global shared with other tests, so it is kept here and put back after
    // the loop.
    const QString work = gWorkAreaPath;
    for (const QString& folder : {TestScratchFolder(QStringLiteral("record_view_work")), QString()}) {
        gWorkAreaPath = folder;
        prompt.clear();
        // An empty file name means that the dialog was cancelled. The start folder is recorded
        // without writing a file.
        prompt.answerFile(QString());
        view.cmdSaveAs_Click();
        ASSERT_EQ(prompt.fileRequests().size(), 1);
        EXPECT_EQ(prompt.fileRequests().first().directory, folder.isEmpty() ? AppPaths::documentsFolder() : folder);
    }
    gWorkAreaPath = work;
}

TEST_P(LogbookContactTest, TheRecordViewShowsCopiesAndSavesTheRecordMasked)
{
    // Stored as typed (the screening option is off); the marker keeps the run's scan from it.
    const qint32 id =
        storeEntry(QStringLiteral("Paid 4111 1111 1111 1111, ") +
                   InDigits(QStringLiteral("5555 5555 5555 4444"), U'\u0660') + QStringLiteral(" TESTCARD"));
    frmLogbook* w = open(fromLogbookTab({id}, 1));
    w->cmdOK_Click();
    const QString path = TestScratchFolder(QStringLiteral("record-view")) + QStringLiteral("record.txt");
    QString shown;
    prompt.answerInput(QStringLiteral("glyphstander"));
    prompt.answerFile(path);
    prompt.onModal([&shown](QObject* window) {
        auto* view = qobject_cast<frmRecordView*>(window);
        shown = view->txtRecord->toPlainText();
        SaveWindowShot(view, QStringLiteral("frmRecordView-masked"));
        // Saving has to happen inside the callback, while the view exists; it uses the file name
        // queued above.
        view->cmdSaveAs_Click();
        return 0;
    });
    w->Form_KeyDown(0x54, 3);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Each card is masked alone, its last four digits in the script they were typed in.
    const QString masked = QStringLiteral("Paid xxxxxxxxxxxx1111, xxxxxxxxxxxx\u0664\u0664\u0664\u0664 TESTCARD");
    // The three ways out of the record are checked against the same masked text. The file is
    // decoded as UTF-8, without which the Arabic-Indic digits would not match.
    const std::pair<const char*, QString> ways[] = {
        {"shown", shown}, {"copied", QApplication::clipboard()->text()}, {"saved", QString::fromUtf8(saved.readAll())}};
    for (const auto& [way, text] : ways) {
        EXPECT_TRUE(text.contains(masked)) << way << ": " << text.toStdString();
        // Looks for the start of the first number as well, since a masked copy would not rule out
        // a second, unmasked one elsewhere in the record.
        EXPECT_FALSE(text.contains(QLatin1String("4111 1111"))) << way;
    }
}

TEST_P(LogbookContactTest, MessagesAndHistoryNeedTheRightAndASavedEntry)
{
    frmLogbook* w = open();
    prompt.answer(Prompt::Answer::Ok);
    w->cmdUnsentMsg_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to View Logbook Messages.")});
    // With the right granted, the next refusal must come from the entry not being saved.
    StoreLogonFlags(gAuthorized, true);
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->cmdUnsentMsg_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "This logbook entry has not been saved.  There are no messages.  Thank you.")});
    // Giving the open window the id of a stored row is enough to pass the check; the window is not
    // opened again.
    w->entry().logId = storeEntry();
    bool shown = false;
    prompt.onModal([&shown](QObject* messages) {
        shown = qobject_cast<frmLogbookMsgs*>(messages) != nullptr;
        return 0;
    });
    w->cmdUnsentMsg_Click();
    EXPECT_TRUE(shown);
}

QUORVEL_DB_TEST_SUITE(LogbookContactTest);

} // namespace
