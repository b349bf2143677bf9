/*
 * Checks the limousine page of the interface options window and the small editor for its billing
 * codes. The fixture seeds a category whose lines pair up with the service's fields by position,
 * so a test can say from a row number which line belongs there. Tests open the page, let the
 * category click match fields to lines, change single choices, save, and compare both the database
 * and gOdsLogTypeID. Billing codes go from the page's list through a modal editor and back into
 * the list. The last tests use the editor on its own in its Add, Modify and View modes.
 */
#include <interfaces/OdsLimoStore.h>
#include <interfaces/frmInterfaceOpt.h>
#include <interfaces/frmOdsCodes.h>

#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "MissingTable.h"
#include "QueryRows.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The service's fields and the limousine category's lines: line k matches field k by containment.
const char* const kFields[] = {"Pickup Date",      "Pickup Time",  "Passenger Name", "Phone",        "Pickup Address",
                               "Drop Off Address", "Vehicle Type", "Billing Code",   "Card Number",  "Airline Flight",
                               "Passengers",       "Luggage Bags", "Notes",          "Confirmation", "Account"};
// The colon in "Date:" is there to be dropped: the page shows the line as "Date", and expected
// texts built from this table remove the colon before comparing. The order matters as well, since
// the first match in the list wins.
const char* const kLines[] = {"Date:",      "Pickup Time", "Name",    "Phone",        "Pickup Address",
                              "Drop Off",   "Vehicle",     "Billing", "Card",         "Flight",
                              "Passengers", "Bags",        "Notes",   "Confirmation", "Account No"};

