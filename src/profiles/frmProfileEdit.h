#pragma once

#include "ProfileCardsPart.h"
#include "ProfileDocumentsPart.h"
#include "ProfileGroupsPart.h"
#include "ProfileHistoryPart.h"
#include "ProfileIndicatorsPart.h"
#include "ProfileWindow.h"

#include <common/ShownId.h>
#include <logbook/ProfileEntrySource.h>
#include <messages/ReminderText.h>

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>

class ClickLabel;
template <typename Row> class GridListFill;
struct ProfileLogbookRow;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabBar;
class QTabWidget;
class QTextEdit;
class QWidget;
struct ProfileRecord;

// "Maintain Guest Profile Information": one guest profile is created, read, changed, saved,
// cleared, deleted and stepped through the main window's list. Always shown modally.
class frmProfileEdit : public QDialog, public ProfileEntrySource, public ReminderSource
{
    Q_OBJECT
    // The parts of the window, made with it: the controls the window's handlers and lists reach
    // are theirs.
    std::unique_ptr<ProfileCardsPart> m_cards = std::make_unique<ProfileCardsPart>(*this);
    std::unique_ptr<ProfileIndicatorsPart> m_indicators = std::make_unique<ProfileIndicatorsPart>(*this);
    std::unique_ptr<ProfileHistoryPart> m_history = std::make_unique<ProfileHistoryPart>(*this);
    std::unique_ptr<ProfileDocumentsPart> m_documents = std::make_unique<ProfileDocumentsPart>(*this);
    std::unique_ptr<ProfileGroupsPart> m_groups = std::make_unique<ProfileGroupsPart>(*this);

public:
    explicit frmProfileEdit(const ProfileOpening& opening, QWidget* parent = nullptr);
    ~frmProfileEdit() override;

    // Name block.
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QComboBox* cboSalutation = nullptr;
    // 0 contact types, 1 contact results, 2 profile types, 3 salutations, 4 card types
    QMap<int, QPushButton*> cmdOther;
    QLabel* lblUnit = nullptr;
    QLineEdit* txtUnit = nullptr;
    QLineEdit* txtEmailAddress = nullptr;
    QLineEdit* txtEMailAddrB = nullptr;
    QLineEdit* txtCompanyName = nullptr;
    QComboBox* cboProType = nullptr;
    QLineEdit* txtJobTitle = nullptr;
    QComboBox* cboGroupName = nullptr;
    QCheckBox* chkColorCode = nullptr;
    QMap<int, QRadioButton*> optComplete; // 0 Red, 1 Green, 2 Blue, 3 Black; the tag is the colour text
    QCheckBox* chkPubPriv = nullptr;

    // Indicator e-mail frame (fraFrame 1).
    QMap<int, QGroupBox*> fraFrame;
    QMap<int, QComboBox*> cboProfileType; // 0 indicator entry, 1 indicator e-mail

    // Upper tab strip: Phones, Home, Business, Other, Assistant, Links.
    QTabBar* tsTab2 = nullptr;
    QMap<int, QWidget*> picFrameA;
    QLineEdit* txtHomePhone = nullptr;
    QLineEdit* txtBusinessPhone = nullptr;
    QLineEdit* txtCellPhone = nullptr;
    QLineEdit* txtFaxPhone = nullptr;
    QLineEdit* txtOtherPhone = nullptr;
    QMap<int, QLineEdit*> txtAddress;
    QMap<int, QLineEdit*> txtAddress2;
    QMap<int, QLineEdit*> txtCity;
    QMap<int, QLineEdit*> txtState;
    QMap<int, QLineEdit*> txtCountry;
    QMap<int, QLineEdit*> txtPostalCode;
    QMap<int, QCheckBox*> chkPrimaryAddr;
    QMap<int, QLineEdit*> txtAssociate; // name, e-mail, cell, business, fax

    // Notes and picture.
    QTabWidget* tabBottomLeft = nullptr;
    QTextEdit* txtNotes = nullptr;

    // Lower tab strip: Indicators, Contact History, Group Logs, Logbook Entries, Credit Cards,
    // Contact Flags.
    QTabBar* tsTab = nullptr;
    QMap<int, QWidget*> picFrame;
    MSFlexGrid* grdLogbook = nullptr;
    QPushButton* cmdWhich = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QCheckBox* chkSnailMail = nullptr;
    QCheckBox* chkEmail = nullptr;
    QCheckBox* chkEmailB = nullptr;
    QCheckBox* chkHomePhone = nullptr;
    QCheckBox* chkFaxPhone = nullptr;
    QCheckBox* chkBusinessPhone = nullptr;
    QCheckBox* chkCellPhone = nullptr;
    QCheckBox* chkOtherPhone = nullptr;

