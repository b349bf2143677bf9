/*
 * Fills the logbook window for one opening, empties it on Clear, and sets which of its controls
 * show and accept input. Form_Load fills the lists first, because loading an entry selects its
 * category and group among them; chooseEntry then decides from the opening whether a stored entry
 * is read or a new one begun. Status flags follow the check boxes, and the permissions, computed
 * from logon, options, source and entry, come last. The window's m_entry, mEntrySource and
 * m_filling are shared by these steps; m_filling is raised while code rather than the user changes
 * the controls.
 */
#include "LogbookLoadPart.h"

#include "CategoriesOffered.h"
#include "CategoryStore.h"
#include "DataEntryPanel.h"
#include "LogbookStore.h"
#include "frmLogbook.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DocumentGridTable.h>
#include <common/DocumentLinks.h>
#include <common/EmptyListNote.h>
#include <common/Files.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SetUpLists.h>
#include <common/SqlText.h>
#include <common/modDatabaseCommon.h>
#include <common/modDatabaseOther.h>
#include <groups/GroupLookups.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/AccountWrites.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>

namespace {

const QString kSaveQuestion = QStringLiteral("Do you wish to save your changes?");

// In this VB-style pattern mm straight after hh stands for minutes, while mmmm is the month's
// name.
const QString kWhenFormat = QStringLiteral("dddd,  mmmm dd, yyyy   hh:mm am/pm");

// Stored text that does not convert to a date gives an empty string, so the date boxes are left
// blank instead of showing the raw text.
QString shortDateOf(const QString& stored)
{
    const auto date = Vb::CDate(stored);
    return date ? Vb::shortDate(*date) : QString();
}

// Returns the index of the first item carrying the id, or -1. Since setCurrentIndex(-1) means no
// selection, callers may pass the result on unchecked where an unknown id should show as nothing
// chosen. An item without data reads as 0 and would match id 0.
int findData(const QComboBox* combo, qint32 id)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == id)
            return i;
    }
    return -1;
}

} // namespace

LogbookLoadPart::LogbookLoadPart(frmLogbook& frame) : w(frame) {}

LogbookLoadPart::~LogbookLoadPart() = default;

// Offers to save first, but only when there are unsaved changes. Yes followed by a save that did
// not succeed leaves the form as it is, so nothing typed is lost; any other answer clears without
// saving. SetDisplayOptions must follow the clearing, since the permissions depend on the entry's
// id and author, which the clearing resets.
void LogbookLoadPart::cmdClear_Click()
{
    if (w.hasUnsavedChanges() && Prompt::msgBox(kSaveQuestion, Prompt::Buttons::YesNo) == Prompt::Answer::Yes) {
        const AccountWrites::Checked checked;
        bool saved = false;
        w.SaveLogbookEntry(saved);
        if (!saved)
            return;
    }
    ClearLogbookForm();
    SetDisplayOptions();
    w.txtLastName->setFocus();
}

