// The entry-set window of a group: opening, saving, Save and Repeat, deleting, clearing and
// closing; its refusals; reading the panel back; the reference time; the contact pick and its
// copy into the panel; the itinerary print; a failed store.
#include <groups/GroupLogStore.h>
#include <groups/GroupStore.h>
#include <groups/frmGroupLog.h>

#include "CloseWays.h"
#include "GroupWindowTest.h"
#include "MissingTable.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/MSFlexGrid.h>
#include <contacts/frmGetContact.h>
#include <logbook/DataEntryPanel.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <printing/PrintWindowBase.h>
#include <printing/engine/PrintOptions.h>
#include <startup/Options.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Compared whole with the prompt's text, so wording and double spaces count. The figure 1,500 is
// spelled out here while the test builds its long value from kGroupLogTextLimit; a new limit means
// changing this text by hand.
const QString kTooLong = QStringLiteral("The Data Entry Panel holds more than 1,500 characters, which a Group Logbook "
                                        "Entry cannot store.  Please shorten it.  Thank you.");
// Expected in two refusals: a panel with its values blanked, and a category that has no lines to
// fill.
const QString kNoPanel = QStringLiteral("Please enter some information in the Data Entry Panel.  Thank you.");

// "Pat Desk" with every category; categories "Spa" (Treatment, Therapist & Room, Notes; the
// room line takes numbers only), "Dining" (lines linked to the contact by every code) and
// "Bare" (no lines); the group "Medics" with two schedule rows.
class frmGroupLogTest : public GroupWindowTest
{
protected:
    // The base set-up goes first because it sets the logon state that these lines add to. A failed
    // ASSERT in SetUp makes googletest skip the test body, while TearDown still runs.
    void SetUp() override
    {
        GroupWindowTest::SetUp();
        gConciergeInitials = QStringLiteral("PD");
        gUserProfile = QStringLiteral("PD");
        // Any row for ConciergeID 5 is removed first, so the insert below leaves exactly one.
        Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur WHERE ConciergeID = 5"));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (ConciergeID, UserProfile, Zedodidur, "
                                                   "Initials, AllLogs) VALUES (5, 'PD', 'Pat Desk', 'PD', 1)")));
        StoreLogonFlags();
        // Spa uses slots 0, 1 and 3. Slot 2 gets no line, which is why the four-value lists in the
        // tests have an empty third entry for Spa.
        spa = addCategory(QStringLiteral("Spa"));
        addLine(spa, 0, QStringLiteral("Treatment"));
        addLine(spa, 1, QStringLiteral("Therapist & Room"), 0, true);
        addLine(spa, 3, QStringLiteral("Notes"));
        dining = addCategory(QStringLiteral("Dining"));
        const char* linked[] = {"Party", "Restaurant", "Address", "Streets", "Nick",
                                "Guest Info", "Directions", "Cuisine", "Price"};
        // Slot and code are the same number, so the contact test can read slot i as the result of
        // code i. "Party" gets code 0, which the copy leaves as typed.
        for (int code = 0; code <= 8; ++code)
            addLine(dining, code, QLatin1String(linked[code]), code);
        // The id is not kept, since no lines are added to this category.
        addCategory(QStringLiteral("Bare"));

        // The record takes its dates as numbers, while the opening data below carries the same
        // stay as display text. Both must name May 9 to 14, since the tests compare the window and
        // the print with the text.
        GroupRecord group;
        group.groupName = QStringLiteral("Medics");
        group.arrivalDate = {2024, 5, 9};
        group.departureDate = {2024, 5, 14};
        opening.groupId = InsertGroup(group).value_or(0);
        opening.groupName = QStringLiteral("Medics");
        opening.fromDate = QStringLiteral("5/9/2024");
        opening.toDate = QStringLiteral("5/14/2024");
        // Each row has seven values, but the window's grid shows the first five: date, start, end,
        // what and where.
        opening.scheduleRows = {
            {QStringLiteral("5/9/2024"), QStringLiteral("06:00 PM"), QStringLiteral("08:00 PM"),
             QStringLiteral("Welcome"), QStringLiteral("Ballroom"), QString(), QStringLiteral("1")},
            {QStringLiteral("5/10/2024"), QStringLiteral("09:00 AM"), QStringLiteral("12:00 PM"),
             QStringLiteral("Lectures"), QStringLiteral("Captain's Room"), QString(), QStringLiteral("2")}};
    }
    // The window is destroyed before the base tear-down, while the database and logon state it was
    // opened with are still in place. Left to the fixture's destructor, it would outlive them.
    void TearDown() override
    {
        window.reset();
        GroupWindowTest::TearDown();
    }
    // Adds a category and returns its new id through RETURNING, or 0 when the insert fails;
    // callers do not check for the 0.
    qint32 addCategory(const QString& name)
    {
        return qint32(Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"),
                                    {name})
                          .value_or(0));
    }
    // The code goes to Contact2DE and the numbers flag to EncryptThis, the column behind the
    // digits-only line in the key test. A failed ASSERT here leaves this helper but does not by
    // itself stop the test that called it.
    void addLine(qint32 logTypeId, int slot, const QString& label, int code = 0, bool numbers = false)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, Contact2DE, "
                                             "EncryptThis) VALUES (?, ?, ?, ?, ?)"),
                              {logTypeId, slot, label, code, numbers}));
    }
    // Stores a template straight through the store, without the window, so the text must already
    // have the composed form: label, blank, value, line end. The fixed date and time show up in
    // stored() as "2024/05/11|10:00". Returns 0 when the insert fails.
    qint32 storeTemplate(const QString& name, const QString& category, const QString& text)
    {
        GroupLogTemplate entry;
        entry.groupId = opening.groupId;
        entry.logName = name;
        entry.entryType = category;
        entry.referDate = {2024, 5, 11};
        entry.referTime = QStringLiteral("10:00");
        entry.text = text;
        return InsertGroupLog(entry).value_or(0);
    }
    // Form_Load is called by hand, so the window is filled without being shown. The fixture owns
    // the window: another open() destroys the one before it, and a pointer kept from the earlier
    // call must not be used again.
    frmGroupLog* open()
    {
        window = std::make_unique<frmGroupLog>(opening);
        window->Form_Load();
        return window.get();
    }
    // Setting the index from code does not emit the combo box's activated signal, so the click
    // handler is called directly. A name the box lacks gives index -1, which means no choice.
    void choose(const QString& category)
    {
        window->cboTypes->setCurrentIndex(window->cboTypes->findText(category));
        window->cboTypes_Click();
    }
    // Opens the listed template of that name.
    void openTemplate(const QString& name)
    {
        // The exact match keeps "Massage" from also finding "Massage again". Making the item
        // current is enough to load the template; no handler is called here.
        const auto found = window->lstTypes->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        window->lstTypes->setCurrentItem(found.first());
    }
    // Keeps the order shown on screen, so comparisons with it also test the list's sorting.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < window->lstTypes->count(); ++i)
            names << window->lstTypes->item(i)->text();
        return names;
    }
    // Reads slots 0 to 3, which covers all of Spa. Dining has nine lines, so the contact test
    // reads them with its own loop.
    QStringList values() const
    {
        QStringList shown;
        for (int i = 0; i < 4; ++i)
            shown << window->dePanel->value(i);
        return shown;
    }
    // The stored templates as "name|category|date|time|text".
    QStringList stored()
    {
        QStringList rows;
        for (const QStringList& row : GetGroupLogsI(opening.groupId))
            rows << row.join(QLatin1Char('|'));
        // Sorting makes the result independent of the order in which the store returns rows. It
        // goes by character code: "Massage again|..." comes before "Massage|..." because a blank
        // is lower than the bar.
        rows.sort();
        return rows;
    }
    // Fills everything a save needs but leaves the reference time blank. The category comes before
    // the values because choosing it sets up the panel's lines, and changing it after typing would
    // bring up the save question.
    void fillSpa(const QString& name, const QString& treatment, const QString& notes)
    {
        window->txtLogName->setText(name);
        choose(QStringLiteral("Spa"));
        window->txtSelect[0]->setText(QStringLiteral("5/11/2024"));
        window->dePanel->setValue(0, treatment);
        window->dePanel->setValue(3, notes);
    }

    qint32 spa = 0;
    qint32 dining = 0;
    // Holds what each window is opened with. The tests also take the group id and arrival date
    // from it for their own checks.
    GroupLogOpening opening;
    // Owns the open window; the pointers the tests call w are borrowed from it.
    std::unique_ptr<frmGroupLog> window;
};

