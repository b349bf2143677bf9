/*
 * Exercises the event edit window by opening it on a list row or as a new event, setting its
 * controls, calling its handlers directly, and comparing the result with the window, the prompts
 * shown and the Event table. Row numbers count from 1 and match list.ids, while row 0 opens a new
 * event. The scripted prompt, the list that records patched rows and the database come from the
 * fixture, and the tests share them between the windows they open. A prompt answer must therefore
 * be queued before the call that asks for it, and a stored event changed in one round affects the
 * next unless it is put back. EventChanged is the flag that most checks revolve around: edits
 * raise it, a successful store lowers it, and it decides whether clearing or closing asks first.
 */
#include "CloseWays.h"
#include "EventWindowFixture.h"
#include "MissingTable.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/DocumentLinks.h>
#include <common/MSFlexGrid.h>
#include <events/EventExceptions.h>
#include <events/EventRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class frmEventTest : public EventWindowFixture
{
protected:
    // Asks whether the control would show if the window did. Most tests never call show(), and
    // isVisible() would then be false for each control whatever the rights say.
    static bool shown(QWidget* window, QWidget* control) { return control->isVisibleTo(window); }
    // Fills the fields of a new event as a user types them.
    static void typeEvent(frmEvent& w, const char* name, const char* starting, const char* through)
    {
        // Sets just the name, the two dates and the type, so time, prices and the other fields
        // keep what the window opened with. A test that needs no type has to reset the combo
        // afterwards.
        w.txtName->setText(QLatin1String(name));
        w.txtSelect[0]->setText(QLatin1String(starting));
        w.txtSelect[1]->setText(QLatin1String(through));
        w.cboEventType->setCurrentIndex(w.cboEventType->findText(QStringLiteral("Theatre")));
    }
};

