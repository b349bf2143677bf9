// The event window's actions on the event as a whole and the windows it opens on it.
#include "frmEvent.h"

#include "EventList.h"
#include "EventRights.h"
#include "EventStore.h"

#include <common/ActivityLog.h>
#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <common/FlexGridDocuments.h>
#include <common/MSFlexGrid.h>
#include <common/OutsidePrograms.h>
#include <contacts/ContactDocOwner.h>
#include <contacts/frmContactDoc.h>
#include <messages/frmEvtMessager.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/engine/PrintJob.h>
#include <printing/frmPrintObj.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The name under which imgPrint_DblClick registers the values for the report, and later takes them
// back.
const QString kPrintWindowName = QStringLiteral("frmEvent");

} // namespace

// The pictures answer a double-click and the buttons a single one. The index is captured by value
// from the map key, 0 for next and 1 for previous.
void frmEvent::connectActions()
{
    connect(cmdDelete, &QPushButton::clicked, this, &frmEvent::cmdDelete_Click);
    for (auto it = imgNext.cbegin(); it != imgNext.cend(); ++it)
        connect(it.value(), &ClickLabel::doubleClicked, this, [this, index = it.key()] { imgNext_DblClick(index); });
    connect(imgPrint, &ClickLabel::doubleClicked, this, &frmEvent::imgPrint_DblClick);
    connect(imgReminder, &ClickLabel::doubleClicked, this, &frmEvent::imgReminder_DblClick);
    connect(cmdDocLink, &QPushButton::clicked, this, &frmEvent::cmdDocLink_Click);
    connect(grdDocument, &MSFlexGrid::DblClick, this, &frmEvent::grdDocument_DblClick);
    connect(cmdSpellCheck, &QPushButton::clicked, this, &frmEvent::cmdSpellCheck_Click);
    connect(imgLogo, &ClickLabel::doubleClicked, this, &frmEvent::imgLogo_DblClick);
}

