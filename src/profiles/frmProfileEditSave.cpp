/*
 * Checks, stores, clears, deletes and closes the profile shown in the window. saveProfile() tests
 * the right, validates the boxes and then updates or inserts the record. Unsaved work is tracked
 * in two ways: mProfileChanged covers the profile itself, while each child editor has a snapshot
 * in m_shownChild that childTyped() compares with its boxes. saveChanges() stores the profile
 * first and the child entries after it. The Close button, the close box and reject() meet in
 * cmdClose_Click(), which offers that save before the window ends.
 */
#include "frmProfileEdit.h"

#include "ProfileStore.h"
#include "ProfileRights.h"

#include <common/SearchStatus.h>
#include <common/ActivityLog.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/EmailAddress.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>
#include <startup/FormCardScreen.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Row 0 is the heading and stays; the data rows go.
void emptyGrid(MSFlexGrid* grid)
{
    grid->setRows(1);
    grid->setHighLight(false);
}

} // namespace

// Stops at the first field it refuses, tells the user and puts the focus there. It is more than a
// test: on the way to true it rewrites the boxes of the first address set with their prepared
// text.
bool frmProfileEdit::ValidateProfile()
{
    if (txtLastName->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter the Last Name.  Thank you."));
        txtLastName->setFocus();
        return false;
    }
    if (txtFirstName->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter the First Name.  Thank you."));
        txtFirstName->setFocus();
        return false;
    }
    const QString mailAddress = txtEmailAddress->text().trimmed();
    // An empty address is accepted; the form is checked only when some text is left after
    // trimming.
    if (!mailAddress.isEmpty() && !IsPlainEmailAddress(mailAddress)) {
        Prompt::msgBox(RefusedEmailAddressMessage(mailAddress));
        txtEmailAddress->setFocus();
        return false;
    }
    // The values are bound, so apostrophes stay single.
    for (QLineEdit* box : {txtAddress[0], txtAddress2[0], txtCity[0], txtState[0], txtCountry[0], txtPostalCode[0]}) {
        QString text = box->text();
        box->setText(PrepareSQLText(text, false));
    }
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("Guest Profile"),
                          txtFirstName->text() + QLatin1Char(' ') + txtLastName->text(), {QStringLiteral("none")});
    return true;
}

// Returns true only when the record was stored. mSaveSucceeded is lowered first, so every early
// return leaves it false.
bool frmProfileEdit::saveProfile()
{
    mSaveSucceeded = false;
    if (!mayMaintainProfile())
        return false;
    if (!ValidateProfile())
        return false;
    if (!IsNewProfile()) {
        ProfileRecord profile = ProfileFromControls();
        QSqlError failure;
        if (!UpdateProfile(profile, txtNotes->toPlainText(), &failure)) {
            // When the record was changed elsewhere and the user takes the stored one, it is
            // loaded over the edits on screen. The result is still false, because nothing was
            // saved.
            if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("profile"))) {
                GetProfileEditInformation(profile.profileId);
                mProfileChanged = false;
            }
            return false;
        }
        // The window takes over the version the record carries after the update, in place of the
        // one from before it.
        m_rowVersion = profile.rowVersion;
    } else {
        const qint32 profileId = InsertProfile(ProfileFromControls());
        // An id of 0 or less means that no record was made, so the window is left as it was.
        if (profileId <= 0)
            return false;
        m_rowVersion = 0;
        // The window becomes the stored profile without reading it again.
        setProfileId(profileId);
        SetStatusBarText();
        // From here on the window has a stored profile behind it, so the controls that act on one
        // are brought up.
        cmdDelete->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*>{imgLogbook, imgReminder, imgPrint, fraFrame[1]})
            w->setVisible(true);
        coverBottom(false);
        if (tabBottomLeft->currentIndex() == 0)
            txtNotes->setFocus();
    }
    mSaveSucceeded = true;
    mProfileChanged = false;
    return true;
}

void frmProfileEdit::cmdSave_Click()
{
    if (!saveProfile())
        return;
    setDefaultButton(cmdClose);
    cmdClose->setFocus();
}

