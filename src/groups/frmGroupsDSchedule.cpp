#include "frmGroupsD.h"

#include "GroupSchedule.h"

#include <common/MSFlexGrid.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <startup/Options.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kGuestViewer = QStringLiteral("Guest Viewer");

// Selects the first item equal to the text; a text no item matches keeps the choice.
void chooseExactly(QComboBox* combo, const QString& text)
{
    const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        combo->setCurrentIndex(found);
}

} // namespace

void frmGroupsD::GetGroupSchedule()
{
    grdSchedule->setRows(1);
    const auto rows = ::GetGroupSchedule(m_groupId);
    if (!rows || rows->isEmpty())
        return;
    QList<MSFlexGrid::RowFill> fills;
    for (const QStringList& cells : *rows)
        fills.append({cells});
    grdSchedule->AppendRows(fills);
}

void frmGroupsD::markEntryChanged()
{
    if (m_viewOnly)
        return;
    cmdSaveMS->setEnabled(true);
    setDefaultButton(cmdSaveMS);
}

void frmGroupsD::cboTime_Click(int index)
{
    markEntryChanged();
    const int first = index <= 2 ? 0 : 3;
    QString& time = index <= 2 ? m_startTime : m_endTime;
    time = ScheduleTimeLabel(cboTime[first]->currentText(), cboTime[first + 1]->currentText(),
                             cboTime[first + 2]->currentText());
    (index <= 2 ? lblStartTime : lblEndTime)->setText(time);
}

void frmGroupsD::cboVenue_Click()
{
    markEntryChanged();
}

void frmGroupsD::txtWhat_Change()
{
    markEntryChanged();
}

void frmGroupsD::ClearScheduleEntry()
{
    txtSelect[3]->clear();
    txtWhat->clear();
    for (auto it = cboTime.cbegin(); it != cboTime.cend(); ++it)
        it.value()->setCurrentIndex(-1);
    cboVenue->setCurrentIndex(-1);
    showScheduleId(0);
    cmdDeleteMS->setEnabled(false);
    cmdSaveMS->setEnabled(false);
    setDefaultButton(cmdExit);
    txtSelect[3]->setFocus();
    keepEntry();
}

bool frmGroupsD::SaveScheduleEntry()
{
    const auto date = Vb::CDate(txtSelect[3]->text().trimmed());
    if (!date)
        return refuse(QStringLiteral("Please enter a valid Date for this Group Event.  Thank you."), txtSelect[3]);
    // A date box of the group that holds no date refuses as an event outside the stay would.
    const auto arrival = Vb::CDate(txtSelect[1]->text().trimmed());
    if (!arrival || *date < *arrival)
        return refuse(QStringLiteral("The Event Date must be Equal to or Later than the Arrival Date.  Thank you."),
                      txtSelect[3]);
    const auto departure = Vb::CDate(txtSelect[2]->text().trimmed());
    if (!departure || *date > *departure)
        return refuse(QStringLiteral("The Event Date must be Equal to or Earlier than the Departure Date.  Thank you."),
                      txtSelect[3]);
    for (int i : {0, 1, 2}) {
        if (cboTime[i]->currentIndex() < 0)
            return refuse(QStringLiteral("Please enter a valid Time for the Event or Meeting to Start.  Thank you."),
                          cboTime[i]);
    }
    for (int i : {3, 4, 5}) {
        if (cboTime[i]->currentIndex() < 0)
            return refuse(QStringLiteral("Please enter a valid Time for the Event or Meeting to End.  Thank you."),
                          cboTime[i]);
    }
    if (cboVenue->currentIndex() < 0)
        return refuse(QStringLiteral("Please select the Place of this Group Event.  Thank you."), cboVenue);

    QString name = txtWhat->text();
    txtWhat->setText(PrepareSQLText(name, true));
    GroupScheduleEntry entry;
    entry.groupScheduleId = m_scheduleId;
    entry.groupId = m_groupId;
    entry.meetingDate = *date;
    entry.meetingTime = StoredScheduleTime(m_startTime).value_or(QString());
    entry.endTime = StoredScheduleTime(m_endTime).value_or(QString());
    entry.meetingName = SingleApostrophes(txtWhat->text());
    entry.venue = cboVenue->itemText(cboVenue->currentIndex());
    entry.rowVersion = m_scheduleVersion;
    QSqlError failure;
    const bool stored = m_scheduleId == 0 ? InsertGroupScheduleEntry(entry) : UpdateGroupScheduleEntry(entry, &failure);
    if (!stored) {
        // The list shows an entry changed at another desk as now stored; the typed change stays.
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("schedule entry")))
            GetGroupSchedule();
        return false;
    }
    ClearScheduleEntry();
    GetGroupSchedule();
    return true;
}

void frmGroupsD::cmdSaveMS_Click()
{
    if (GroupMaintenanceRefused())
        return;
    if (m_groupId == 0) {
        Prompt::msgBox(QStringLiteral("Please <Save> this Group before working with Meeting Schedules.  Thank you."));
        return;
    }
    SaveScheduleEntry();
}

void frmGroupsD::cmdDeleteMS_Click()
{
    if (GroupMaintenanceRefused())
        return;
    if (m_scheduleId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Group Schedule record to delete.  Thank you."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this Group Schedule record.\rPress <No> if you DO NOT "
                                      "wish to delete."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    if (const auto failure = DeleteGroupSchedule(m_scheduleId)) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(*failure), QStringLiteral("DeleteGroupSchedule"),
                                   QStringLiteral("Module modDatabase"), failure->text());
        return;
    }
    ClearScheduleEntry();
    GetGroupSchedule();
}

void frmGroupsD::cmdClearMS_Click()
{
    ClearScheduleEntry();
}

void frmGroupsD::grdSchedule_DblClick()
{
    if (grdSchedule->Rows() > 1) {
        const int row = grdSchedule->MouseRow();
        if (row >= 1) {
            grdSchedule->setRow(row);
            showScheduleId(static_cast<qint32>(Vb::toNumber(grdSchedule->TextMatrix(row, GroupScheduleColumn::Id))));
            m_scheduleVersion = grdSchedule->TextMatrix(row, GroupScheduleColumn::RowVersion).toInt();
            txtSelect[3]->setText(grdSchedule->TextMatrix(row, GroupScheduleColumn::Date));
            const QStringList start = ListedTimeParts(grdSchedule->TextMatrix(row, GroupScheduleColumn::Start));
            const QStringList end = ListedTimeParts(grdSchedule->TextMatrix(row, GroupScheduleColumn::End));
            for (int i : {0, 1, 2}) {
                chooseExactly(cboTime[i], start.value(i));
                chooseExactly(cboTime[i + 3], end.value(i));
            }
            txtWhat->setText(grdSchedule->TextMatrix(row, GroupScheduleColumn::What));
            chooseExactly(cboVenue, grdSchedule->TextMatrix(row, GroupScheduleColumn::Where));
        }
        if (!gRestricted) {
            const bool locked = gConciergeName == kGuestViewer || (gSecureGroups && !gAuthorized);
            cmdDeleteMS->setEnabled(!locked);
            cmdSaveMS->setEnabled(!locked);
        }
    }
    setDefaultButton(cmdExit);
    keepEntry();
}