TEST_P(frmGroupLogTest, OpensOnTheGroupItsScheduleAndItsSetByName)
{
    storeTemplate(QStringLiteral("Tour"), QStringLiteral("Spa"), QStringLiteral("Treatment x\r\n"));
    storeTemplate(QStringLiteral("arrival"), QStringLiteral("Spa"), QStringLiteral("Treatment y\r\n"));
    frmGroupLog* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Define Logbook Entry Set for Group"));
    EXPECT_EQ(w->lblGroupName->text(), QStringLiteral("Medics"));
    EXPECT_EQ(w->lblGroupDates->text(), QStringLiteral("From: 5/9/2024 Through: 5/14/2024"));
    // The header row plus the two schedule rows, so row 2 below is the "Lectures" row.
    ASSERT_EQ(w->grdSchedule->Rows(), 3);
    ASSERT_EQ(w->grdSchedule->Cols(), 5);
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(w->grdSchedule->TextMatrix(0, col),
                  TextList({"Date", "Start", "End", "What", "Where"})[col]);
    EXPECT_EQ(w->grdSchedule->TextMatrix(2, 3), QStringLiteral("Lectures"));
    EXPECT_EQ(w->grdSchedule->TextMatrix(2, 4), QStringLiteral("Captain's Room"));
    // "arrival" was stored second yet comes first. A sort by character code would put the capital
    // T of "Tour" ahead, so this shows that letter case is ignored.
    EXPECT_EQ(listed(), TextList({"arrival", "Tour"}));
    // Spa, Dining and Bare are offered, with none chosen yet.
    EXPECT_EQ(w->cboTypes->count(), 3);
    EXPECT_EQ(w->cboTypes->currentIndex(), -1);
    // An id of "0" means no stored template is open. The panel's frame stays hidden until there is
    // a category, and filling the window on load must not count as a change.
    EXPECT_EQ(w->lblGroupLogID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->picFrame[2]->isHidden());
    EXPECT_TRUE(w->picContactFrame->isHidden());
    EXPECT_FALSE(w->mChanged);

    // A template is opened first so the picture shows a filled panel.
    openTemplate(QStringLiteral("Tour"));
    w->show();
    SaveWindowShot(w, QStringLiteral("frmGroupLog"));
    w->hide();
}