TEST_P(frmEventTest, WhatEachUserSeesAndWhoIsAskedToSave)
{
    // Each digit of the rights text is one right, counted from the left: "0111111111" lacks right
    // 1 and loses the save buttons, "1110111111" lacks right 4 and loses the document link button
    // and writable notes. The secure flag closes the fields for ordinary and restricted users but
    // not for the administrator, whose row also sets hideEN without losing the notes.
    const struct Case
    {
        const char* label;
        EventUser user;
        const char* rights;
        bool secure, hideEN;
        bool fieldsEnabled, saveShown, linksShown, notesLocked, exceptions, notesAndDocuments;
    } cases[] = {
        {"administrator", EventUser::Administrator, "", true, true, true, true, true, false, true, true},
        {"ordinary with every right", EventUser::Ordinary, "1111111111", false, false, true, true, true, false, true,
         true},
        {"ordinary without right 1", EventUser::Ordinary, "0111111111", false, false, true, false, true, false, true,
         true},
        {"ordinary without right 4", EventUser::Ordinary, "1110111111", false, false, true, true, false, true, true,
         true},
        {"ordinary, events secured", EventUser::Ordinary, "1111111111", true, false, false, false, false, false, false,
         true},
        {"restricted", EventUser::Restricted, "", false, false, true, false, false, false, true, true},
        {"restricted, notes hidden", EventUser::Restricted, "", false, true, true, false, false, false, true, false},
        {"restricted, events secured", EventUser::Restricted, "", true, false, false, false, false, false, false, true},
        // The guest viewer reads only: its rights never open the notes for writing.
        {"guest viewer with rights", EventUser::GuestViewer, "1111111111", false, false, true, false, false, true, true,
         true},
        {"guest viewer", EventUser::GuestViewer, "", false, false, true, false, false, true, true, true},
    };
    // One stored event serves all the cases, so a case that changes it must restore it before the
    // next begins, or the comparisons with "Mondays" would fail.
    const qint32 id = storedEvent(QStringLiteral("Jazz on the Lawn"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        logOn(c.user, QLatin1String(c.rights));
        gSecureEvents = c.secure;
        setOption("HideEN", c.hideEN);
        auto w = openWindow(1);
        EXPECT_EQ(w->EventEditMode, QStringLiteral("Change"));
        for (QWidget* field : std::initializer_list<QWidget*>{w->txtName, w->txtSelect[0], w->txtLocation,
                                                              w->cboEventType, w->txtHighPrice, w->lstEventType})
            EXPECT_EQ(field->isEnabled(), c.fieldsEnabled) << field->objectName().toStdString();
        // These two stay open in every case, even where secured events disable the other fields.
        // That is why a user without the right to store can still raise EventChanged further down.
        EXPECT_TRUE(w->txtDark->isEnabled());
        EXPECT_TRUE(w->chkOnList->isEnabled());
        for (QWidget* button : std::initializer_list<QWidget*>{w->cmdSave[0], w->cmdSave[1], w->cmdDelete, w->cmdClear,
                                                               w->cmdSaveSE, w->cmdDeleteSE})
            EXPECT_EQ(shown(w.get(), button), c.saveShown) << button->objectName().toStdString();
        EXPECT_EQ(shown(w.get(), w->cmdDocLink), c.linksShown);
        // Read-only and disabled are separate locks. A guest viewer has enabled but read-only
        // notes, so the text can still be scrolled and selected; with events secured the notes are
        // disabled instead and not marked read-only.
        EXPECT_EQ(w->txtNotes->isReadOnly(), c.notesLocked);
        EXPECT_EQ(w->txtNotes->isEnabled(), c.fieldsEnabled);
        EXPECT_EQ(shown(w.get(), w->picFrame[2]), c.exceptions);
        EXPECT_EQ(shown(w.get(), w->picFrame[0]), c.notesAndDocuments);
        EXPECT_EQ(shown(w.get(), w->picFrame[1]), c.notesAndDocuments);
        EXPECT_TRUE(w->cmdExit->isDefault());
        EXPECT_FALSE(w->cmdSave[0]->isDefault());

        // The always open fields: only a user who may store is asked, and Yes stores.
        w->txtDark->setText(QStringLiteral("Tuesdays"));
        w->chkOnList->setChecked(false);
        EXPECT_TRUE(w->EventChanged);
        prompt.clear();
        // An answer is queued just for users who will be asked. For the others the exit must drop
        // the edit without a question, leaving "Mondays" in the table.
        if (c.saveShown)
            prompt.answer(Prompt::Answer::Yes);
        w->cmdExit_Click();
        EXPECT_EQ(prompt.texts().size(), c.saveShown ? 1 : 0);
        EXPECT_EQ(GetTheEvent(id)->dark, c.saveShown ? QStringLiteral("Tuesdays") : QStringLiteral("Mondays"));
        // Yes has stored both edits, so both are written back through UpdateEvent, and a fresh
        // window is loaded because the old one still holds "Tuesdays". Users who cannot store
        // changed nothing in the table and go on with the same window.
        if (c.saveShown) {
            EventRecord back = *GetTheEvent(id);
            back.dark = QStringLiteral("Mondays");
            back.printOnList = true;
            ASSERT_TRUE(UpdateEvent(back));
            w = openWindow(1); // the event as now stored
        }
        prompt.clear();
        // Nobody who may not store reaches the save: a save pressed anyway is refused.
        w->txtDark->setText(QStringLiteral("Sundays"));
        if (!c.saveShown)
            prompt.answer(Prompt::Answer::Ok);
        // Called directly because the save buttons are hidden for some of these users: hiding them
        // is not the sole barrier, and the save itself must return false after showing the
        // refusal.
        EXPECT_EQ(w->EditAndSave(), c.saveShown);
        EXPECT_EQ(prompt.texts(), c.saveShown ? QStringList{} : QStringList{kEventStoreRefusal});
        EXPECT_EQ(GetTheEvent(id)->dark == QLatin1String("Sundays"), c.saveShown);
        if (c.saveShown) {
            // Only the dark text needs restoring this time, since the reopened window left the
            // list check box as it was loaded.
            EventRecord back = *GetTheEvent(id);
            back.dark = QStringLiteral("Mondays");
            ASSERT_TRUE(UpdateEvent(back));
        }
    }
}

TEST_P(frmEventTest, ANewEventOpensEmptyWithoutDeleteStepsOrExceptions)
{
    // The list has a row here, so the hidden step arrows and exceptions frame checked below follow
    // from the event being new and not from an empty list.
    storedEvent(QStringLiteral("Jazz on the Lawn"));
    auto w = openWindow(0);
    SaveWindowShot(w.get(), QStringLiteral("frmEvent-new"));
    EXPECT_EQ(w->EventEditMode, QStringLiteral("Add"));
    // An id of 0 marks an event that has not been stored yet; a successful plain save replaces it
    // with the real id.
    EXPECT_EQ(w->lblEventID->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lblWhoEntered->text(), QStringLiteral("Ann Desk"));
    EXPECT_EQ(w->lblWhenEntered->text(), QStringLiteral("Monday,  June 15, 2026   02:05 pm"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zedodidur Event Manager - Ann Desk - Monday, June 15, 2026"));
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    EXPECT_FALSE(shown(w.get(), w->imgNext[0]));
    EXPECT_FALSE(shown(w.get(), w->imgNext[1]));
    EXPECT_FALSE(shown(w.get(), w->picFrame[2]));
    EXPECT_EQ(w->chkOnList->checkState(), Qt::Unchecked);
    EXPECT_TRUE(w->txtLowPrice->text().isEmpty());
    EXPECT_EQ(w->cboEventType->currentIndex(), -1);
    EXPECT_EQ(w->cboEventType->count(), 3);
    EXPECT_EQ(w->lstEventType->count(), 3);
    // Rows() includes the heading row, so 1 means no links. The schedule grid opens with one row
    // beyond its heading although a new event has no exceptions.
    EXPECT_EQ(w->grdDocument->Rows(), 1);
    EXPECT_EQ(w->grdDocument->TextMatrix(0, 0), QStringLiteral("Link Description"));
    EXPECT_EQ(w->grdSchedule->Rows(), 2);
    EXPECT_EQ(w->grdSchedule->TextMatrix(0, 2), QStringLiteral("Exception"));
    EXPECT_TRUE(w->cmdExit->isDefault());
    EXPECT_FALSE(w->EventChanged);
    // The window's captions other windows read.
    EXPECT_EQ(w->labelCaption(10), QStringLiteral("Telephone:"));
    EXPECT_EQ(w->labelCaption(45), QStringLiteral("Double Click to View Linked Document:"));
}

TEST_P(frmEventTest, AStoredEventShowsItsFieldsAndTheStepsItsRowAllows)
{
    for (const char* name : {"First", "Second", "Third"})
        storedEvent(QLatin1String(name));
    // Written straight to the table, because the window offers the type as "Concert" and could not
    // store this letter case itself.
    Sql::exec(db(), QStringLiteral("UPDATE Event SET LowPrice = 0, EventType = 'concert' WHERE EventName = 'Third'"));
    // ids[1] belongs to "Second", the event opened as row 2 below, where the schedule grid then
    // shows its heading and this one exception.
    InsertEventSE(list.ids[1], QStringLiteral("Every"), QStringLiteral("Monday"), QStringLiteral("Dark"));
    // The arrows depend on the position among the three rows: the first has no previous, the last
    // no next, the middle one both.
    const struct
    {
        int row;
        bool next, previous;
    } rows[] = {{1, true, false}, {2, true, true}, {3, false, true}};
    for (const auto& r : rows) {
        auto w = openWindow(r.row);
        EXPECT_EQ(shown(w.get(), w->imgNext[0]), r.next) << r.row;
        EXPECT_EQ(shown(w.get(), w->imgNext[1]), r.previous) << r.row;
        EXPECT_EQ(w->lblEventID->text(), QString::number(list.ids[r.row - 1]));
    }
    auto w = openWindow(2);
    SaveWindowShot(w.get(), QStringLiteral("frmEvent-stored"));
    EXPECT_EQ(w->txtName->text(), QStringLiteral("Second"));
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("7/1/2026"));
    EXPECT_EQ(w->txtSelect[1]->text(), QStringLiteral("7/4/2026"));
    EXPECT_EQ(w->txtLowPrice->text(), QStringLiteral("10.00"));
    EXPECT_EQ(w->txtHighPrice->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(w->chkOnList->checkState(), Qt::Checked);
    EXPECT_EQ(w->chosenType(), QStringLiteral("Concert"));
    EXPECT_EQ(w->txtNotes->toPlainText(), QStringLiteral("Bring a blanket"));
    EXPECT_EQ(w->lblUpdated->text(), QStringLiteral("Updated: 2026/06/15  By: AD"));
    EXPECT_EQ(w->lblWhenTest->text(), QStringLiteral("2026/06/15"));
    EXPECT_EQ(w->grdSchedule->Rows(), 2);
    EXPECT_EQ(w->grdSchedule->TextMatrix(1, 0), QStringLiteral("Every"));
    EXPECT_TRUE(w->cmdDelete->isEnabled());
    EXPECT_FALSE(w->EventChanged) << "loading is no change";
    EXPECT_TRUE(w->cmdExit->isDefault());

    // A type the list does not hold exactly (another letter case) leaves the choice as it was.
    auto third = openWindow(3);
    EXPECT_EQ(third->cboEventType->currentIndex(), -1);
    // A stored zero is shown without a leading digit, while an empty price on a new event stays
    // empty.
    EXPECT_EQ(third->txtLowPrice->text(), QStringLiteral(".00"));
}

TEST_P(frmEventTest, TheFieldsFormatTheirTextsAndDatesAsTheyAreLeft)
{
    // Set before the window opens. The ten digits 3055550100 typed further down are expected back
    // in the form (305) 555-0100.
    UpdateGlobalString(QStringLiteral("USA"), StringOptionName(QStringLiteral("DefaultCountry")));
    auto w = openWindow(0);

    // The through date follows a starting date only when it is left empty.
    w->txtSelect[0]->setText(QStringLiteral("12/31/2026"));
    w->txtSelect_LostFocus(1);
    EXPECT_EQ(w->txtSelect[1]->text(), QStringLiteral("12/31/2026"));
    // A starting date made of blanks counts as none, so there is nothing to copy and the through
    // box stays empty.
    w->txtSelect[0]->setText(QStringLiteral("  "));
    w->txtSelect[1]->clear();
    w->txtSelect_LostFocus(1);
    EXPECT_TRUE(w->txtSelect[1]->text().isEmpty());

    // Arrow keys step a date; a box without a date stays as it is.
    w->txtSelect[0]->setText(QStringLiteral("12/31/2026"));
    w->txtSelect_KeyDown(0, kKeyUp);
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("1/1/2027"));
    w->txtSelect_KeyDown(0, kKeyPageDown);
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("12/31/2026"));
    w->txtSelect[1]->setText(QStringLiteral("soon"));
    w->txtSelect_KeyDown(1, kKeyDown);
    EXPECT_EQ(w->txtSelect[1]->text(), QStringLiteral("soon"));

    // Prices and telephone.
    w->txtLowPrice->setText(QStringLiteral("1234.5"));
    w->txtPrice_LostFocus(w->txtLowPrice);
    EXPECT_EQ(w->txtLowPrice->text(), QStringLiteral("1,234.50"));
    w->txtHighPrice->setText(QStringLiteral("1-2"));
    w->txtPrice_LostFocus(w->txtHighPrice);
    EXPECT_EQ(w->txtHighPrice->text(), QStringLiteral("1-2"));
    w->txtTelephone->setText(QStringLiteral("3055550100"));
    w->txtTelephone_LostFocus();
    EXPECT_EQ(w->txtTelephone->text(), QStringLiteral("(305) 555-0100"));

    // The type list picks the combo's entry, which marks a change.
    w->EventChanged = false;
    w->lstEventType->setCurrentRow(2);
    w->lstEventType_DblClick();
    EXPECT_EQ(w->chosenType(), QStringLiteral("Theatre"));
    EXPECT_TRUE(w->EventChanged);
    // With a change pending, the plain save button takes over from the exit button as the one
    // Enter presses.
    EXPECT_TRUE(w->cmdSave[0]->isDefault());
    EXPECT_EQ(w->focusWidget(), w->txtLowPrice);

    // Proper-casing the name is no change of its own and forgets no earlier one.
    setOption("ProperCaseName", true);
    w->txtName->setText(QStringLiteral("jazz on the lawn"));
    // Setting the text raises the flag, so it is lowered after that and before the focus handler
    // runs. The handler's own rewrite of the name must then leave it down, and in the second round
    // below leave an earlier change standing.
    w->EventChanged = false;
    w->txtName_LostFocus();
    EXPECT_TRUE(w->txtName->text().startsWith(QStringLiteral("Jazz")));
    EXPECT_FALSE(w->EventChanged);
    w->txtDark->setText(QStringLiteral("Mondays"));
    w->txtName->setText(QStringLiteral("jazz"));
    w->txtName_LostFocus();
    EXPECT_TRUE(w->EventChanged);
}

TEST_P(frmEventTest, SaveChecksTheFieldsInOrderAndLeavesItsRewrites)
{
    // The rows also pin the order of the checks: name, starting date, through date, type, then
    // prices. In "negative prices" the high price -10 is below the low price -5 as well, yet the
    // message is about the low price being negative, so that check comes before the comparison of
    // the two.
    const struct Case
    {
        const char* label;
        const char *name, *starting, *through;
        bool typed;
        const char *low, *high;
        const char* message; // empty: stored
        // Where no message is given, the pointer itself decides: nullptr means the save is refused
        // without a prompt, any other pointer means the event is stored. The text 1-2 and 1e309,
        // which exceeds the range of a double, are the refusals without a prompt.
        const char* focus;
        // Rewrites made before a refusal stay in the window. "No type" ends with the through date
        // filled from the starting date, while "no calendar day" stops earlier and leaves it
        // empty. A missing starting date becomes one blank. A missing high price takes the low
        // price, 10 giving 10, or 0 when the low price is no number.
        const char *startingAfter, *throughAfter, *lowAfter, *highAfter;
    } cases[] = {
        {"blank name", "   ", "7/1/2026", "", true, "", "", "Please enter the Event Name.  Thank you.", "txtName",
         "7/1/2026", "", "", ""},
        {"no calendar day", "A", "2/31/2026", "", true, "", "",
         "Please enter a valid Starting Date for this Event Entry.  Thank you.", "txtSelect_0", "2/31/2026", "", "",
         ""},
        {"through not a date", "B", "7/1/2026", "later", true, "", "",
         "Please enter a valid Through Date for this Event Entry.  Thank you.", "txtSelect_1", "7/1/2026", "later", "",
         ""},
        {"through without start", "C", "", "7/4/2026", true, "", "",
         "If the Through Date is entered you must have a Starting Date.  Thank you.", "txtSelect_0", " ", "7/4/2026",
         "", ""},
        {"through before start", "D", "7/2/2026", "7/1/2026", true, "", "",
         "The Through Date must be Equal to or Later than the Starting Date.  Thank you.", "txtSelect_1", "7/2/2026",
         "7/1/2026", "", ""},
        {"no type", "E", "7/1/2026", "", false, "", "", "Please select a Type for this Event Entry.", "cboEventType",
         "7/1/2026", "7/1/2026", "", ""},
        {"high below low", "F", "7/1/2026", "7/1/2026", true, "20", "10",
         "The High Price must be Equal to or Greater than the Low Price.  Thank you.", "txtHighPrice", "7/1/2026",
         "7/1/2026", "20", "10"},
        {"a price no number", "G", "7/1/2026", "", true, "1-2", "", "", nullptr, "7/1/2026", "7/1/2026", "1-2", "0"},
        {"a price beyond a double", "G2", "7/1/2026", "", true, "5", "1e309", "", nullptr, "7/1/2026", "7/1/2026", "5",
         "1e309"},
        {"low alone", "H", "7/1/2026", "", true, "10", "", "", "", "7/1/2026", "7/1/2026", "10", "10"},
        {"no dates", "I", "", "", true, "0", "5", "", "", " ", " ", "0", "5"},
        {"negative prices", "J", "7/1/2026", "7/1/2026", true, "-5", "-10",
         "Low Price -5 is not taken: the Low Price must be 0.00 or more.", "txtLowPrice", "7/1/2026", "7/1/2026", "-5",
         "-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto w = openWindow(0);
        typeEvent(*w, c.name, c.starting, c.through);
        // typeEvent has just picked a type, so the untyped case must take it back.
        if (!c.typed)
            w->cboEventType->setCurrentIndex(-1);
        w->txtLowPrice->setText(QLatin1String(c.low));
        w->txtHighPrice->setText(QLatin1String(c.high));
        prompt.clear();
        if (*c.message)
            prompt.answer(Prompt::Answer::Ok);
        // Events stored by earlier cases stay in the table, so each case is measured against the
        // count just before its save.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM Event"));
        const bool stored = w->EditAndSave();
        // Tests the focus pointer, not its text: an empty focus text still counts as stored.
        const bool expectStored = !*c.message && c.focus;
        EXPECT_EQ(stored, expectStored);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Event")), before + (expectStored ? 1 : 0));
        if (*c.message) {
            ASSERT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)});
            // The missing type is the one refusal shown with an exclamation icon; the others carry
            // none.
            EXPECT_EQ(prompt.messages().first().icon, QLatin1String(c.focus) == QLatin1String("cboEventType")
                                                          ? Prompt::Icon::Exclamation
                                                          : Prompt::Icon::None);
            EXPECT_EQ(w->focusWidget()->objectName(), QLatin1String(c.focus));
        } else {
            EXPECT_TRUE(prompt.texts().isEmpty());
        }
        EXPECT_EQ(w->txtSelect[0]->text(), QLatin1String(c.startingAfter));
        EXPECT_EQ(w->txtSelect[1]->text(), QLatin1String(c.throughAfter));
        EXPECT_EQ(w->txtLowPrice->text(), QLatin1String(c.lowAfter));
        EXPECT_EQ(w->txtHighPrice->text(), QLatin1String(c.highAfter));
        // A refused save, with or without a message, keeps the flag up so that closing will still
        // ask.
        EXPECT_EQ(w->EventChanged, !expectStored);
    }
    const auto priced = GetTheEvent(static_cast<qint32>(
        Sql::scalar(db(), QStringLiteral("SELECT EventID FROM Event WHERE EventName = 'H'"))->toInt()));
    ASSERT_TRUE(priced);
    // The high price filled in from the low price must reach the table too, not just the text box.
    EXPECT_EQ(priced->highPrice, 10);
    // An event without dates is stored with one blank in each date column, neither NULL nor an
    // empty text.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Event WHERE EventName = 'I' AND StartingDate = ' ' AND "
                                   "ThroughDate = ' '")),
              1);
}