// Checks the right, asks, deletes, writes the audit line, takes the row off the list and closes
// the window, in that order. A failed delete stops before the log and the list are touched and
// leaves the window open.
void frmEvent::cmdDelete_Click()
{
    if (!EventStoreRightAtClick())
        return;
    const qint32 eventId = m_eventId;
    // An id below 1 is a new event with nothing stored.
    if (eventId < 1)
        return;
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to confirm that you\rwish to delete this Event?\r"
                                      "Press <No> to cancel the request."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // The audit line names the event as the window shows it, saved or not.
    const QString name = txtName->text();
    const QString starting = txtSelect[0]->text();
    QString failure;
    // DeleteEvent returns 0 on success, so the block runs only for an error number.
    if (const qint32 number = DeleteEvent(eventId, &failure)) {
        Prompt::errorBoxOccurredAt(number, QStringLiteral("DeleteEvent"), QStringLiteral("Module modDatabase"),
                                   failure);
        return;
    }
    WriteActivityLog(QStringLiteral("User: ") + gConciergeName + QStringLiteral(" Deleted the Event: ") + name +
                     QStringLiteral(" for the Starting Date: ") + starting + QStringLiteral(" on: ") +
                     Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") + gComputerName);
    const int row = m_list.CurrentRow();
    // The row goes only if it still belongs to the deleted event; otherwise another event would
    // vanish from the list.
    if (row >= 1 && m_list.EventIdOfRow(row) == eventId)
        m_list.RemoveCurrentRow();
    // Without this, cmdExit_Click would ask whether to save the edits of an event that no longer
    // exists.
    EventChanged = false;
    gLastActivity = Clock::now();
    cmdExit_Click();
}

// Settles unsaved edits first, then moves the list and loads the event of the new row, so the
// list's current row and the window stay on the same event.
void frmEvent::imgNext_DblClick(int index)
{
    if (NextBusy)
        return;
    // Makes a save from the question below count as a plain Save and not as Save and Repeat.
    SaveButtonIndex = 0;
    if (!askToSaveChanges())
        return;
    EventChanged = false;
    const BusyFlag busy(NextBusy);
    // From row 3, index 0 gives row 4 and index 1 gives row 2. Row 0 is the heading, so with a
    // RowCount of 5 only rows 1 to 4 can be reached.
    const int row = m_list.CurrentRow() + (index == 0 ? 1 : -1);
    if (row < 1 || row >= m_list.RowCount())
        return;
    m_list.MoveToRow(row);
    const qint32 eventId = m_list.EventIdOfRow(row);
    showEventId(eventId);
    m_list.SetChosenEventId(eventId);
    loadEvent(eventId);
    EventEditMode = QStringLiteral("Change");
    cmdDelete->setEnabled(true);
    showStepImages(row);
    EventChanged = false;
    // Needs the mode set above: after a new event it turns the window from adding to changing.
    SetDisplayOptions();
}

// Copies the fields into a table, lends that table to the report under the window's name and
// withdraws it afterwards.
void frmEvent::imgPrint_DblClick()
{
    if (!EventRightGranted(EventRight::PrintDetails, RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Print Event Details."));
        return;
    }
    if (PrintBusy)
        return;
    const BusyFlag busy(PrintBusy);
    // The report prints the fields as they stand now, saved or not.
    QHash<QString, QVariant> fields;
    // These are the control names the report asks for; fieldValue accepts the same spelling.
    for (const QString& name :
         {QStringLiteral("txtName"), QStringLiteral("txtLocation"), QStringLiteral("txtTelephone"),
          QStringLiteral("txtSelect(0)"), QStringLiteral("txtSelect(1)"), QStringLiteral("txtTime"),
          QStringLiteral("txtDark"), QStringLiteral("cboEventType"), QStringLiteral("txtLowPrice"),
          QStringLiteral("txtHighPrice")})
        fields.insert(name, fieldValue(name));
    fields.insert(QStringLiteral("chkOnList"), chkOnList->checkState() == Qt::Checked ? 1 : 0);
    fields.insert(QStringLiteral("txtNotes"), txtNotes->toPlainText());
    try {
        // The lambda holds its own copy of the table, so the report does not depend on the
        // widgets. A name not in the table gives an empty QVariant.
        RegisterPrintContext(kPrintWindowName, [fields](const QString& control) { return fields.value(control); });
        frmPrintObj::Show(
            {.reportName = QStringLiteral("PrintEventEntry"), .reportTitle = QStringLiteral("Event Details")});
    } catch (...) {
        // A print that fails leaves the window as it was, without a word.
    }
    // Stands after the catch so that it runs whether or not printing failed; later requests under
    // this name then get empty values.
    RegisterPrintContext(kPrintWindowName, [](const QString&) { return QVariant(); });
}

// Guests, and restricted users while the no-messaging option is on, are turned away before the
// sending right is tested.
void frmEvent::imgReminder_DblClick()
{
    if (gConciergeName == QLatin1String("Guest Viewer") || (GetBooleanValue(BoolOption::kNoMessaging) && gRestricted)) {
        Prompt::msgBox(QStringLiteral("As a Guest or Restricted User you do not have") +
                       QStringLiteral(" the ability to use messaging.  Thank you."));
        return;
    }
    if (!EventRightGranted(EventRight::SendMessages)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Send Event Messages."));
        return;
    }
    // The message window gets this window as its source, so the text comes from the fields as they
    // stand, saved or not.
    frmEvtMessager window(*this, this);
    window.Form_Load();
    Prompt::showModal(&window);
}

void frmEvent::cmdDocLink_Click()
{
    if (!EventLinksRightAtClick())
        return;
    const qint32 eventId = m_eventId;
    // Links are kept under the event's id, which a new event does not have yet.
    if (eventId < 1) {
        Prompt::msgBox(QStringLiteral("Please save the Basic Event Information ") +
                       QStringLiteral("before adding Linked Documents, thank you."));
        return;
    }
    // The rights function is passed without being called, so the link window can test the right
    // itself at a later click.
    OpenContactDoc(ContactDocOwner::Event(eventId, txtName->text()), this, EventLinksRightAtClick);
    // Links may have been added or removed meanwhile, so the grid is read again.
    fillDocuments();
}

void frmEvent::grdDocument_DblClick()
{
    if (!EventRightGranted(EventRight::ViewDocuments, RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to View Event Linked Documents."));
        return;
    }
    const int row = grdDocument->Row();
    // Row 0 is the heading and Rows() is one past the last row, so a double-click outside the
    // links opens nothing. Column 1 is the file name column of width 0.
    if (row >= 1 && row < grdDocument->Rows())
        ShellOpenDocument(grdDocument->TextMatrix(row, 1));
}

void frmEvent::cmdSpellCheck_Click()
{
    SpellCheckRTF(txtNotes, windowTitle());
}

void frmEvent::imgLogo_DblClick()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

ReminderSourceKind frmEvent::sourceKind() const
{
    return ReminderSourceKind::Event;
}

QString frmEvent::labelCaption(int index) const
{
    // value() gives null for an index without a label, and the result is then an empty string.
    const QLabel* label = lblCaption.value(index);
    return label ? label->text() : QString();
}

// Finds a field by its control name, for the reminder and for the printed report. An unknown name
// gives an empty string.
QString frmEvent::fieldValue(const QString& field) const
{
    if (field == QLatin1String("cboEventType"))
        return chosenType();
    // The digit sits at position 10 of the name: "txtSelect(" takes positions 0 to 9, so
    // "txtSelect(1)" leads to the through date.
    if (field == QLatin1String("txtSelect(0)") || field == QLatin1String("txtSelect(1)"))
        return txtSelect.value(field.at(10).digitValue())->text();
    // The match is on objectName, so renaming one of these widgets makes its field come back
    // empty.
    for (const QLineEdit* box : {txtName, txtLocation, txtTelephone, txtTime, txtDark, txtLowPrice, txtHighPrice}) {
        if (box->objectName() == field)
            return box->text();
    }
    return QString();
}

QString frmEvent::notes() const
{
    return txtNotes->toPlainText();
}

QList<QPair<QString, QString>> frmEvent::contactInformation() const
{
    // An event supplies no contact entries to the reminder.
    return {};
}
