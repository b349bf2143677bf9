/*
 * Runs the details window of one group: fills its boxes from the list's current row, checks and
 * stores edits, deletes, and asks about unsaved work before closing. Change signals also fire when
 * code sets a box, so loading runs under m_loading and pick-list filling under m_filling, and the
 * handlers then leave Save alone. EditAndSave inserts when m_groupId is 0 and otherwise updates
 * with m_rowVersion, and the opening list is refilled after a store. keepGroup and keepEntry
 * snapshot the boxes; the close question compares against those snapshots. The caller runs
 * Form_Load after construction, since the constructor reads no group.
 */
#include "frmGroupsD.h"

#include "GroupGrids.h"
#include "GroupListHost.h"
#include "GroupStore.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <startup/FormCardScreen.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

using DesignParts::px;

namespace {

const QString kForm = QStringLiteral("Form frmGroupsD");
constexpr int kNotesCount = 250;
// "Maintain Group Information" of the Others rights.
constexpr qint16 kMaintainGroupsRight = 8;

// The pick list each list button maintains, and the box it fills.
const char* const kPickLists[] = {"Venue", "GroupMgr", "SalesMgr"};

// Selects the first item whose trimmed text is the trimmed value; none when no item is.
void chooseTrimmed(QComboBox* combo, const QString& value)
{
    // Both sides are trimmed, so padding in the stored value or in the item does not prevent a
    // match. Case still counts.
    const QString wanted = value.trimmed();
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i) {
        if (combo->itemText(i).trimmed() == wanted)
            found = i;
    }
    // With no match this sets -1, so the box shows no choice instead of keeping the one from the
    // group shown before.
    combo->setCurrentIndex(found);
}

} // namespace

// The order matters: connectHandlers uses the widget pointers that buildWindow sets, so the
// widgets must exist first.
frmGroupsD::frmGroupsD(GroupListHost& list, QWidget* parent) : QDialog(parent), m_list(list)
{
    setObjectName(QStringLiteral("frmGroupsD"));
    setWindowTitle(QStringLiteral("Groups and Conventions"));
    buildWindow();
    ForwardFunctionKeys(this);
    connectHandlers();
    connectHandOffs();
}

// Reads the item at the chosen index and not the box's edit text, so text typed without choosing
// an item would count as no choice.
QString frmGroupsD::chosenText(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->itemText(combo->currentIndex());
}

void frmGroupsD::connectHandlers()
{
    for (QLineEdit* box : {txtGroupName, txtAttendees, txtGroupContact, txtMeetingPlanner}) {
        SelectAllOnFocus(box);
        // textChanged fires for setText as well as for typing; groupField_Change tells the two
        // apart by m_loading.
        connect(box, &QLineEdit::textChanged, this, &frmGroupsD::groupField_Change);
    }
    SelectAllOnFocus(txtNotes);
    SelectAllOnFocus(txtWhat);
    InstallKeyFilter(txtAttendees, DigitsOnlyKeyPress);
    connect(txtNotes, &QPlainTextEdit::textChanged, this, &frmGroupsD::txtNotes_Change);
    for (QComboBox* combo : {cboGroupManager, cboSalesManager}) {
        InstallComboAutoComplete(combo);
        // Filling a combo and resetting it to -1 moves its index too. m_filling keeps those moves
        // from enabling Save.
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                groupField_Change();
        });
    }
    for (int i : {1, 2, 3}) {
        SelectAllOnFocus(txtSelect[i]);
        // The filter lets eventFilter see key presses in the date boxes and the mouse events of
        // their arrow buttons.
        txtSelect[i]->installEventFilter(this);
        picDropDown[i]->installEventFilter(this);
        connect(txtSelect[i], &QLineEdit::textChanged, this, [this, i] { txtSelect_Change(i); });
        connect(picDropDown[i], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
    }
    for (auto it = cmdOther.cbegin(); it != cmdOther.cend(); ++it) {
        // The key is copied for the lambda to capture, because the iterator is gone by the time
        // the button is clicked.
        const int index = it.key();
        connect(it.value(), &QPushButton::clicked, this, [this, index] { cmdOther_Click(index); });
    }
    connect(cmdSave, &QPushButton::clicked, this, &frmGroupsD::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmGroupsD::cmdClear_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmGroupsD::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmGroupsD::cmdExit_Click);

    // The schedule panel.
    for (auto it = cboTime.cbegin(); it != cboTime.cend(); ++it) {
        const int index = it.key();
        connect(it.value(), &QComboBox::currentIndexChanged, this, [this, index] {
            if (!m_filling)
                cboTime_Click(index);
        });
    }
    InstallComboAutoComplete(cboVenue);
    connect(cboVenue, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            cboVenue_Click();
    });
    connect(txtWhat, &QLineEdit::textChanged, this, &frmGroupsD::txtWhat_Change);
    connect(cmdSaveMS, &QPushButton::clicked, this, &frmGroupsD::cmdSaveMS_Click);
    connect(cmdDeleteMS, &QPushButton::clicked, this, &frmGroupsD::cmdDeleteMS_Click);
    connect(cmdClearMS, &QPushButton::clicked, this, &frmGroupsD::cmdClearMS_Click);
    connect(grdSchedule, &MSFlexGrid::DblClick, this, &frmGroupsD::grdSchedule_DblClick);
}

