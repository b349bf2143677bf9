// The event window's save: the checks in their order, the prepared texts and the store.
#include "frmEvent.h"

#include "EventList.h"
#include "EventRecord.h"
#include "EventRights.h"
#include "EventStore.h"

#include <common/Clock.h>
#include <common/DocumentLinks.h>
#include <common/MSFlexGrid.h>
#include <common/SetUpLists.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>
#include <startup/FormCardScreen.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace {

// Shows the text in its prepared form (trimmed, one blank for nothing, "|" as "!", "&" as
// "and"); a box too short for what the ampersands became is widened rather than cut.
void showPrepared(QLineEdit* box)
{
    QString text = box->text();
    const QString prepared = PrepareSQLText(text, false);
    // The limit has to grow before the text is set, since QLineEdit cuts what exceeds it. A name
    // of 50 characters with one "&" becomes 52 with "and".
    if (prepared.size() > box->maxLength())
        box->setMaxLength(static_cast<int>(prepared.size()));
    // Setting an equal text would move the cursor for nothing.
    if (prepared != box->text())
        box->setText(prepared);
}

} // namespace

// The message comes first, so the focus is on the box to correct once it is closed.
void frmEvent::refuse(const QString& text, QWidget* focus, bool exclamation)
{
    Prompt::msgBox(text, Prompt::Buttons::Ok, exclamation ? Prompt::Icon::Exclamation : Prompt::Icon::None);
    focus->setFocus();
}

// Reads the controls as they stand, so the checks and the preparation of the texts must be done
// before. The id and row version come from the members, not from the window.
EventRecord frmEvent::eventFromControls() const
{
    EventRecord e;
    e.eventId = m_eventId;
    e.rowVersion = m_rowVersion;
    e.eventName = txtName->text();
    e.startingDate = txtSelect[0]->text();
    e.throughDate = txtSelect[1]->text();
    e.eventTime = txtTime->text();
    e.location = txtLocation->text();
    e.telephone = txtTelephone->text();
    e.lowPrice = EventPriceValue(txtLowPrice->text());
    e.highPrice = EventPriceValue(txtHighPrice->text());
    e.dark = txtDark->text();
    // Anything but unchecked counts as yes.
    e.printOnList = chkOnList->checkState() != Qt::Unchecked;
    e.eventType = chosenType();
    e.notes = txtNotes->toPlainText();
    return e;
}