TEST_P(frmEventTest, SavedTextsArePreparedShownAndStoredAndDuplicatesRefused)
{
    auto w = openWindow(0);
    // The save trims the ends, turns & into "and" and | into "!", and keeps the apostrophe. The
    // window takes over the prepared text, so what is shown and what is stored agree.
    typeEvent(*w, "  Rock & Roll | Friends' Night  ", "7/1/2026", "");
    w->txtTime->setText(QStringLiteral(" 8 & 10 pm "));
    w->txtNotes->setPlainText(QStringLiteral("  Doors at 7 & bring ID  "));
    ASSERT_TRUE(w->EditAndSave());
    EXPECT_EQ(w->txtName->text(), QStringLiteral("Rock and Roll ! Friends' Night"));
    EXPECT_EQ(w->txtTime->text(), QStringLiteral("8 and 10 pm"));
    EXPECT_EQ(w->txtLocation->text(), QStringLiteral(" ")) << "an empty text is one blank";
    EXPECT_EQ(w->txtNotes->toPlainText(), QStringLiteral("Doors at 7 and bring ID"));
    const qint32 id = w->lblEventID->text().toInt();
    const auto stored = GetTheEvent(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->eventName, QStringLiteral("Rock and Roll ! Friends' Night"));
    EXPECT_EQ(stored->notes, QStringLiteral("Doors at 7 and bring ID"));
    // The window shows one blank for the empty location, but reading the record back gives an
    // empty text.
    EXPECT_EQ(stored->location, QString());
    EXPECT_TRUE(list.rewritten.isEmpty()) << "a new event is not in the list";

    // Another window with the same name and starting date is refused and keeps its texts.
    auto second = openWindow(0);
    // Typed in its raw form, this name equals the stored one only after the save has prepared it,
    // so the duplicate check has to run on the prepared text. The different through date does not
    // help, since name and starting date alone decide.
    typeEvent(*second, "Rock & Roll | Friends' Night", "7/1/2026", "7/3/2026");
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(second->EditAndSave());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("An Event with this Name and this Starting Date\r"
                                                         "already exists.  Duplicates are not allowed.")});
    EXPECT_EQ(second->txtName->text(), QStringLiteral("Rock and Roll ! Friends' Night"));
    EXPECT_EQ(second->lblEventID->text(), QStringLiteral("0"));
    EXPECT_TRUE(second->EventChanged);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Event")), 1);
}

