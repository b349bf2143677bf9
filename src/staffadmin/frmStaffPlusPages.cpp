// Pages 2 to 5 of the staff window: languages and work schedule, rights, category grants.
#include "frmStaffPlus.h"

#include <common/Clock.h>
#include <common/OtherDataFill.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <logbook/CategoriesOffered.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <staff/CategoryGrants.h>
#include <staff/RightsCatalogue.h>
#include <staff/RightsRows.h>
#include <staff/StaffAccountStore.h>
#include <staff/StaffEditLists.h>
#include <staff/StaffSchedule.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlError>
#include <QTabBar>

namespace {

// Names the list of offered languages, both when it fills the page and when it opens the editor,
// so the two work on the same entries.
const QString kLanguageList = QStringLiteral("Language");

} // namespace

// ---- Page 2: languages and work schedule ----

void frmStaffPlus::loadLanguagePage(qint32 id)
{
    // The offered languages are filled before the member is read. If that read fails, the method
    // returns and leaves the version, hours, days and chosen languages as they were.
    GetOtherData(lstLSkill, kLanguageList, false, false, false);
    const auto schedule = GetVazuzedavUdarL(id);
    if (!schedule)
        return;
    // The account page sends this same version when it saves, so pages 1 and 2 share one count.
    // saveLanguages and cmdChange_Click both move it on.
    m_rowVersion = schedule->rowVersion;
    txtShiftHours->setText(schedule->hoursShift);
    for (int day = 0; day < 7; ++day)
        chkWorkSchedule[day]->setChecked(WorksOnDay(schedule->workSchedule, day));
    chkAll->setChecked(schedule->allLogs);
    chkAllR->setChecked(schedule->allRentals);
    // Called outright because setChecked emits no signal when the box already has the wanted
    // state. The grants pages must follow the flags just read in that case too.
    chkAll_Click();
    chkAllR_Click();
    lstSLSkill->clear();
    lstSLSkill->addItems(schedule->languages);
}

// Copies the language into the member's list and leaves the offered list as it is. The current
// item can be unselected in Qt, so both conditions are tested.
void frmStaffPlus::lstLSkill_DblClick()
{
    QListWidgetItem* item = lstLSkill->currentItem();
    if (item && item->isSelected())
        lstSLSkill->addItem(item->text());
}

// Removes the chosen language. A list with a single entry is emptied without looking at the
// selection; with two or more, the current item must also be selected.
void frmStaffPlus::lstSLSkill_DblClick()
{
    if (lstSLSkill->count() == 1) {
        lstSLSkill->clear();
        return;
    }
    QListWidgetItem* item = lstSLSkill->currentItem();
    // takeItem hands ownership to the caller, so the item has to be deleted here or it would leak.
    if (item && item->isSelected())
        delete lstSLSkill->takeItem(lstSLSkill->row(item));
}

void frmStaffPlus::cmdOther_Click()
{
    if (!mayMaintainStaff())
        return;
    frmOtherData editor(kLanguageList, this);
    // The editor gets the same check this button has just passed, so the right can be asked again
    // while the editor is open.
    editor.setRightAtClick(&frmStaffPlus::mayMaintainStaff);
    editor.Form_Load();
    Prompt::showModal(&editor);
    // The offered list is read again only after a change. The languages already chosen for the
    // member stay as they are, even if one was renamed or removed in the editor.
    if (editor.changed()) {
        GetOtherData(lstLSkill, kLanguageList, false, false, false);
    }
}

// Keeps one character for each day, at the same position as its box. With "1000000", ticking box 2
// gives "1010000". This string, not the boxes, is what saveLanguages stores and pageValues
// compares.
void frmStaffPlus::chkWorkSchedule_Click(int index)
{
    m_workSchedule[index] = chkWorkSchedule[index]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    lblWorkSchedule->setText(m_workSchedule);
}

