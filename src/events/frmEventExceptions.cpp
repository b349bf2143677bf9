// The event window's schedule-exception panel.
#include "frmEvent.h"

#include "EventExceptions.h"
#include "EventRights.h"

#include <common/MSFlexGrid.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <platform/Prompt.h>
#include <platform/db/RowVersion.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// Columns 0 to 2 hold the texts shown in the txtSE boxes. The id stands apart in column 4, and
// fillExceptions writes nothing to column 3.
constexpr int kIdColumn = 4;
}

// Builds the list anew from the store, together with the row version of each exception. The entry
// boxes and the chosen id are left alone, so a caller that wants them empty calls
// clearExceptionFields afterwards.
void frmEvent::fillExceptions()
{
    const QList<EventException> exceptions = GetEventSEs(m_eventId);
    // Only the heading row 0 stays, so the first exception lands in row 1.
    grdSchedule->setRows(1);
    m_exceptionVersions.clear();
    for (const EventException& exception : exceptions) {
        m_exceptionVersions.insert(exception.exceptionId, exception.rowVersion);
        const int row = grdSchedule->Rows();
        grdSchedule->setRows(row + 1);
        grdSchedule->setTextMatrix(row, 0, exception.from);
        grdSchedule->setTextMatrix(row, 1, exception.through);
        grdSchedule->setTextMatrix(row, 2, exception.description);
        grdSchedule->setTextMatrix(row, kIdColumn, QString::number(exception.exceptionId));
    }
}

// With the id back at 0 the next save inserts a new exception instead of changing the last one
// shown.
void frmEvent::clearExceptionFields()
{
    showExceptionId(0);
    for (auto it = txtSE.cbegin(); it != txtSE.cend(); ++it) {
        // Keeps the clearing from being reported as a change of the text.
        const QSignalBlocker blocker(it.value());
        it.value()->clear();
    }
    // Must follow the clearing: taken earlier, the kept values would differ from the empty boxes
    // and exceptionTyped would report a change.
    keepShownException();
    setDefaultButton(cmdExit);
}

void frmEvent::keepShownException()
{
    m_shownException = TypedValues({txtSE[0], txtSE[1], txtSE[2]});
}

// Compares values instead of keeping a flag, so a text typed and then put back counts as
// unchanged.
bool frmEvent::exceptionTyped() const
{
    return TypedValues({txtSE[0], txtSE[1], txtSE[2]}) != m_shownException;
}

void frmEvent::grdSchedule_Click()
{
    const int row = grdSchedule->Row();
    // The empty row of a list never filled holds no exception.
    if (row < 1 || row >= grdSchedule->Rows() || grdSchedule->TextMatrix(row, kIdColumn).isEmpty())
        return;
    // The id is kept, not the row number, because a save in the next step may move the rows.
    const QString chosen = grdSchedule->TextMatrix(row, kIdColumn);
    // Without the right to store, no question is asked and the chosen exception replaces whatever
    // was typed.
    if (EventStoreAllowed() && !MayLeaveWithChanges([this] { return exceptionTyped(); }, [this] { cmdSaveSE_Click(); }))
        return;
    // A save fills the list again: the exception clicked is found anew.
    for (int again = 1; again < grdSchedule->Rows(); ++again) {
        if (grdSchedule->TextMatrix(again, kIdColumn) != chosen)
            continue;
        for (int i : {0, 1, 2})
            txtSE[i]->setText(grdSchedule->TextMatrix(again, i));
        showExceptionId(chosen.toInt());
        // Taken from the list as last filled, so the version belongs to the texts just put in the
        // boxes. UpdateEventSE gets it back at the save.
        m_shownExceptionVersion = m_exceptionVersions.value(chosen.toInt());
        keepShownException();
    }
}

void frmEvent::cmdSaveSE_Click()
{
    if (!EventStoreRightAtClick())
        return;
    const struct
    {
        int index;
        const char* message;
    } required[] = {
        {0, "Please enter the From Date OR the word 'Every'."},
        {1, "Please enter the Through Date OR the Day of the Week."},
        {2, "Please enter the Description of the Schedule Exception."},
    };
    // Stops at the first empty box, so the user gets one message at a time.
    for (const auto& field : required) {
        if (txtSE[field.index]->text().trimmed().isEmpty()) {
            Prompt::msgBox(QLatin1String(field.message));
            txtSE[field.index]->setFocus();
            return;
        }
    }
    const qint32 eventId = m_eventId;
    // An exception hangs on a stored event; one not yet saved has no id to store it under.
    if (eventId < 1)
        return;
    // The texts go in exactly as typed; a failure keeps them and the list as they are.
    QSqlError failure;
    // Id 0 means a new exception. Only the update fills in the failure, so a failed insert leaves
    // it as constructed.
    const bool stored = m_exceptionId != 0
                            ? UpdateEventSE(eventId, m_exceptionId, m_shownExceptionVersion, txtSE[0]->text(),
                                            txtSE[1]->text(), txtSE[2]->text(), &failure)
                            : InsertEventSE(eventId, txtSE[0]->text(), txtSE[1]->text(), txtSE[2]->text());
    if (!stored) {
        // The list shows the exception as stored; the typed change stays in the boxes.
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("schedule exception")))
            fillExceptions();
        return;
    }
    // Reading the list again brings in the new id or version.
    fillExceptions();
    clearExceptionFields();
}

void frmEvent::cmdDeleteSE_Click()
{
    if (!EventStoreRightAtClick())
        return;
    if (m_exceptionId == 0) {
        Prompt::msgBox(QStringLiteral("No Event Schedule Exception has been selected for Deletion, thank you."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Do You Wish to Delete this Event Schedule Exception?"),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // Here 0 means success; any other result leaves the list and the boxes as they are.
    if (DeleteEventSE(m_eventId, m_exceptionId) != 0)
        return;
    fillExceptions();
    clearExceptionFields();
}

void frmEvent::cmdClearSE_Click()
{
    clearExceptionFields();
}

// While an exception is being typed, Enter saves it; clearExceptionFields gives the key back to
// Close.
void frmEvent::txtSE_Change()
{
    setDefaultButton(cmdSaveSE);
}

// The member decides between insert and update, and the hidden label repeats it; setting both here
// keeps them in step.
void frmEvent::showExceptionId(qint32 exceptionId)
{
    m_exceptionId = exceptionId;
    lblSEID->setText(QString::number(exceptionId));
}
