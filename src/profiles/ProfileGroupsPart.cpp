// The guest's groups in the profile window.
#include "ProfileGroupsPart.h"

#include "frmProfileEdit.h"

#include "ProfileLetter.h"
#include "ProfileLookups.h"
#include "ProfileStore.h"
#include "frmProfileCor.h"
#include "ProfileRights.h"

#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <groups/GroupLogEntries.h>
#include <groups/GroupLookups.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/UserRights.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

[[maybe_unused]] constexpr int kColDate = 0;
constexpr int kColName = 1;
[[maybe_unused]] constexpr int kColId = 3;
// Holds the creation date as it was read, beside the Short Date text of column 0. Sorting uses
// this one because displayed dates compare badly as text: "10/1" would come before "9/1".
constexpr int kColSortDate = 4;
// Must cover each column filled by GetProfileGL; a column left out of the count would stay behind
// when optSort_Click moves the rows.
constexpr int kGroupLogColumns = 5;

const QString kArrivalIndicator = QStringLiteral("Arrival Date");

} // namespace

ProfileGroupsPart::ProfileGroupsPart(frmProfileEdit& frame) : w(frame) {}

ProfileGroupsPart::~ProfileGroupsPart() = default;

void ProfileGroupsPart::connectControls()
{
    // The activated signal comes only from the user's own choice, so setting the combo from code
    // does not run the handler or mark the profile changed.
    connect(w.cboGroupName, &QComboBox::activated, this, [this] { cboGroupName_Click(); });
    InstallKeyPress(w.cboGroupName, [this](int& keyAscii) { cboGroupName_KeyPress(keyAscii); });
    connect(cmdGroupLog, &QPushButton::clicked, this, &ProfileGroupsPart::cmdGroupLog_Click);
    for (int i : {0, 1})
        connect(optSort[i], &QRadioButton::clicked, this, [this, i] { optSort_Click(i); });
    // Checking the button from code emits no clicked signal, so no sort runs here. Both buttons
    // must already be in optSort, since operator[] would add a null pointer for a missing key.
    optSort[0]->setChecked(true);
}

void ProfileGroupsPart::GetProfileGL(qint32 profileId)
{
    // Emptied before the read, so a failed read leaves just the headings and not another guest's
    // links.
    grdGroupLogs->setRows(1);
    const auto links = ReadProfileGroupLinks(profileId);
    if (!links)
        return;
    QList<MSFlexGrid::RowFill> fills;
    // The cells follow the column constants: shown date, name, a blank column 2, id, sort date.
    for (const ProfileGroupLink& link : *links)
        fills.append({{Vb::Format(link.creationDate, QStringLiteral("Short Date")), link.groupName, QString(),
                       QString::number(link.profileGLId), link.creationDate}});
    grdGroupLogs->AppendRows(fills);
}

void ProfileGroupsPart::optSort_Click(int index)
{
    if (grdGroupLogs->Rows() <= 1)
        return;
    // The rows are copied out, sorted as whole rows and written back, so each id and date stays
    // with its group name.
    QList<QStringList> rows;
    for (int row = 1; row < grdGroupLogs->Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < kGroupLogColumns; ++col)
            cells << grdGroupLogs->TextMatrix(row, col);
        rows << cells;
    }
    const int key = index == 0 ? kColSortDate : kColName;
    // Index 0 sorts by date, newest first, and the other by name, A to Z. The sort is stable:
    // sorting by date and then by name leaves links with the same name newest first. The
    // comparisons must stay strict, because std::stable_sort requires equal rows to compare false
    // both ways.
    std::stable_sort(rows.begin(), rows.end(), [key, index](const QStringList& a, const QStringList& b) {
        const int order = a[key].compare(b[key], Qt::CaseInsensitive);
        return index == 0 ? order > 0 : order < 0;
    });
    for (int row = 0; row < rows.size(); ++row)
        for (int col = 0; col < kGroupLogColumns; ++col)
            grdGroupLogs->setTextMatrix(row + 1, col, rows[row][col]);
}