// Holds the ids the seeded rows received, so that expected values can be worked out rather than
// written as fixed numbers.
class frmInterfaceOptOdsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gConciergeName = QStringLiteral("Ada Admin");
        StoreLogonFlags(true, gRestricted);
        // A category left over from another test would hide whether a save sets this global, so it
        // starts at 0, the value that stands for none here.
        gOdsLogTypeID = 0;
        limo = addCategory(QStringLiteral("Limo"));
        other = addCategory(QStringLiteral("Car"));
        int sequence = 0;
        for (const char* label : kLines) {
            Sql::exec(db(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, ?, ?)"),
                      {limo, ++sequence, QLatin1String(label)});
            // Read straight after each insert, so the highest id is the row just added and
            // designIds[k] belongs to kLines[k]. Moving this out of the loop would break the
            // pairing that addFields and the save test rely on.
            designIds << Sql::scalar(db(), QStringLiteral("SELECT MAX(DesignID) FROM DEDesign"))->toInt();
        }
        Sql::exec(db(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, 1, 'Car')"),
                  {other});
    }
    // Clears the global that a successful save sets, along with the logon name, before the base
    // class takes its part down.
    void TearDown() override
    {
        gConciergeName.clear();
        gOdsLogTypeID = 0;
        DbTest::TearDown();
    }

    // Falls back to id 0 when the insert yields none, so a failure here shows up in later checks
    // and not on the spot.
    qint32 addCategory(const QString& name)
    {
        return static_cast<qint32>(
            Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"), {name})
                .value_or(0));
    }
    // With a category, field k is stored as already matched to line k; without one, both columns
    // stay null and the page has nothing to show as chosen. The names wrap after 15, which lets a
    // test ask for 16 rows, and the short names f0, f1 and so on stay distinct.
    void addFields(int count, const QVariant& category = QVariant())
    {
        for (int k = 0; k < count; ++k)
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO OdsLimoMapping (OdsElement, OdsElementShort, QrElementID, "
                                     "LogbookCategoryID, Required) VALUES (?, ?, ?, ?, 1)"),
                      {QLatin1String(kFields[k % 15]), QString(QStringLiteral("f") + QString::number(k)),
                       category.isNull() ? QVariant() : QVariant(designIds.value(k)), category});
    }
    // Derives the code and the text from the id: id 2 becomes code 102 and "Account 2". Code and
    // id differ on purpose, so mixing them up would show.
    void addCodes(std::initializer_list<int> ids)
    {
        for (const int id : ids)
            Sql::exec(db(), QStringLiteral("INSERT INTO OdsLimoBillCodes (ID, OdsCode, Description) VALUES (?, ?, ?)"),
                      {id, QString::number(100 + id), QString(QStringLiteral("Account ") + QString::number(id))});
    }
    // Rows have to be in the database before this is called, because the lists are filled while
    // the window loads and the page is first shown. The caller owns the window.
    std::unique_ptr<frmInterfaceOpt> openOnOds()
    {
        auto window = std::make_unique<frmInterfaceOpt>();
        window->Form_Load();
        window->tbsTab_Click(6);
        return window;
    }
    // A dash stands for a row without a choice, which keeps it apart from a row whose chosen text
    // is empty. The result has one entry per list, in row order.
    static QStringList chosen(const frmInterfaceOpt* window)
    {
        QStringList texts;
        for (const QComboBox* list : window->cboLogItem)
            texts << (list->currentIndex() < 0 ? QStringLiteral("-") : list->currentText());
        return texts;
    }
    // Joins the columns of each row with a bar. It takes any tree widget, so it serves the page's
    // three columns and the reading window's two.
    static QStringList codeRows(const QTreeWidget* list)
    {
        QStringList rows;
        for (int k = 0; k < list->topLevelItemCount(); ++k) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(k)->text(c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Rows count from 0 in list order, so row 1 is the second code shown, whatever its id.
    void select(frmInterfaceOpt* window, int row)
    {
        window->lvOdsBillingCodes->setCurrentItem(window->lvOdsBillingCodes->topLevelItem(row));
    }

    // Category ids from the database; 0 until SetUp has run.
    qint32 limo = 0;
    qint32 other = 0;
    // Line ids of the limousine category, in the order of kLines.
    QList<qint32> designIds;
};

TEST_P(frmInterfaceOptOdsTest, TheFirstLoadShowsTheStoredMatchesAndLaterChoicesMatchAutomatically)
{
    addFields(15, limo);
    // One stored line was matched against the design as it was: row 2 stays without a choice.
    Sql::exec(db(), QStringLiteral("UPDATE OdsLimoMapping SET QrElementID = 9999 WHERE OdsElementShort = 'f2'"));
    addCodes({1, 2});
    auto window = openOnOds();
    EXPECT_EQ(window->cboOdsLogCat->currentText(), QStringLiteral("Limo"));
    QStringList stored;
    // Row 2 points to a line id that does not exist, so it is expected empty although its name
    // would match by containment. That tells the stored matches from automatic ones.
    for (int k = 0; k < 15; ++k)
        stored << (k == 2 ? QStringLiteral("-") : QString::fromLatin1(kLines[k]).remove(QLatin1Char(':')));
    EXPECT_EQ(chosen(window.get()), stored);
    EXPECT_TRUE(window->txtReqItem.at(0)->isReadOnly());
    EXPECT_EQ(codeRows(window->lvOdsBillingCodes), TextList({"1|101|Account 1", "2|102|Account 2"}));

    // Switching away and back keeps the user's choices; the page is not read again.
    window->cboLogItem.at(0)->setCurrentIndex(-1);
    window->tbsTab_Click(1);
    window->tbsTab_Click(6);
    window->tbsTab_Click(6);
    // The click while opening and the first return to the page count; the second click in a row on
    // the page already shown does not.
    EXPECT_EQ(window->odsTabLoads(), 2);
    EXPECT_EQ(window->cboLogItem.at(0)->currentIndex(), -1);
    SaveWindowShot(window.get(), QStringLiteral("frmInterfaceOpt-ods"));

    // Choosing the category again matches by containment, first in list order: "Pickup Date"
    // takes "Date" although "Pickup Time" was listed too.
    window->cboOdsLogCat_Click();
    // Row 0, emptied above, is filled again, so choosing the category replaces the user's choices.
    // Containment works both ways: "Passenger Name" contains "Name" in row 2, while in row 14 the
    // field "Account" lies within the line "Account No".
    const QStringList matched = chosen(window.get());
    EXPECT_EQ(matched.at(0), QStringLiteral("Date"));
    EXPECT_EQ(matched.at(1), QStringLiteral("Pickup Time"));
    EXPECT_EQ(matched.at(2), QStringLiteral("Name"));
    EXPECT_EQ(matched.at(14), QStringLiteral("Account No"));
}

TEST_P(frmInterfaceOptOdsTest, AutomaticMatchingIsContainmentEitherWayFirstInListOrder)
{
    addFields(15);
    // In Shuttle, "Pickup Date" takes "Date" because it is listed before the exact text, and
    // "Passenger Name" and "Phone" find nothing. In Van, "Pick" lies in both pickup fields, and
    // "Passenger Name and Phone" contains both of the next two. One line may therefore serve
    // several rows at this stage; the save is what refuses doubles.
    const struct
    {
        const char* category;
        QStringList labels;
        QStringList firstFour; // Pickup Date, Pickup Time, Passenger Name, Phone
    } cases[] = {
        {"Shuttle", TextList({"Date", "Pickup Time", "Pickup Date"}), TextList({"Date", "Pickup Time", "-", "-"})},
        {"Van", TextList({"Pick", "Passenger Name and Phone"}),
         TextList({"Pick", "Pick", "Passenger Name and Phone", "Passenger Name and Phone"})}};
    // The categories must exist before the window is opened, since its category list is filled on
    // loading.
    for (const auto& c : cases) {
        const qint32 id = addCategory(QLatin1String(c.category));
        int sequence = 0;
        for (const QString& label : c.labels)
            Sql::exec(db(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, ?, ?)"),
                      {id, ++sequence, label});
    }
    auto window = openOnOds();
    for (const auto& c : cases) {
        window->cboOdsLogCat->setCurrentIndex(window->cboOdsLogCat->findText(QLatin1String(c.category)));
        window->cboOdsLogCat_Click();
        EXPECT_EQ(chosen(window.get()).mid(0, 4), c.firstFour) << c.category;
    }
}

TEST_P(frmInterfaceOptOdsTest, WithoutAStoredCategoryTheListsWaitForAChoice)
{
    addFields(15);
    auto window = openOnOds();
    EXPECT_EQ(window->cboOdsLogCat->currentIndex(), -1);
    // The lists hold no lines at all until a category is known, rather than holding lines with
    // none chosen.
    EXPECT_EQ(window->cboLogItem.at(0)->count(), 0);
    window->cboOdsLogCat->setCurrentIndex(window->cboOdsLogCat->findText(QStringLiteral("Car")));
    window->cboOdsLogCat_Click();
    // The one label "Car" matches no field but "Card Number".
    EXPECT_EQ(chosen(window.get()).count(QStringLiteral("Car")), 1);
    // Row 8 is "Card Number", which contains "Car"; the comparison is on letters, not on whole
    // words.
    EXPECT_EQ(window->cboLogItem.at(8)->currentText(), QStringLiteral("Car"));
}

// Goes through the refusals, then a failing write, then a success in the same window. The global
// is checked after each, so setting it before the write had succeeded would be noticed.
TEST_P(frmInterfaceOptOdsTest, SaveAcceptsOnlyFifteenDistinctMatchesAndSetsTheCategoryAfterwards)
{
    addFields(15);
    auto window = openOnOds();
    window->cboOdsLogCat->setCurrentIndex(window->cboOdsLogCat->findText(QStringLiteral("Limo")));
    window->cboOdsLogCat_Click();
    ASSERT_EQ(chosen(window.get()).size(), 15);
    prompt.allowUnexpected();

    // One row unmatched (the first), or one label used twice: refused, nothing stored.
    for (const int row : {0, 5}) {
        // Row 0 loses its choice. Row 5 is given "Notes", which row 12 already holds, so that line
        // appears twice and "Drop Off" is missing.
        prompt.clear();
        // Matches all rows afresh, so the change made in the round before cannot cause this
        // round's refusal.
        window->cboOdsLogCat_Click();
        if (row == 0)
            window->cboLogItem.at(0)->setCurrentIndex(-1);
        else
            window->cboLogItem.at(row)->setCurrentIndex(window->cboLogItem.at(row)->findText(QStringLiteral("Notes")));
        window->btnSaveODS_Click();
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.messages().first().title, QStringLiteral("Invalid Field Matchup"));
        EXPECT_TRUE(prompt.messages().first().text.endsWith(QLatin1String("\r\n\r\nPlease verify all fields.")));
        EXPECT_EQ(gOdsLogTypeID, 0);
    }
    EXPECT_EQ(GetOdsLogbookCategoryID(), 0);

    // A failed write leaves the running category alone.
    prompt.clear();
    // Restores a complete and distinct matching. The checks on the fields then pass, and the
    // missing table is the only thing left to stop the save.
    window->cboOdsLogCat_Click();
    {
        MissingTable missing(db(), QStringLiteral("OdsLimoMapping"));
        window->btnSaveODS_Click();
    }
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QLatin1String("SaveOdsMappings of Module modDatabaseCommon")));
    EXPECT_EQ(gOdsLogTypeID, 0);

    // The fields were not touched after the failure, so a plain second click has to be enough.
    prompt.clear();
    window->btnSaveODS_Click();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().first().text,
              QStringLiteral("The ODS Interface Options have been successfully saved!"));
    EXPECT_EQ(prompt.messages().first().title, QStringLiteral("Data Successfully Saved"));
    EXPECT_EQ(gOdsLogTypeID, limo);
    EXPECT_EQ(GetOdsLogbookCategoryID(), limo);
    // Read back in row order: field k must now hold the id of line k, which is the pairing the
    // fixture was built around.
    QList<OdsMapping> stored;
    LoadOdsLabels(stored);
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(stored.at(k).QrElementID, designIds.at(k)) << k;
}