// Empties the controls and the entry state behind them together, leaving an unsaved entry by the
// current user dated today. Ids left over from the old entry would tie the next one to its
// profile, group or contact.
void LogbookLoadPart::ClearLogbookForm()
{
    for (int i = 0; i < kDESlotCount; ++i) {
        // Emptying a value that held text is a change of the panel, which the clear keeps.
        if (!w.dePanel->value(i).isEmpty())
            w.mPanelChanged = true;
        // m_filling is a counter, so each raise needs its own lowering; an exit between the two
        // would leave the window treating later typing as filling by code.
        ++w.m_filling;
        w.dePanel->clearSlot(i);
        --w.m_filling;
    }
    w.picFrame[1]->hide();
    w.picFrame[0]->show();
    w.picFrame[3]->hide();
    w.imgOTEntry->hide();

    ++w.m_filling;
    w.cboTypes->setCurrentIndex(-1);
    w.cboGroup->setCurrentIndex(-1);
    w.cboNotified->setCurrentIndex(-1);
    w.cboNotified->setEditText(QString());
    --w.m_filling;
    w.m_entry.logTypeId = 0;
    // Called by hand with m_filling lowered again: a combo box that already had no selection
    // signals no change, yet the group's handler has to run for the emptied state too.
    w.cboGroup_Click();
    w.lblLastUpdate->clear();
    w.m_entry.encCC.clear();
    w.m_entry.loadedCategory.clear();
    w.m_heldCardNumber.clear();

    ++w.m_filling;
    for (QLineEdit* box : {w.txtGuestID, w.txtFirstName, w.txtLastName, w.txtRoomNumber, w.txtReferTime})
        box->clear();
    w.txtSelect[0]->setText(Vb::shortDate(Clock::today()));
    w.txtSelect[1]->clear();
    w.txtSelect[2]->clear();
    --w.m_filling;
    w.m_save->setNoteBox(QString(), QString());
    w.setRunningText(QString());
    ++w.m_filling;
    w.txtMsgNotes->clear();
    --w.m_filling;
    w.m_entry.webDnp.clear();
    w.m_entry.webResId.clear();

    // The flags are set first and setStatusBoxes follows, the opposite direction to
    // SetStatusFlags, which reads the boxes into the flags.
    w.mComplete = w.mCancelled = w.mOnHold = w.mPending = false;
    w.m_save->setStatusBoxes();
    w.m_entry.storedCancelled = false;
    w.imgShowForm->hide();
    w.lblProfiled->hide();

    // A logId of 0 means no stored entry, the same reading loadEntry gives it.
    w.m_entry.profileId = w.m_entry.paneProfileId = w.m_entry.groupId = w.m_entry.contactId = 0;
    w.m_entry.logId = w.m_entry.logTypeId = w.m_entry.restaurantId = 0;
    // This id is text, and "0" stands for none: showEntry shows its icon for text that sorts after
    // "0".
    w.m_entry.openTableId = QStringLiteral("0");
    w.m_pickedContactId = 0;
    w.m_entry.enteredBy = gConciergeName;
    w.showRecordLabels();
    w.lblWhenEntered->setText(Vb::Format(Clock::now(), QStringLiteral("dddd,  mmmm dd, yyyy   hh:mm am/pm")));
    setCategoryLists(true);
    // Reset last, so that the steps above do not count as an edit. mPanelChanged is not reset here
    // and stays set if a panel value held text.
    w.mEntryChanged = false;
}

// Returns false only when chooseEntry could not read the stored entry. The remaining steps,
// permissions and arrows among them, are then skipped, though m_loaded is set on both ways out.
// The order matters: lists before the entry, the entry before the permissions that depend on its
// source and author.
bool LogbookLoadPart::Form_Load()
{
    // The panel flag belongs to one opening of the window.
    w.mPanelFromEntry = false;
    w.mOdsHandOff = false;
    w.m_entry.profileMarker = w.m_opening.profileMarker;

    if (GetBooleanValue(BoolOption::kIsResidential)) {
        w.lblUnitCap->show();
        w.lblUnit->show();
    }
    w.imgShowForm->hide();

    // A language id not in the list gives -1, which leaves the box without a selection.
    const int language = findData(w.cboLanguage, gLanguageID);
    w.cboLanguage->setCurrentIndex(language);
    fillLists();
    // The file name is joined on directly, so gNetworkPath has to end with its separator. The
    // choice is offered only where the logo is not already the general setting and its picture
    // exists.
    w.chkUseLHLogo->setVisible(!gUseLHLogo && FileExists(gNetworkPath + QStringLiteral("picQRLogo.gif")));

    const bool chosen = chooseEntry();
    w.showRecordLabels();
    if (!chosen) {
        // The stored entry could not be read: the window shows what it has and stays closed
        // to editing, so no save can write the empty form over the entry.
        w.m_loaded = true;
        return false;
    }
    setArrows();

    w.mEntryChanged = false;
    SetDisplayOptions();
    // Has to come after SetDisplayOptions, which ends by taking the default button away.
    w.setDefault(w.cmdExit);
    if (GetBooleanValue(BoolOption::kUseGuestID)) {
        w.txtGuestID->show();
        w.lblCaption[30]->show();
    } else {
        w.txtGuestID->hide();
        w.lblCaption[30]->hide();
    }

    w.m_panel->applyLoadEffects();
    // Cleared a second time because applyLoadEffects runs after the first reset; whatever it
    // changes belongs to the load and must not raise the save question.
    w.mEntryChanged = false;
    w.m_loaded = true;
    return true;
}