    // Buttons and small images, right.
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* pbService = nullptr;
    QMap<int, ClickLabel*> imgNext; // 0 next, 1 previous
    ClickLabel* imgPrint = nullptr;
    ClickLabel* imgLogbook = nullptr;
    ClickLabel* imgReminder = nullptr;

    // Status bar: panel 1 the profile id, panel 2 the spa-system id.
    QStatusBar* stsMain = nullptr;
    QMap<int, QLabel*> stsPanel;
    // Covers notes, picture and the lower tab strip while the profile is not stored.
    QFrame* fraHideBottom = nullptr;
    // Captions the reminder text names: 0 first name, 1 last name, 4 address, 32 address 2, 5 city,
    // 6 state, 7 postal code (of the home address), 8 home e-mail.
    QMap<int, QLabel*> lblCaption;

    // Hidden labels showing the ids the window keeps ("0" = none); see profileId() and those beside it.
    QLabel* lblProfileID = nullptr;
    QLabel* lblProfileCCID = nullptr;
    QLabel* lblProfileCHID = nullptr;
    QLabel* lblProfilePIID = nullptr;
    QLabel* lblLogBookID = nullptr;

    // The profile shown, 0 for a new one not yet stored (lblProfileID).
    qint32 profileId() const { return m_profileId; }
    // The rows chosen in the lower tabs' lists, 0 for none (a new row is added): the card
    // (lblProfileCCID), the contact history entry (lblProfileCHID) and the indicator (lblProfilePIID);
    // show() writes the id and its hidden label.
    ShownId shownCard;
    ShownId shownContactHistory;
    ShownId shownIndicator;

    // The parts' controls, where the window's code and its tests reach them.
    // The cards part's controls.
    MSFlexGrid*& grdCreditCards = m_cards->grdCreditCards;
    QComboBox*& cboCCType = m_cards->cboCCType;
    QLineEdit*& txtCCNumber = m_cards->txtCCNumber;
    QLineEdit*& txtCCExpiration = m_cards->txtCCExpiration;
    QPushButton*& cmdAddCC = m_cards->cmdAddCC;
    QPushButton*& cmdChangeCC = m_cards->cmdChangeCC;
    QPushButton*& cmdDeleteCC = m_cards->cmdDeleteCC;
    QFrame*& picView = m_cards->picView;
    QFrame*& picCCViewH = m_cards->picCCViewH;
    MSFlexGrid*& grdCCVH = m_cards->grdCCVH;
    QFrame*& picHideCC = m_cards->picHideCC;
    QMap<int, QLineEdit*>& txtActualCCN = m_cards->txtActualCCN;
    QPushButton*& cmdShowCCN = m_cards->cmdShowCCN;
    QPushButton*& cmdChangeCCPW = m_cards->cmdChangeCCPW;
    QPushButton*& cmdViewCCNH = m_cards->cmdViewCCNH;
    QLineEdit*& txtReason = m_cards->txtReason;
    QPushButton*& cmdCloseCCV = m_cards->cmdCloseCCV;
    // The indicators part's controls.
    QPushButton*& cmdCreateEmail = m_indicators->cmdCreateEmail;
    MSFlexGrid*& grdProfiler = m_indicators->grdProfiler;
    QLineEdit*& txtProfileSelection = m_indicators->txtProfileSelection;
    QLabel*& lblEntryHint = m_indicators->lblEntryHint;
    QListWidget*& lstEntryHint = m_indicators->lstEntryHint;
    QPushButton*& cmdAddXP = m_indicators->cmdAddXP;
    QPushButton*& cmdChangeXP = m_indicators->cmdChangeXP;
    QPushButton*& cmdDeleteXP = m_indicators->cmdDeleteXP;
    MSFlexGrid*& grdTrips = m_indicators->grdTrips;
    QPushButton*& cmdTrips = m_indicators->cmdTrips;
    // The contact history part's controls.
    MSFlexGrid*& grdContactHistory = m_history->grdContactHistory;
    QComboBox*& cboContactType = m_history->cboContactType;
    QComboBox*& cboContactResult = m_history->cboContactResult;
    QMap<int, QLineEdit*>& txtSelect = m_history->txtSelect;
    QMap<int, ClickLabel*>& picDropDown = m_history->picDropDown;
    QPushButton*& cmdAddCH = m_history->cmdAddCH;
    QPushButton*& cmdChangeCH = m_history->cmdChangeCH;
    QPushButton*& cmdDeleteCH = m_history->cmdDeleteCH;
    QPushButton*& cmdDeleteBD = m_history->cmdDeleteBD;
    QPushButton*& cmdRecur = m_history->cmdRecur;
    QPushButton*& cmdCorrespondence = m_history->cmdCorrespondence;
    // The documents part's controls.
    MSFlexGrid*& grdDocument = m_documents->grdDocument;
    QPushButton*& cmdDocLink = m_documents->cmdDocLink;
    QLabel*& imgGuestPic = m_documents->imgGuestPic;
    QPushButton*& cmdUpdatePic = m_documents->cmdUpdatePic;
    // The groups part's controls.
    QPushButton*& cmdGroupLog = m_groups->cmdGroupLog;
    QLabel*& lblGroupLog = m_groups->lblGroupLog;
    MSFlexGrid*& grdGroupLogs = m_groups->grdGroupLogs;
    QMap<int, QRadioButton*>& optSort = m_groups->optSort;