// One window goes through the whole sequence, and each step relies on the rows and fields the step
// before it left. Adding or moving a step changes the expected lists further down.
TEST_P(frmGroupLogTest, SaveAddsOpeningChangesAndSaveAndRepeatKeepsTheCategoryAndPanel)
{
    frmGroupLog* w = open();
    fillSpa(QStringLiteral("Massage"), QStringLiteral("Hot stone"), QStringLiteral("Bring a robe"));
    w->txtReferTime->setText(QStringLiteral("930"));
    // "930" becomes "09:30" when the field loses focus. The window is not shown and gets no focus
    // events, so the handler is called by hand.
    w->txtReferTime_LostFocus();
    EXPECT_TRUE(w->mChanged);
    // Argument 0 is the plain save, which empties the window; 1 further down is Save and Repeat.
    w->cmdSave_Click(0);
    // Each filled line is stored as label, blank, value and line end. "Therapist & Room" was left
    // empty and adds nothing to the text.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Massage|Spa|2024/05/11|09:30|Treatment Hot stone\r\n"
                                                   "Notes Bring a robe\r\n")});
    EXPECT_EQ(listed(), TextList({"Massage"}));
    EXPECT_EQ(w->lblGroupLogID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtLogName->text().isEmpty());
    EXPECT_EQ(w->cboTypes->currentIndex(), -1);
    EXPECT_TRUE(w->picFrame[2]->isHidden());
    EXPECT_FALSE(w->mChanged);

    // Opening fills the fields and the panel from the stored text.
    openTemplate(QStringLiteral("Massage"));
    // The id is kept because Save and Repeat resets the label, and the updated row has to be found
    // again by its number.
    const qint32 id = w->lblGroupLogID->text().toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(w->txtLogName->text(), QStringLiteral("Massage"));
    EXPECT_EQ(w->cboTypes->currentText(), QStringLiteral("Spa"));
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("5/11/2024"));
    EXPECT_EQ(w->txtReferTime->text(), QStringLiteral("09:30"));
    EXPECT_EQ(values(), TextList({"Hot stone", "", "", "Bring a robe"}));
    EXPECT_FALSE(w->picFrame[2]->isHidden());
    // Loading sets the same fields that typing does, so this checks that the load does not leave
    // the window marked as changed.
    EXPECT_FALSE(w->mChanged);

    // Save and Repeat updates it and leaves a new template with the same category and values.
    w->dePanel->setValue(3, QStringLiteral("Robe provided"));
    w->lblGroupLogID->setText(QStringLiteral("0")); // the window updates the template it holds
    w->cmdSave_Click(1);
    EXPECT_EQ(GetGroupLog(id)->text, QStringLiteral("Treatment Hot stone\r\nNotes Robe provided\r\n"));
    EXPECT_EQ(w->lblGroupLogID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtLogName->text().isEmpty());
    // Name and date are emptied for the next template, while category and values carry over.
    EXPECT_TRUE(w->txtSelect[0]->text().isEmpty());
    EXPECT_EQ(w->cboTypes->currentText(), QStringLiteral("Spa"));
    EXPECT_FALSE(w->picFrame[2]->isHidden());
    EXPECT_EQ(values(), TextList({"Hot stone", "", "", "Robe provided"}));
    // The carried-over values belong to a template not stored yet, so the window already counts as
    // changed and closing it would ask.
    EXPECT_TRUE(w->mChanged);
    w->txtLogName->setText(QStringLiteral("Massage again"));
    w->txtSelect[0]->setText(QStringLiteral("5/12/2024"));
    w->cmdSave_Click(0);
    // The time was not carried over either, hence the empty field between the date and the text of
    // "Massage again". The first template keeps its 09:30, which shows that the second save added
    // a row and did not update the first.
    EXPECT_EQ(stored(), QStringList({QStringLiteral("Massage again|Spa|2024/05/12||Treatment Hot stone\r\n"
                                                    "Notes Robe provided\r\n"),
                                     QStringLiteral("Massage|Spa|2024/05/11|09:30|Treatment Hot stone\r\n"
                                                    "Notes Robe provided\r\n")}));
    EXPECT_EQ(listed(), TextList({"Massage", "Massage again"}));
    EXPECT_TRUE(prompt.texts().isEmpty());

    // Clear leaves a new, empty template; delete asks first.
    openTemplate(QStringLiteral("Massage again"));
    // No answer is prepared: the template was just opened and nothing in it has changed, so Clear
    // has nothing to ask about.
    w->cmdClear_Click();
    EXPECT_EQ(w->lblGroupLogID->text(), QStringLiteral("0"));
    EXPECT_EQ(w->cboTypes->currentIndex(), -1);
    EXPECT_TRUE(w->picFrame[2]->isHidden());
    EXPECT_FALSE(w->mChanged);
    // The answer is Yes so that the missing template, not a refusal, is what keeps both rows.
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click(); // nothing open: nothing deleted
    EXPECT_EQ(listed().size(), 2);
    openTemplate(QStringLiteral("Massage again"));
    prompt.answer(Prompt::Answer::No);
    w->cmdDelete_Click();
    EXPECT_EQ(listed().size(), 2);
    // No also leaves the template open in the window with its fields filled.
    EXPECT_EQ(w->txtLogName->text(), QStringLiteral("Massage again"));
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click();
    EXPECT_EQ(listed(), TextList({"Massage"}));
    EXPECT_EQ(w->lblGroupLogID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtLogName->text().isEmpty());
    // The question breaks its lines with a lone carriage return, so the comparison must not use
    // line feeds.
    EXPECT_EQ(prompt.texts().value(0), QStringLiteral("Press <Yes> to confirm that you\rwish to delete this Entry?\r"
                                                      "Press <No> to cancel the request."));
}