// Each list is replaced only when its read succeeds; after a failed read the controls keep what
// they held. No selection is left in the combo boxes, so a category or group appears chosen only
// once an entry or the user sets it.
void LogbookLoadPart::fillLists()
{
    if (const auto frequent = GetLogbookTypes10()) {
        w.lstTypes10->clear();
        w.lstTypes10->addItems(*frequent);
    }
    if (const auto categories = GetLogbookTypes()) {
        // The most used ones are none yet on a new site, which has no category at all.
        SetEmptyListNote(w.lstTypes10, categories->isEmpty()
                                           ? EmptyListNoteText(QStringLiteral("Logbook Categories"),
                                                               AdministrationPane(QStringLiteral("Logbook Categories")))
                                           : QString());
        w.cboTypes->clear();
        w.lstTypes->clear();
        // Both controls are filled in one pass, so a row of lstTypes has the same index as its
        // item in cboTypes. Only the combo box carries the category id.
        for (const CategoryItem& item : *categories) {
            w.cboTypes->addItem(item.name, item.logTypeId);
            w.lstTypes->addItem(item.name);
        }
        // Qt selects the first item added to an empty combo box, which would look like a chosen
        // category.
        w.cboTypes->setCurrentIndex(-1);
    }
    if (const auto groups = GetTheGroupsCombo()) {
        w.cboGroup->clear();
        for (const GroupItem& group : *groups)
            w.cboGroup->addItem(group.GroupName, group.GroupID);
        w.cboGroup->setCurrentIndex(-1);
    }
    GetOtherData(w.cboNotified, QStringLiteral("Notified"), false, false, false);
    w.cboNotified->setCurrentIndex(-1);
    w.cboNotified->setEditText(QString());
}