// Draws a frame around the day box that has the keyboard focus and takes it away when the focus
// leaves. The event is then passed on to the base class; returning true here would keep it from
// reaching the box.
bool frmStaffPlus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int day = 0; day < 7; ++day) {
            if (watched == chkWorkSchedule[day])
                shpSchedule[day]->setFrameShape(event->type() == QEvent::FocusIn ? QFrame::Box : QFrame::NoFrame);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Page 3: rights ----

void frmStaffPlus::connectRights()
{
    // Connects toggled rather than clicked, so a box changed by code also runs its handler. Check
    // all, uncheck all and loading rely on this to bring m_rights up to date. The indexes are
    // captured by value because the loop variables are gone when the handlers run.
    for (int i = 0; i < chkTabs.size(); ++i)
        connect(chkTabs[i], &QCheckBox::toggled, this, [this, i] { chkTabs_Click(i); });
    for (int area = 0; area < 10; ++area) {
        for (int i = 0; i < chkTab[area].size(); ++i)
            connect(chkTab[area][i], &QCheckBox::toggled, this, [this, area, i] { chkTab_Click(area, i); });
        connect(cmdCheckAll[area], &QPushButton::clicked, this, [this, area] { cmdCheckAll_Click(area); });
        connect(cmdUncheckAll[area], &QPushButton::clicked, this, [this, area] { cmdUncheckAll_Click(area); });
    }
    connect(tsTabI, &QTabBar::currentChanged, this, [this] { tsTabI_Click(); });
    connect(cmdClone, &QPushButton::clicked, this, &frmStaffPlus::cmdClone_Click);
}

namespace {

// Sets one position of a rights string and pads with "0" when the string is too short. For "11",
// index 4 and a tick, the text first becomes "11000" and then "11001". The padding also makes an
// empty string acceptable.
QString withCharacter(QString text, int index, bool ticked)
{
    if (index >= text.size())
        text = text.leftJustified(index + 1, QLatin1Char('0'));
    text[index] = ticked ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

} // namespace

// Areas count from 0 on the window but take slots 1 to 10 in m_rights, hence the added 1. A slot
// that does not exist yet reads as an empty string, which withCharacter pads.
void frmStaffPlus::chkTab_Click(int area, int index)
{
    setRightsString(area + 1, withCharacter(m_rights.value(area + 1), index, chkTab[area][index]->isChecked()));
}

void frmStaffPlus::chkTabs_Click(int index)
{
    setRightsString(RightsIndex::Tabs,
                    withCharacter(m_rights.value(RightsIndex::Tabs), index, chkTabs[index]->isChecked()));
}

// Writes a rights string to the buffer and to its label together, so the two agree. The list grows
// when needed: with two entries, index 3 first makes it four long, and the skipped slot stays
// empty. For an area string the label sits one place lower than the slot.
void frmStaffPlus::setRightsString(int index, const QString& text)
{
    if (m_rights.size() <= index)
        m_rights.resize(index + 1);
    m_rights[index] = text;
    (index == RightsIndex::Tabs ? lblTabs : lblTab[size_t(index - 1)])->setText(text);
}

// Swaps the visible rights panel when the tab changes. mRightsPage remembers which panel is
// showing, so just that one has to be hidden. An index below 0 means the tab bar has no current
// tab.
void frmStaffPlus::tsTabI_Click()
{
    if (mRightsTabBusy)
        return;
    const int page = tsTabI->currentIndex();
    if (page == mRightsPage || page < 0)
        return;
    // The flag makes a call that arrives during the swap return at once, before mRightsPage has
    // been brought up to date.
    mRightsTabBusy = true;
    picSubject[mRightsPage]->setVisible(false);
    picSubject[page]->setVisible(true);
    mRightsPage = page;
    mRightsTabBusy = false;
}

// Ticks the whole area first and then takes the hidden boxes back. Each change runs chkTab_Click,
// so a hidden right that was stored as "1" also ends as "0" in the buffer.
void frmStaffPlus::cmdCheckAll_Click(int area)
{
    for (QCheckBox* box : chkTab[area])
        box->setChecked(true);
    // The hidden rights of the add-ons page stay withheld.
    const RightsArea& catalogueArea = RightsCatalogue().at(area + 1);
    // The catalogue must describe at least as many boxes as the area has, in the same order,
    // because at() does not accept an index past the end.
    for (int i = 0; i < chkTab[area].size(); ++i) {
        if (catalogueArea.boxes.at(i).hidden)
            chkTab[area][i]->setChecked(false);
    }
    gLastActivity = Clock::now();
}

// Unticks hidden boxes as well as visible ones. A box that was already clear emits no signal, so
// its character in the buffer is not touched.
void frmStaffPlus::cmdUncheckAll_Click(int area)
{
    for (QCheckBox* box : chkTab[area])
        box->setChecked(false);
}

// Used both for a member's own rights and for a clone. A missing string counts as empty, and a
// position past the end of a string counts as not ticked.
void frmStaffPlus::loadRightsStrings(const QStringList& strings)
{
    // The buffers take the strings first, so hidden boxes keep their stored characters; the
    // boxes then follow them.
    setRightsString(RightsIndex::Tabs, strings.value(RightsIndex::Tabs));
    for (int area = 0; area < 10; ++area)
        setRightsString(area + 1, strings.value(area + 1));
    for (int i = 0; i < chkTabs.size(); ++i)
        chkTabs[i]->setChecked(m_rights.value(RightsIndex::Tabs).mid(i, 1) == QLatin1String("1"));
    for (int area = 0; area < 10; ++area) {
        // A copy, because the toggles below write to m_rights while the loop is still reading.
        // Those writes put back the same character, or pad a short string: with "1" loaded,
        // clearing a previously ticked box 3 makes it "1000".
        const QString buffer = m_rights.value(area + 1);
        for (int i = 0; i < chkTab[area].size(); ++i)
            chkTab[area][i]->setChecked(buffer.mid(i, 1) == QLatin1String("1"));
    }
}

void frmStaffPlus::fillCloneList(QComboBox* combo)
{
    combo->clear();
    const auto sources = GetAllConcierges2Clone(m_shown.name.trimmed());
    if (!sources)
        return;
    for (const StaffListRow& source : *sources)
        combo->addItem(source.text, source.conciergeId);
    // A combo box selects its first item as soon as one is added. Without this, cmdClone_Click
    // would take that member as the source although nobody had been chosen.
    combo->setCurrentIndex(-1);
}

// Fills page 3 for a member. The row id decides how saveRights stores the page later: a found row
// is updated under the version read here, while id 0 leads to an insert.
void frmStaffPlus::loadRightsPage(qint32 id)
{
    fillCloneList(cboSelect);
    QSqlError error;
    const auto row = GetVazuzedavUdarT(id, &error);
    if (row) {
        setRightsRowId(row->rowId);
        m_rightsVersion = row->rowVersion;
        loadRightsStrings(row->strings);
    } else {
        setRightsRowId(0);
        Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("GetVazuzedavUdarT"),
                                   QStringLiteral("Module modDatabase"), error.text());
    }
    // Disabling stops the user from changing these two boxes, but code can still set them.
    // Loading, cloning and, for the second one, the check-all button go on changing their state.
    chkTabs[0]->setEnabled(false);
    chkTab[5][15]->setEnabled(false);
}

// Copies another member's rights into the boxes without storing anything; that waits for Save. An
// id of 0 means no source was picked.
void frmStaffPlus::cmdClone_Click()
{
    const qint32 source = ChosenItemId(cboSelect);
    if (source == 0) {
        Prompt::msgBox(CloneFirstRefusal());
        return;
    }
    QSqlError error;
    const auto row = GetVazuzedavUdarT(source, &error);
    if (!row) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("GetVazuzedavUdarT"),
                                   QStringLiteral("Module modDatabase"), error.text());
        return;
    }
    // The version also stays that of the edited member, so the save is checked against the right
    // row.
    loadRightsStrings(row->strings); // the edited member's row id stays
}