TEST_P(frmEventTest, AnUpdatePatchesItsListRowAndAFailedStoreKeepsFlagAndRow)
{
    const qint32 id = storedEvent(QStringLiteral("Jazz"));
    auto w = openWindow(1);
    w->txtName->setText(QStringLiteral("Jazz Brunch"));
    w->txtHighPrice->setText(QStringLiteral("2,000.00"));
    w->txtSelect[0]->setText(QStringLiteral("07/02/2026"));
    // The first store fails: nothing changes, the flag and the row stay.
    {
        // The Event table is out of reach just for this block. It must be back before GetTheEvent
        // below can show that the old name survived.
        MissingTable away(db(), QStringLiteral("Event"));
        prompt.answer(Prompt::Answer::Ok);
        w->cmdSave_Click(0);
    }
    EXPECT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(w->EventChanged);
    EXPECT_TRUE(list.rewritten.isEmpty());
    EXPECT_EQ(GetTheEvent(id)->eventName, QStringLiteral("Jazz"));

    // Nothing is retyped: the failed store left the edits in the window, so pressing save again is
    // enough.
    w->cmdSave_Click(0);
    EXPECT_FALSE(w->EventChanged);
    EXPECT_EQ(GetTheEvent(id)->eventName, QStringLiteral("Jazz Brunch"));
    // The row takes the window's texts and not the stored forms: the starting date keeps its typed
    // zeros as 07/02/2026 beside 7/4/2026. The price is the exception, 2,000.00 losing its
    // separator.
    EXPECT_EQ(list.rewritten.value(1),
              (QStringList{QStringLiteral("Jazz Brunch"), QStringLiteral("(305) 555-0100"),
                           QStringLiteral("07/02/2026"), QStringLiteral("7/4/2026"), QStringLiteral("8 pm"),
                           QStringLiteral("10.00"), QStringLiteral("2000.00"), QStringLiteral("The Lawn"),
                           QStringLiteral("Mondays"), QStringLiteral("Concert")}));
    EXPECT_EQ(w->focusWidget(), w->cmdExit);
}