// Tests the openings from the most specific to the most general, and the first match wins: where
// the window was opened from, a picked contact, the profile window, then the list's tab. False
// means a read failed; beginning a new entry gives true.
bool LogbookLoadPart::chooseEntry()
{
    using From = LogbookOpening::From;
    const LogbookOpening& o = w.m_opening;
    // Row 0 is not an entry, so a list without a selected row gives 0, as does a missing list or
    // id column. With row 3 selected and "1042" in the id column the result is 1042. loadEntry
    // takes 0 as nothing to read.
    auto listRowLogId = [&o]() -> qint32 {
        if (!o.list || o.list->Row() < 1 || o.listLogIdColumn < 0)
            return 0;
        return qint32(Vb::toNumber(o.list->TextMatrix(o.list->Row(), o.listLogIdColumn)));
    };
    // Loads the entry; then the status flags and, for a current entry, the panel icon.
    auto loadAndFlag = [this](qint32 logId, LogSource source, bool listsEnabled) {
        // The flags must wait for the load, which sets the check boxes they are read from. Passing
        // listsEnabled as true leaves the category lists as they are; it does not enable them.
        if (!loadEntry(logId, source))
            return false;
        if (!listsEnabled)
            setCategoryLists(false);
        SetStatusFlags();
        if (w.mEntrySource == LogSource::Current)
            panelIconCheck();
        return true;
    };

    switch (o.from) {
    case From::MessageButton:
        return loadAndFlag(o.logId, o.source, true);
    case From::TimedService:
        return loadAndFlag(o.logId, LogSource::Current, true);
    case From::MessagePopup:
        if (!loadEntry(o.logId, o.source))
            return false;
        SetStatusFlags();
        panelIconCheck();
        return true;
    case From::ReportWriter:
        if (!loadEntry(listRowLogId(), o.source))
            return false;
        SetStatusFlags();
        // The index is tested first because without a selection there is no category id to ask
        // about. The panel opens at once here, whereas the other openings show just its icon.
        if (w.mEntrySource == LogSource::Current && w.cboTypes->currentIndex() >= 0 &&
            CheckForCategoryDE(w.cboTypes->currentData().toInt()) > 0) {
            w.imgShowForm->show();
            w.mPanelFromEntry = true;
            w.DoDEPanel(false);
        }
        return true;
    default:
        break;
    }

    // A new entry for a contact: the defaults are set first, then the contact's category is looked
    // up by its exact name. A name not in the list leaves no category selected.
    if (o.pickedContactId >= 1) {
        w.m_pickedContactId = o.pickedContactId;
        w.m_entry.logId = 0;
        w.mEntrySource = o.source;
        newEntryDefaults();
        for (int i = 0; i < w.cboTypes->count(); ++i) {
            if (w.cboTypes->itemText(i) == o.contactCategory) {
                ++w.m_filling;
                w.cboTypes->setCurrentIndex(i);
                --w.m_filling;
                // Set by hand because the selection above was made with m_filling raised.
                w.m_entry.logTypeId = w.cboTypes->itemData(i).toInt();
                break;
            }
        }
        setCategoryLists(true);
        return true;
    }
    if (o.from == From::ProfileWindow) {
        if (o.logId != 0)
            return loadAndFlag(o.logId, o.source, false);
        newEntryFromProfile();
        return true;
    }
    // Begins without a stored entry and without newEntryDefaults. permissionInputs looks at the
    // same tab number again for othersTab.
    if (o.currentTab == 4) {
        w.m_entry.logId = 0;
        w.mEntrySource = LogSource::Current;
        w.imgResCheck->hide();
        return true;
    }
    // The Profiles tab names an entry of the profile window's list: loaded as the profile
    // window's own opening loads it, so a stored id never stands beside an empty form.
    if (o.currentTab == 5)
        return loadAndFlag(listRowLogId(), o.source, false);
    // From here on a list with a selected row is certain, so the tests below need not check for
    // one.
    if (!o.list || o.list->Row() < 1) {
        w.m_entry.logId = 0;
        w.mEntrySource = LogSource::Current;
        newEntryDefaults();
        return true;
    }
    if (o.currentTab == 2)
        return loadAndFlag(listRowLogId(), o.source, false);
    if (o.currentTab == 0)
        return loadAndFlag(0, LogSource::Current, false);
    return loadAndFlag(listRowLogId(), LogSource::Current, false);
}

// The id and source are set before the read, so the labels and later permission checks refer to
// this entry. An id of 0 or less counts as success with nothing read. The 'failed' flag tells a
// failed read from one that found no entry; only the former returns false.
bool LogbookLoadPart::loadEntry(qint32 logId, LogSource source)
{
    w.m_entry.logId = logId;
    w.mEntrySource = source;
    w.showRecordLabels();
    if (logId <= 0)
        return true;
    bool failed = false;
    const auto entry = GetTheLogEntry(logId, w.mEntrySource, &failed);
    if (failed)
        return false;
    if (entry)
        showEntry(*entry);
    return true;
}