// The list that view-only mode disables or hides and that setDefaultButton walks. A command button
// left out of it would stay usable in view-only mode and could remain a second default button.
QList<QPushButton*> frmGroupsD::commandButtons() const
{
    return {cmdSave,     cmdClear,  cmdDelete,   cmdExit,    cmdOther[0], cmdOther[1],
            cmdOther[2], cmdSaveMS, cmdDeleteMS, cmdClearMS, cmdDocLink,  cmdLogbook};
}

bool GroupMaintenanceRefused()
{
    const LogonAtClick logon = LoggedOnAtClick();
    // Write access is required even of administrators. Others must also be unrestricted, have
    // gSecureGroups off and hold the right, which is looked up last. With gSecureGroups on, a user
    // holding the right is still refused.
    if (logon.writes() && (logon.administrator || (!logon.restricted && !gSecureGroups &&
                                                   GetUserRight(QStringLiteral("Others"), kMaintainGroupsRight))))
        return false;
    RefuseAtClick(QStringLiteral("You are not authorized to Maintain Group Information."));
    return true;
}

// Sets the look of the window once, at load; GroupMaintenanceRefused decides again at the click.
// Both blocks can apply: an ordinary user without the right, while gSecureGroups is on, gets the
// buttons disabled and then hidden. m_viewOnly also keeps Save from being enabled and silences the
// close question.
void frmGroupsD::applyViewOnlyModes()
{
    const bool ordinary = !gAuthorized && !gRestricted;
    if (ordinary && gSecureGroups) {
        for (QPushButton* button : commandButtons())
            button->setEnabled(false);
        // The loop above disabled Close along with the rest, so it is switched on again.
        cmdExit->setEnabled(true);
        m_viewOnly = true;
    }
    // Close is hidden here too; Escape and the title bar still close the window through reject and
    // closeEvent.
    if (gRestricted || (ordinary && !GetUserRight(QStringLiteral("Others"), kMaintainGroupsRight))) {
        for (QPushButton* button : commandButtons())
            button->setVisible(false);
        m_viewOnly = true;
    }
}

