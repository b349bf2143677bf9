/*
 * Runs the frame of the staff window: connecting the controls, choosing a member, changing pages
 * and closing. A click in the staff list reads the account into page 1 and into m_shown, which the
 * other pages and the guards go by. Before a member, a page or the window is left, mayLeavePages
 * settles unsaved entries, and a refusal keeps things as they were. The flags mFilling, mTabBusy
 * and mClosing stop handlers from reacting to changes the window makes itself.
 */
#include "frmStaffPlus.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/OtherDataFill.h>
#include <common/TabStrip.h>
#include <common/modDatabaseOther.h>
#include <common/WindowHelpers.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <staff/MessageGroups.h>
#include <staff/StaffAccountStore.h>
#include <staff/StaffEditLists.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

// The controls must exist before they are connected, so buildDesign comes first.
frmStaffPlus::frmStaffPlus(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStaffPlus"));
    buildDesign();
    connectControls();
    connectRights();
    ForwardFunctionKeys(this);
}

frmStaffPlus::~frmStaffPlus()
{
    // The parts go before the controls: a control's last signal must not reach a handler that hands
    // over to a part already gone.
    DetachFromControls(this);
}

void frmStaffPlus::connectControls()
{
    connect(tsTab, &QTabBar::currentChanged, this, [this] { tsTab_Click(); });
    // Row -1 means no selection, and mFilling marks rows set by code. Neither may load an account.
    connect(lstStaff, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && !mFilling)
            lstStaff_Click();
    });
    // Uses clicked, which a setChecked in code does not raise, so only the user's own click
    // reloads the staff list.
    connect(chkShowMsgGroups, &QCheckBox::clicked, this, &frmStaffPlus::chkShowMsgGroups_Click);
    for (QLineEdit* field : {txtConcierge, txtInitials, txtJobTitle, txtUserProfile, txtMsgGroups})
        connect(field, &QLineEdit::textChanged, this, &frmStaffPlus::basicField_Change);
    // Unlike clicked, toggled also fires when showAccount sets the boxes. That is harmless, as
    // flag_Click only hides the reminder and picks the default button.
    for (QCheckBox* box :
         {chkAuthority, chkDNIMessages, chkInactive, chkInhibitMsg, chkLanguageOnly, chkReadOnly, chkRestricted})
        connect(box, &QCheckBox::toggled, this, &frmStaffPlus::flag_Click);
    for (QLineEdit* field : {txtConcierge, txtConciergeTelephone, txtInitials, txtJobTitle, txtOTConciergeID,
                             txtUserProfile, txtMsgGroup, txtReplaceMsgGroup, txtShiftHours})
        SelectAllOnFocus(field);
    connect(imgAbout, &ClickLabel::clicked, this, &frmStaffPlus::imgAbout_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmStaffPlus::cmdClose_Click);

    connect(cmdChange[0], &QPushButton::clicked, this, [this] { cmdChange_Click(0); });
    connect(cmdClear, &QPushButton::clicked, this, &frmStaffPlus::cmdClear_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmStaffPlus::cmdDelete_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmStaffPlus::cmdExport_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdReset[i], &QPushButton::clicked, this, [this, i] { cmdReset_Click(i); });

    connect(lstMsgGroups, &QListWidget::itemClicked, this, &frmStaffPlus::lstMsgGroups_Click);
    connect(txtMsgGroup, &QLineEdit::textChanged, this, &frmStaffPlus::txtMsgGroup_Change);
    connect(txtReplaceMsgGroup, &QLineEdit::textChanged, this, &frmStaffPlus::txtReplaceMsgGroup_Change);
    connect(cmdAddMsgGroup, &QPushButton::clicked, this, &frmStaffPlus::cmdAddMsgGroup_Click);
    connect(cmdDeleteMsgGroup, &QPushButton::clicked, this, &frmStaffPlus::cmdDeleteMsgGroup_Click);
    connect(imgMsgGroup, &ClickLabel::doubleClicked, this, &frmStaffPlus::imgMsgGroup_DblClick);

    connect(lstLSkill, &QListWidget::itemDoubleClicked, this, &frmStaffPlus::lstLSkill_DblClick);
    connect(lstSLSkill, &QListWidget::itemDoubleClicked, this, &frmStaffPlus::lstSLSkill_DblClick);
    connect(cmdOther, &QPushButton::clicked, this, &frmStaffPlus::cmdOther_Click);
    for (int day = 0; day < 7; ++day)
        connect(chkWorkSchedule[day], &QCheckBox::toggled, this, [this, day] { chkWorkSchedule_Click(day); });

    // Uses toggled so that the clone buttons, which untick these boxes in code, unlock the
    // category lists as well.
    connect(chkAll, &QCheckBox::toggled, this, &frmStaffPlus::chkAll_Click);
    connect(chkAllR, &QCheckBox::toggled, this, &frmStaffPlus::chkAllR_Click);
    connect(lstCategories, &QListWidget::itemDoubleClicked, this, &frmStaffPlus::lstCategories_DblClick);
    connect(lstSelected, &QListWidget::itemDoubleClicked, this, &frmStaffPlus::lstSelected_DblClick);
    connect(lstCategoriesR, &QListWidget::itemDoubleClicked, this, &frmStaffPlus::lstCategoriesR_DblClick);
    connect(lstSelectedR, &QListWidget::itemDoubleClicked, this, &frmStaffPlus::lstSelectedR_DblClick);
    connect(cmdCloneL, &QPushButton::clicked, this, &frmStaffPlus::cmdCloneL_Click);
    connect(cmdCloneR, &QPushButton::clicked, this, &frmStaffPlus::cmdCloneR_Click);
    // Index 0 to 3 stands for pages 2 to 5. Page 1 saves through cmdChange instead.
    for (int i = 0; i < 4; ++i)
        connect(cmdSave[i], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
}

