// Loading the entry window: its lists, the entry the opening names, the arrows, and what the
// user may do with it.
#include "frmLogbook.h"

#include "CategoriesOffered.h"
#include "CategoryStore.h"
#include "DataEntryPanel.h"
#include "LogbookStore.h"

#include <common/ClickLabel.h>
#include <common/DocumentGridTable.h>
#include <common/DocumentLinks.h>
#include <common/EmptyListNote.h>
#include <common/Files.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SetUpLists.h>
#include <common/modDatabaseCommon.h>
#include <common/modDatabaseOther.h>
#include <groups/GroupLookups.h>
#include <platform/VbCompat.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <common/Clock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

const QString kWhenFormat = QStringLiteral("dddd,  mmmm dd, yyyy   hh:mm am/pm");

QString shortDateOf(const QString& stored)
{
    const auto date = Vb::CDate(stored);
    return date ? Vb::shortDate(*date) : QString();
}

int findData(const QComboBox* combo, qint32 id)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == id)
            return i;
    }
    return -1;
}

} // namespace

bool frmLogbook::Form_Load()
{
    // The panel flag belongs to one opening of the window.
    mPanelFromEntry = false;
    mOdsHandOff = false;
    m_entry.profileMarker = m_opening.profileMarker;

    if (GetBooleanValue(BoolOption::kIsResidential)) {
        lblUnitCap->show();
        lblUnit->show();
    }
    imgShowForm->hide();

    const int language = findData(cboLanguage, gLanguageID);
    cboLanguage->setCurrentIndex(language);
    fillLists();
    chkUseLHLogo->setVisible(!gUseLHLogo && FileExists(gNetworkPath + QStringLiteral("picQRLogo.gif")));

    const bool chosen = chooseEntry();
    showRecordLabels();
    if (!chosen) {
        // The stored entry could not be read: the window shows what it has and stays closed
        // to editing, so no save can write the empty form over the entry.
        m_loaded = true;
        return false;
    }
    setArrows();

    mEntryChanged = false;
    SetDisplayOptions();
    setDefault(cmdExit);
    if (GetBooleanValue(BoolOption::kUseGuestID)) {
        txtGuestID->show();
        lblCaption[30]->show();
    } else {
        txtGuestID->hide();
        lblCaption[30]->hide();
    }

    applyLoadEffects();
    mEntryChanged = false;
    m_loaded = true;
    return true;
}

void frmLogbook::fillLists()
{
    if (const auto frequent = GetLogbookTypes10()) {
        lstTypes10->clear();
        lstTypes10->addItems(*frequent);
    }
    if (const auto categories = GetLogbookTypes()) {
        // The most used ones are none yet on a new site, which has no category at all.
        SetEmptyListNote(lstTypes10, categories->isEmpty()
                                         ? EmptyListNoteText(QStringLiteral("Logbook Categories"),
                                                             AdministrationPane(QStringLiteral("Logbook Categories")))
                                         : QString());
        cboTypes->clear();
        lstTypes->clear();
        for (const CategoryItem& item : *categories) {
            cboTypes->addItem(item.name, item.logTypeId);
            lstTypes->addItem(item.name);
        }
        cboTypes->setCurrentIndex(-1);
    }
    if (const auto groups = GetTheGroupsCombo()) {
        cboGroup->clear();
        for (const GroupItem& group : *groups)
            cboGroup->addItem(group.GroupName, group.GroupID);
        cboGroup->setCurrentIndex(-1);
    }
    GetOtherData(cboNotified, QStringLiteral("Notified"), false, false, false);
    cboNotified->setCurrentIndex(-1);
    cboNotified->setEditText(QString());
}