void frmGroupsD::Form_Load()
{
    // The guard runs on both ways out, the early return for a new group and the full load, so the
    // snapshots hold what the window shows once loading has finished.
    const auto keepShown = qScopeGuard([this] {
        keepGroup();
        keepEntry();
    });
    applyViewOnlyModes();
    for (int i : {1, 2, 3})
        picDropDown[i]->setPixmap(DropDownArrow(false));
    FormatGrids();
    setWindowTitle(QStringLiteral("Groups and Conventions - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    m_filling = true;
    for (int i = 0; i < 3; ++i) {
        // This order must match kPickLists: venues, group managers, sales managers.
        QComboBox* combo = i == 0 ? cboVenue : i == 1 ? cboGroupManager : cboSalesManager;
        GetOtherData(combo, QLatin1String(kPickLists[i]), false, false, false);
        // A plain combo selects its first item when filled from empty, which would look like a
        // choice nobody made.
        combo->setCurrentIndex(-1);
    }
    m_filling = false;
    // A new group has no row in the list, so this returns before the current row is read. The pick
    // lists are already filled by now, because a new group needs them as well.
    if (m_list.groupIdToOpen() == QLatin1String("0")) {
        coverLowerPart();
        cmdDelete->setEnabled(false);
        setDefaultButton(cmdExit);
        return;
    }
    m_loading = true;
    // Comes before the schedule and the documents, because fillFromRow sets the group id.
    fillFromListRow();
    GetGroupSchedule();
    refillDocuments();
    m_filling = true;
    for (auto it = cboTime.cbegin(); it != cboTime.cend(); ++it)
        it.value()->setCurrentIndex(-1);
    m_filling = false;
    m_loading = false;
    picFrame->setVisible(false);
    setDefaultButton(cmdExit);
}

void frmGroupsD::fillFromListRow()
{
    fillFromRow(m_list.currentGroupRow());
}

// Callers set m_loading first, or the filled boxes would enable Save. A row shorter than expected
// gives empty texts and version 0, because value() returns an empty string past the end.
void frmGroupsD::fillFromRow(const QStringList& row)
{
    m_rowVersion = row.value(GroupListColumn::RowVersion).toInt();
    txtGroupName->setText(row.value(GroupListColumn::Name));
    txtAttendees->setText(row.value(GroupListColumn::Attendees));
    // Arrival goes before departure on purpose: setting it copies the arrival into an empty
    // departure box, and the next line then puts the row's own departure there. The other way
    // round, a row without a departure would end up showing the arrival.
    txtSelect[1]->setText(row.value(GroupListColumn::Arrival));
    txtSelect[2]->setText(row.value(GroupListColumn::Departure));
    txtGroupContact->setText(row.value(GroupListColumn::Contact));
    chooseTrimmed(cboGroupManager, row.value(GroupListColumn::GroupMgr));
    txtNotes->setPlainText(row.value(GroupListColumn::Notes));
    showGroupId(static_cast<qint32>(Vb::toNumber(row.value(GroupListColumn::GroupId))));
    chooseTrimmed(cboSalesManager, row.value(GroupListColumn::SalesMgr));
    txtMeetingPlanner->setText(row.value(GroupListColumn::MeetingPlanner));
}

// Columns of width 0 carry values the user does not see, such as the logbook key beside its entry.
// Their positions still count as column numbers, so a column inserted between them shifts the
// later ones.
void frmGroupsD::FormatGrids()
{
    FormatGroupGrid(grdDocument, {{"Link Description", 3780, Qt::AlignLeft},
                                  {"", 0, Qt::AlignLeft},
                                  {"", 255, Qt::AlignLeft},
                                  {"0", 0, Qt::AlignLeft}});
    FormatGroupGrid(grdSchedule, {{"Date", 1140, Qt::AlignHCenter},
                                  {"Start", 900, Qt::AlignHCenter},
                                  {"End", 900, Qt::AlignHCenter},
                                  {"What", 1950, Qt::AlignLeft},
                                  {"Where", 1650, Qt::AlignLeft},
                                  {"", 255, Qt::AlignLeft},
                                  {"0", 0, Qt::AlignLeft},
                                  {"", 0, Qt::AlignLeft}});
    FormatGroupGrid(grdGuestSearch,
                    {{"Refer Date", 1200, Qt::AlignLeft},
                     {"Seq Time", 1200, Qt::AlignLeft},
                     {"Category", 1740, Qt::AlignLeft},
                     {"Arriving", 1200, Qt::AlignLeft},
                     {"", 315, Qt::AlignLeft},
                     {"Logbook Key", 0, Qt::AlignLeft},
                     {"Logbook Text", 0, Qt::AlignLeft},
                     {"Room Number", 0, Qt::AlignLeft},
                     {"Contact Key", 0, Qt::AlignLeft}},
                    10);
    for (MSFlexGrid* grid : {grdDocument, grdSchedule, grdGuestSearch})
        grid->setHighLight(false);
}

void frmGroupsD::coverLowerPart()
{
    // buildWindow parks the panel below the window's lower edge, so it must be moved up before it
    // is shown. raise() puts it over the schedule and document widgets, which are its siblings.
    picFrame->move(px(60), px(kCoverTop));
    picFrame->raise();
    picFrame->setVisible(true);
}

void frmGroupsD::setDefaultButton(QPushButton* button)
{
    // Clears the flag on the other buttons as well, so Enter has one target at a time.
    for (QPushButton* each : commandButtons())
        each->setDefault(each == button);
}

void frmGroupsD::groupField_Change()
{
    // Values set by loading are not edits, and a view-only user must not get an enabled Save.
    // m_filling is not tested here; the combo handlers test it before they call.
    if (m_loading || m_viewOnly)
        return;
    cmdSave->setEnabled(true);
    setDefaultButton(cmdSave);
}

void frmGroupsD::txtNotes_Change()
{
    // Runs before the loading check in groupField_Change, so the counter is also right after a
    // group is loaded. Notes of 40 characters show 210.
    lblCharacterCount->setText(QString::number(kNotesCount - txtNotes->toPlainText().size()));
    groupField_Change();
}

void frmGroupsD::txtSelect_Change(int index)
{
    // The third box belongs to the schedule entry, so it must not enable the group's own Save.
    if (index == 3) {
        markEntryChanged();
        return;
    }
    if (index == 1 && txtSelect[2]->text().isEmpty())
        txtSelect[2]->setText(txtSelect[1]->text());
    groupField_Change();
}

void frmGroupsD::txtSelect_KeyDown(int index, int keyCode)
{
    StepDateBox(txtSelect[index], keyCode);
}

void frmGroupsD::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[index];
    // The departure and event-date calendars start on the arrival day when the box has none.
    const QDate start =
        index == 1 ? Clock::today() : Vb::CDate(txtSelect[1]->text().trimmed()).value_or(Clock::today());
    // Below the box, at the offsets of the desk's windows; the event-date box lies low on the
    // window, so its calendar opens above it.
    const QPoint offset = index == 3 ? QPoint(px(45), -px(3495)) : QPoint(px(45), px(780));
    // The corner is that of the outer frame, while mapTo counts from inside it, so the offset has
    // to make up for the title bar as well.
    DropDownDateBox(box, this, frameGeometry().topLeft() + box->mapTo(this, QPoint(0, 0)) + offset, start);
}

// Returns false in each case, so a check can show its message, move the focus and leave
// EditAndSave in one statement.
bool frmGroupsD::refuse(const QString& text, QWidget* focus)
{
    Prompt::msgBox(text);
    focus->setFocus();
    return false;
}

// The checks run from top to bottom and the first one that fails ends the save, before a box is
// rewritten or the store is touched. The rights are asked first, since the user may have changed
// while the window was open.
bool frmGroupsD::EditAndSave()
{
    if (GroupMaintenanceRefused())
        return false;
    if (txtGroupName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the Group Name.  Thank you."), txtGroupName);
    const QString attendees = txtAttendees->text().trimmed();
    if (attendees.isEmpty())
        return refuse(QStringLiteral("Please enter the number of Attendees for this Group Entry.  Thank you."),
                      txtAttendees);
    // Pasted text can hold more than digits: the number is checked before it is compared.
    if (!Vb::IsNumeric(attendees) || !Vb::FitsCInt(Vb::toNumber(attendees))) {
        // Chooses between the two errors: 40000 is a number but too large for a Visual Basic
        // Integer, giving 6, Overflow; "12a" is no number, giving 13, Type mismatch.
        const bool number = Vb::IsNumeric(attendees);
        Prompt::errorBoxOccurredAt(number ? 6 : 13, QStringLiteral("EditAndSave"), kForm,
                                   number ? QStringLiteral("Overflow") : QStringLiteral("Type mismatch"));
        return false;
    }
    if (Vb::toNumber(attendees) < 2)
        return refuse(QStringLiteral("At a minimum 2 Attendees are required for a Group Entry.  Thank you."),
                      txtAttendees);
    const auto arrival = Vb::CDate(txtSelect[1]->text().trimmed());
    if (!arrival)
        return refuse(QStringLiteral("Please enter a valid Arrival Date for this Group Entry.  Thank you."),
                      txtSelect[1]);
    const auto departure = Vb::CDate(txtSelect[2]->text().trimmed());
    if (!departure)
        return refuse(QStringLiteral("Please enter a valid Departure Date for this Group Entry.  Thank you."),
                      txtSelect[2]);
    // Equal dates pass, so a group may arrive and leave on the same day.
    if (*departure < *arrival)
        return refuse(QStringLiteral("The Departure Date must be Equal to or Later than the Arrival Date.  Thank you."),
                      txtSelect[2]);

    // The boxes show the prepared form; the store keeps the apostrophes as typed.
    for (QLineEdit* box : {txtGroupName, txtGroupContact, txtMeetingPlanner}) {
        QString text = box->text();
        box->setText(PrepareSQLText(text, true));
    }
    {
        QString notes = txtNotes->toPlainText();
        txtNotes->setPlainText(PrepareSQLText(notes, true));
    }
    // Comes before the record is built, so the record takes the boxes as they stand after the
    // screening.
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("Groups"), txtGroupName->text(), {QStringLiteral("none")});

    GroupRecord group;
    group.groupId = m_groupId;
    group.groupName = SingleApostrophes(txtGroupName->text());
    group.attendees = Vb::CInt(Vb::toNumber(attendees));
    group.arrivalDate = *arrival;
    group.departureDate = *departure;
    group.groupMgr = chosenText(cboGroupManager);
    group.salesMgr = chosenText(cboSalesManager);
    group.meetingPlanner = SingleApostrophes(txtMeetingPlanner->text());
    group.groupContact = SingleApostrophes(txtGroupContact->text());
    group.notes = SingleApostrophes(txtNotes->toPlainText());
    // The version the window was filled with. The update reports a changed record when it no
    // longer fits, so another user's save is not overwritten unnoticed.
    group.rowVersion = m_rowVersion;
    QSqlError failure;
    if (m_groupId == 0) {
        const auto id = InsertGroup(group);
        if (!id)
            return false;
        // From here on the window holds an existing group: the next save takes the update branch,
        // starting from version 0.
        showGroupId(*id);
        m_rowVersion = 0;
    } else if (!UpdateGroup(group, &failure)) {
        // When the record was changed elsewhere and the user accepts the offer, the stored row
        // replaces the boxes and becomes the new snapshot. The result is still false, since this
        // user's edit was not stored. Other failures leave the boxes as they are.
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("group"))) {
            m_list.refillGroups();
            if (const auto stored = GetGroupRow(group.groupId)) {
                m_loading = true;
                fillFromRow(*stored);
                m_loading = false;
                keepGroup();
            }
        }
        return false;
    } else {
        // Follows the stored version without reading it back: after a save sent with version 3,
        // the next one sends 4.
        ++m_rowVersion;
    }
    m_list.refillGroups();
    return true;
}