TEST_P(frmInterfaceOptOdsTest, AFieldTableThePanelCannotShowCannotBeSaved)
{
    // The page has 15 rows. An empty table and one with 16 fields are both refused, while 12
    // fields fit and leave the last three rows blank.
    const struct
    {
        int rows;
        bool shown;
    } cases[] = {{0, false}, {16, false}, {12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // Each round starts from an empty table and opens its own window, so row counts do not add
        // up between cases.
        Sql::exec(db(), QStringLiteral("DELETE FROM OdsLimoMapping"));
        addFields(c.rows);
        auto window = openOnOds();
        // The label and the save button work against each other: the notice is visible exactly
        // when saving is disabled.
        EXPECT_EQ(window->lblOdsSetup->isHidden(), c.shown);
        EXPECT_EQ(window->btnSaveODS->isEnabled(), c.shown);
        if (!c.shown)
            continue;
        // Fewer rows: the rows without a field take part in the matching and must still be matched.
        window->cboOdsLogCat->setCurrentIndex(window->cboOdsLogCat->findText(QStringLiteral("Limo")));
        window->cboOdsLogCat_Click();
        EXPECT_EQ(window->txtReqItem.at(12)->text(), QString());
        EXPECT_EQ(window->cboLogItem.at(12)->currentText(), QStringLiteral("Date")); // empty text matches the first
        prompt.allowUnexpected();
        // Rows 12 to 14 have all taken "Date", which row 0 holds too, so the save is refused as a
        // double.
        window->btnSaveODS_Click();
        EXPECT_EQ(prompt.messages().last().title, QStringLiteral("Invalid Field Matchup"));
        prompt.clear();
        for (int k = 12; k < 15; ++k)
            window->cboLogItem.at(k)->setCurrentIndex(k);
        window->btnSaveODS_Click();
        EXPECT_EQ(prompt.messages().last().title, QStringLiteral("Data Successfully Saved"));
        // Fifteen rows were matched but only twelve have a field behind them, so twelve are stored
        // and no new rows appear.
        EXPECT_EQ(
            Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM OdsLimoMapping WHERE LogbookCategoryID = ?"), {limo})
                ->toInt(),
            12);
    }
}

// Works through one list of three codes, and each step builds on the rows the last one left. The
// selections below are row positions in that list, not ids.
TEST_P(frmInterfaceOptOdsTest, BillingCodesAreAddedEditedAndRemovedThroughTheEditor)
{
    addFields(15, limo);
    addCodes({1, 2, 3});
    auto window = openOnOds();
    prompt.allowUnexpected();

    // Edit and Remove without a selection change nothing.
    window->cmdEditOdsCode_Click();
    window->cmdDelOdsCode_Click();
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("No Billing Code Selected"));
    EXPECT_TRUE(prompt.messages().at(1).text.endsWith(QLatin1String("you wish to Remove.")));

    // No to the question keeps the code; Yes removes it and Add offers its id again.
    prompt.clear();
    // Row 1 is the code with id 2, which the question below spells out in full.
    select(window.get(), 1);
    prompt.answer(Prompt::Answer::No);
    window->cmdDelOdsCode_Click();
    EXPECT_EQ(prompt.messages().first().text,
              QStringLiteral("Are you sure you wish to DELETE the following item:\r\n\r\n"
                             "ID: 2\r\nOdsCode: 102\r\nDescription: Account 2"));
    EXPECT_EQ(prompt.messages().first().defaultButton, Prompt::Answer::No);
    EXPECT_EQ(window->lvOdsBillingCodes->topLevelItemCount(), 3);
    // The row is still selected after the No, so the second attempt needs no new selection.
    prompt.answer(Prompt::Answer::Yes);
    window->cmdDelOdsCode_Click();
    EXPECT_EQ(codeRows(window->lvOdsBillingCodes), TextList({"1|101|Account 1", "3|103|Account 3"}));

    QString offeredId;
    // The editor runs modally inside the Add click, so its fields can only be read and filled from
    // this callback. Once the click returns, the list is expected to be up to date already.
    prompt.onModal([&](QObject* opened) {
        auto* editor = qobject_cast<frmOdsCodes*>(opened);
        offeredId = editor->txtOdsID->text();
        editor->txtOdsCode->setText(QStringLiteral("555"));
        editor->txtDescription->setText(QStringLiteral("Front desk"));
        editor->cmdSave_Click();
        return 1;
    });
    window->cmdAddOdsCode_Click();
    // Ids 1 and 3 are in use and the gap is offered; counting on from the highest id would have
    // given 4.
    EXPECT_EQ(offeredId, QStringLiteral("2"));
    EXPECT_EQ(codeRows(window->lvOdsBillingCodes),
              TextList({"1|101|Account 1", "2|555|Front desk", "3|103|Account 3"}));

    // Edit hands over the row; Cancel changes nothing.
    select(window.get(), 2);
    QString header;
    // The fields are read before the description is changed, so the header text shows what Edit
    // handed over. The change then gives Cancel something to throw away.
    prompt.onModal([&](QObject* opened) {
        auto* editor = qobject_cast<frmOdsCodes*>(opened);
        header = editor->lblHeader->text() + QLatin1Char('|') + editor->txtOdsID->text() + QLatin1Char('|') +
                 editor->txtOdsCode->text() + QLatin1Char('|') + editor->txtDescription->text();
        editor->txtDescription->setText(QStringLiteral("changed"));
        editor->cmdCancel_Click();
        return 0;
    });
    window->cmdEditOdsCode_Click();
    EXPECT_EQ(header, QStringLiteral("Modify ODS Billing Code|3|103|Account 3"));
    EXPECT_EQ(codeRows(window->lvOdsBillingCodes).last(), QStringLiteral("3|103|Account 3"));

    // A code a live limousine entry names in its billing-code line stays.
    Sql::exec(db(), QStringLiteral("UPDATE OdsLimoMapping SET OdsElementShort = 'bcode' WHERE OdsElementShort = 'f7'"));
    // The field f7 is matched to the line "Billing" and was just renamed to bcode, which lets the
    // page find that line in an entry. The note holds 1, the id of row 0, and not its code 101.
    Sql::exec(db(), QStringLiteral("INSERT INTO Logbook (EntryType, MsgNotes) VALUES ('Limo', ?)"),
              {QStringLiteral("Billing: 1\r\n")});
    prompt.clear();
    select(window.get(), 0);
    prompt.answer(Prompt::Answer::Yes);
    window->cmdDelOdsCode_Click();
    // The last message is compared because the question about deleting may come before it.
    EXPECT_EQ(prompt.texts().last(),
              QStringLiteral("This Billing Code is used by logbook entries and cannot be removed."));
    EXPECT_EQ(window->lvOdsBillingCodes->topLevelItemCount(), 3);
}