// One editor's boxes as a comparable list, used both for taking the snapshot and for testing
// against it. For cards and indicators the choice of boxes depends on the shown id, so the
// snapshot has to be taken after that id is set, as cmdClear_Click() does.
QStringList frmProfileEdit::childValues(int editor) const
{
    // A type chosen alone is no value yet; a chosen row's new type is.
    switch (editor) {
    case CardEditor:
        return shownCard.id == 0 ? TypedValues({txtCCNumber, txtCCExpiration})
                             : TypedValues({cboCCType, txtCCNumber, txtCCExpiration});
    case IndicatorEditor:
        return shownIndicator.id == 0 ? TypedValues({txtProfileSelection})
                                  : TypedValues({cboProfileType[0], txtProfileSelection});
    case HistoryEditor:
        return TypedValues({txtSelect[0], cboContactType, cboContactResult});
    default:
        return {};
    }
}

// Makes the editor's present contents the state that counts as unchanged.
void frmProfileEdit::keepChild(int editor)
{
    m_shownChild[size_t(editor)] = childValues(editor);
}

// Compares contents, not keystrokes: text that was typed and then taken out again does not count
// as a change.
bool frmProfileEdit::childTyped(int editor) const
{
    return childValues(editor) != m_shownChild[size_t(editor)];
}

// Runs the handlers of the editor's own buttons. They are called here without a result, so
// saveChanges() learns the outcome by testing the editor again.
void frmProfileEdit::saveChild(int editor)
{
    switch (editor) {
    case CardEditor:
        // Id 0 means no stored row is shown, so the entry is added; any other id changes that row.
        // The two editors below follow the same rule.
        shownCard.id == 0 ? cmdAddCC_Click() : cmdChangeCC_Click();
        break;
    case IndicatorEditor:
        shownIndicator.id == 0 ? cmdAddXP_Click() : cmdChangeXP_Click();
        break;
    case HistoryEditor:
        shownContactHistory.id == 0 ? cmdAddCH_Click() : cmdChangeCH_Click();
        break;
    default:
        break;
    }
}

bool frmProfileEdit::hasUnsavedChanges() const
{
    if (mProfileChanged)
        return true;
    for (int editor = 0; editor < ChildEditorCount; ++editor) {
        if (childTyped(editor))
            return true;
    }
    return false;
}

// Saves the profile before the child entries, so a new profile with changes has its id by the time
// they are stored. A failed profile save ends the call.
void frmProfileEdit::saveChanges()
{
    if (mProfileChanged && !saveProfile())
        return;
    for (int editor = 0; editor < ChildEditorCount; ++editor) {
        if (!childTyped(editor))
            continue;
        saveChild(editor);
        // An editor that still differs from its snapshot was not stored. Stopping here leaves the
        // later editors untouched, and hasUnsavedChanges() goes on reporting the work.
        if (childTyped(editor))
            return;
    }
}

// Returns true when the window is closed, and false when it has to stay open because of unsaved
// work.
bool frmProfileEdit::cmdClose_Click()
{
    if (m_closed)
        return true;
    // With gSecureProfiles on and gAuthorized off, for example, this is false: the window then
    // closes without asking, and changes on screen are dropped.
    const bool offerSave = !gRestricted && (gAuthorized || !gSecureProfiles) && gGlobalsLoaded;
    if (offerSave && !MayLeaveWithChanges([this] { return hasUnsavedChanges(); }, [this] { saveChanges(); }))
        return false;
    mProfileChanged = false;
    INIWrite(QStringLiteral("Settings"), QStringLiteral("ProfileTabIndex"),
             QString::number(tabBottomLeft->currentIndex()), gUserSettingsPath + QStringLiteral("QrSettings.ini"));
    gLastActivity = Clock::now();
    // Set before done(), so a close event or reject() that follows ends at the test at the top and
    // the settings are not written twice.
    m_closed = true;
    done(QDialog::Accepted);
    return true;
}

// True means the close is refused, the reverse of what cmdClose_Click() returns.
bool frmProfileEdit::Form_QueryUnload()
{
    return !cmdClose_Click();
}

// Qt calls this for the Escape key; without the override the dialog would end without the save
// offer.
void frmProfileEdit::reject()
{
    cmdClose_Click();
}

void frmProfileEdit::closeEvent(QCloseEvent* event)
{
    // The close box acts as Close: a refused save keeps the window open.
    if (Form_QueryUnload())
        event->ignore();
    else
        event->accept();
}