// A template has no cipher for a card: one on the panel's card line is kept masked whatever the
// screening option, so no entry made from the template carries it.
TEST_P(frmGroupLogTest, ACardOnTheCardLineIsKeptMaskedWhateverTheScreeningOption)
{
    // The shared set-up has no category with a card line, so this test adds one.
    const qint32 guarantee = addCategory(QStringLiteral("Guarantee"));
    addLine(guarantee, 0, QStringLiteral("Credit Card"));
    addLine(guarantee, 1, QStringLiteral("Notes"));
    for (const bool screening : {false, true}) {
        SCOPED_TRACE(screening);
        // The option is set before the window opens, so the whole life of the window falls under
        // it.
        gCardScreening = screening;
        frmGroupLog* w = open();
        const QString name = screening ? QStringLiteral("Screened") : QStringLiteral("Plain");
        w->txtLogName->setText(name);
        choose(QStringLiteral("Guarantee"));
        w->txtSelect[0]->setText(QStringLiteral("5/11/2024"));
        // The number is typed with dashes and followed by an expiry date, so the check also covers
        // what surrounds the digits.
        w->dePanel->setValue(0, QStringLiteral("4111-1111-1111-1111 exp 12/29"));
        w->dePanel->setValue(1, QStringLiteral("room 412"));
        w->cmdSave_Click(0);
        const QString all = stored().join(QLatin1Char('\n'));
        // Of the sixteen digits the first twelve become x and the last four stay. The dashes go,
        // and the expiry date and the Notes line are kept as typed.
        EXPECT_TRUE(all.contains(QStringLiteral("Credit Card xxxxxxxxxxxx1111 exp 12/29\r\nNotes room 412\r\n")))
            << all.toStdString();
        EXPECT_FALSE(all.contains(QLatin1String("4111-1111")));
        // Masking happens without opening a dialog, also with screening on.
        EXPECT_TRUE(prompt.modalWindows().isEmpty());
    }
    // GroupWindowTest::TearDown does not reset this option, so it is put back here.
    gCardScreening = false;
}