// The new snapshot, not the state of the Save button, marks the group as saved. A failed save
// leaves the snapshot alone, and mayClose reads that as the sign of failure. Hiding the cover
// opens the schedule of a group just added.
void frmGroupsD::cmdSave_Click()
{
    if (EditAndSave()) {
        keepGroup();
        picFrame->setVisible(false);
        cmdExit->setFocus();
    }
    gLastActivity = Clock::now();
}

// Turns the window into that of a new group: id 0, empty boxes, cover panel up. Clearing the boxes
// fires their change handlers, which can enable Save, so the buttons are disabled after that. The
// snapshots come last and record the empty state as unchanged.
void frmGroupsD::cmdClear_Click()
{
    for (QLineEdit* box : {txtAttendees, txtGroupName, txtGroupContact, txtMeetingPlanner, txtWhat, txtSelect[1],
                           txtSelect[2], txtSelect[3]})
        box->clear();
    txtNotes->clear();
    for (QComboBox* combo : {cboGroupManager, cboSalesManager, cboVenue})
        combo->setCurrentIndex(-1);
    for (auto it = cboTime.cbegin(); it != cboTime.cend(); ++it)
        it.value()->setCurrentIndex(-1);
    showGroupId(0);
    showScheduleId(0);
    // One row remains, for the headings.
    grdSchedule->setRows(1);
    grdDocument->setRows(1);
    for (QPushButton* button : {cmdDelete, cmdSave, cmdDeleteMS, cmdSaveMS})
        button->setEnabled(false);
    setDefaultButton(cmdExit);
    coverLowerPart();
    txtGroupName->setFocus();
    keepGroup();
    keepEntry();
    gLastActivity = Clock::now();
}