// Takes the stored values into m_entry first, then fills the controls from the same entry with
// m_filling raised throughout. The mCancelled, mComplete, mOnHold and mPending flags are not set
// here; callers run SetStatusFlags afterwards.
void LogbookLoadPart::showEntry(const LogbookEntry& entry)
{
    ++w.m_filling;
    w.m_entry.takeStored(entry);
    const bool current = w.mEntrySource == LogSource::Current;
    w.txtGuestID->setText(entry.guestId);
    w.txtFirstName->setText(entry.firstName);
    w.txtLastName->setText(entry.lastName);
    // A blank card field counts as none, and the kNoCreditCards option hides the buttons even when
    // there is one.
    const bool cardShown = !entry.encCC.trimmed().isEmpty() && !GetBooleanValue(BoolOption::kNoCreditCards);
    for (QPushButton* cardButton : w.cmdShowEncCC)
        cardButton->setVisible(cardShown);
    if (current)
        w.txtMsgNotes->setPlainText(entry.msgNotes);
    // A comparison of texts, not numbers: "" and "0" hide the icon, "57" shows it.
    w.imgOTEntry->setVisible(entry.openTableId > QLatin1String("0"));
    w.imgMap->setVisible(entry.contactId > 0 && (gGoogleMapEnabled || gMapPointInstalled));
    w.lblProfiled->setVisible(entry.profileId > 0);

    w.cboTypes->setCurrentIndex(-1);
    // The entry stores its category by name, so the id is found through the list. A name no longer
    // listed leaves the id at 0 and the box without a selection.
    w.m_entry.logTypeId = 0;
    for (int i = 0; i < w.cboTypes->count(); ++i) {
        if (w.cboTypes->itemText(i) == entry.entryType) {
            w.cboTypes->setCurrentIndex(i);
            w.m_entry.logTypeId = w.cboTypes->itemData(i).toInt();
            break;
        }
    }
    if (entry.groupId > 0) {
        const int group = findData(w.cboGroup, entry.groupId);
        if (group >= 0)
            w.cboGroup->setCurrentIndex(group);
    } else {
        w.cboGroup->setCurrentIndex(-1);
    }
    w.txtReferTime->setText(entry.referTime);
    w.txtSelect[0]->setText(shortDateOf(entry.referDate));
    w.txtSelect[1]->setText(shortDateOf(entry.arrivalDate));
    w.txtSelect[2]->setText(shortDateOf(entry.departureDate));
    w.lblLastUpdate->setText(entry.updatedDate.trimmed().isEmpty()
                                 ? QString()
                                 : QStringLiteral("Updated: ") + shortDateOf(entry.updatedDate));
    w.txtRoomNumber->setText(entry.roomNumber);
    w.cboNotified->setEditText(entry.notified);
    w.m_save->setNoteBox(QString(), QString());
    w.m_heldCardNumber.clear();
    w.chkOnHold->setChecked(entry.onHold);
    w.chkPending->setChecked(entry.pending);
    w.chkCancelled->setChecked(entry.cancelled);
    w.chkComplete->setChecked(entry.complete);
    const auto entered = Vb::CDate(entry.entryDate);
    const auto time = Vb::CDateTime(entry.entryTime);
    // Date and time are stored apart and joined here. An unreadable time counts as midnight;
    // without a readable date the label stays empty.
    w.lblWhenEntered->setText(entered ? Vb::Format(QDateTime(*entered, time ? time->time() : QTime(0, 0)), kWhenFormat)
                                      : QString());
    w.setRunningText(entry.text);
    w.showRecordLabels();
    --w.m_filling;

    // The entry's own links, whichever tab or window opened it.
    DocumentGridTable documents(w.grdDocument);
    GetCDocuments(documents, DocumentOwner{QStringLiteral("L"), entry.logId});
}

// Sets only what a new entry starts with: no id, the current user as author, today as reference
// date and no status. It does not empty the other boxes or set mEntrySource, which each caller
// does itself.
void LogbookLoadPart::newEntryDefaults()
{
    ++w.m_filling;
    w.m_entry.logId = 0;
    w.m_entry.enteredBy = gConciergeName;
    w.lblWhenEntered->setText(Vb::Format(Clock::now(), kWhenFormat));
    w.txtSelect[0]->setText(Vb::shortDate(Clock::today()));
    w.mCancelled = w.mComplete = w.mOnHold = w.mPending = false;
    w.m_entry.storedCancelled = false;
    w.showRecordLabels();
    --w.m_filling;
}

