/*
 * Fills the profile window from a stored record or blank for a new profile, turns the controls
 * back into a record, and tracks whether the user has changed anything. The constructor makes and
 * wires the controls; Form_Load must run next, since it fills the pick lists, reads the record and
 * applies the user's rights. Stored data flows from GetProfileEditInformation through showProfile
 * into the boxes, and ProfileFromControls takes the way back. Both directions share m_profileId,
 * m_rowVersion, mPrimaryAddress and mProfileColor. While m_filling is above zero, the window's own
 * writes do not mark the profile changed.
 */
#include "frmProfileEdit.h"

#include "ProfileLogbookList.h"
#include "ProfileStore.h"
#include "ProfileTypes.h"
#include "ProfileRights.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DocumentLinks.h>
#include <common/EmptyListNote.h>
#include <common/Files.h>
#include <common/GridListFill.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SetUpLists.h>
#include <common/TextChunkStore.h>
#include <common/TextFormat.h>
#include <common/WindowHelpers.h>
#include <common/modDatabaseOther.h>
#include <groups/GroupLookups.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/PhoneNumberOption.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {

const QString kSettingsSection = QStringLiteral("Settings");
const QString kTabIndexKey = QStringLiteral("ProfileTabIndex");

// findText gives -1 for a text not in the list, which leaves no row chosen; a box that cannot be
// edited then shows nothing.
void selectText(QComboBox* combo, const QString& text)
{
    // A value no longer in its pick list is kept as the box's text, so a save stores it again.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    // setEditText fires editTextChanged, which is wired to markChanged for the salutation and
    // profile type, so callers hold m_filling above zero.
    if (combo->isEditable())
        combo->setEditText(text);
}

void fillPickList(QComboBox* combo, const QString& list, bool append)
{
    GetOtherData(combo, list, append, false, false);
}

} // namespace

// Hands out one shared object, made on the first call and kept until the program ends. The result
// is a reference, so an opener replaced through it is replaced for each later caller as well.
ProfileWindowOpeners& profileWindowOpeners()
{
    static ProfileWindowOpeners openers;
    return openers;
}

frmProfileEdit::frmProfileEdit(const ProfileOpening& opening, QWidget* parent)
    : QDialog(parent), m_opening(opening), m_profileId(opening.profileId)
{
    // Has to come first: the control pointers start as null, and the connect calls below use them.
    // Nothing is read here; that waits for Form_Load.
    buildWindow();
    connectEntryRules();
    m_cards->connectControls();
    m_indicators->connectControls();
    m_history->connectControls();
    m_documents->connectControls();
    for (auto it = cmdOther.cbegin(); it != cmdOther.cend(); ++it) {
        // The key is copied for the lambda, which runs long after the loop and its iterator are
        // gone.
        const int index = it.key();
        connect(it.value(), &QPushButton::clicked, this, [this, index] { cmdOther_Click(index); });
    }
    m_groups->connectControls();
    connectLogbookLinks();
    ForwardFunctionKeys(this);
}

frmProfileEdit::~frmProfileEdit()
{
    // Done in the destructor's body, while the parts and other members still exist. The child
    // widgets are deleted later, by the base class, when those members are already gone.
    DetachFromControls(this);
}

bool frmProfileEdit::IsNewProfile() const
{
    return m_profileId == 0;
}

// Keeps the number and its hidden label in step. Assigning m_profileId alone would leave the label
// showing the previous id.
void frmProfileEdit::setProfileId(qint32 id)
{
    m_profileId = id;
    lblProfileID->setText(QString::number(id));
}