// Stores the rights strings, by update when a row is known and otherwise by insert. Returns true
// only when something was written, which lets cmdSave_Click take the page as saved. Nobody can
// save rights for his own account here.
bool frmStaffPlus::saveRights()
{
    const qint32 id = shownConciergeId();
    if (id == 0 || isOwnAccount())
        return false;
    QSqlError failure;
    if (m_rightsRowId != 0) {
        // The version goes along so that a row changed elsewhere is refused. After a successful
        // update the local count moves on by one, ready for the next save without a reload.
        if (UpdateVazuzedavUdar(id, m_rightsVersion, rightsStrings(), &failure)) {
            ++m_rightsVersion;
            return true;
        }
        // Tested before the general error, so that a version clash leads to the stored record
        // being offered and not to an error box. An update that fails with no error at all drops
        // through to the insert.
        if (RecordChanged(failure)) {
            offerStoredPage(3);
            return false;
        }
        if (failure.isValid()) {
            tellRightsNotSaved(failure, QStringLiteral("UpdateVazuzedavUdar"));
            return false;
        }
    }
    // No row yet (or it went meanwhile): the insert gives its id, so the next save updates it. A
    // row another desk made meanwhile is shown rather than written over.
    const auto rowId = InsertVazuzedavUdar(id, rightsStrings(), &failure);
    if (rowId) {
        setRightsRowId(*rowId);
        m_rightsVersion = 0;
    } else if (RecordChanged(failure)) {
        offerStoredPage(3);
    } else if (failure.isValid()) {
        tellRightsNotSaved(failure, QStringLiteral("InsertVazuzedavUdar"));
    }
    return rowId.has_value();
}