// Builds on newEntryDefaults, which must run first: it writes today as the reference date, and an
// arrival date in the profile then replaces it.
void LogbookLoadPart::newEntryFromProfile()
{
    const LogbookOpening::Profile& profile = w.m_opening.profile;
    // applyPermissions later sets only whether this button is visible, so the disabling outlasts
    // it.
    w.cmdEdit->setEnabled(false);
    w.mEntrySource = LogSource::Current;
    newEntryDefaults();
    ++w.m_filling;
    for (const auto& [caption, value] : profile.dataRows) {
        // Keeps the text before the first space, which drops a time: "5/14 3:00 PM" becomes
        // "5/14".
        const QString head = value.section(QLatin1Char(' '), 0, 0);
        if (caption == QLatin1String("Arrival Date") || caption == QLatin1String("Departure Date")) {
            // A date that cannot be read is skipped, leaving the box as it was; for an arrival
            // that keeps today as the reference date.
            const auto date = Vb::CDate(head, Clock::today());
            if (!date)
                continue;
            if (caption == QLatin1String("Arrival Date")) {
                // The arrival fills two boxes, the reference date and the arrival date.
                w.txtSelect[0]->setText(Vb::shortDate(*date));
                w.txtSelect[1]->setText(Vb::shortDate(*date));
            } else {
                w.txtSelect[2]->setText(Vb::shortDate(*date));
            }
        } else if (caption == QLatin1String("GuestID")) {
            w.txtGuestID->setText(value);
        }
    }
    w.txtLastName->setText(profile.lastName);
    w.txtFirstName->setText(profile.salutation.trimmed().isEmpty()
                                ? profile.firstName
                                : profile.salutation + QLatin1Char(' ') + profile.firstName);
    if (profile.unitShown)
        w.txtRoomNumber->setText(profile.unit.trimmed());
    w.m_entry.profileId = profile.profileId;
    if (!profile.groupChosen) {
        w.m_entry.groupId = 0;
    } else {
        w.m_entry.groupId = profile.groupId;
        // A group missing from the list shows as no selection, while m_entry.groupId still holds
        // the profile's group.
        w.cboGroup->setCurrentIndex(findData(w.cboGroup, profile.groupId));
    }
    w.lblProfiled->show();
    w.showRecordLabels();
    --w.m_filling;
    setCategoryLists(true);
}

void LogbookLoadPart::setCategoryLists(bool enabled)
{
    w.lstTypes->setEnabled(enabled);
    w.lstTypes10->setEnabled(enabled);
}

// Only ever shows the icon; Form_Load and ClearLogbookForm hide it.
void LogbookLoadPart::panelIconCheck()
{
    if (w.cboTypes->currentIndex() >= 0 && CheckForCategoryDE(w.cboTypes->currentData().toInt()) > 0)
        w.imgShowForm->show();
}

// Decides whether the window can step to a neighbouring row of the list. Openings by message or
// timed service and tab 0 hide both arrows. Tab 4, and the report writer on tabs other than 0 and
// 5, leave them as they are.
void LogbookLoadPart::setArrows()
{
    using From = LogbookOpening::From;
    const LogbookOpening& o = w.m_opening;
    auto against = [this](const MSFlexGrid* list) {
        const bool rows = list && list->Rows() > 1;
        // Rows() includes row 0. With 5 entries it is 6, so on row 5 the test 6 != 5 + 1 fails and
        // the arrow hides, unless rows are still arriving and a next one may yet come. On row 1
        // the other arrow hides.
        w.imgNext[0]->setVisible(rows && (list->Rows() != list->Row() + 1 || RowsStillComing(list)));
        w.imgNext[1]->setVisible(rows && list->Row() > 1);
    };
    if (o.from == From::MessageButton || o.from == From::TimedService || o.from == From::MessagePopup ||
        o.currentTab == 0) {
        w.imgNext[0]->hide();
        w.imgNext[1]->hide();
    } else if (o.currentTab == 5 || (o.from != From::ReportWriter && o.currentTab != 4)) {
        against(o.list);
    }
}