void ProfileGroupsPart::cboGroupName_Click()
{
    lblGroupLog->clear();
    if (w.cboGroupName->currentIndex() < 0) {
        cmdGroupLog->setVisible(false);
    } else if (!w.IsNewProfile()) {
        cmdGroupLog->setVisible(true);
        const QString created = GetGroupCreationDate(w.m_profileId, w.chosenGroupId());
        // A creation date means the guest already has a link with this group, so the button is
        // shown but disabled and the label gives the date.
        cmdGroupLog->setEnabled(created.trimmed().isEmpty());
        if (!created.trimmed().isEmpty())
            lblGroupLog->setText(QStringLiteral("<- Created ") + created);
    }
    w.setDefaultButton(w.cmdSave);
    w.markChanged();
}

void ProfileGroupsPart::cboGroupName_KeyPress(int& keyAscii)
{
    const int before = w.cboGroupName->currentIndex();
    ComboAutoComplete(w.cboGroupName, keyAscii);
    // A selection moved from code does not emit activated, so the handler is called here. It runs
    // only when the index moved; otherwise each keystroke would mark the profile changed.
    if (w.cboGroupName->currentIndex() != before)
        cboGroupName_Click();
}

void ProfileGroupsPart::cmdGroupLog_Click()
{
    if (!w.mayMaintain(ProfileRight::kGroupEntries,
                       QStringLiteral("You are not authorized to Create Group Logbook Entries.")))
        return;
    const qint32 groupId = w.chosenGroupId();
    const QString noTemplates = QStringLiteral("No Logbook Entries are available for this group.");
    if (CountGroupLogs(groupId) < 1) {
        Prompt::msgBox(noTemplates);
        return;
    }

    GroupLogGuest guest;
    guest.profileId = w.m_profileId;
    guest.firstName = w.txtFirstName->text();
    guest.lastName = w.txtLastName->text();
    guest.guestId = GetProfilePreference(guest.profileId, QStringLiteral("GuestID"));
    // Takes the first row labelled exactly as kArrivalIndicator, starting below the heading. If
    // none matches, arrivalDate keeps its default.
    for (int row = 1; row < w.grdProfiler->Rows(); ++row) {
        if (w.grdProfiler->TextMatrix(row, 0) == kArrivalIndicator) {
            guest.arrivalDate = GroupLogArrivalDate(w.grdProfiler->TextMatrix(row, 1));
            break;
        }
    }

    const GroupLogResult result = CreateGroupLogEntries(groupId, guest);
    // Only Created goes on past the switch. Failed returns without a message here and leaves the
    // button enabled, so the user can try again.
    switch (result.outcome) {
    case GroupLogOutcome::Failed:
        return;
    case GroupLogOutcome::NoTemplates:
        Prompt::msgBox(noTemplates);
        return;
    case GroupLogOutcome::AlreadyCreated:
        // Another desk linked the guest a moment ago: show its link as a choice of the group would.
        cmdGroupLog->setEnabled(false);
        lblGroupLog->setText(QStringLiteral("<- Created ") +
                             Vb::Format(result.creationDate, QStringLiteral("Short Date")));
        GetProfileGL(guest.profileId);
        return;
    case GroupLogOutcome::Created:
        break;
    }
    // Gives the button and label the state that choosing this group again would give. The list is
    // refilled before the message box, so the new link already shows while the box is open.
    cmdGroupLog->setEnabled(false);
    lblGroupLog->setText(QStringLiteral("<-  Created ") + Vb::shortDate(Clock::today()));
    GetProfileGL(guest.profileId);
    Prompt::msgBox(QString::number(result.created) + QStringLiteral(" Logbook Entries have been created for ") +
                   w.txtFirstName->text() + QLatin1Char(' ') + w.txtLastName->text() +
                   QStringLiteral("\n\nClick on the Logbook Entries tab to view the entries and \n"
                                  "to add any additional information specific to this guest."));
}