// The order matters. The salutation, profile type and group lists are filled before the record is
// read, because showProfile selects in them, and rights are applied after the new or stored state
// has set which buttons are visible.
void frmProfileEdit::Form_Load()
{
    // A counter rather than a flag, because GetProfileEditInformation raises and lowers it again
    // inside this method; the inner decrement takes it from 2 to 1, so the filling still counts as
    // the window's own.
    ++m_filling;
    mTopTab = 0;
    mBottomTab = 0;
    FormatProfileGrids();
    setWindowTitle(QStringLiteral("Maintain Guest Profile Information - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));

    const QString tabIndex = INIRead(kSettingsSection, kTabIndexKey,
                                     gUserSettingsPath + QStringLiteral("QrSettings.ini"), QStringLiteral("0"));
    // A setting that is not a number leaves both the tab and the picture button alone. A number
    // other than 0 or 1 leaves the tab but hides the button.
    if (Vb::IsNumeric(tabIndex)) {
        const int page = static_cast<int>(Vb::toNumber(tabIndex));
        if (page == 0 || page == 1)
            tabBottomLeft->setCurrentIndex(page);
        // Set directly because currentChanged does not fire when the stored page is already the
        // current one.
        cmdUpdatePic->setVisible(page == 1);
    }

    // Any value but the text "0" counts as linked, and a missing key falls back to "0".
    mSpaLinkOn = GetValueFromKey(QStringLiteral("SpaSoftPropertyID"), QStringLiteral("0")) != QLatin1String("0");
    if (!mSpaLinkOn) {
        const int height = cmdSave->sizeHint().height();
        // Whole-number arithmetic, so the multiplication has to come first: a height of 25 gives
        // 150 / 5 = 30, whereas 6 / 5 alone would be 1 and change nothing.
        cmdClose->setMinimumHeight(height * 6 / 5);
        pbService->setVisible(false);
    }
    mProfileColor = kProfileColorBlack;

    fillPickList(cboContactType, QStringLiteral("Contacted"), false);
    // Appended to the list filled just above, so the box offers both lists; passing false here
    // would drop the first one.
    fillPickList(cboContactType, QStringLiteral("B"), true);
    fillPickList(cboContactResult, QStringLiteral("Result"), false);
    fillPickList(cboProType, QStringLiteral("ProType"), false);
    fillPickList(cboSalutation, QStringLiteral("Salutation"), false);
    // The GroupID travels as item data, and showProfile finds the profile's group by it. If the
    // names cannot be read the box stays empty and no group is selected.
    cboGroupName->clear();
    if (const auto groups = GetGroupNames()) {
        for (const GroupItem& group : *groups)
            cboGroupName->addItem(group.GroupName, group.GroupID);
    }
    // Qt selects the first item when an empty box is filled, so the choice is taken back;
    // otherwise a new profile would start with values nobody picked.
    for (QComboBox* box : {cboContactType, cboContactResult, cboProType, cboSalutation, cboGroupName})
        box->setCurrentIndex(-1);

    const bool residential = GetBooleanValue(BoolOption::kIsResidential);
    lblUnit->setVisible(residential);
    txtUnit->setVisible(residential);

    if (m_profileId != 0) {
        showStoredProfileState();
        // The window shows the profile once it is read: one deleted at another desk meanwhile is
        // saved as a new one.
        const qint32 opened = m_profileId;
        setProfileId(0);
        GetProfileEditInformation(opened);
        updateStepImages();
    } else {
        // The names brought from the logbook are written while m_filling is raised, so a prefilled
        // new profile still starts as unchanged.
        if (m_opening.fromLogbook) {
            txtLastName->setText(m_opening.fromLogbook->lastName);
            txtFirstName->setText(m_opening.fromLogbook->firstName);
        }
        showNewProfileState();
        txtCountry[0]->setText(GetStringValue(QStringLiteral("DefaultCountry")));
    }

    // The hint list is cleared and filled along with the type box, so row n of one belongs to row
    // n of the other; sorting or filtering just one would break the pairing. Without a result the
    // whole block is skipped, so a failed read does not put up the note that no types exist.
    if (const auto types = GetProfileTypes(false, false, true)) {
        cboProfileType[0]->clear();
        lstEntryHint->clear();
        for (const ProfileTypeEntry& type : *types) {
            cboProfileType[0]->addItem(type.text, type.data);
            lstEntryHint->addItem(type.entryHint);
        }
        cboProfileType[0]->setCurrentIndex(-1);
        // Without any indicator type (a new site's) the Indicators tab says where they are set up: the
        // Administration pane of the same name, on one line of the tab's short grid.
        SetEmptyListNote(
            grdProfiler,
            types->isEmpty()
                ? EmptyListNoteText(QStringLiteral("Profile Indicators"),
                                    QStringLiteral("They are added on the main window's Administration tab."))
                : QString());
    }
    if (const auto types = GetProfileTypes(true, false, true)) {
        cboProfileType[1]->clear();
        for (const ProfileTypeEntry& type : *types)
            cboProfileType[1]->addItem(type.text, type.data);
        cboProfileType[1]->setCurrentIndex(-1);
    }
    fillPickList(cboCCType, QStringLiteral("CCType"), false);
    cboCCType->setCurrentIndex(-1);

    // Comes after the stored or new state is shown, since that also sets button visibility and
    // would undo what is hidden here.
    applyRights();
    // Applies to administrators too, for whom applyRights returns at once.
    if (!gGlobalsLoaded) {
        cmdSave->setVisible(false);
        cmdDelete->setVisible(false);
        cmdClear->setVisible(false);
    }
    --m_filling;
    mProfileChanged = false;
    // Runs after the lists and the record have settled, so what each lower editor holds now is its
    // starting point. ChildEditorCount is the last value of the enum and must stay last for the
    // loop to cover the editors.
    for (int editor = 0; editor < ChildEditorCount; ++editor)
        keepChild(editor);
    SetStatusBarText();
}

// Each missing right takes away its own group of controls, independently of the others. The method
// only hides, disables or locks; it gives nothing back, so it relies on a freshly built window.
void frmProfileEdit::applyRights()
{
    if (gAuthorized || gRestricted)
        return;
    auto right = [](qint16 position) { return GetUserRight(QStringLiteral("Profiles"), position); };
    // Read-only rather than disabled, so the notes can still be scrolled, selected and copied.
    if (!right(ProfileRight::kNotes))
        txtNotes->setReadOnly(true);
    if (!right(ProfileRight::kProfiles)) {
        for (QPushButton* b : {cmdClear, cmdDelete, cmdSave})
            b->setVisible(false);
    }
    if (!right(ProfileRight::kIndicators)) {
        for (QPushButton* b : {cmdAddXP, cmdChangeXP, cmdDeleteXP})
            b->setVisible(false);
    }
    if (!right(ProfileRight::kContactHistory)) {
        for (QPushButton* b : {cmdAddCH, cmdChangeCH, cmdDeleteCH, cmdDeleteBD, cmdRecur, cmdCorrespondence})
            b->setVisible(false);
    }
    if (!right(ProfileRight::kCards)) {
        for (QPushButton* b : {cmdAddCC, cmdChangeCC, cmdDeleteCC})
            b->setVisible(false);
        for (QCheckBox* b : {chkSnailMail, chkEmail, chkHomePhone, chkCellPhone, chkBusinessPhone, chkFaxPhone})
            b->setEnabled(false);
    }
}

void frmProfileEdit::showStoredProfileState()
{
    coverBottom(false);
    for (QWidget* w : std::initializer_list<QWidget*>{imgReminder, imgLogbook, imgPrint, fraFrame[1]})
        w->setVisible(true);
    cmdDelete->setVisible(gAuthorized);
    // Hides only. For other users showProfile decides, by whether the profile has a group.
    if (gReadOnly)
        cmdGroupLog->setVisible(false);
}

void frmProfileEdit::showNewProfileState()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdDelete, cmdGroupLog, fraFrame[1], imgReminder, imgLogbook, imgPrint})
        w->setVisible(false);
    coverBottom(true);
}