// Uses the editor without the options window. reload() tells the opener whether something was
// stored, so it must stay false through each refusal and the failed write.
TEST_P(frmInterfaceOptOdsTest, TheEditorChecksItsFieldsAndStaysOpenUntilSaved)
{
    addCodes({1});
    // Opens for the new id 2 with code and description empty. The one stored code, 101 with
    // "Account 1", is what the duplicate checks below run into.
    frmOdsCodes editor(frmOdsCodes::Mode::Add, {2, {}, {}});
    editor.Form_Load();
    EXPECT_EQ(editor.tabMain->currentIndex(), 1);
    EXPECT_EQ(editor.height(), 230);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral(" ODS Billing Code"));
    SaveWindowShot(&editor, QStringLiteral("frmOdsCodes-add"));

    // Digits and backspace only.
    for (const auto& [key, passes] : {std::pair{int('7'), true}, std::pair{8, true}, std::pair{int('a'), false},
                                      std::pair{int('-'), false}, std::pair{13, false}}) {
        // The handler changes the key in place and 0 means it was swallowed. 8 is the backspace
        // character and passes; 13 is Enter and does not.
        int typed = key;
        editor.txtOdsCode_KeyPress(typed);
        EXPECT_EQ(typed != 0, passes) << key;
    }
    // Pasted letters go when the box is left; a text that reads as a number stays.
    for (const auto& [pasted, kept] : {std::pair{"12ab3", "123"}, std::pair{"-4.5", "-4.5"}, std::pair{"  ", "  "}}) {
        // "12ab3" does not read as a number and is cut down to its digits, 123. "-4.5" does and is
        // left as it is, although the minus could not have been typed. Blanks also stay, so
        // catching an empty code is left to the save.
        editor.txtOdsCode->setText(QLatin1String(pasted));
        editor.txtOdsCode_Validate();
        EXPECT_EQ(editor.txtOdsCode->text(), QLatin1String(kept));
    }

    prompt.allowUnexpected();
    // The first case has both fields blank and shows that the code is checked first. In the third
    // only the code is taken, in the fourth only the description, so either one alone counts as a
    // duplicate. "ACCOUNT 1" against "Account 1" shows that case is ignored.
    const struct
    {
        const char* code;
        const char* description;
        const char* title;
    } refused[] = {{"  ", "  ", "Blank code found"},
                   {"9", " ", "Blank description found"},
                   {"101", "New", "Duplicate Code or Description"},
                   {"9", "ACCOUNT 1", "Duplicate Code or Description"}};
    for (const auto& c : refused) {
        prompt.clear();
        editor.txtOdsCode->setText(QLatin1String(c.code));
        editor.txtDescription->setText(QLatin1String(c.description));
        editor.cmdSave_Click();
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.messages().first().title, QLatin1String(c.title));
        EXPECT_FALSE(editor.reload());
    }

    // A failing store keeps the editor and its fields.
    prompt.clear();
    editor.txtOdsCode->setText(QStringLiteral("9"));
    editor.txtDescription->setText(QStringLiteral("Spa runs"));
    {
        // Code and description are new here, so the missing table alone makes the save fail. It is
        // back when the block ends, and the same fields are then saved.
        MissingTable missing(db(), QStringLiteral("OdsLimoBillCodes"));
        editor.cmdSave_Click();
    }
    EXPECT_FALSE(editor.reload());
    EXPECT_EQ(editor.txtDescription->text(), QStringLiteral("Spa runs"));
    editor.cmdSave_Click();
    EXPECT_TRUE(editor.reload());

    // Modify compares nothing.
    frmOdsCodes modify(frmOdsCodes::Mode::Modify, {2, QStringLiteral("9"), QStringLiteral("Spa runs")});
    // The same code and description that Add refuses above, stored here under id 2 without an
    // objection.
    modify.txtOdsCode->setText(QStringLiteral("101"));
    modify.txtDescription->setText(QStringLiteral("Account 1"));
    modify.cmdSave_Click();
    EXPECT_TRUE(modify.reload());
}

