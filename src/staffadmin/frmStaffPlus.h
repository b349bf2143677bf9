#pragma once

#include "StaffGrantsPart.h"

#include <staff/StaffAccount.h>

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

class ClickLabel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSqlError;
class QTabBar;

// "Maintain Zedodidur Staff": the staff accounts on five pages. Page 1 keeps the account (list,
// fields, flags, save, clear, delete, password resets, export) and the message groups; page 2
// its languages and work schedule; page 3 its rights; pages 4 and 5 its logbook and rental
// category grants. Pages 2 to 5 need a saved account; 3 to 5 are not for administrators,
// language-only entries and restricted users. Nobody raises their own rights here: only an
// administrator sets the administrator flag, and one's own flags, rights and grants stay.
// The member shown as he was read: what the hidden labels of the window's head show, and what the
// page's changes are compared with.
struct ShownStaff
{
    enum class Status {
        None, // no member read yet
        Active,
        Inactive,
    };
    qint32 conciergeId = 0; // 0 for a new entry
    QString name;
    Status status = Status::None;
    bool authorized = false;
    bool restricted = false;
};

class frmStaffPlus : public QDialog
{
    Q_OBJECT
    // The parts of the window, made with it: the controls the window's handlers reach are theirs.
    std::unique_ptr<StaffGrantsPart> m_grants = std::make_unique<StaffGrantsPart>(*this);

public:
    explicit frmStaffPlus(QWidget* parent = nullptr);
    ~frmStaffPlus() override;

    void Form_Load();
    void tsTab_Click();
    void lstStaff_Click();
    void GetAllConcierges4Edit();
    void chkShowMsgGroups_Click();
    void basicField_Change();
    void flag_Click();
    void imgAbout_Click();
    void cmdClose_Click();

    // Page 1: the account.
    bool ValidateStaffEntry();
    void ClearStaffFields();
    void cmdChange_Click(int index);
    void cmdClear_Click();
    void cmdDelete_Click();
    void cmdReset_Click(int index);
    void cmdExport_Click();

    // Page 1: the message groups.
    void lstMsgGroups_Click();
    void txtMsgGroup_Change();
    void txtReplaceMsgGroup_Change();
    void cmdAddMsgGroup_Click();
    void cmdDeleteMsgGroup_Click();
    void imgMsgGroup_DblClick();

    // Page 2: languages and schedule.
    void lstLSkill_DblClick();
    void lstSLSkill_DblClick();
    void cmdOther_Click();
    void chkWorkSchedule_Click(int index);

    // Page 3: the rights editor. Area numbers 0 to 9 as the box arrays chkTab0 .. chkTab9.
    void chkTab_Click(int area, int index);
    void chkTabs_Click(int index);
    void tsTabI_Click();
    void cmdCheckAll_Click(int area);
    void cmdUncheckAll_Click(int area);
    void cmdClone_Click();

    // Pages 4 and 5: category grants.
    void chkAll_Click();
    void chkAllR_Click();
    void lstCategories_DblClick();
    void lstSelected_DblClick();
    void lstCategoriesR_DblClick();
    void lstSelectedR_DblClick();
    void cmdCloneL_Click();
    void cmdCloneR_Click();

    // Pages 1 (index 0 is cmdChange), 2 to 5: 0 languages, 1 rights, 2 logbook, 3 rental grants.
    void cmdSave_Click(int index);

    int currentTab() const { return mCurrentTab; }
    // Values typed on page 1 or on the page shown and not saved yet, where this user may save them.
    bool hasUnsavedChanges() const;
    // The member shown; 0 for a new entry.
    qint32 shownConciergeId() const { return m_shown.conciergeId; }
    // The rights strings of the member shown (RightsIndex order) as the boxes edit them; lblTabs
    // and lblTab show them.
    const QStringList& rightsStrings() const { return m_rights; }

    // Outside the pages.
    QLabel* lblTitle = nullptr;
    QLabel* lblConcierge = nullptr;
    QLabel* lblConciergeID = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblAuthority = nullptr;
    QLabel* lblRestricted = nullptr;
    QTabBar* tsTab = nullptr;
    std::array<QWidget*, 13> picFrame{}; // 1..5 the pages, 12 the reminder panel
    QPushButton* cmdClose = nullptr;
    ClickLabel* imgAbout = nullptr;

    // Page 1.
    QListWidget* lstStaff = nullptr;
    QCheckBox* chkShowMsgGroups = nullptr;
    QLineEdit* txtConcierge = nullptr;
    QLineEdit* txtInitials = nullptr;
    QLineEdit* txtUserProfile = nullptr;
    QLineEdit* txtJobTitle = nullptr;
    QLineEdit* txtConciergeTelephone = nullptr;
    QLineEdit* txtEmailAddress = nullptr;
    QLineEdit* txtEUserID = nullptr;
    QLabel* lblEUserID = nullptr;
    QLineEdit* txtOTConciergeID = nullptr;
    QLabel* lblOTConciergeID = nullptr;
    QLineEdit* txtMsgGroups = nullptr;
    QLabel* lblLastLogon = nullptr;
    QLabel* lblLastPWChange = nullptr;
    QCheckBox* chkAuthority = nullptr;
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkRestricted = nullptr;
    QCheckBox* chkReadOnly = nullptr;
    QCheckBox* chkLanguageOnly = nullptr;
    QCheckBox* chkInhibitMsg = nullptr;
    QCheckBox* chkDNIMessages = nullptr;
    std::array<QPushButton*, 1> cmdChange{};
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExport = nullptr;
    std::array<QPushButton*, 2> cmdReset{};
    QLabel* lblName = nullptr;
    QLabel* lblPasswordPlus = nullptr;