    // Window state.
    bool mProfileChanged = false;
    qint32 m_rowVersion = 0; // of the profile as shown, for the next save
    bool mSaveSucceeded = false;
    int mPrimaryAddress = 0;
    QString mProfileColor;
    int mBottomTab = 0;
    int mTopTab = 0;
    bool mSpaLinkOn = false;

    // Load and read.
    void Form_Load();
    void GetProfileEditInformation(qint32 profileId);
    void optComplete_Click(int index);

    // Validate, save, delete, clear and close.
    // True when the profile may be saved (the home address boxes then hold their prepared texts).
    bool ValidateProfile();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    // False when the window stays open (an offered save was refused or failed).
    bool cmdClose_Click();
    // True to cancel the closing.
    bool Form_QueryUnload();

    // Tabs, navigation, grids and status bar.
    void tsTab_Click();
    void tsTab2_Click();
    void tabBottomLeft_SelectedChanged(int page);
    void imgNext_DblClick(int index);
    void FormatProfileGrids();
    void SetStatusBarText();
    // Switches the guest's entry list between live and archived entries; the caption shows the choice.
    void cmdWhich_Click();
    void cmdRefresh_Click();
    void imgPrint_DblClick();
    // Selects the tab (1-based) of a strip as a click on it does.
    void chooseTab(QTabBar* strip, int tab);

    // Entry rules.
    void chkPrimaryAddr_Click(int index);
    void nameBox_LostFocus(QLineEdit* box);
    void phoneBox_LostFocus(QLineEdit* box);
    void cboProfileType_Click(int index);
    void txtProfileSelection_Change();
    void txtSelect_Change();

    // Photograph, documents, trips and the contact date drop-down.
    void cmdUpdatePic_Click();
    void cmdDocLink_Click();
    void grdDocument_DblClick();
    void cmdTrips_Click();
    void picDropDown_Click(int index);

    // Stored cards: the card actions, the viewer and its viewing history (the cards part's).
    void cmdAddCC_Click();
    void cmdChangeCC_Click();
    void cmdDeleteCC_Click();
    void grdCreditCards_DblClick();
    void ClearCardViewer();
    void cmdShowCCN_Click();
    void cmdChangeCCPW_Click();
    void cmdViewCCNH_Click();
    void grdCCVH_Click();
    void cmdCloseCCV_Click();
    // Refills grdCreditCards with the cards of the profile shown.
    void fillCardGrid();
    // Indicators and contact history.
    void grdProfiler_DblClick();
    void cmdAddXP_Click();
    void cmdChangeXP_Click();
    void cmdDeleteXP_Click();
    void cmdCreateEmail_Click();
    void SendIndicatorEmail();
    void grdContactHistory_Click();
    void cmdAddCH_Click();
    void cmdChangeCH_Click();
    void cmdDeleteCH_Click();
    void cmdDeleteBD_Click();
    void cmdRecur_Click();
    void cboContactType_Click();
    void cboContactResult_Click();
    void cmdOther_Click(int index);
    // Refill the grids from the tables.
    void FillProfilePI();
    void FillProfileCH();

    // Group links and correspondence.
    // Lists the guest's links with groups, newest first.
    void GetProfileGL(qint32 profileId);
    void cboGroupName_Click();
    void cboGroupName_KeyPress(int& keyAscii);
    void cmdGroupLog_Click();
    void optSort_Click(int index);
    void cmdCorrespondence_Click();

