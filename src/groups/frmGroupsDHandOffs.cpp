// The group details window's hand-offs: document links, the details and itinerary prints, the
// extract of the group's entries, the reminder, the reservation of a schedule entry, the
// entry set and the About window.
#include "frmGroupsD.h"

#include "GroupHandOffs.h"

#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <export/CsvWriter.h>
#include <export/GroupLogExport.h>
#include <messages/frmEvtMessager.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintWindowBase.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>
#include <startup/UserRights.h>

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Positions of the "Others" rights string.
constexpr int kRightLinkedDocuments = 9;
constexpr int kRightPrintDetails = 10;
constexpr int kRightViewDocuments = 22;

const QString kGuestViewer = QStringLiteral("Guest Viewer");
const QString kPrintRefusal = QStringLiteral("You are not authorized to print Group Information.");

// The group's document links as the documents grid lists them.
class GroupDocuments : public DocumentGrid
{
public:
    explicit GroupDocuments(MSFlexGrid* grid) : m_grid(grid) {}
    void ClearDocuments() override { m_grid->setRows(1); }
    void AddDocument(const DocumentLink& link) override
    {
        const int row = m_grid->Rows();
        m_grid->setRows(row + 1);
        m_grid->setTextMatrix(row, 0, link.description);
        m_grid->setTextMatrix(row, 1, link.location);
        m_grid->setTextMatrix(row, 3, QString::number(link.documentId));
    }

private:
    MSFlexGrid* m_grid;
};

} // namespace

void frmGroupsD::connectHandOffs()
{
    connect(cmdDocLink, &QPushButton::clicked, this, &frmGroupsD::cmdDocLink_Click);
    connect(grdDocument, &MSFlexGrid::DblClick, this, &frmGroupsD::grdDocument_DblClick);
    for (int index : {0, 1})
        connect(imgPrint[index], &ClickLabel::doubleClicked, this, [this, index] { imgPrint_DblClick(index); });
    connect(imgItinerary, &ClickLabel::doubleClicked, this, &frmGroupsD::imgItinerary_DblClick);
    connect(imgCSV, &ClickLabel::doubleClicked, this, &frmGroupsD::imgCSV_DblClick);
    connect(imgReminder, &ClickLabel::doubleClicked, this, &frmGroupsD::imgReminder_DblClick);
    connect(imgResCheck, &ClickLabel::clicked, this, &frmGroupsD::imgResCheck_Click);
    connect(cmdLogbook, &QPushButton::clicked, this, &frmGroupsD::cmdLogbook_Click);
    connect(imgIcon, &ClickLabel::doubleClicked, this, &frmGroupsD::imgIcon_DblClick);
}

void frmGroupsD::showGroupId(qint32 groupId)
{
    m_groupId = groupId;
    lblGroupID->setText(QString::number(groupId));
}

void frmGroupsD::showScheduleId(qint32 scheduleId)
{
    m_scheduleId = scheduleId;
    lblGroupScheduleID->setText(QString::number(scheduleId));
}

void frmGroupsD::refillDocuments()
{
    GroupDocuments documents(grdDocument);
    GetCDocuments(documents, DocumentOwner{QStringLiteral("G"), groupId()});
}

bool frmGroupsD::othersRight(int position, const QString& refusal, RightUse use) const
{
    return RightAtClick(QStringLiteral("Others"), static_cast<qint16>(position), refusal,
                        RightHolders::AdministratorsAndRestricted, use);
}

void frmGroupsD::cmdDocLink_Click()
{
    const auto mayMaintain = [this] {
        return othersRight(kRightLinkedDocuments,
                           QStringLiteral("You are not authorized to work with Linked Documents."));
    };
    if (!mayMaintain())
        return;
    if (m_groupId == 0) {
        Prompt::msgBox(QStringLiteral("Please <Save> this Group before working with Linked Documents.  Thank you."));
        return;
    }
    if (const auto& open = groupWindowHooks().openDocumentLinks)
        open(this, {groupId(), txtGroupName->text(), mayMaintain});
    refillDocuments();
}

void frmGroupsD::grdDocument_DblClick()
{
    if (!othersRight(kRightViewDocuments, QStringLiteral("You are not authorized to View Group Linked Documents."),
                     RightUse::Reads))
        return;
    // A document no program takes is named to the user.
    if (grdDocument->Row() > 0)
        ShellOpenDocument(grdDocument->TextMatrix(grdDocument->Row(), 1));
}