// Keeps the row id and its label in step. An id of 0 stands for no stored row.
void frmStaffPlus::setRightsRowId(qint32 rowId)
{
    m_rightsRowId = rowId;
    lblVazuzedavUdarID->setText(QString::number(rowId));
}

void frmStaffPlus::tellRightsNotSaved(const QSqlError& failure, const QString& procedure)
{
    // The rights stores leave their failures to the window: a lost server is told in plain words.
    Prompt::errorBoxOccurredAt(Db::errorNumber(failure), procedure, QStringLiteral("Form frmStaffPlus"),
                               failure.text());
}

// ---- Pages 4 and 5: category grants ----

void frmStaffPlus::chkAll_Click()
{
    // The grants object does the work for both pages, and the slots here just pass the event on.
    // The handlers ending in R serve page 5, their counterparts page 4.
    m_grants->chkAll_Click();
}

void frmStaffPlus::chkAllR_Click()
{
    m_grants->chkAllR_Click();
}

void frmStaffPlus::lstCategories_DblClick()
{
    m_grants->lstCategories_DblClick();
}

void frmStaffPlus::lstSelected_DblClick()
{
    m_grants->lstSelected_DblClick();
}

void frmStaffPlus::lstCategoriesR_DblClick()
{
    m_grants->lstCategoriesR_DblClick();
}

void frmStaffPlus::lstSelectedR_DblClick()
{
    m_grants->lstSelectedR_DblClick();
}

void frmStaffPlus::cmdCloneL_Click()
{
    m_grants->cmdCloneL_Click();
}

void frmStaffPlus::cmdCloneR_Click()
{
    m_grants->cmdCloneR_Click();
}

// Stores languages, work days and shift hours together under the shared row version. Raising that
// version on success lets a following save of page 1 go through without a reload.
bool frmStaffPlus::saveLanguages()
{
    const qint32 id = shownConciergeId();
    if (id == 0)
        return false;
    QSqlError failure;
    if (SaveLanguageSkills(id, m_rowVersion, ListTexts(lstSLSkill), m_workSchedule, txtShiftHours->text(), &failure)) {
        ++m_rowVersion;
        return true;
    }
    if (RecordChanged(failure))
        offerStoredPage(2);
    return false;
}

// Offers the stored record after a version clash and reloads the page if the user accepts. If he
// declines, both the typed values and the old version stay, so another save meets the same clash.
void frmStaffPlus::offerStoredPage(int page)
{
    if (!OfferRecordAsStored(QStringLiteral("staff member")))
        return;
    const qint32 id = shownConciergeId();
    switch (page) {
    case 1:
        if (const auto account = GetConciergeInformation(id))
            showAccount(*account);
        break;
    case 2:
        loadLanguagePage(id);
        break;
    case 3:
        loadRightsPage(id);
        break;
    default:
        m_grants->loadGrantsPage(id, page == 5);
        break;
    }
    // The reloaded values become the new base for comparison, otherwise the page would count as
    // changed straight after loading.
    keepPage(page);
}