    QListWidget* lstMsgGroups = nullptr;
    QLineEdit* txtMsgGroup = nullptr;
    QLineEdit* txtReplaceMsgGroup = nullptr;
    QPushButton* cmdAddMsgGroup = nullptr;
    QPushButton* cmdDeleteMsgGroup = nullptr;
    QWidget* picMsgGroupMessage = nullptr;
    QLabel* lblMsgGroupCount = nullptr;
    ClickLabel* imgMsgGroup = nullptr;

    // Page 2.
    QListWidget* lstLSkill = nullptr;
    QListWidget* lstSLSkill = nullptr;
    QPushButton* cmdOther = nullptr;
    std::array<QCheckBox*, 7> chkWorkSchedule{};
    std::array<QFrame*, 7> shpSchedule{};
    QLabel* lblWorkSchedule = nullptr;
    QLineEdit* txtShiftHours = nullptr;

    // Page 3.
    QList<QCheckBox*> chkTabs;
    std::array<QList<QCheckBox*>, 10> chkTab;
    QLabel* lblTabs = nullptr;
    std::array<QLabel*, 10> lblTab{};
    QLabel* lblVazuzedavUdarID = nullptr;
    QTabBar* tsTabI = nullptr;
    std::array<QWidget*, 10> picSubject{};
    std::array<QPushButton*, 10> cmdCheckAll{};
    std::array<QPushButton*, 10> cmdUncheckAll{};
    QComboBox* cboSelect = nullptr;
    QPushButton* cmdClone = nullptr;

    // Pages 4 and 5 (the grants part's controls).
    QListWidget*& lstCategories = m_grants->lstCategories;
    QListWidget*& lstSelected = m_grants->lstSelected;
    QCheckBox*& chkAll = m_grants->chkAll;
    QComboBox*& cboSelectL = m_grants->cboSelectL;
    QPushButton*& cmdCloneL = m_grants->cmdCloneL;
    QListWidget*& lstCategoriesR = m_grants->lstCategoriesR;
    QListWidget*& lstSelectedR = m_grants->lstSelectedR;
    QCheckBox*& chkAllR = m_grants->chkAllR;
    QComboBox*& cboSelectR = m_grants->cboSelectR;
    QPushButton*& cmdCloneR = m_grants->cmdCloneR;

    std::array<QPushButton*, 4> cmdSave{};

public Q_SLOTS:
    // Escape closes as Close does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDesign();
    QWidget* buildBasicPage();
    QWidget* buildGroupArea();
    QWidget* buildLanguagePage();
    QWidget* buildRightsPage();
    QWidget* buildGrantsPage(bool rental);
    void connectControls();
    void connectRights();

    void showAccount(const StaffAccount& account);
    StaffAccount gatheredAccount() const;
    bool isOwnAccount() const;
    bool mayChangeShownAccount() const;
    // "Maintain Zedodidur Staff", the right that opened the window, asked again by its deletes of
    // whoever is logged on then; false after the refusal.
    static bool mayMaintainStaff();
    void applyEscalationGuards();
    void setDefaultButton(QPushButton* button);
    void hideReminder();
    void refreshAfterSave();
    void showRefusal(const QString& text, QWidget* focus);
    void reloadMsgGroups();

    void loadLanguagePage(qint32 id);
    void loadRightsPage(qint32 id);
    void fillCloneList(QComboBox* combo);
    void loadRightsStrings(const QStringList& strings);
    // Sets one rights string (RightsIndex order) and the hidden label that shows it.
    void setRightsString(int index, const QString& text);
    // Writes the hidden labels of the window's head from the member shown.
    void showHead();
    void setRightsRowId(qint32 rowId);
    bool saveRights();
    // Tells a failure the rights stores left to the window.
    static void tellRightsNotSaved(const QSqlError& failure, const QString& procedure);
    // What a page shows of what its Save stores; keepPage remembers it as saved.
    QStringList pageValues(int page) const;
    void keepPage(int page);
    bool pageChanged(int page) const;
    // Saves the page with its own Save; true when nothing of it is left unsaved.
    bool savePage(int page);
    // The save question for the pages about to be left (page 1 too when 'withAccount').
    bool mayLeavePages(bool withAccount, bool withMsgGroup = false);
    bool mayClose() { return mayLeavePages(true, true); }
    // A message group typed that the list does not hold yet, or a new name typed for one.
    bool msgGroupTyped() const;
    // After the close question: false when the window stays open.
    bool startClosing();

    qint16 mCurrentTab = 1;
    bool mTabBusy = false;
    bool mRightsTabBusy = false;
    bool mFilling = false;
    // The member's row version as the page shown read it, and the rights row's; each save of a
    // page passes it on and moves it on by one.
    qint32 m_rowVersion = 0;
    qint32 m_rightsVersion = 0;
    ShownStaff m_shown;
    // The days of the member's work schedule, Sunday first, "1" for a day worked; lblWorkSchedule
    // shows it.
    QString m_workSchedule = QStringLiteral("0000000");
    QStringList m_rights;
    // The member's rights row, 0 while he has none.
    qint32 m_rightsRowId = 0;
    // The name of the member just added, whose reminder the panel shows; empty for none.
    QString m_addedName;
    // Another desk changed the member since the page read it: offers to show the page as stored.
    void offerStoredPage(int page);
    bool saveLanguages();
    int mRightsPage = 0;
    std::array<QStringList, 6> mSavedPage;
    bool mClosing = false;

    friend class StaffGrantsPart;
};