TEST_P(frmEventTest, SaveAndRepeatCopiesTheLinksAndAPlainSaveThenUpdates)
{
    const qint32 id = storedEvent(QStringLiteral("Circus"));
    for (const char* link : {"Poster", "Seating", "Menu"})
        InsertCDocument(DocumentOwner{QStringLiteral("E"), id}, QLatin1String(link),
                        QStringLiteral("/docs/") + QLatin1String(link) + QStringLiteral(".pdf"));
    auto w = openWindow(1);
    ASSERT_EQ(w->grdDocument->Rows(), 4);
    // ContactID holds the event's id here, and SourceType 'E' limits the count to links owned by
    // events.
    const auto links = [this](qint32 eventId) {
        return count(QStringLiteral("SELECT COUNT(*) FROM ContactDocs WHERE SourceType = 'E' AND ContactID = ?"),
                     {eventId});
    };

    // The stored event is saved and the window kept for the next appearance.
    w->cmdSave_Click(1);
    EXPECT_EQ(w->EventEditMode, QStringLiteral("Add"));
    EXPECT_EQ(w->lblEventID->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtName->text(), QStringLiteral("Circus"));
    EXPECT_TRUE(w->txtSelect[0]->text().isEmpty());
    EXPECT_EQ(w->grdDocument->Rows(), 4);
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    EXPECT_EQ(w->SaveButtonIndex, 0);
    EXPECT_EQ(w->focusWidget(), w->txtSelect[0]);

    w->txtSelect[0]->setText(QStringLiteral("8/1/2026"));
    w->cmdSave_Click(1);
    // The window has already gone back to id 0 for the next appearance, so the new id is looked up
    // by its date, which the table holds as yyyy/mm/dd.
    const qint32 second =
        Sql::scalar(db(), QStringLiteral("SELECT MAX(EventID) FROM Event WHERE StartingDate = '2026/08/01'"))->toInt();
    EXPECT_EQ(links(second), 3);
    // The original still has its three links: they are copied, not moved.
    EXPECT_EQ(links(id), 3);

    // A plain save of the third appearance copies nothing; a second save updates it.
    w->txtSelect[0]->setText(QStringLiteral("9/1/2026"));
    w->cmdSave_Click(0);
    // After a plain save the window stays on the stored event, so the label gives the real id, the
    // exceptions frame appears, and the next save is an update that leaves the count at 3.
    const qint32 third = w->lblEventID->text().toInt();
    EXPECT_GT(third, second);
    EXPECT_EQ(links(third), 0);
    EXPECT_TRUE(w->picFrame[2]->isVisibleTo(w.get()));
    w->txtTime->setText(QStringLiteral("9 pm"));
    w->cmdSave_Click(0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Event")), 3);
    EXPECT_EQ(GetTheEvent(third)->eventTime, QStringLiteral("9 pm"));
    EXPECT_EQ(list.rewritten.keys(), QList<int>{1}) << "only the listed event's save patched its row";

    // A plain Clear empties every field.
    w->cmdClear_Click();
    EXPECT_TRUE(w->txtName->text().isEmpty());
    // A cleared window differs from a freshly opened one: the low price reads 0 instead of being
    // empty, and the schedule grid has its heading row alone.
    EXPECT_EQ(w->txtLowPrice->text(), QStringLiteral("0"));
    EXPECT_EQ(w->grdDocument->Rows(), 1);
    EXPECT_EQ(w->grdSchedule->Rows(), 1);
}

TEST_P(frmEventTest, ClearAndCloseAskOnlyWithChangesAndStayAfterAFailedSave)
{
    storedEvent(QStringLiteral("Opera"));
    auto w = openWindow(1);
    // Really shown here, because the closing checks below use isVisible().
    w->show();
    w->cmdClear_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_TRUE(w->txtName->text().isEmpty());
    EXPECT_EQ(w->lblWhoEntered->text(), QStringLiteral("Ann Desk")) << "Clear keeps who entered the event shown";
    EXPECT_EQ(w->lblUpdated->text(), QStringLiteral("Updated: 2026/06/15  By: AD"));

    // Yes with a field the save refuses keeps the window and its fields.
    w->txtName->setText(QStringLiteral("Ballet"));
    // Two answers are used in turn: Yes to the question about saving, then Ok to the refusal,
    // which comes because Clear has emptied the type.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    w->cmdClear_Click();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Please select a Type for this Event Entry."));
    EXPECT_EQ(w->txtName->text(), QStringLiteral("Ballet"));
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    w->cmdExit_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Form_QueryUnload(1) == false) << "a close by the program asks nothing";
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    // True holds the window open. Here the user agreed to save but the save was refused, so
    // closing now would lose the edits; after No the result is false and closing goes on.
    EXPECT_TRUE(w->Form_QueryUnload(0));
    // No drops the changes.
    prompt.answer(Prompt::Answer::No);
    EXPECT_FALSE(w->Form_QueryUnload(0));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Event")), 1);
    prompt.answer(Prompt::Answer::No);
    w->cmdExit_Click();
    EXPECT_FALSE(w->isVisible()) << "No drops the changes and closes";
}