void frmGroupsD::imgPrint_DblClick(int index)
{
    if (!othersRight(kRightPrintDetails, kPrintRefusal, RightUse::Reads))
        return;
    if (txtGroupName->text().trimmed().isEmpty() || mPrintBusy)
        return;
    const BusyFlag busy(mPrintBusy);
    // The report prints the fields and the schedule as they stand now, saved or not.
    PrintRequest request = MakePrintRequest({.reportName = QStringLiteral("PrintGroupDetails"),
                                             .reportTitle = QStringLiteral("Group Details"),
                                             .grid = grdSchedule});
    const QHash<QString, QString> fields{
        {QStringLiteral("txtGroupName"), txtGroupName->text()},
        {QStringLiteral("txtAttendees"), txtAttendees->text()},
        {QStringLiteral("txtSelect(1)"), txtSelect[1]->text()},
        {QStringLiteral("txtSelect(2)"), txtSelect[2]->text()},
        {QStringLiteral("txtGroupContact"), txtGroupContact->text()},
        {QStringLiteral("txtMeetingPlanner"), txtMeetingPlanner->text()},
        {QStringLiteral("cboGroupManager"), chosenText(cboGroupManager)},
        {QStringLiteral("cboSalesManager"), chosenText(cboSalesManager)},
        {QStringLiteral("txtNotes"), txtNotes->toPlainText()},
    };
    request.context.add(objectName(), [fields](const QString& control) { return QVariant(fields.value(control)); });
    if (index == 1)
        ShowPrintWindow<frmPrintObj>(request);
    else
        ShowPrintWindow<frmPrintLH>(request);
}

void frmGroupsD::imgItinerary_DblClick()
{
    if (!othersRight(kRightPrintDetails, kPrintRefusal, RightUse::Reads))
        return;
    if (groupId() < 1) {
        Prompt::msgBox(QStringLiteral("The Group must be saved before itineraries can be printed."));
        return;
    }
    const auto& fill = groupWindowHooks().printItineraries;
    if (!fill)
        return;
    if (!fill(groupId(), *grdGuestSearch)) {
        Prompt::msgBox(QStringLiteral("This group must be associated with one or more Logbook \n"
                                      "Entries before itineraries can be printed."),
                       Prompt::Buttons::Ok, Prompt::Icon::Information, QStringLiteral("No Associated Logbook Entries"));
        return;
    }
    frmPrintLH::Show({.reportName = QStringLiteral("PrintGroupItineraries"),
                      .reportTitle = QStringLiteral("Group Itineraries"),
                      .grid = grdGuestSearch});
}

void frmGroupsD::imgCSV_DblClick()
{
    if (!othersRight(kRightPrintDetails, QStringLiteral("You are not authorized to extract Group Logbook Information."),
                     RightUse::Reads))
        return;
    if (txtGroupName->text().trimmed().isEmpty() || mCSVBusy)
        return;
    const BusyFlag busy(mCSVBusy);
    // Only a file that was written whole is opened; a failure has shown its box.
    if (BuildAllGroupLogsCSV(groupId(), {txtGroupName->text(), txtSelect[1]->text(), txtSelect[2]->text()}))
        OpenCreatedFile(kGroupLogExtractFile);
}

void frmGroupsD::imgReminder_DblClick()
{
    frmEvtMessager reminder(*this, this);
    reminder.Form_Load();
    Prompt::showModal(&reminder);
}

void frmGroupsD::imgResCheck_Click()
{
    if (gConciergeName == kGuestViewer || gRestricted) {
        Prompt::msgBox(QStringLiteral("As a Guest or Restricted User you do not have the ability to use "
                                      "Reservations.  Thank you."));
        return;
    }
    const QString date = txtSelect[3]->text().trimmed();
    if (date.isEmpty() || !Vb::CDate(date)) {
        Prompt::msgBox(QStringLiteral("Please select the Event or Meeting first.  Thank you."));
        return;
    }
    if (const auto& open = groupWindowHooks().openReservation)
        open(this, {txtSelect[3]->text(), cboVenue->currentText(), txtGroupName->text()});
}

void frmGroupsD::cmdLogbook_Click()
{
    GroupLogOpening opening;
    opening.groupId = groupId();
    opening.groupName = txtGroupName->text();
    opening.fromDate = txtSelect[1]->text();
    opening.toDate = txtSelect[2]->text();
    for (int row = 1; row < grdSchedule->Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grdSchedule->Cols(); ++col)
            cells << grdSchedule->TextMatrix(row, col);
        opening.scheduleRows << cells;
    }
    if (const auto& open = groupWindowHooks().openGroupLog)
        open(this, opening);
}

void frmGroupsD::imgIcon_DblClick()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

ReminderSourceKind frmGroupsD::sourceKind() const
{
    return ReminderSourceKind::Group;
}

QString frmGroupsD::labelCaption(int index) const
{
    const QLabel* label = lblCaption.value(index);
    return label ? label->text() : QString();
}

QString frmGroupsD::fieldValue(const QString& field) const
{
    if (field == u"cboGroupManager")
        return cboGroupManager->currentText();
    if (field == u"cboSalesManager")
        return cboSalesManager->currentText();
    for (int index : {1, 2, 3}) {
        if (field == QStringLiteral("txtSelect(%1)").arg(index))
            return txtSelect[index]->text();
    }
    const auto* box = findChild<QLineEdit*>(field);
    return box ? box->text() : QString();
}

QString frmGroupsD::notes() const
{
    return txtNotes->toPlainText();
}

QList<QPair<QString, QString>> frmGroupsD::contactInformation() const
{
    return {};
}