void frmProfileEdit::cmdClear_Click()
{
    ++m_filling;
    setProfileId(0);
    shownCard.show(0);
    shownContactHistory.show(0);
    shownIndicator.show(0);
    for (QComboBox* combo : {cboProfileType[0], cboProfileType[1], cboCCType, cboGroupName, cboContactType,
                             cboContactResult, cboSalutation, cboProType}) {
        // An editable combo holds text apart from its index, so that is emptied as well.
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
    }
    for (QCheckBox* box : {chkColorCode, chkPubPriv, chkSnailMail, chkEmail, chkEmailB, chkHomePhone, chkFaxPhone,
                           chkBusinessPhone, chkCellPhone, chkOtherPhone})
        box->setChecked(false);
    for (QCheckBox* box : chkPrimaryAddr)
        box->setChecked(false);
    mPrimaryAddress = 0;
    for (QRadioButton* option : optComplete) {
        // Qt does not let the checked button of an exclusive group be cleared, so the
        // exclusiveness is lifted for the moment and then put back.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    mProfileColor = kProfileColorBlack;
    QList<QLineEdit*> boxes{txtProfileSelection, txtCCNumber,   txtFirstName,     txtLastName,  txtJobTitle,
                            txtHomePhone,        txtFaxPhone,   txtBusinessPhone, txtCellPhone, txtOtherPhone,
                            txtEmailAddress,     txtEMailAddrB, txtCompanyName,   txtUnit,      txtSelect[0]};
    // Three address sets of six boxes each add 18 boxes to the list.
    for (int set = 0; set < 3; ++set)
        boxes << txtAddress[set] << txtAddress2[set] << txtCity[set] << txtState[set] << txtCountry[set]
              << txtPostalCode[set];
    for (QLineEdit* associate : txtAssociate)
        boxes << associate;
    for (QLineEdit* box : boxes) {
        box->clear();
        // Puts the window's own palette back, so a colour set on a box for the former profile does
        // not stay.
        box->setPalette(palette());
    }
    txtCCExpiration->clear();
    txtNotes->clear();
    for (MSFlexGrid* grid :
         {grdDocument, grdProfiler, grdCreditCards, grdContactHistory, grdTrips, grdGroupLogs, grdLogbook})
        emptyGrid(grid);
    imgGuestPic->clear();
    imgGuestPic->setProperty("Tag", QString());
    cmdUpdatePic->setProperty("Tag", QStringLiteral("0"));
    lblGroupLog->clear();
    showNewProfileState();
    --m_filling;
    mProfileChanged = false;
    // Takes new snapshots of the emptied editors. Without them childTyped() would compare with the
    // former contents and report changes nobody made.
    for (int editor = 0; editor < ChildEditorCount; ++editor)
        keepChild(editor);
    txtLastName->setFocus();
    gLastActivity = Clock::now();
}

void frmProfileEdit::cmdDelete_Click()
{
    if (!mayMaintain(ProfileRight::kProfiles, QStringLiteral("You are not authorized to Delete Guest Profiles.")))
        return;
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to confirm that you\rwish to delete this Entry?\rPress <No> to "
                                      "cancel the request."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // Put together while the boxes still show the profile, but written to the log only after the
    // deletion has succeeded.
    const QString audit = QStringLiteral("User: ") + gConciergeName +
                          QStringLiteral(" Deleted the Profile Entry for: ") + txtFirstName->text() + QLatin1Char(' ') +
                          txtLastName->text() + QStringLiteral(" with a Home Address of: ") + txtAddress[0]->text() +
                          QStringLiteral(" in: ") + txtCity[0]->text() + QStringLiteral(", ") + txtState[0]->text() +
                          QStringLiteral("  ") + txtPostalCode[0]->text() + QStringLiteral(" on: ") +
                          Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") + gComputerName;
    const qint32 profileId = m_profileId;
    if (!DeleteProfile(profileId))
        return;
    WriteActivityLog(audit);
    removeFromList(profileId);
    // Keeps edits to the deleted profile's own fields from raising the save offer in
    // cmdClose_Click().
    mProfileChanged = false;
    cmdClose_Click();
}

// Takes the deleted profile out of the list the window was opened from. There may be no such list,
// or one with just its heading row.
void frmProfileEdit::removeFromList(qint32 profileId)
{
    ProfileList* list = m_opening.list;
    if (!list || list->RowCount() <= 1)
        return;
    for (int row = 1; row < list->RowCount(); ++row) {
        if (list->ProfileIdOfRow(row) != profileId)
            continue;
        list->RemoveRow(row);
        // RowCount() includes the heading row, so 8 rows left after the removal are reported as 7
        // entries.
        list->SetCountLine(QLatin1Char(' ') + EntriesSelectedLine(list->RowCount() - 1) + QLatin1Char('.'));
        break;
    }
    list->ClearHighlight();
}