TEST_P(frmGroupLogTest, RefusalsNameTheMissingPieceAndStoreNothing)
{
    // Each case spoils one thing in an entry that could otherwise be saved, so the message can be
    // traced to that one piece.
    struct Case
    {
        const char* label;
        std::function<void(frmGroupLog*)> set;
        QString message;
    };
    // The value alone is just as long as the limit. The labels, the line ends and the Treatment
    // line take the composed text past it, so the case tests the length of the whole text and not
    // of one value.
    const auto over = QString(kGroupLogTextLimit, QLatin1Char('x'));
    const Case cases[] = {
        {"no name", [](frmGroupLog* w) { w->txtLogName->setText(QStringLiteral("   ")); },
         QStringLiteral("Please enter a Name for this Logbook Entry.  Thank you.")},
        {"no category",
         [this](frmGroupLog* w) {
             // With values typed, changing the category brings up the save question. It is
             // answered here and then cleared from the record, so that the refusal is the one text
             // left to compare.
             prompt.answer(Prompt::Answer::No); // the typed Spa values are dropped
             window->cboTypes->setCurrentIndex(-1);
             w->cboTypes_Click();
             prompt.clear();
         },
         QStringLiteral("Please select a Type for this Logbook Entry.  Thank you.")},
        {"no date", [](frmGroupLog* w) { w->txtSelect[0]->setText(QStringLiteral(" ")); },
         QStringLiteral("Please enter a valid Reference Date for this Logbook Entry.  Thank you.")},
        {"no date at all", [](frmGroupLog* w) { w->txtSelect[0]->setText(QStringLiteral("someday")); },
         QStringLiteral("Please enter a valid Reference Date for this Logbook Entry.  Thank you.")},
        {"empty panel",
         [](frmGroupLog* w) {
             // Treatment is the one value fillSpa set in this test, so blanking it leaves no line
             // with content.
             w->dePanel->setValue(0, QString());
             w->dePanel->setValue(3, QString());
         },
         kNoPanel},
        // The lines still set up from Spa are not the chosen category's.
        {"category without lines",
         [this](frmGroupLog*) {
             // The Spa values were typed before this choice, so it too asks first; the record is
             // cleared for the same reason as above.
             prompt.answer(Prompt::Answer::No); // the typed Spa values are dropped
             choose(QStringLiteral("Bare"));
             prompt.clear();
         },
         kNoPanel},
        {"over 1,500 characters", [over](frmGroupLog* w) { w->dePanel->setValue(3, over); }, kTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        prompt.clear();
        frmGroupLog* w = open();
        // Name, category, date and one value: enough to save if the case changed nothing.
        fillSpa(QStringLiteral("Massage"), QStringLiteral("Hot stone"), QString());
        c.set(w);
        prompt.answer(Prompt::Answer::Ok);
        w->cmdSave_Click(0);
        EXPECT_EQ(prompt.texts(), QStringList{c.message});
        // The store is never emptied between cases, so a row written by any earlier case would
        // show up here as well.
        EXPECT_TRUE(stored().isEmpty());
        EXPECT_EQ(w->lblGroupLogID->text(), QStringLiteral("0"));
    }

    // A value of blanks is a value; a date outside the group's stay is accepted.
    prompt.clear();
    open();
    fillSpa(QStringLiteral("Early"), QStringLiteral("  "), QString());
    // January 2 lies well before the group's arrival on May 9.
    window->txtSelect[0]->setText(QStringLiteral("1/2/2024"));
    window->cmdSave_Click(0);
    // Three blanks follow the label: one that separates it from the value and the two that were
    // typed. A name of blanks was refused above, but a panel value of blanks is stored.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Early|Spa|2024/01/02||Treatment   \r\n")});
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(frmGroupLogTest, ThePanelReadsTheStoredTextForwardWithoutRegardToCase)
{
    // Labels are looked for in slot order, each from where the last one ended. In "out of order",
    // Treatment is found on the second line, so the search for Notes starts after it and finds
    // nothing. A label without a closing line end shows the damage mark, and a lone line feed
    // inside a value does not end it.
    const struct
    {
        const char* label;
        QString text;
        QStringList shown; // slots 0 to 3
    } cases[] = {
        {"as composed", QStringLiteral("Treatment Hot stone\r\nTherapist & Room 12\r\nNotes none\r\n"),
         TextList({"Hot stone", "12", "", "none"})},
        {"other letter case", QStringLiteral("TREATMENT a\r\ntherapist & room 7\r\n"), TextList({"a", "7", "", ""})},
        {"out of order", QStringLiteral("Notes first\r\nTreatment later\r\n"), TextList({"later", "", "", ""})},
        {"line end missing", QStringLiteral("Treatment a\r\nTherapist & Room 7"),
         TextList({"a", "** Damaged Data", "", ""})},
        {"line break inside", QStringLiteral("Notes one\ntwo\r\n"), TextList({"", "", "", "one\ntwo"})},
        {"empty", QString(), TextList({"", "", "", ""})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The label also serves as the template's name, so each pass can pick out its own among
        // those stored by earlier passes.
        storeTemplate(QLatin1String(c.label), QStringLiteral("Spa"), c.text);
        frmGroupLog* w = open();
        // Leaves something in the panel that loading must replace. It also counts as typing, which
        // is why an answer is prepared for the question.
        w->dePanel->setValue(0, QStringLiteral("left over"));
        prompt.answer(Prompt::Answer::No); // the typing is dropped for the template
        openTemplate(QLatin1String(c.label));
        EXPECT_EQ(values(), c.shown);
        // The stored text is kept as it was read, even when the panel could show just part of it
        // or the damage mark.
        EXPECT_EQ(w->logEntryText(), c.text);
        EXPECT_FALSE(w->mChanged);
    }

    // A category the box does not hold leaves the choice as it was.
    storeTemplate(QStringLiteral("Renamed"), QStringLiteral("Spa Treatments"), QStringLiteral("Treatment b\r\n"));
    frmGroupLog* w = open();
    choose(QStringLiteral("Dining"));
    openTemplate(QStringLiteral("Renamed"));
    EXPECT_EQ(w->cboTypes->currentText(), QStringLiteral("Dining"));
    EXPECT_EQ(w->txtLogName->text(), QStringLiteral("Renamed"));
    // None of Dining's labels occurs in "Treatment b", so its lines stay empty.
    EXPECT_TRUE(w->dePanel->value(1).isEmpty());
}

// The category box and the set's list stand beside the panel: choosing again what shows keeps
// what was typed; another category or template takes its place only after the save question,
// whose Cancel keeps the typing with its own choice.
TEST_P(frmGroupLogTest, ChoosingAgainKeepsTheTypingAndAnotherChoiceAsksFirst)
{
    storeTemplate(QStringLiteral("Tour"), QStringLiteral("Spa"), QStringLiteral("Treatment x\r\n"));
    // The two rows stored() may show. Massage has no time because fillSpa leaves it blank; Tour
    // has the 10:00 that storeTemplate sets.
    const QString massage = QStringLiteral("Massage|Spa|2024/05/11||Treatment Hot stone\r\nNotes Bring a robe\r\n");
    const QString tour = QStringLiteral("Tour|Spa|2024/05/11|10:00|Treatment x\r\n");
    struct Case
    {
        const char* label;
        // Makes the choice under test after the Massage entry has been typed.
        std::function<void(frmGroupLog*)> choose;
        std::optional<Prompt::Answer> answer; // none: nothing may be asked
        const char* category;
        QStringList values;
        const char* name;
        QStringList stored;
    };
    // Emits activated by hand, as a pick with the mouse or keyboard would, so the window's own
    // connection is tested. The fixture's choose() calls the handler directly.
    const auto chooseAsTheDesk = [](frmGroupLog* w, const QString& category) {
        const int index = w->cboTypes->findText(category);
        w->cboTypes->setCurrentIndex(index);
        Q_EMIT w->cboTypes->activated(index);
    };
    const auto spa = [&](frmGroupLog* w) { chooseAsTheDesk(w, QStringLiteral("Spa")); };
    const auto dining = [&](frmGroupLog* w) { chooseAsTheDesk(w, QStringLiteral("Dining")); };
    const auto openTour = [this](frmGroupLog*) { openTemplate(QStringLiteral("Tour")); };
    const QStringList typed = TextList({"Hot stone", "", "", "Bring a robe"});
    // After No, a new category drops the values but keeps the typed name. After Yes the entry has
    // been stored and the window starts a new one, so the name is empty. A new template brings its
    // own name either way.
    const Case cases[] = {
        {"its own category", spa, std::nullopt, "Spa", typed, "Massage", {tour}},
        {"another category, Cancel", dining, Prompt::Answer::Cancel, "Spa", typed, "Massage", {tour}},
        {"another category, No", dining, Prompt::Answer::No, "Dining", TextList({"", "", "", ""}), "Massage", {tour}},
        {"another category, Yes",
         dining,
         Prompt::Answer::Yes,
         "Dining",
         TextList({"", "", "", ""}),
         "",
         {massage, tour}},
        {"another template, Cancel", openTour, Prompt::Answer::Cancel, "Spa", typed, "Massage", {tour}},
        {"another template, No", openTour, Prompt::Answer::No, "Spa", TextList({"x", "", "", ""}), "Tour", {tour}},
        {"another template, Yes",
         openTour,
         Prompt::Answer::Yes,
         "Spa",
         TextList({"x", "", "", ""}),
         "Tour",
         {massage, tour}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A Yes case stores Massage, so that row is removed before the next pass; Tour must stay,
        // as it is the template to open.
        Sql::exec(db(), QStringLiteral("DELETE FROM GroupLog WHERE LogName <> 'Tour'"));
        prompt.clear();
        frmGroupLog* w = open();
        fillSpa(QStringLiteral("Massage"), QStringLiteral("Hot stone"), QStringLiteral("Bring a robe"));
        if (c.answer)
            prompt.answer(*c.answer);
        c.choose(w);
        // One question for a real change of choice, none for picking the same category again.
        EXPECT_EQ(prompt.messages().size(), c.answer ? 1 : 0);
        if (c.answer)
            EXPECT_EQ(prompt.messages().value(0).buttons, Prompt::Buttons::YesNoCancel);
        EXPECT_EQ(w->cboTypes->currentText(), QLatin1String(c.category));
        EXPECT_FALSE(w->picFrame[2]->isHidden());
        // For Dining these are the first four of its nine lines, all empty.
        EXPECT_EQ(values(), c.values);
        EXPECT_EQ(w->txtLogName->text(), QLatin1String(c.name));
        EXPECT_EQ(stored(), c.stored);
        // The list shows the template the window holds.
        const QListWidgetItem* current = w->lstTypes->currentItem();
        // Picking Tour moves the list's selection before the question is asked. After Cancel the
        // selection must have left Tour again, since the window still holds the unsaved Massage.
        EXPECT_EQ(current ? current->text() : QString(),
                  QLatin1String(c.name) == QLatin1String("Tour") ? QStringLiteral("Tour") : QString());
    }
}

TEST_P(frmGroupLogTest, TheReferenceTimeIsNormalisedOrRefused)
{
    // One digit is taken as the hour, and in three or four digits the last two are the minutes:
    // "930" gives 09:30. An afternoon time becomes 24-hour time, and an hour of 25 is refused and
    // leaves the field blank.
    const struct
    {
        const char* typed;
        const char* kept;
    } cases[] = {{"9", "09:00"}, {"930", "09:30"}, {"1430", "14:30"}, {"2:15pm", "14:15"}, {"", ""}, {"25", ""}};
    frmGroupLog* w = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clearing on each pass means the checks after the loop see the last case alone, so "25"
        // has to stay at the end of the table.
        prompt.clear();
        if (QLatin1String(c.typed) == QLatin1String("25"))
            prompt.answer(Prompt::Answer::Ok);
        w->txtReferTime->setText(QLatin1String(c.typed));
        w->txtReferTime_LostFocus();
        EXPECT_EQ(w->txtReferTime->text(), QLatin1String(c.kept));
    }
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Invalid Refer Time"));
    EXPECT_TRUE(prompt.texts()[0].startsWith(QLatin1String("The time you entered '25' is not valid.\r\n")));
}

TEST_P(frmGroupLogTest, ThePanelsKeysAndDrops)
{
    frmGroupLog* w = open();
    choose(QStringLiteral("Spa"));
    // The key is passed by reference: the handler leaves an accepted key as it is and sets a
    // refused one to 0.
    int key = 'a';
    w->txtTextBox_KeyPress(0, key);
    EXPECT_EQ(key, 'a');
    key = '5';
    w->txtTextBox_KeyPress(1, key);
    EXPECT_EQ(key, '5');
    prompt.answer(Prompt::Answer::Ok);
    key = 'a';
    w->txtTextBox_KeyPress(1, key);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(prompt.texts().value(0).startsWith(QLatin1String("This field must contain ONLY NUMBERS (0-9) or\r")));

    // A label's text doubles the ampersand so that it is not read as a shortcut mark. The drop
    // turns "&&" into "&" and the CR LF pair into a single line feed.
    QLabel caption(QStringLiteral("Fish && Chips\r\nPier"));
    w->txtTextBox_DragDrop(0, &caption);
    EXPECT_EQ(w->dePanel->value(0), QStringLiteral("Fish & Chips\nPier"));
    QLineEdit box(QStringLiteral("Room 4"));
    w->txtTextBox_DragDrop(3, &box);
    EXPECT_EQ(w->dePanel->value(3), QStringLiteral("Room 4"));
    // A button is neither a label nor a text box, so dropping it must leave "Room 4" in place.
    QPushButton other(QStringLiteral("ignored"));
    w->txtTextBox_DragDrop(3, &other);
    EXPECT_EQ(w->dePanel->value(3), QStringLiteral("Room 4"));
}

TEST_P(frmGroupLogTest, APickedContactFillsTheLinkedLinesByTheirCodes)
{
    // The nickname has blanks on both sides to show that they are trimmed. No directions are
    // given, so the copy of an empty field can be tested too.
    const qint32 bistro = qint32(
        Sql::insertId(db(),
                      QStringLiteral("INSERT INTO Contact (ContactName, Address, City, CrossStreets, NickName, "
                                     "GuestInfo, OTCuisine, OTPrice) VALUES ('Fish & Chips', '1 Pier Rd', 'Salem', "
                                     "'Elm & Oak', ' Fishy ', 'Ask for Al', 'Seafood', '$$') RETURNING ContactID"))
            .value_or(0));
    ASSERT_GT(bistro, 0);
    int pickers = 0;
    frmGroupLog* w = open();
    // Prepares the answer to the next picker. The id is captured by value because the handler runs
    // after this lambda has returned.
    const auto pick = [&](qint32 id) {
        prompt.onModal([&, id](QObject* shown) {
            if (auto* picker = qobject_cast<frmGetContact*>(shown)) {
                ++pickers;
                // Called while the picker is still open. If it started another one, this handler
                // would run again and the count below would be too high.
                w->imgContact_DblClick(); // the busy flag keeps a second pick from starting
                picker->pick(id);
            }
            return 0;
        });
    };

    // Without a category the pane shows without its copy button.
    pick(bistro);
    w->imgContact_DblClick();
    EXPECT_EQ(pickers, 1);
    EXPECT_FALSE(w->picContactFrame->isHidden());
    EXPECT_TRUE(w->cmdSendAll->isHidden());
    EXPECT_EQ(w->lblContactName->text(), QStringLiteral("Fish & Chips"));
    EXPECT_EQ(w->lblContactID->text(), QString::number(bistro));
    w->cmdClosePane_Click();
    EXPECT_TRUE(w->picContactFrame->isHidden());

    choose(QStringLiteral("Dining"));
    // Every line starts with the same word, so the result shows which were replaced, which were
    // emptied and which were left alone.
    for (int i = 0; i < 9; ++i)
        w->dePanel->setValue(i, QStringLiteral("typed"));
    pick(bistro);
    w->Form_KeyDown(0x52, 2); // Ctrl+R
    EXPECT_EQ(pickers, 2);
    EXPECT_FALSE(w->cmdSendAll->isHidden());
    EXPECT_TRUE(w->cmdSendAll->isDefault());
    w->show();
    SaveWindowShot(w, QStringLiteral("frmGroupLog_contact"));
    w->hide();
    w->cmdSendAll_Click();
    QStringList shown;
    for (int i = 0; i < 9; ++i)
        shown << w->dePanel->value(i);
    // Party has code 0 and keeps its text. Address joins street and city with a line feed.
    // Directions is emptied because the contact has none, so the copy overwrites typed text even
    // with nothing.
    EXPECT_EQ(shown, QStringList({QStringLiteral("typed"), QStringLiteral("Fish & Chips"),
                                  QStringLiteral("1 Pier Rd\nSalem"), QStringLiteral("Elm & Oak"),
                                  QStringLiteral("Fishy"), QStringLiteral("Ask for Al"), QString(),
                                  QStringLiteral("Seafood"), QStringLiteral("$$")}));
    EXPECT_TRUE(w->picContactFrame->isHidden());

    // Nothing picked: the pane stays as it was.
    pick(0);
    w->imgContact_DblClick();
    EXPECT_TRUE(w->picContactFrame->isHidden());
}

TEST_P(frmGroupLogTest, ClosingAsksAboutUnsavedChanges)
{
    frmGroupLog* w = open();
    // Nothing has been typed, so the window closes without a question.
    w->cmdExit_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(prompt.texts().isEmpty());

    w = open();
    w->txtLogName->setText(QStringLiteral("Tour"));
    EXPECT_TRUE(w->mChanged);
    // Yes saves (here refused for the missing category) and keeps the window.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    // -1 is neither Accepted nor Rejected, so finding it unchanged after the click proves that the
    // dialog was not finished.
    w->setResult(-1);
    w->cmdExit_Click();
    EXPECT_EQ(w->result(), -1);
    EXPECT_EQ(prompt.texts(), QStringList({QStringLiteral("Do you wish to save your changes?"),
                                           QStringLiteral("Please select a Type for this Logbook Entry.  Thank you.")}));
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    // True means the window must stay open, here because the save was refused; false lets it
    // close.
    EXPECT_TRUE(w->Form_QueryUnload());
    prompt.answer(Prompt::Answer::No);
    EXPECT_FALSE(w->Form_QueryUnload());
    prompt.answer(Prompt::Answer::No);
    w->cmdExit_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);

    // Cancel, however the window is closed, keeps it open with what was typed.
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::Escape, CloseWay::TitleBar}) {
        SCOPED_TRACE(closeWayName(way));
        w = open();
        // The window has to be on screen for the check that it is still visible after Cancel.
        w->show();
        w->txtLogName->setText(QStringLiteral("Tour"));
        prompt.clear();
        prompt.answer(Prompt::Answer::Cancel);
        closeBy(w, way, [&] { w->cmdExit_Click(); });
        ExpectOneCloseQuestion(prompt);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtLogName->text(), QStringLiteral("Tour"));
        EXPECT_TRUE(stored().isEmpty());
    }

    // A Yes that saves stores the template as Save does.
    w = open();
    // This entry is complete, so the same Yes that was refused above can now store it.
    fillSpa(QStringLiteral("Massage"), QStringLiteral("Hot stone"), QString());
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes);
    w->cmdExit_Click();
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(listed(), TextList({"Massage"}));
}