// Lays a frame over the lower area instead of hiding the controls there, which keep their contents
// and visibility. Geometry is relative to the parent widget, so the frame fits only while both
// widgets share one parent.
void frmProfileEdit::coverBottom(bool cover)
{
    fraHideBottom->setVisible(cover);
    if (cover) {
        fraHideBottom->setGeometry(m_bottomArea->geometry());
        fraHideBottom->raise();
    }
}

void frmProfileEdit::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The cover is placed by hand, so it has to follow the area at each resize, also while hidden.
    fraHideBottom->setGeometry(m_bottomArea->geometry());
}

// Form_Load may cover the area before the window has been laid out for the first time, when its
// geometry is not final; the cover is aligned again here.
void frmProfileEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fraHideBottom->setGeometry(m_bottomArea->geometry());
}

// A record that cannot be read returns before anything is touched, so the window keeps its state
// and m_filling stays balanced. On opening that means an id of 0, a new profile.
void frmProfileEdit::GetProfileEditInformation(qint32 profileId)
{
    const auto profile = GetProfileRecord(profileId);
    if (!profile)
        return;
    ++m_filling;
    // Must precede the fills below: it sets the id of the profile shown, and those that take no
    // argument have only that to go by.
    showProfile(*profile);
    m_documents->fillDocuments();
    fillCardGrid();
    // Drops the rows chosen for the previous profile, so that Add and Change do not start from a
    // row belonging to another guest.
    shownIndicator.show(0);
    shownContactHistory.show(0);
    FillProfilePI();
    FillProfileCH();
    GetProfileGL(profileId);
    GetProfileLB(profileId);
    --m_filling;
}