void LogbookLoadPart::Form_Activate()
{
    w.setWindowTitle(QStringLiteral("The Quorvel Logbook Manager - ") + gConciergeName + QStringLiteral(" - ") +
                     Vb::longDate(Clock::today()));
    // The site may name this status itself. Colons are removed so that the caption below can add
    // its own: "Waiting:" gives "Entry is Waiting:".
    const QString onHold =
        GetValueFromKey(QStringLiteral("OnHoldName"), QStringLiteral("On Hold")).remove(QLatin1Char(':'));
    w.chkOnHold->setText(onHold);
    w.lblOnHold->setText(onHold);
    w.lblCaption[36]->setText(QStringLiteral("Entry is ") + onHold + QLatin1Char(':'));
    // A new entry saved meanwhile is a stored one now.
    w.m_permissions.deleteEnabled = ComputeEntryPermissions(permissionInputs()).deleteEnabled;
    // Only the delete permission is refreshed on activation; the other controls keep the state of
    // the last applyPermissions.
    w.cmdDelete->setEnabled(w.m_permissions.deleteEnabled);
}

// Leaves the window without a default button, so a caller that wants one has to set it afterwards.
void LogbookLoadPart::SetDisplayOptions()
{
    w.setWindowTitle(QStringLiteral("The Quorvel Logbook Manager - ") + gConciergeName + QStringLiteral(" - ") +
                     Vb::longDate(Clock::today()));
    applyPermissions();
    w.setDefault(nullptr);
}

// Reads the boxes, so it has to run after showEntry has set them. A partly checked box counts as
// not set.
void LogbookLoadPart::SetStatusFlags()
{
    w.mCancelled = w.chkCancelled->checkState() == Qt::Checked;
    w.mComplete = w.chkComplete->checkState() == Qt::Checked;
    w.mOnHold = w.chkOnHold->checkState() == Qt::Checked;
    w.mPending = w.chkPending->checkState() == Qt::Checked;
}

// The lock is remembered, not just applied: every later applyPermissions takes it in through
// permissionInputs until this is called with false.
void LogbookLoadPart::MakeEntryReadOnly(bool flag)
{
    m_lockedByCategory = flag;
    applyPermissions();
}

// Gathers the facts the permissions rest on and decides nothing itself, so that Form_Activate and
// applyPermissions ask with the same inputs.
EntryPermissionInputs LogbookLoadPart::permissionInputs() const
{
    // The flags as stored now: the permissions are asked again when a command writes.
    const LogonAtClick logon = LoggedOnAtClick();
    EntryPermissionInputs in;
    in.loggedOn = logon.loggedOn;
    in.guestViewer = gConciergeName == kGuestViewerName;
    in.readOnlyUser = logon.readOnly;
    in.administrator = logon.administrator;
    in.restricted = logon.restricted;
    in.logbookRight = w.holdsRight(QStringLiteral("Logbook"), 1);
    in.archiveView = w.mEntrySource != LogSource::Current;
    in.newEntry = w.m_entry.isNew();
    // Authorship is decided by name: the entry's author must equal the logged-on name exactly. New
    // entries are given that name, so their writer counts as author.
    in.author = w.m_entry.enteredBy == gConciergeName;
    in.categoryReadOnly = m_lockedByCategory;
    in.secureProfiles = gSecureProfiles;
    in.secureNotifications = GetBooleanValue(BoolOption::kSecureNotifys);
    in.othersTab = w.m_opening.currentTab == 4;
    return in;
}