// Returns true only when the event was stored. The checks run in order and the first refusal ends
// them, but what was filled in by then, such as a blank date or a price of 0, stays in the boxes.
bool frmEvent::EditAndSave()
{
    if (!EventStoreRightAtClick())
        return false;
    if (txtName->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Please enter the Event Name.  Thank you."), txtName);
        return false;
    }

    // The dates: a missing one stays as a single blank.
    QLineEdit* starting = txtSelect[0];
    QLineEdit* through = txtSelect[1];
    std::optional<QDate> startDate;
    // A blank start leaves startDate empty, and the through date checks below rely on that.
    if (starting->text().trimmed().isEmpty()) {
        starting->setText(QStringLiteral(" "));
    } else if (!(startDate = Vb::CDate(starting->text().trimmed()))) {
        refuse(QStringLiteral("Please enter a valid Starting Date for this Event Entry.  Thank you."), starting);
        return false;
    }
    if (through->text().trimmed().isEmpty()) {
        // An event with only a starting date lasts one day: the through date becomes the same
        // text.
        through->setText(startDate ? starting->text() : QStringLiteral(" "));
    } else {
        const auto throughDate = Vb::CDate(through->text().trimmed());
        if (!throughDate) {
            refuse(QStringLiteral("Please enter a valid Through Date for this Event Entry.  Thank you."), through);
            return false;
        }
        if (!startDate) {
            refuse(QStringLiteral("If the Through Date is entered you must have a Starting Date.  Thank you."),
                   starting);
            return false;
        }
        // The same day gives 0 and passes; only an earlier through date gives a negative count.
        if (startDate->daysTo(*throughDate) < 0) {
            refuse(QStringLiteral("The Through Date must be Equal to or Later than the Starting Date.  Thank you."),
                   through);
            return false;
        }
    }
    // An index below 0 means nothing is chosen. If the list has no entries at all, the message
    // says so instead of asking for a choice.
    if (cboEventType->currentIndex() < 0) {
        refuse(cboEventType->count() > 0
                   ? QStringLiteral("Please select a Type for this Event Entry.")
                   : EmptyListMessage(QStringLiteral("Event Types"), AdministrationPane(QStringLiteral("Event Types"))),
               cboEventType, true);
        return false;
    }

    // The prices: nothing is 0; a low price alone is the high price too.
    if (txtLowPrice->text().trimmed().isEmpty())
        txtLowPrice->setText(QStringLiteral("0"));
    if (txtHighPrice->text().trimmed().isEmpty())
        txtHighPrice->setText(QStringLiteral("0"));
    // A price that is no number (the price keys let "1-2" through), or none a double holds ("1e309"),
    // stops the save without a word.
    if (!Vb::CDbl(txtLowPrice->text()) || !Vb::CDbl(txtHighPrice->text()))
        return false;
    // A negative price, or one beyond its box however briefly typed ("1e18"), is refused by name.
    for (const auto& [box, kind] : {std::pair{txtLowPrice, kLowPriceBox}, std::pair{txtHighPrice, kHighPriceBox}}) {
        // The number checks above come first, so only text that converts gets this far. The boxes
        // are tested one at a time so that the focus goes to the one at fault.
        if (const auto refusal = AmountsRefusal({{EventPriceValue(box->text()), kind}})) {
            refuse(refusal->text(), box);
            return false;
        }
    }
    const double low = EventPriceValue(txtLowPrice->text());
    // The two prices are compared only when there is a low one. Low 20 with high 0 makes the high
    // price 20, low 20 with high 15 is refused, and low 0 with high 25 passes.
    if (low > 0) {
        if (EventPriceValue(txtHighPrice->text()) == 0)
            txtHighPrice->setText(txtLowPrice->text());
        if (low > EventPriceValue(txtHighPrice->text())) {
            refuse(QStringLiteral("The High Price must be Equal to or Greater than the Low Price.  Thank you."),
                   txtHighPrice);
            return false;
        }
    }

    // Done after the checks, so a refused entry is still as typed, and before the record is read,
    // so what is stored equals what the boxes show.
    for (QLineEdit* box : {txtName, txtTelephone, txtTime, txtLocation, txtDark, txtLowPrice, txtHighPrice})
        showPrepared(box);
    {
        QString notes = txtNotes->toPlainText();
        const QString prepared = PrepareSQLText(notes, false);
        // Setting the text resets the undo history, so it is done only when something differs.
        if (prepared != txtNotes->toPlainText())
            txtNotes->setPlainText(prepared);
    }
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("Events"), txtName->text(), {QStringLiteral("none")});

    // Not const, because UpdateEvent also leaves the new row version in it.
    EventRecord event = eventFromControls();
    // Every mode other than "Add" changes the stored event.
    if (EventEditMode != QLatin1String("Add")) {
        QSqlError failure;
        if (!UpdateEvent(event, &failure)) {
            // When the record was changed meanwhile, the user may take the stored one in place of
            // the typed one. Only after it has loaded is nothing left unsaved. The result is false
            // either way, as this save stored nothing.
            if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("event")) && loadEvent(event.eventId))
                EventChanged = false;
            return false;
        }
        // Without the new version, a second save from the same window would be compared with the
        // old one.
        m_rowVersion = event.rowVersion;
        // Only the list's row of this event shows what was stored; its other columns stay.
        const int row = m_list.CurrentRow();
        // The list may stand on another event by now, and row 0 is no event, so the id is checked
        // before the row is rewritten.
        if (row >= 1 && m_list.EventIdOfRow(row) == event.eventId) {
            const QString price = QStringLiteral("#.00");
            m_list.RewriteCurrentRow({txtName->text(), txtTelephone->text(), txtSelect[0]->text(), txtSelect[1]->text(),
                                      txtTime->text(), Vb::FormatNumber(event.lowPrice, price),
                                      Vb::FormatNumber(event.highPrice, price), txtLocation->text(), txtDark->text(),
                                      chosenType()});
        }
        EventChanged = false;
        return true;
    }

    const EventInsertResult inserted = InsertEvent(event);
    // The mode stays "Add", so the user can correct the name or date and save again.
    if (inserted.outcome == EventInsertResult::Outcome::Duplicate) {
        Prompt::msgBox(QStringLiteral("An Event with this Name and this Starting Date\r"
                                      "already exists.  Duplicates are not allowed."));
        return false;
    }
    if (inserted.outcome != EventInsertResult::Outcome::Inserted)
        return false;
    showEventId(inserted.eventId);
    // A version left from an event shown earlier does not belong to the new one.
    m_rowVersion = 0;
    // A further save changes the event just stored.
    EventEditMode = QStringLiteral("Change");
    // Reached only after an insert, since a change has returned above. The links in the grid are
    // stored for the new event too; more than one row means there is at least one below the
    // heading.
    if (SaveButtonIndex == 1 && grdDocument->Rows() > 1) {
        QList<DocumentLink> links;
        for (int row = 1; row < grdDocument->Rows(); ++row)
            links.append({0, grdDocument->TextMatrix(row, 0), grdDocument->TextMatrix(row, 1)});
        InsertCDocumentCSR(inserted.eventId, links);
    }
    EventChanged = false;
    return true;
}

void frmEvent::cmdSave_Click(int index)
{
    // Set before the save because EditAndSave looks at it to decide about the links. It still
    // holds while cmdClear_Click runs and goes back to 0 whatever the outcome.
    SaveButtonIndex = index;
    if (EditAndSave()) {
        if (index == 1) {
            // The next appearance keeps the details and links; only the dates and ids go.
            cmdClear_Click();
            txtSelect[0]->setFocus();
        } else {
            // Exceptions need a stored event to belong to, and from here on there is one.
            picFrame[2]->setVisible(true);
            cmdExit->setFocus();
        }
    }
    SaveButtonIndex = 0;
    gLastActivity = Clock::now();
}