// Brings the window to its starting state: page 1, no member shown, all fields cleared. The shown
// member is reset before the head labels are written from it.
void frmStaffPlus::Form_Load()
{
    setWindowTitle(QStringLiteral("Additional Staff Information - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    mCurrentTab = 1;
    mRightsPage = 0;
    m_shown = {};
    showHead();
    cmdClear_Click();
    GetAllConcierges4Edit();
    reloadMsgGroups();
    lblEUserID->setVisible(gMaskedMode);
    txtEUserID->setVisible(gMaskedMode);
    const bool openTable = GetBooleanValue(BoolOption::kOpenTable);
    lblOTConciergeID->setVisible(openTable);
    txtOTConciergeID->setVisible(openTable);
}

bool frmStaffPlus::isOwnAccount() const
{
    // Id 0 is a new entry and never counts as one's own, even if the logged-on id were 0 too.
    return shownConciergeId() != 0 && shownConciergeId() == gConciergeID;
}

// Changes the page in steps: put the tab back, check whether the new page is allowed, settle
// unsaved entries, load the new page, then swap the frames. Until the last check has passed,
// mCurrentTab still names the page in view, so every early return leaves a matching tab and page.
void frmStaffPlus::tsTab_Click()
{
    // Moving the tab from within this handler can raise the same signal again. Such a nested call
    // ends here.
    if (mTabBusy) {
        gLastActivity = Clock::now();
        return;
    }
    // Tabs count from 0 and pages from 1, so tab index 2 is page 3.
    const int picked = tsTab->currentIndex() + 1;
    if (picked == mCurrentTab)
        return;
    mTabBusy = true;
    // Told or asked, the user still sees the tab of the page shown.
    ShowTabChosen(tsTab, mCurrentTab - 1);
    if (picked > 1 && shownConciergeId() == 0) {
        Prompt::msgBox(QStringLiteral("You must select a Staff Member before accessing this tab."));
        mCurrentTab = 1;
        tsTab->setCurrentIndex(0);
        mTabBusy = false;
        return;
    }
    // Goes by the boxes as they stand on page 1, not by the stored account, so a tick not saved
    // yet already bars pages 3 to 5.
    if (picked >= 3 && (chkAuthority->isChecked() || chkLanguageOnly->isChecked() || chkRestricted->isChecked())) {
        Prompt::msgBox(QStringLiteral("This tab is not available for this Staff Member."));
        tsTab->setCurrentIndex(mCurrentTab - 1);
        mTabBusy = false;
        return;
    }
    // Pages 2 to 5 are read afresh when entered, so what the page left holds is saved or dropped now.
    if (!mayLeavePages(false)) {
        mTabBusy = false;
        return;
    }
    // Nothing stands in the way any more, so the tab bar may now show the page picked.
    ShowTabChosen(tsTab, picked - 1);
    const qint32 id = shownConciergeId();
    switch (picked) {
    case 2:
        loadLanguagePage(id);
        break;
    case 3:
        loadRightsPage(id);
        break;
    case 4:
        m_grants->loadGrantsPage(id, false);
        break;
    case 5:
        m_grants->loadGrantsPage(id, true);
        break;
    default:
        break;
    }
    keepPage(picked);
    // The page shown is hidden first: two pages in sight at once would make the window as
    // tall as both, and it would not shrink back.
    picFrame[mCurrentTab]->setVisible(false);
    picFrame[picked]->setVisible(true);
    mCurrentTab = static_cast<qint16>(picked);
    mTabBusy = false;
    gLastActivity = Clock::now();
}

void frmStaffPlus::GetAllConcierges4Edit()
{
    // The leading colons call the free function that reads the rows; the member function of the
    // same name would hide it.
    const auto rows = ::GetAllConcierges4Edit(chkShowMsgGroups->isChecked());
    // Clearing and filling the list moves its current row. The flag keeps those moves from loading
    // an account.
    mFilling = true;
    lstStaff->clear();
    if (rows) {
        for (const StaffListRow& row : *rows) {
            auto* item = new QListWidgetItem(row.text, lstStaff);
            // The member's id travels with the entry, and lstStaff_Click reads it back. The text
            // is for display only.
            item->setData(Qt::UserRole, row.conciergeId);
        }
    }
    lstStaff->setCurrentRow(-1);
    mFilling = false;
}

void frmStaffPlus::chkShowMsgGroups_Click()
{
    GetAllConcierges4Edit();
}

void frmStaffPlus::lstStaff_Click()
{
    hideReminder();
    QListWidgetItem* item = lstStaff->currentItem();
    if (!item)
        return;
    // The id is copied out before anything can be saved. A save refills the list and destroys its
    // entries, so the item pointer must not be used after that.
    const qint32 chosen = item->data(Qt::UserRole).toInt();
    // Choosing a member replaces what was typed for the one shown. A save of it refills the list.
    const bool mayLeave = chosen == shownConciergeId() || mayLeavePages(true);
    // If member 7 is shown, 12 is clicked and the user decides to stay, this is 7, and the loop
    // below marks the row of 7 again.
    const qint32 selected = mayLeave ? chosen : shownConciergeId();
    mFilling = true;
    // The row is looked up by id because a refill may have moved it. Starting from -1 leaves
    // nothing marked when the id is no longer in the list.
    lstStaff->setCurrentRow(-1);
    for (int row = 0; row < lstStaff->count(); ++row) {
        if (lstStaff->item(row)->data(Qt::UserRole).toInt() == selected)
            lstStaff->setCurrentRow(row);
    }
    mFilling = false;
    if (!mayLeave)
        return;
    if (const auto account = GetConciergeInformation(chosen))
        showAccount(*account);
    txtConcierge->setFocus();
    cmdReset[0]->setEnabled(mayChangeShownAccount());
    cmdReset[1]->setEnabled(mayChangeShownAccount());
    setDefaultButton(cmdChange[0]);
}

// Puts an account that was just read on page 1. Its version and m_shown are set before the fields,
// because the guards at the end depend on who is shown.
void frmStaffPlus::showAccount(const StaffAccount& account)
{
    m_rowVersion = account.rowVersion;
    m_shown = {account.conciergeId, account.name,
               account.inactive ? ShownStaff::Status::Inactive : ShownStaff::Status::Active, account.authorized,
               account.restricted};
    showHead();
    txtConcierge->setText(account.name);
    txtInitials->setText(account.initials);
    txtUserProfile->setText(account.userProfile);
    txtJobTitle->setText(account.jobTitle);
    txtConciergeTelephone->setText(account.telephone);
    txtEmailAddress->setText(account.emailAddress);
    txtEUserID->setText(account.eUserId);
    txtOTConciergeID->setText(QString::number(account.otConciergeId));
    txtMsgGroups->setText(account.messageGroups);
    lblLastLogon->setText(account.lastLogon);
    lblLastPWChange->setText(account.lastPWChange);
    chkAuthority->setChecked(account.authorized);
    chkInactive->setChecked(account.inactive);
    chkRestricted->setChecked(account.restricted);
    chkReadOnly->setChecked(account.readOnly);
    chkLanguageOnly->setChecked(account.languageOnly);
    chkInhibitMsg->setChecked(account.inhibitMsg);
    chkDNIMessages->setChecked(account.dniMessages);
    applyEscalationGuards();
    // Must come after the last field is set: it remembers the page as saved, so that what was just
    // read does not count as a change by the user.
    keepPage(1);
}

// Only an administrator grants or takes the administrator flag; nobody changes their own
// administrator, restricted or inactive flag, rights or grants.
void frmStaffPlus::applyEscalationGuards()
{
    // With member 5 logged on and member 5 shown, this is true and locks the three flags below.
    const bool own = isOwnAccount();
    chkAuthority->setEnabled(gAuthorized && !own);
    chkRestricted->setEnabled(!own);
    chkInactive->setEnabled(!own);
    // Index 0 is left out: the languages and work schedule of one's own account can still be
    // saved.
    for (int index : {1, 2, 3})
        cmdSave[index]->setEnabled(!own);
    const bool mayChange = mayChangeShownAccount();
    cmdChange[0]->setEnabled(mayChange);
    // Deleting also needs an account that exists, so a new entry with id 0 keeps this button off.
    cmdDelete->setEnabled(shownConciergeId() != 0 && mayChange);
}

// Typing in an account field makes Enter press the page 1 save, and the reminder about the member
// just added goes away.
void frmStaffPlus::basicField_Change()
{
    setDefaultButton(cmdChange[0]);
    hideReminder();
}

void frmStaffPlus::flag_Click()
{
    hideReminder();
    setDefaultButton(cmdChange[0]);
}

// Clears the mark on every other button, so that Enter presses only the one given.
void frmStaffPlus::setDefaultButton(QPushButton* button)
{
    for (QPushButton* candidate : findChildren<QPushButton*>())
        candidate->setDefault(candidate == button);
}

void frmStaffPlus::hideReminder()
{
    picFrame[12]->setVisible(false);
}

void frmStaffPlus::imgAbout_Click()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

// The common gate for Close, Escape and the window's own close button. It returns false when the
// user chooses to stay.
bool frmStaffPlus::startClosing()
{
    // QDialog's closeEvent calls reject on a visible dialog, so this can run twice for one close.
    // Once mClosing is set, the question about unsaved entries is not asked again.
    if (!mClosing && !mayClose())
        return false;
    mClosing = true;
    gLastActivity = Clock::now();
    // From here on no member counts as shown, and the head labels are rewritten to match.
    m_shown.conciergeId = 0;
    showHead();
    return true;
}

void frmStaffPlus::cmdClose_Click()
{
    if (startClosing())
        accept();
}

void frmStaffPlus::reject()
{
    if (startClosing())
        QDialog::reject();
}

// Ignoring the event is what keeps the window open after a refusal.
void frmStaffPlus::closeEvent(QCloseEvent* event)
{
    if (startClosing())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// Reads the groups from the stored pick list again, replacing what the list box shows.
void frmStaffPlus::reloadMsgGroups()
{
    GetOtherData(lstMsgGroups, kMsgGroupType, false, false, false);
}