bool frmLogbook::chooseEntry()
{
    using From = LogbookOpening::From;
    const LogbookOpening& o = m_opening;
    auto listRowLogId = [&o]() -> qint32 {
        if (!o.list || o.list->Row() < 1 || o.listLogIdColumn < 0)
            return 0;
        return qint32(Vb::toNumber(o.list->TextMatrix(o.list->Row(), o.listLogIdColumn)));
    };
    // Loads the entry; then the status flags and, for a current entry, the panel icon.
    auto loadAndFlag = [this](qint32 logId, LogSource source, bool listsEnabled) {
        if (!loadEntry(logId, source))
            return false;
        if (!listsEnabled)
            setCategoryLists(false);
        SetStatusFlags();
        if (mEntrySource == LogSource::Current)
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
        if (mEntrySource == LogSource::Current && cboTypes->currentIndex() >= 0 &&
            CheckForCategoryDE(cboTypes->currentData().toInt()) > 0) {
            imgShowForm->show();
            mPanelFromEntry = true;
            DoDEPanel(false);
        }
        return true;
    default:
        break;
    }

    if (o.pickedContactId >= 1) {
        m_pickedContactId = o.pickedContactId;
        m_entry.logId = 0;
        mEntrySource = o.source;
        newEntryDefaults();
        for (int i = 0; i < cboTypes->count(); ++i) {
            if (cboTypes->itemText(i) == o.contactCategory) {
                ++m_filling;
                cboTypes->setCurrentIndex(i);
                --m_filling;
                m_entry.logTypeId = cboTypes->itemData(i).toInt();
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
    if (o.currentTab == 4) {
        m_entry.logId = 0;
        mEntrySource = LogSource::Current;
        imgResCheck->hide();
        return true;
    }
    // The Profiles tab names an entry of the profile window's list: loaded as the profile
    // window's own opening loads it, so a stored id never stands beside an empty form.
    if (o.currentTab == 5)
        return loadAndFlag(listRowLogId(), o.source, false);
    if (!o.list || o.list->Row() < 1) {
        m_entry.logId = 0;
        mEntrySource = LogSource::Current;
        newEntryDefaults();
        return true;
    }
    if (o.currentTab == 2)
        return loadAndFlag(listRowLogId(), o.source, false);
    if (o.currentTab == 0)
        return loadAndFlag(0, LogSource::Current, false);
    return loadAndFlag(listRowLogId(), LogSource::Current, false);
}

bool frmLogbook::loadEntry(qint32 logId, LogSource source)
{
    m_entry.logId = logId;
    mEntrySource = source;
    showRecordLabels();
    if (logId <= 0)
        return true;
    bool failed = false;
    const auto entry = GetTheLogEntry(logId, mEntrySource, &failed);
    if (failed)
        return false;
    if (entry)
        showEntry(*entry);
    return true;
}

void frmLogbook::showEntry(const LogbookEntry& entry)
{
    ++m_filling;
    m_entry.takeStored(entry);
    const bool current = mEntrySource == LogSource::Current;
    txtGuestID->setText(entry.guestId);
    txtFirstName->setText(entry.firstName);
    txtLastName->setText(entry.lastName);
    const bool cardShown = !entry.encCC.trimmed().isEmpty() && !GetBooleanValue(BoolOption::kNoCreditCards);
    for (QPushButton* cardButton : cmdShowEncCC)
        cardButton->setVisible(cardShown);
    if (current)
        txtMsgNotes->setPlainText(entry.msgNotes);
    imgOTEntry->setVisible(entry.openTableId > QLatin1String("0"));
    imgMap->setVisible(entry.contactId > 0 && (gGoogleMapEnabled || gMapPointInstalled));
    lblProfiled->setVisible(entry.profileId > 0);

    cboTypes->setCurrentIndex(-1);
    m_entry.logTypeId = 0;
    for (int i = 0; i < cboTypes->count(); ++i) {
        if (cboTypes->itemText(i) == entry.entryType) {
            cboTypes->setCurrentIndex(i);
            m_entry.logTypeId = cboTypes->itemData(i).toInt();
            break;
        }
    }
    if (entry.groupId > 0) {
        const int group = findData(cboGroup, entry.groupId);
        if (group >= 0)
            cboGroup->setCurrentIndex(group);
    } else {
        cboGroup->setCurrentIndex(-1);
    }
    txtReferTime->setText(entry.referTime);
    txtSelect[0]->setText(shortDateOf(entry.referDate));
    txtSelect[1]->setText(shortDateOf(entry.arrivalDate));
    txtSelect[2]->setText(shortDateOf(entry.departureDate));
    lblLastUpdate->setText(entry.updatedDate.trimmed().isEmpty()
                               ? QString()
                               : QStringLiteral("Updated: ") + shortDateOf(entry.updatedDate));
    txtRoomNumber->setText(entry.roomNumber);
    cboNotified->setEditText(entry.notified);
    setNoteBox(QString(), QString());
    m_heldCardNumber.clear();
    chkOnHold->setChecked(entry.onHold);
    chkPending->setChecked(entry.pending);
    chkCancelled->setChecked(entry.cancelled);
    chkComplete->setChecked(entry.complete);
    const auto entered = Vb::CDate(entry.entryDate);
    const auto time = Vb::CDateTime(entry.entryTime);
    lblWhenEntered->setText(entered ? Vb::Format(QDateTime(*entered, time ? time->time() : QTime(0, 0)), kWhenFormat)
                                    : QString());
    setRunningText(entry.text);
    showRecordLabels();
    --m_filling;

    // The entry's own links, whichever tab or window opened it.
    DocumentGridTable documents(grdDocument);
    GetCDocuments(documents, DocumentOwner{QStringLiteral("L"), entry.logId});
}

void frmLogbook::newEntryDefaults()
{
    ++m_filling;
    m_entry.logId = 0;
    m_entry.enteredBy = gConciergeName;
    lblWhenEntered->setText(Vb::Format(Clock::now(), kWhenFormat));
    txtSelect[0]->setText(Vb::shortDate(Clock::today()));
    mCancelled = mComplete = mOnHold = mPending = false;
    m_entry.storedCancelled = false;
    showRecordLabels();
    --m_filling;
}

void frmLogbook::newEntryFromProfile()
{
    const LogbookOpening::Profile& profile = m_opening.profile;
    cmdEdit->setEnabled(false);
    mEntrySource = LogSource::Current;
    newEntryDefaults();
    ++m_filling;
    for (const auto& [caption, value] : profile.dataRows) {
        const QString head = value.section(QLatin1Char(' '), 0, 0);
        if (caption == QLatin1String("Arrival Date") || caption == QLatin1String("Departure Date")) {
            const auto date = Vb::CDate(head, Clock::today());
            if (!date)
                continue;
            if (caption == QLatin1String("Arrival Date")) {
                txtSelect[0]->setText(Vb::shortDate(*date));
                txtSelect[1]->setText(Vb::shortDate(*date));
            } else {
                txtSelect[2]->setText(Vb::shortDate(*date));
            }
        } else if (caption == QLatin1String("GuestID")) {
            txtGuestID->setText(value);
        }
    }
    txtLastName->setText(profile.lastName);
    txtFirstName->setText(profile.salutation.trimmed().isEmpty()
                              ? profile.firstName
                              : profile.salutation + QLatin1Char(' ') + profile.firstName);
    if (profile.unitShown)
        txtRoomNumber->setText(profile.unit.trimmed());
    m_entry.profileId = profile.profileId;
    if (!profile.groupChosen) {
        m_entry.groupId = 0;
    } else {
        m_entry.groupId = profile.groupId;
        cboGroup->setCurrentIndex(findData(cboGroup, profile.groupId));
    }
    lblProfiled->show();
    showRecordLabels();
    --m_filling;
    setCategoryLists(true);
}

void frmLogbook::setCategoryLists(bool enabled)
{
    lstTypes->setEnabled(enabled);
    lstTypes10->setEnabled(enabled);
}

void frmLogbook::panelIconCheck()
{
    if (cboTypes->currentIndex() >= 0 && CheckForCategoryDE(cboTypes->currentData().toInt()) > 0)
        imgShowForm->show();
}

void frmLogbook::setArrows()
{
    using From = LogbookOpening::From;
    const LogbookOpening& o = m_opening;
    auto against = [this](const MSFlexGrid* list) {
        const bool rows = list && list->Rows() > 1;
        imgNext[0]->setVisible(rows && (list->Rows() != list->Row() + 1 || RowsStillComing(list)));
        imgNext[1]->setVisible(rows && list->Row() > 1);
    };
    if (o.from == From::MessageButton || o.from == From::TimedService || o.from == From::MessagePopup ||
        o.currentTab == 0) {
        imgNext[0]->hide();
        imgNext[1]->hide();
    } else if (o.currentTab == 5 || (o.from != From::ReportWriter && o.currentTab != 4)) {
        against(o.list);
    }
}

void frmLogbook::Form_Activate()
{
    setWindowTitle(QStringLiteral("The Quorvel Logbook Manager - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    const QString onHold =
        GetValueFromKey(QStringLiteral("OnHoldName"), QStringLiteral("On Hold")).remove(QLatin1Char(':'));
    chkOnHold->setText(onHold);
    lblOnHold->setText(onHold);
    lblCaption[36]->setText(QStringLiteral("Entry is ") + onHold + QLatin1Char(':'));
    // A new entry saved meanwhile is a stored one now.
    m_permissions.deleteEnabled = ComputeEntryPermissions(permissionInputs()).deleteEnabled;
    cmdDelete->setEnabled(m_permissions.deleteEnabled);
}

void frmLogbook::SetDisplayOptions()
{
    setWindowTitle(QStringLiteral("The Quorvel Logbook Manager - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    applyPermissions();
    setDefault(nullptr);
}

void frmLogbook::SetStatusFlags()
{
    mCancelled = chkCancelled->checkState() == Qt::Checked;
    mComplete = chkComplete->checkState() == Qt::Checked;
    mOnHold = chkOnHold->checkState() == Qt::Checked;
    mPending = chkPending->checkState() == Qt::Checked;
}

void frmLogbook::MakeEntryReadOnly(bool flag)
{
    m_lockedByCategory = flag;
    applyPermissions();
}

EntryPermissionInputs frmLogbook::permissionInputs() const
{
    // The flags as stored now: the permissions are asked again when a command writes.
    const LogonAtClick logon = LoggedOnAtClick();
    EntryPermissionInputs in;
    in.loggedOn = logon.loggedOn;
    in.guestViewer = gConciergeName == kGuestViewerName;
    in.readOnlyUser = logon.readOnly;
    in.administrator = logon.administrator;
    in.restricted = logon.restricted;
    in.logbookRight = holdsRight(QStringLiteral("Logbook"), 1);
    in.archiveView = mEntrySource != LogSource::Current;
    in.newEntry = m_entry.isNew();
    in.author = m_entry.enteredBy == gConciergeName;
    in.categoryReadOnly = m_lockedByCategory;
    in.secureProfiles = gSecureProfiles;
    in.secureNotifications = GetBooleanValue(BoolOption::kSecureNotifys);
    in.othersTab = m_opening.currentTab == 4;
    return in;
}

void frmLogbook::applyPermissions()
{
    m_permissions = ComputeEntryPermissions(permissionInputs());
    const EntryPermissions& p = m_permissions;

    cmdSave[0]->setVisible(p.save);
    cmdSave[1]->setVisible(p.saveAndRepeat);
    cmdSave[2]->setVisible(p.panelSave);
    cmdSaveAndExit->setVisible(p.panelSave);
    cmdSaveAText->setVisible(p.archiveNote);
    cmdClear->setVisible(p.clear);
    cmdDelete->setVisible(p.deleteShown);
    cmdDelete->setEnabled(p.deleteEnabled);
    // The panel offers "Clone Last Entry" itself; here it can only be taken away.
    if (!p.cloneLast)
        cmdClone->hide();
    cmdCloneEntry->setVisible(p.cloneEntry);
    cmdEdit->setVisible(p.editProfile);
    cmdDocLink->setVisible(p.documentLinks);
    cmdUnsentMsg->setVisible(p.messages);
    cmdShowProfile->setVisible(p.showProfile);
    if (!p.showProfile)
        picShowProfile->hide();
    cmdSpellCheck->setVisible(p.spellCheck);
    imgReminder->setVisible(p.reminder);
    imgResCheck->setVisible(p.reservationCheck);
    imgCorrespondence->setVisible(p.correspondence);
    cmdExport->setVisible(p.panelExport);
    cmdOther->setVisible(p.notificationList);
    lblCaption[29]->setVisible(p.messageNotes);
    lblCounterCN->setVisible(p.messageNotes);
    txtMsgNotes->setVisible(p.messageNotes);
    lblArchived->setVisible(mEntrySource != LogSource::Current);

    for (QWidget* field :
         std::initializer_list<QWidget*>{txtRoomNumber, txtSelect[1], txtDescription, cmdSave[0], cmdSave[1], cmdClear})
        field->setEnabled(p.fieldsEnabled);
    picDropDown[1]->setVisible(p.fieldsEnabled);
    picDropDown[0]->setVisible(p.fieldsEnabled);

    // A read-only category locks what identifies the entry; the note can still be added.
    for (QPlainTextEdit* value : dePanel->txtTextBox)
        value->setReadOnly(p.lockFields);
    for (QLineEdit* field : {txtFirstName, txtLastName, txtSelect[0], txtReferTime})
        field->setReadOnly(p.lockFields);
    txtSelect[0]->setEnabled(p.fieldsEnabled);
    picDropDown[0]->setEnabled(!p.lockFields);
    cboTypes->setEnabled(p.fieldsEnabled && !p.lockFields);
    chkComplete->setEnabled(p.fieldsEnabled && !p.lockFields);
    chkCancelled->setEnabled(p.fieldsEnabled && !p.lockFields);
    chkOnHold->setEnabled(!p.lockFields);
    chkPending->setEnabled(!p.lockFields);

    if (m_runningText.size() > 100) {
        QTextCursor cursor = txtLogEntry->textCursor();
        cursor.setPosition(int(txtLogEntry->document()->characterCount() - 2));
        txtLogEntry->setTextCursor(cursor);
    }
}