TEST_P(frmInterfaceOptOdsTest, ClosingTheEditorWithATypedCodeAsksAndTheCancelButtonDropsIt)
{
    // Counts the rows afresh at each call, so the lambda can be defined before the table is
    // emptied.
    const auto codes = [this] {
        return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM OdsLimoBillCodes"))->toInt();
    };
    // The editor has no Close: its Cancel says what to do with the typing, Escape and the title bar ask.
    forEachCloseAndAnswer(
        [&](CloseWay way, Prompt::Answer answer) {
            // A Yes stores a row, so the table is emptied for each combination; otherwise the next
            // count, and the duplicate check for code 9, would see it.
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM OdsLimoBillCodes")));
            frmOdsCodes editor(frmOdsCodes::Mode::Add, {2, {}, {}});
            editor.Form_Load();
            editor.show();
            editor.txtOdsCode->setText(QStringLiteral("9"));
            editor.txtDescription->setText(QStringLiteral("Spa runs"));
            closeAnswering(prompt, &editor, way, answer, [&] { editor.cmdCancel_Click(); });
            // Yes stores the code and closes, No closes without storing, and Cancel stores nothing
            // and leaves the editor open with its typing.
            EXPECT_EQ(codes(), answer == Prompt::Answer::Yes ? 1 : 0);
            EXPECT_EQ(editor.reload(), answer == Prompt::Answer::Yes);
            EXPECT_EQ(editor.isVisible(), answer == Prompt::Answer::Cancel);
        },
        {CloseWay::Escape, CloseWay::TitleBar});

    frmOdsCodes editor(frmOdsCodes::Mode::Modify, {2, QStringLiteral("9"), QStringLiteral("Spa runs")});
    editor.Form_Load();
    editor.show();
    // Makes the editor differ from what it was opened with, so the missing question below is due
    // to the Cancel button and not to a lack of changes.
    editor.txtDescription->setText(QStringLiteral("Spa runs daily"));
    prompt.clear();
    editor.cmdCancel_Click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The View mode needs no code to start from, so it is built from the mode alone and reads the list
// itself.
TEST_P(frmInterfaceOptOdsTest, TheReadingWindowListsIdsAndDescriptionsOnly)
{
    addCodes({1, 4});
    frmOdsCodes view(frmOdsCodes::Mode::View);
    view.Form_Load();
    EXPECT_EQ(view.tabMain->currentIndex(), 0);
    EXPECT_EQ(view.height(), 260);
    EXPECT_EQ(view.windowTitle(), QStringLiteral(" ODS Billing Codes"));
    EXPECT_EQ(view.lblHeader->text(), QStringLiteral("View ODS Billing Codes"));
    // Two columns here against three on the options page: the codes 101 and 104 are left out.
    EXPECT_EQ(codeRows(view.lvOdsBillingCodes), TextList({"1|Account 1", "4|Account 4"}));
    EXPECT_FALSE(view.tabMain->isTabEnabled(1)); // no Save within reach
    SaveWindowShot(&view, QStringLiteral("frmOdsCodes-view"));
}

// Runs the TEST_P bodies above; without an instantiation the suite would compile and never be
// executed.
QUORVEL_DB_TEST_SUITE(frmInterfaceOptOdsTest);

} // namespace