// The counterpart of ProfileFromControls: a field added to one belongs in the other as well. The
// caller must hold m_filling above zero, because setText on these boxes fires markChanged.
void frmProfileEdit::showProfile(const ProfileRecord& p)
{
    m_rowVersion = p.rowVersion;
    // Both colours come from the window's palette, not from the box, so a box greyed for one
    // profile returns to normal for the next.
    const QColor normal = palette().color(QPalette::Active, QPalette::Text);
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    auto paint = [&](QLineEdit* box, bool doNotUse) {
        QPalette colours = box->palette();
        colours.setColor(QPalette::Text, doNotUse ? grey : normal);
        box->setPalette(colours);
    };
    txtFirstName->setText(p.firstName);
    txtLastName->setText(p.lastName);
    // The unit box shows the record's documentLink, and ProfileFromControls writes it back to the
    // same field.
    txtUnit->setText(p.documentLink);
    for (int set = 0; set < 3; ++set) {
        const ProfileAddress& a = p.addresses[static_cast<size_t>(set)];
        txtAddress[set]->setText(a.address);
        txtAddress2[set]->setText(a.address2);
        txtCity[set]->setText(a.city);
        txtState[set]->setText(a.state);
        txtCountry[set]->setText(a.country);
        txtPostalCode[set]->setText(a.postalCode);
        for (QLineEdit* box :
             {txtAddress[set], txtAddress2[set], txtCity[set], txtState[set], txtCountry[set], txtPostalCode[set]})
            paint(box, set == 0 && p.doNotUse.snailMail);
    }
    const std::pair<QLineEdit*, std::pair<QString, bool>> contacts[] = {
        {txtEmailAddress, {p.emailAddress, p.doNotUse.email}},
        {txtEMailAddrB, {p.emailAddressB, p.doNotUse.emailB}},
        {txtHomePhone, {p.homePhone, p.doNotUse.homePhone}},
        {txtFaxPhone, {p.faxPhone, p.doNotUse.faxPhone}},
        {txtCellPhone, {p.cellPhone, p.doNotUse.cellPhone}},
        {txtOtherPhone, {p.otherPhone, p.doNotUse.otherPhone}},
        {txtBusinessPhone, {p.businessPhone, p.doNotUse.businessPhone}}};
    for (const auto& [box, value] : contacts) {
        box->setText(value.first);
        paint(box, value.second);
    }
    for (int i = 0; i < 5; ++i)
        txtAssociate[i]->setText(p.assistant[static_cast<size_t>(i)]);
    txtJobTitle->setText(p.title);
    txtCompanyName->setText(p.companyName);
    txtSelect[0]->clear();
    // The notes are not part of the record: they are read separately by profile id, and
    // ProfileFromControls does not return them either.
    txtNotes->setPlainText(GetECT(p.profileId, QStringLiteral("P")));
    cboContactType->setCurrentIndex(-1);

    // setChecked does not emit clicked, so the handler is called by hand to bring mPrimaryAddress
    // in line. The stored index must be a key of chkPrimaryAddr.
    for (QCheckBox* box : chkPrimaryAddr)
        box->setChecked(false);
    chkPrimaryAddr[p.primaryAddress]->setChecked(true);
    chkPrimaryAddr_Click(p.primaryAddress);

    selectText(cboSalutation, p.salutation);
    selectText(cboProType, p.profileType);

    // A group that is no longer in the list gives -1 from findData and is treated below like no
    // group at all.
    cboGroupName->setCurrentIndex(p.groupId > 0 ? cboGroupName->findData(p.groupId) : -1);
    lblGroupLog->clear();
    if (cboGroupName->currentIndex() < 0) {
        cmdGroupLog->setVisible(false);
    } else {
        cmdGroupLog->setVisible(!gReadOnly);
        const QString created = GetGroupCreationDate(p.profileId, p.groupId);
        // The button works only until a group log exists: a blank creation date enables it, any
        // other date disables it and is shown beside it.
        cmdGroupLog->setEnabled(created.trimmed().isEmpty());
        if (!created.trimmed().isEmpty())
            lblGroupLog->setText(QStringLiteral("<- Created ") + created);
    }

    // Each profile starts its colour afresh: black with no option chosen unless one matches.
    for (QRadioButton* option : optComplete) {
        // Qt refuses to uncheck the checked button of an exclusive set, so exclusivity is lifted
        // for the moment. Without this the previous profile's colour would stay chosen.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    // Stays in force when no tag equals the stored text, and a later save then takes black from
    // here.
    mProfileColor = kProfileColorBlack;
    for (auto it = optComplete.cbegin(); it != optComplete.cend(); ++it) {
        if (it.value()->property("Tag").toString() == p.profileColor) {
            it.value()->setChecked(true);
            // Called by hand because setChecked does not emit clicked; the markChanged inside it
            // does nothing while the window is filling.
            optComplete_Click(it.key());
        }
    }

    chkPubPriv->setChecked(p.publicPrivate);
    chkColorCode->setChecked(p.colorCode);
    chkSnailMail->setChecked(p.doNotUse.snailMail);
    chkEmail->setChecked(p.doNotUse.email);
    chkEmailB->setChecked(p.doNotUse.emailB);
    chkHomePhone->setChecked(p.doNotUse.homePhone);
    chkFaxPhone->setChecked(p.doNotUse.faxPhone);
    chkBusinessPhone->setChecked(p.doNotUse.businessPhone);
    chkCellPhone->setChecked(p.doNotUse.cellPhone);
    chkOtherPhone->setChecked(p.doNotUse.otherPhone);
    // Set last. Until here m_profileId still belongs to what was shown before, which is why the
    // reads above take p.profileId.
    setProfileId(p.profileId);
}

// Builds the record for a save without checking it. The id, row version, primary address and
// colour come from the window's state rather than from a box, and an id of 0 means not yet stored.
ProfileRecord frmProfileEdit::ProfileFromControls() const
{
    ProfileRecord p;
    p.profileId = m_profileId;
    p.rowVersion = m_rowVersion;
    p.firstName = txtFirstName->text();
    p.lastName = txtLastName->text();
    p.salutation = cboSalutation->currentText();
    p.documentLink = txtUnit->text();
    for (int set = 0; set < 3; ++set)
        p.addresses[static_cast<size_t>(set)] = {txtAddress[set]->text(), txtAddress2[set]->text(),
                                                 txtCity[set]->text(),    txtState[set]->text(),
                                                 txtCountry[set]->text(), txtPostalCode[set]->text()};
    p.primaryAddress = mPrimaryAddress;
    p.emailAddress = txtEmailAddress->text();
    p.emailAddressB = txtEMailAddrB->text();
    p.homePhone = txtHomePhone->text();
    p.faxPhone = txtFaxPhone->text();
    p.businessPhone = txtBusinessPhone->text();
    p.cellPhone = txtCellPhone->text();
    p.otherPhone = txtOtherPhone->text();
    p.title = txtJobTitle->text();
    for (int i = 0; i < 5; ++i)
        p.assistant[static_cast<size_t>(i)] = txtAssociate[i]->text();
    p.companyName = txtCompanyName->text();
    p.profileType = cboProType->currentText();
    p.profileColor = mProfileColor;
    p.colorCode = chkColorCode->isChecked();
    p.publicPrivate = chkPubPriv->isChecked();
    p.groupId = ChosenItemId(cboGroupName);
    // Also by position, eight booleans in a row, so the order has to match the structure's own;
    // the compiler cannot notice a swapped pair.
    p.doNotUse = {chkSnailMail->isChecked(), chkEmail->isChecked(),     chkEmailB->isChecked(),
                  chkHomePhone->isChecked(), chkFaxPhone->isChecked(),  chkBusinessPhone->isChecked(),
                  chkCellPhone->isChecked(), chkOtherPhone->isChecked()};
    return p;
}

void frmProfileEdit::optComplete_Click(int index)
{
    mProfileColor = optComplete[index]->property("Tag").toString();
    markChanged();
}

// The first real edit also makes Save the default button, so Enter saves from then on. Writes made
// while m_filling is raised change neither.
void frmProfileEdit::markChanged()
{
    if (m_filling > 0)
        return;
    mProfileChanged = true;
    setDefaultButton(cmdSave);
}

void frmProfileEdit::setDefaultButton(QPushButton* target)
{
    // findChildren searches nested widgets too, so buttons on the tabs and frames also lose the
    // default mark.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setDefault(b == target);
}

// The choice of signal matters. textChanged and editTextChanged also fire for writes by the
// program and therefore rely on m_filling, while clicked and activated come from the user alone.
void frmProfileEdit::connectEntryRules()
{
    // Every box the user edits marks the profile changed; the window's own writes do not.
    QList<QLineEdit*> boxes{txtFirstName,  txtLastName,    txtHomePhone, txtBusinessPhone, txtCellPhone,  txtFaxPhone,
                            txtOtherPhone, txtCompanyName, txtJobTitle,  txtEmailAddress,  txtEMailAddrB, txtUnit};
    for (int set = 0; set < 3; ++set)
        boxes << txtAddress[set] << txtAddress2[set] << txtCity[set] << txtState[set] << txtCountry[set]
              << txtPostalCode[set];
    for (QLineEdit* associate : txtAssociate)
        boxes << associate;
    for (QLineEdit* edit : boxes) {
        connect(edit, &QLineEdit::textChanged, this, &frmProfileEdit::markChanged);
        SelectAllOnFocus(edit);
    }
    connect(txtNotes, &QTextEdit::textChanged, this, &frmProfileEdit::markChanged);
    SelectAllOnFocus(txtNotes);
    for (QComboBox* combo : {cboSalutation, cboProType}) {
        // activated covers picking from the list and editTextChanged covers typing a value of
        // one's own; either alone would miss edits.
        connect(combo, &QComboBox::activated, this, &frmProfileEdit::markChanged);
        connect(combo, &QComboBox::editTextChanged, this, &frmProfileEdit::markChanged);
        InstallComboAutoComplete(combo);
    }
    for (QCheckBox* box : {chkSnailMail, chkEmail, chkEmailB, chkHomePhone, chkFaxPhone, chkBusinessPhone, chkCellPhone,
                           chkOtherPhone, chkPubPriv, chkColorCode})
        connect(box, &QCheckBox::clicked, this, &frmProfileEdit::markChanged);
    for (auto it = chkPrimaryAddr.cbegin(); it != chkPrimaryAddr.cend(); ++it) {
        const int index = it.key();
        connect(it.value(), &QCheckBox::clicked, this, [this, index] {
            chkPrimaryAddr_Click(index);
            markChanged();
        });
    }
    for (auto it = optComplete.cbegin(); it != optComplete.cend(); ++it) {
        const int index = it.key();
        connect(it.value(), &QRadioButton::clicked, this, [this, index] { optComplete_Click(index); });
    }
    // editingFinished comes on Enter or when the box loses focus, so the text is not rewritten
    // while the user is still typing.
    for (QLineEdit* name : {txtFirstName, txtLastName})
        connect(name, &QLineEdit::editingFinished, this, [this, name] { nameBox_LostFocus(name); });
    for (QLineEdit* phone : {txtHomePhone, txtBusinessPhone, txtCellPhone, txtFaxPhone})
        connect(phone, &QLineEdit::editingFinished, this, [this, phone] { phoneBox_LostFocus(phone); });

    // activated passes the row picked in the list, so the index cboProfileType_Click receives is
    // an item row, not a key of the cboProfileType map.
    connect(cboProfileType[0], &QComboBox::activated, this, &frmProfileEdit::cboProfileType_Click);
    for (QComboBox* combo : {cboProfileType[0], cboProfileType[1], cboCCType})
        InstallComboAutoComplete(combo);
    // Close is the default after a save: keys that choose in a box must not press it.
    for (QComboBox* combo : findChildren<QComboBox*>())
        KeepChoosingKeysInCombo(combo);
    // textEdited reports typing only, so a text the program puts here does not start the handler.
    // The contact box below uses textChanged and also reacts when showProfile clears it.
    connect(txtProfileSelection, &QLineEdit::textEdited, this, &frmProfileEdit::txtProfileSelection_Change);
    SelectAllOnFocus(txtProfileSelection);
    connect(txtSelect[0], &QLineEdit::textChanged, this, &frmProfileEdit::txtSelect_Change);
    SelectAllOnFocus(txtSelect[0]);

    connect(tsTab, &QTabBar::currentChanged, this, [this] { tsTab_Click(); });
    connect(tsTab2, &QTabBar::currentChanged, this, [this] { tsTab2_Click(); });
    connect(tabBottomLeft, &QTabWidget::currentChanged, this, &frmProfileEdit::tabBottomLeft_SelectedChanged);
    for (int i : {0, 1})
        connect(imgNext[i], &ClickLabel::doubleClicked, this, [this, i] { imgNext_DblClick(i); });
    connect(imgPrint, &ClickLabel::doubleClicked, this, &frmProfileEdit::imgPrint_DblClick);
    connect(cmdWhich, &QPushButton::clicked, this, &frmProfileEdit::cmdWhich_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmProfileEdit::cmdRefresh_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmProfileEdit::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmProfileEdit::cmdDelete_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmProfileEdit::cmdClear_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmProfileEdit::cmdClose_Click);
    connect(cmdTrips, &QPushButton::clicked, this, &frmProfileEdit::cmdTrips_Click);
    connect(picDropDown[0], &ClickLabel::clicked, this, [this] { picDropDown_Click(0); });
}

// Makes the check boxes act like radio buttons. With address 0 primary, checking box 2 sets
// mPrimaryAddress to 2 and unchecks 0 and 1. Unchecking the primary box leaves mPrimaryAddress as
// it was, so the record still names that address.
void frmProfileEdit::chkPrimaryAddr_Click(int index)
{
    if (chkPrimaryAddr[index]->isChecked())
        mPrimaryAddress = index;
    for (auto it = chkPrimaryAddr.cbegin(); it != chkPrimaryAddr.cend(); ++it) {
        if (it.key() != mPrimaryAddress)
            it.value()->setChecked(false);
    }
}

void frmProfileEdit::nameBox_LostFocus(QLineEdit* box)
{
    if (!GetBooleanValue(BoolOption::kProperCaseName))
        return;
    QString typed = box->text();
    const QString text = ProperCaseText(typed);
    if (text == box->text())
        return;
    // Proper-casing is no edit of its own: the changed flag stays as it was.
    const bool changed = mProfileChanged;
    // Typing has already marked the profile through textChanged. This keeps a mere visit to a box,
    // whose stored name is then recased, from counting as an edit.
    ++m_filling;
    box->setText(text);
    --m_filling;
    mProfileChanged = changed;
}

// Unlike a recased name, a reformatted number counts as a change: the text is set without raising
// m_filling, so textChanged marks the profile.
void frmProfileEdit::phoneBox_LostFocus(QLineEdit* box)
{
    QString typed = box->text();
    const QString text = FormatPhoneNumber(typed);
    if (text != box->text())
        box->setText(text);
}

void frmProfileEdit::cboProfileType_Click(int index)
{
    m_indicators->cboProfileType_Click(index);
}

void frmProfileEdit::txtProfileSelection_Change()
{
    m_indicators->txtProfileSelection_Change();
}

void frmProfileEdit::txtSelect_Change()
{
    m_history->txtSelect_Change();
}

void ShowProfileEdit(const ProfileOpening& opening, QWidget* parent)
{
    frmProfileEdit window(opening, parent);
    // Called explicitly before the window is shown; the constructor leaves the lists and boxes
    // unfilled.
    window.Form_Load();
    Prompt::showModal(&window);
    // Stamped after the modal call returns, so it holds the time of closing, not of opening.
    gLastActivity = Clock::now();
}