// Computes the permissions afresh and sets the controls from them, so it can be run again after a
// change of entry, source or lock. Visibility set elsewhere on these controls lasts only until the
// next run.
void LogbookLoadPart::applyPermissions()
{
    w.m_permissions = ComputeEntryPermissions(permissionInputs());
    const EntryPermissions& p = w.m_permissions;

    w.cmdSave[0]->setVisible(p.save);
    w.cmdSave[1]->setVisible(p.saveAndRepeat);
    w.cmdSave[2]->setVisible(p.panelSave);
    w.cmdSaveAndExit->setVisible(p.panelSave);
    w.cmdSaveAText->setVisible(p.archiveNote);
    w.cmdClear->setVisible(p.clear);
    w.cmdDelete->setVisible(p.deleteShown);
    w.cmdDelete->setEnabled(p.deleteEnabled);
    // The panel offers "Clone Last Entry" itself; here it can only be taken away.
    if (!p.cloneLast)
        w.cmdClone->hide();
    w.cmdCloneEntry->setVisible(p.cloneEntry);
    w.cmdEdit->setVisible(p.editProfile);
    w.cmdDocLink->setVisible(p.documentLinks);
    w.cmdUnsentMsg->setVisible(p.messages);
    w.cmdShowProfile->setVisible(p.showProfile);
    if (!p.showProfile)
        w.picShowProfile->hide();
    w.cmdSpellCheck->setVisible(p.spellCheck);
    w.imgReminder->setVisible(p.reminder);
    w.imgResCheck->setVisible(p.reservationCheck);
    w.imgCorrespondence->setVisible(p.correspondence);
    w.cmdExport->setVisible(p.panelExport);
    w.cmdOther->setVisible(p.notificationList);
    w.lblCaption[29]->setVisible(p.messageNotes);
    w.lblCounterCN->setVisible(p.messageNotes);
    w.txtMsgNotes->setVisible(p.messageNotes);
    w.lblArchived->setVisible(w.mEntrySource != LogSource::Current);

    // These follow fieldsEnabled alone, so a category lock does not disable them.
    for (QWidget* field : std::initializer_list<QWidget*>{w.txtRoomNumber, w.txtSelect[1], w.txtDescription,
                                                          w.cmdSave[0], w.cmdSave[1], w.cmdClear})
        field->setEnabled(p.fieldsEnabled);
    w.picDropDown[1]->setVisible(p.fieldsEnabled);
    w.picDropDown[0]->setVisible(p.fieldsEnabled);

    // A read-only category locks what identifies the entry; the note can still be added.
    for (QPlainTextEdit* value : w.dePanel->txtTextBox)
        value->setReadOnly(p.lockFields);
    for (QLineEdit* field : {w.txtFirstName, w.txtLastName, w.txtSelect[0], w.txtReferTime})
        field->setReadOnly(p.lockFields);
    w.txtSelect[0]->setEnabled(p.fieldsEnabled);
    // Making the date box read-only would not stop its drop-down from changing the date, so the
    // lock disables that too.
    w.picDropDown[0]->setEnabled(!p.lockFields);
    // Combo and check boxes have no read-only state in the way text boxes do, so the lock disables
    // them.
    w.cboTypes->setEnabled(p.fieldsEnabled && !p.lockFields);
    w.chkComplete->setEnabled(p.fieldsEnabled && !p.lockFields);
    w.chkCancelled->setEnabled(p.fieldsEnabled && !p.lockFields);
    w.chkOnHold->setEnabled(!p.lockFields);
    w.chkPending->setEnabled(!p.lockFields);

    // Moves the cursor of a long text near its end, so that the last lines come into view. Qt
    // counts the closing paragraph mark: 120 characters give a characterCount of 121, and the
    // cursor goes to 119, just before the last character.
    if (w.m_runningText.size() > 100) {
        QTextCursor cursor = w.txtLogEntry->textCursor();
        cursor.setPosition(int(w.txtLogEntry->document()->characterCount() - 2));
        w.txtLogEntry->setTextCursor(cursor);
    }
}