TEST_P(frmEventTest, EveryWayOfClosingAsksWithCancelAndDoesWhatTheAnswerSays)
{
    // The nine rounds store the same name, so each gets its own starting date, 6/1 to 6/9; a
    // repeated date would make the Yes rounds fail as duplicates.
    int day = 0;
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::Escape, CloseWay::TitleBar}) {
        for (const Prompt::Answer answer : {Prompt::Answer::Yes, Prompt::Answer::No, Prompt::Answer::Cancel}) {
            SCOPED_TRACE(closeWayName(way));
            SCOPED_TRACE(int(answer));
            const qint32 id = storedEvent(QStringLiteral("Opera"), QStringLiteral("6/%1/2026").arg(++day));
            // The event just stored is last in the list, so the list's size is also its row
            // number, counted from 1.
            list.current = static_cast<int>(list.ids.size());
            auto w = openWindow(list.current);
            w->show();
            w->txtTime->setText(QStringLiteral("9 pm"));
            prompt.clear();
            prompt.answer(answer);
            closeBy(w.get(), way, [&] { w->cmdExit_Click(); });
            ExpectOneCloseQuestion(prompt);
            // Yes alone changes the table, and Cancel alone keeps the window open. The typed time
            // stays in the box in all nine rounds, as closing does not reset the fields.
            EXPECT_EQ(GetTheEvent(id)->eventTime, QLatin1String(answer == Prompt::Answer::Yes ? "9 pm" : "8 pm"));
            EXPECT_EQ(w->isVisible(), answer == Prompt::Answer::Cancel);
            EXPECT_EQ(w->txtTime->text(), QStringLiteral("9 pm"));
        }
    }
}

// TEST_P bodies run only for an instantiated suite, so a test added above needs no registration of
// its own, but without this line none of them would run.
QUORVEL_DB_TEST_SUITE(frmEventTest);

} // namespace