TEST_P(frmGroupLogTest, AFailedStoreKeepsTheTypedTemplate)
{
    const qint32 id = storeTemplate(QStringLiteral("Tour"), QStringLiteral("Spa"), QStringLiteral("Treatment x\r\n"));
    frmGroupLog* w = open();
    fillSpa(QStringLiteral("Massage"), QStringLiteral("Hot stone"), QStringLiteral("Bring a robe"));
    {
        // The table is missing until this block ends. It has to be back before the list and the
        // stored rows are read below.
        MissingTable away(db(), QStringLiteral("GroupLog"));
        prompt.answer(Prompt::Answer::Ok);
        w->cmdSave_Click(0);
    }
    ASSERT_EQ(prompt.texts().size(), 1);
    // The message ends with the name of the procedure that failed, which tells a failed insert
    // from the failed update tested further down.
    EXPECT_TRUE(prompt.texts()[0].endsWith(QLatin1String("Procedure: InsertGroupLog of Module modDatabase")));
    EXPECT_EQ(w->txtLogName->text(), QStringLiteral("Massage"));
    EXPECT_EQ(w->cboTypes->currentText(), QStringLiteral("Spa"));
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("5/11/2024"));
    EXPECT_EQ(values(), TextList({"Hot stone", "", "", "Bring a robe"}));
    EXPECT_EQ(listed(), TextList({"Tour"}));
    EXPECT_EQ(stored().size(), 1);

    // A template deleted at another desk: its update fails and the window keeps what was typed.
    prompt.answer(Prompt::Answer::No); // the template not stored is dropped for Tour
    openTemplate(QStringLiteral("Tour"));
    w->dePanel->setValue(0, QStringLiteral("changed"));
    // Deletes the row behind the window's back. The call returns an optional that is empty on
    // success.
    ASSERT_FALSE(DeleteGroupLog(id).has_value());
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->cmdSave_Click(0);
    EXPECT_TRUE(prompt.texts().value(0).endsWith(QLatin1String("Procedure: UpdateGroupLog of Module modDatabase")));
    // The id is kept, so the window still holds the same template and does not turn it into a new
    // one.
    EXPECT_EQ(w->lblGroupLogID->text(), QString::number(id));
    EXPECT_EQ(w->dePanel->value(0), QStringLiteral("changed"));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_P(frmGroupLogTest, TheItineraryPrintNeedsTheRightAndATemplate)
{
    // The two rights strings mirror each other: the tenth character alone is 1 in the first and
    // alone is 0 in the second, so it is the one that decides. An administrator or a restricted
    // user prints even without a rights row.
    const struct
    {
        const char* label;
        bool authorized;
        bool restricted;
        const char* others;
        bool printed;
    } users[] = {
        {"administrator", true, false, nullptr, true},
        {"restricted", false, true, nullptr, true},
        {"member with the right", false, false, "0000000001", true},
        {"member without it", false, false, "1111111110", false},
        {"no rights row", false, false, nullptr, false},
    };
    storeTemplate(QStringLiteral("Tour"), QStringLiteral("Spa"), QStringLiteral("Treatment x\r\n"));
    // The report font start-up loads.
    gReportFontName = QStringLiteral("Arial");
    gReportFontSize = QStringLiteral("10");
    for (const auto& user : users) {
        SCOPED_TRACE(user.label);
        // The user is logged on before the window opens, with group security off in every case.
        logOn(user.authorized, user.restricted, user.others, false);
        frmGroupLog* w = open();
        prompt.clear();
        // Filled in by the handler below when a print window opens. If none does, they stay empty
        // and the comparisons fail.
        QString report;
        QString group;
        QString arrival;
        prompt.onModal([&](QObject* shown) {
            if (auto* print = qobject_cast<PrintWindowBase*>(shown)) {
                report = print->request().reportName + QLatin1Char('|') + print->request().reportTitle;
                // The report gets its input as texts filed under form and control names, so these
                // names are part of what the print depends on.
                group = print->request().context.text(QStringLiteral("frmGroupLog"), QStringLiteral("lblGroupID"));
                arrival = print->request().context.text(QStringLiteral("frmGroupLog"), QStringLiteral("txtSelect(1)"));
            }
            return 0;
        });
        // An answer is prepared just for the users who get the refusal message.
        if (!user.printed)
            prompt.answer(Prompt::Answer::Ok);
        w->imgItinerary_Click();
        if (user.printed) {
            EXPECT_EQ(report, QStringLiteral("PrintGroupItinerary|Group Itinerary"));
            EXPECT_EQ(group, QString::number(opening.groupId));
            EXPECT_EQ(arrival, opening.fromDate); // the group's arrival date
        } else {
            EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to print Group Information.")});
        }
        prompt.clear();
    }

    // Removes the single stored template, so the group has nothing to print.
    ASSERT_FALSE(DeleteGroupLog(GetGroupLogs(opening.groupId).value(0).groupLogId).has_value());
    // An administrator again, so the refusal that follows must come from the empty set and not
    // from a missing right.
    logOn(true, false, nullptr, false);
    frmGroupLog* w = open();
    prompt.answer(Prompt::Answer::Ok);
    w->imgItinerary_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please create some Group Logbook Entries.  Thank you.")});
    // The font settings are global and would otherwise carry over into later tests.
    gReportFontName.clear();
    gReportFontSize.clear();
}

// Tests written with TEST_P run when their suite is instantiated, so the fixture has to be named
// here.
QUORVEL_DB_TEST_SUITE(frmGroupLogTest);

} // namespace