    // The guest's logbook entries and the links to the logbook, the reminder and the spa system.
    // Lists the entries of the list the switch names.
    void GetProfileLB(qint32 profileId);
    // Opens the entry under the mouse (right 9 of "Profiles"); the heading row opens nothing.
    void grdLogbook_DblClick();
    // A new entry for the guest.
    void imgLogbook_DblClick();
    void imgReminder_DblClick();
    void pbService_Click();

    // The window as the entry window reads it.
    QString LogBookID() const override;
    LogSource WhichSource() const override;
    MSFlexGrid* LogbookList() const override;
    qint32 ProfileID() const override;
    QString LastName() const override;
    QString FirstName() const override;
    QString Salutation() const override;
    bool UnitShown() const override;
    QString Unit() const override;
    std::optional<qint32> ChosenGroupID() const override;
    QList<QPair<QString, QString>> IndicatorRows() const override;
    // The window as the reminder text reads it.
    ReminderSourceKind sourceKind() const override;
    QString labelCaption(int index) const override;
    QString fieldValue(const QString& field) const override;
    QString notes() const override;
    QList<QPair<QString, QString>> contactInformation() const override;

    // The profile as the controls hold it.
    ProfileRecord ProfileFromControls() const;
    // True while the profile is not stored.
    bool IsNewProfile() const;

    // Escape closes as Close does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The guest's entries, whose rest may still be coming.
    std::unique_ptr<GridListFill<ProfileLogbookRow>> m_logbookFill;
    // The Current/Archive switch's choice; cmdWhich's caption is written from it.
    LogSource m_which = LogSource::Current;
    void buildWindow();
    void connectEntryRules();
    void connectLogbookLinks();
    // Shows the entry window for lblLogBookID.
    void showLogbookEntry();
    // The GroupID of the chosen group, 0 for none.
    qint32 chosenGroupId() const;
    // Whether the user may use the panel: the right of "Profiles" unless administrator or restricted;
    // otherwise the refusal is shown.
    bool mayMaintain(qint16 right, const QString& refusal);
    // "Add/Maintain Profile Information", the right of the window's own saves; false after the refusal.
    bool mayMaintainProfile();
    // The clicked data row (else the current one) made current and highlighted whole; 0 for none.
    static int pickGridRow(MSFlexGrid* grid);
    void markChanged();
    void setDefaultButton(QPushButton* button);
    void showProfile(const ProfileRecord& profile);
    void showNewProfileState();
    void showStoredProfileState();
    void coverBottom(bool cover);
    void resetChildEntries();
    void updateStepImages();
    void applyRights();
    // Runs the checks and the write of a save; false when the window must stay as it was.
    bool saveProfile();
    void removeFromList(qint32 profileId);
    // The editors of the lower tabs, each with its own Add and Change: a card, an indicator and a
    // contact history entry. One typed (or a chosen one changed) and not yet added holds typing
    // the window's close asks about.
    enum ChildEditor { CardEditor, IndicatorEditor, HistoryEditor, ChildEditorCount };
    QStringList childValues(int editor) const;
    void keepChild(int editor);
    bool childTyped(int editor) const;
    // Adds what the editor holds, or changes the chosen row to it.
    void saveChild(int editor);
    bool hasUnsavedChanges() const;
    // The profile first (children are stored for a stored profile), then each typed child.
    void saveChanges();
    // What the profile report reads of the window, by control name.
    QHash<QString, QVariant> printContextValues() const;

    ProfileOpening m_opening;
    // The profile the window shows: the opened one, the one stepped to, or the new one once
    // stored; 0 for a new profile not yet stored.
    qint32 m_profileId = 0;
    // The entry of the logbook list to open, 0 for a new one (lblLogBookID).
    ShownId m_logBookId;
    void setProfileId(qint32 id);
    int m_filling = 0; // > 0 while the window writes its own controls
    bool m_closed = false;
    bool m_tabBusy = false;
    bool m_tab2Busy = false;
    bool m_nextBusy = false;
    bool m_printBusy = false;
    QWidget* m_bottomArea = nullptr;
    std::array<QStringList, ChildEditorCount> m_shownChild;

    friend class ProfileCardsPart;
    friend class ProfileDocumentsPart;
    friend class ProfileGroupsPart;
    friend class ProfileHistoryPart;
    friend class ProfileIndicatorsPart;
};

// Shows the profile window modally for the opening (the profile and the list).
void ShowProfileEdit(const ProfileOpening& opening, QWidget* parent = nullptr);