void frmGroupsD::cmdDelete_Click()
{
    gLastActivity = Clock::now();
    if (GroupMaintenanceRefused())
        return;
    if (m_groupId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Group record to delete.  Thank you."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this Group record.\rPress <No> if you DO NOT wish to "
                                      "delete."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // A returned value is the error, and an empty result means success. On failure the group stays
    // in the window, so the user can try again.
    if (const auto failure = DeleteGroup(m_groupId)) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(*failure), QStringLiteral("DeleteGroup"),
                                   QStringLiteral("Module modDatabase"), failure->text());
        return;
    }
    m_list.refillGroups();
    // Sets the id to 0, so a later save inserts a new group and does not update the deleted one.
    // Clearing puts the focus on the name box, and the next line moves it to Close.
    cmdClear_Click();
    cmdExit->setFocus();
}

// Compared whole with m_savedGroup. A field added to the group must be added here too, or changing
// it alone would close without a question.
QStringList frmGroupsD::groupValues() const
{
    return {txtGroupName->text(),        txtAttendees->text(),      txtSelect[1]->text(),
            txtSelect[2]->text(),        txtGroupContact->text(),   chosenText(cboGroupManager),
            chosenText(cboSalesManager), txtMeetingPlanner->text(), txtNotes->toPlainText()};
}