// Save buttons 0 to 3 belong to pages 2 to 5. Button 2, for example, calls saveGrants(false) and
// then keeps page 4. After a failed save the kept values stay old, so the page still counts as
// changed.
void frmStaffPlus::cmdSave_Click(int index)
{
    if (!mayMaintainStaff())
        return;
    bool saved = false;
    switch (index) {
    case 0:
        saved = saveLanguages();
        break;
    case 1:
        saved = saveRights();
        break;
    case 2:
    case 3:
        saved = m_grants->saveGrants(index == 3);
        break;
    default:
        break;
    }
    if (saved)
        keepPage(index + 2);
    gLastActivity = Clock::now();
    cmdClose->setFocus();
}

// ---- Unsaved changes ----

QStringList frmStaffPlus::pageValues(int page) const
{
    // Turns a page into a flat list of texts that can be compared as a whole. Order counts: the
    // same languages or categories in another order make the page changed. Page 3 uses the
    // buffers, so characters without a visible box are compared too.
    QStringList values;
    switch (page) {
    case 1:
        for (const QLineEdit* field : {txtConcierge, txtInitials, txtUserProfile, txtJobTitle, txtConciergeTelephone,
                                       txtEmailAddress, txtEUserID, txtOTConciergeID, txtMsgGroups})
            values << field->text();
        for (const QCheckBox* box :
             {chkAuthority, chkInactive, chkRestricted, chkReadOnly, chkLanguageOnly, chkInhibitMsg, chkDNIMessages})
            values << QString::number(box->isChecked());
        break;
    case 2:
        values << ListTexts(lstSLSkill) << m_workSchedule << txtShiftHours->text();
        break;
    case 3:
        values = rightsStrings();
        break;
    case 4:
    case 5:
        values << QString::number((page == 5 ? chkAllR : chkAll)->isChecked())
               << ListTexts(page == 5 ? lstSelectedR : lstSelected);
        break;
    default:
        break;
    }
    return values;
}

// Has to run after a page is loaded, cleared or saved; pageChanged compares against what is kept
// here.
void frmStaffPlus::keepPage(int page)
{
    mSavedPage[size_t(page)] = pageValues(page);
}

// The range test comes first because the page number is used as an array index below. Page 4, for
// example, looks at cmdSave[2].
bool frmStaffPlus::pageChanged(int page) const
{
    if (page < 1 || page > 5)
        return false;
    // A page whose Save this user may not press holds nothing to save.
    const QPushButton* save = page == 1 ? cmdChange[0] : cmdSave[size_t(page - 2)];
    return save->isEnabled() && pageValues(page) != mSavedPage[size_t(page)];
}

// Looks at the account page and at the page now showing. The test for a tab above 1 avoids
// comparing page 1 twice.
bool frmStaffPlus::hasUnsavedChanges() const
{
    return pageChanged(1) || (mCurrentTab > 1 && pageChanged(mCurrentTab));
}

// The save handlers return nothing, so success is read from the comparison: a completed save keeps
// the page's new values, while a refused or failed one leaves a difference.
bool frmStaffPlus::savePage(int page)
{
    if (page == 1)
        cmdChange_Click(0);
    else
        cmdSave_Click(page - 2);
    return !pageChanged(page);
}

// Asks about unsaved work before the window moves on. The caller chooses whether the account page
// and a typed message group count; the page now showing is always looked at.
bool frmStaffPlus::mayLeavePages(bool withAccount, bool withMsgGroup)
{
    const bool account = withAccount && pageChanged(1);
    const bool shown = mCurrentTab > 1 && pageChanged(mCurrentTab);
    const bool group = withMsgGroup && msgGroupTyped();
    if (!account && !shown && !group)
        return true;
    return MayCloseWithChanges([&] {
        // The showing page is saved first, and a failure there stops before the account is tried.
        // If page 2 was saved, the account then goes out with the raised row version, as
        // gatheredAccount reads it at that moment.
        if ((shown && !savePage(mCurrentTab)) || (account && !savePage(1)))
            return false;
        if (!group)
            return true;
        cmdAddMsgGroup_Click();
        // Text still in the group field means the addition did not go through, so leaving is
        // refused.
        return !msgGroupTyped();
    });
}