QStringList frmGroupsD::entryValues() const
{
    QStringList values{txtSelect[3]->text(), txtWhat->text(), chosenText(cboVenue)};
    // QMap walks its keys in ascending order, so the time texts come in the same order each time
    // and two lists can be compared.
    for (auto it = cboTime.cbegin(); it != cboTime.cend(); ++it)
        values << chosenText(it.value());
    return values;
}

bool frmGroupsD::hasUnsavedChanges() const
{
    if (m_viewOnly)
        return false;
    // Both halves are needed: a text typed and then put back leaves Save enabled, but the values
    // match again and no question is asked.
    return (cmdSave->isEnabled() && groupValues() != m_savedGroup) ||
           (cmdSaveMS->isEnabled() && entryValues() != m_savedEntry);
}

bool frmGroupsD::mayClose()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); },
            [this] {
                // The group first: a new group's schedule entry needs its id.
                if (groupValues() != m_savedGroup)
                    cmdSave_Click();
                // cmdSave_Click returns nothing, so matching values are the sign that the group
                // was stored. If its save was refused, the entry is not tried.
                if (groupValues() == m_savedGroup && cmdSaveMS->isEnabled() && entryValues() != m_savedEntry)
                    cmdSaveMS_Click();
            }))
        return false;
    gLastActivity = Clock::now();
    return true;
}

void frmGroupsD::cmdExit_Click()
{
    if (mayClose())
        accept();
}

void frmGroupsD::reject()
{
    if (mayClose())
        QDialog::reject();
}

void frmGroupsD::closeEvent(QCloseEvent* event)
{
    // QDialog's own closeEvent calls reject() while the window is visible, so mayClose can run
    // twice on this path and must allow for that.
    if (mayClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmGroupsD::refillPickList(QComboBox* combo, const QString& list)
{
    m_filling = true;
    GetOtherData(combo, list, false, false, false);
    combo->setCurrentIndex(-1);
    m_filling = false;
}

void frmGroupsD::cmdOther_Click(int index)
{
    // Guards the array lookup below, which has three entries.
    if (index < 0 || index > 2)
        return;
    if (GroupMaintenanceRefused())
        return;
    const QString list = QLatin1String(kPickLists[index]);
    // The lambda lets the list window ask for the right again at its own saves. It is negated
    // because GroupMaintenanceRefused returns true for a refusal.
    if (!EditPickList(this, list, [] { return !GroupMaintenanceRefused(); }))
        return;
    // The combo chosen must be the one kPickLists names at this index, or the list would land in
    // the wrong box.
    refillPickList(index == 0 ? cboVenue : index == 1 ? cboGroupManager : cboSalesManager, list);
}

bool frmGroupsD::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    for (int i : {1, 2, 3}) {
        if (watched == txtSelect[i] && type == QEvent::KeyPress)
            txtSelect_KeyDown(i, DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key()));
        if (watched == picDropDown[i])
            ShowDropDownPress(picDropDown[i], type);
    }
    // The filter only watches: the event goes on to the box or the button, so typing and clicking
    // work as usual.
    return QDialog::eventFilter(watched, event);
}
