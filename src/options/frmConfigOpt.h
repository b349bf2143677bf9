#pragma once

#include "ConfigColorsPart.h"
#include "OptionStore.h"

#include <QDialog>
#include <QMap>

#include <array>
#include <functional>
#include <map>
#include <memory>

class ClickLabel;
class ColorPicker;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TabStrip;
class frmConfigOpt;

// "Configuration Options" of the Administration rights: the right that opens the window, asked
// again by the pages' saves, deletes and purges of whoever is logged on when they run.
inline constexpr qint16 kConfigOptionsRight = 10;
// That right asked of whoever is logged on now; false after the refusal.
bool ConfigOptionsRightAtClick();

// A page of the configuration window whose controls and lists live in a file of their own (the
// maintenance buttons, the security audit lists, the correspondence definitions). Its maker
// builds the controls on the page's panel when the window is made; the window then calls:
class ConfigOptPage
{
public:
    virtual ~ConfigOptPage() = default;
    // At the end of the opening, after the options are shown.
    virtual void load() {}
    // When the user switches to this page.
    virtual void shown() {}
    // At every page switch in masked mode: the page's age box shows "360" and is locked.
    virtual void lockForMaskedMode() {}
    // Values typed for the page's own Save and not saved yet; the window's close asks about them.
    virtual bool hasUnsavedChanges() const { return false; }
    // Runs the page's own Save; true when nothing of it is left unsaved.
    virtual bool saveChanges() { return true; }
};
// Makes the page of a tab (1 to 11) on its panel picTab(tab); may return nothing.
using ConfigOptPageMaker = std::function<std::unique_ptr<ConfigOptPage>(frmConfigOpt& window, QWidget* panel)>;

// "Configuration Options": the site options of the three settings stores on eleven pages (three
// of them only with card screening), the status colours, the maintenance date boxes, and one
// Save that checks every entry first and then stores the whole window or nothing.
class frmConfigOpt : public QDialog
{
    Q_OBJECT
public:
    struct Hooks
    {
        // After every Save that stored the options: the opener refreshes what shows them (the
        // main window empties its contact grid and sets its city column heading). Empty: nothing.
        std::function<void()> optionsSaved;
        // The makers of the pages built elsewhere, by tab.
        QMap<int, ConfigOptPageMaker> pages;
    };
    static Hooks& hooks();
    // The window's own pages and no opener.
    static Hooks defaultHooks();

    explicit frmConfigOpt(QWidget* parent = nullptr);
    ~frmConfigOpt() override;

    void Form_Load();
    void tbsTab_Click();
    void cmdSaveOptions_Click();
    void cmdExit_Click();
    // The days of the setting "Purge_CC_N_Days": 0 when it is no number; a number beyond the
    // 16-bit range gives the error box and 0.
    int CheckForCCPolicy();

    // Field rules. Every other option box makes Save the default button when clicked.
    void chkDisableGuest_Click();
    void chkGuestCanPrint_Click();
    void chkGuestIDMand_Click();
    void cboReferenceDateFormat_Click();
    void cboArrivalDateFormat_Click();
    // The range checks of the four number boxes of the security page; false after the message
    // (the focus is then back in the box).
    bool txtInactiveMinutes_LostFocus();
    bool txtLogonAttempts_LostFocus();
    bool txtLogonDays_LostFocus();
    bool txtPasswordDays_LostFocus();

    // Status colours.
    QLineEdit* FindSampleTextbox(const QString& controlName) const;
    void cpComplete_Click(int index);
    void cpIncomplete_Click(int index);
    void cpPending_Click(int index);
    void cpCancelled_Click(int index);
    void cpOnHold_Click(int index);
    void cpAllOthers_Click(int index);
    void cpAltGrid_Click(int index);
    void pbSwitch_Click(int index);
    void chkUseAlt_Click();

    // Maintenance date boxes and the window icon.
    void picDropDown_Click(int index);
    void picDropDown_MouseDown(int index);
    void picDropDown_MouseUp(int index);
    void picDropDown_LostFocus(int index);
    void txtSelect_KeyDown(int index, int keyCode);
    void imgClear_DblClick();
    void imgIcon_DblClick();

    // The database maintenance buttons (0 archive, 1 delete archive, 2 events, 3 profiles).
    void cmdSQLMaint_Click(int index);
    // The all-staff message-centre page.
    void cmdCreateCenter_Click();
    void cmdEditCenter_Click();

    // The page on show, 1 to 11.
    int currentPage() const { return m_currentPage; }
    ConfigOptPage* page(int tab) const;

private:
    // The parts, made before the references to their controls below.
    std::unique_ptr<ConfigColorsPart> m_colors = std::make_unique<ConfigColorsPart>(*this);

public:
    // Frame.
    ClickLabel* imgIcon = nullptr;
    QLabel* lblHeading = nullptr;
    TabStrip* tbsTab = nullptr;
    std::array<QWidget*, 12> picTab{}; // 1 to 11
    QPushButton* cmdSaveOptions = nullptr;
    QPushButton* cmdExit = nullptr;

    // Page 1, "Default Values".
    QComboBox* cboReferenceDateFormat = nullptr;
    QComboBox* cboArrivalDateFormat = nullptr;
    QLabel* lblReferenceDateFormat = nullptr;
    QLabel* lblArrivalDateFormat = nullptr;
    QComboBox* cboLanguage = nullptr;
    QLineEdit* txtTrueValue = nullptr;
    QLineEdit* txtFalseValue = nullptr;
    QCheckBox* chkGotMail = nullptr;
    QLineEdit* txtResendInterval = nullptr;
    QLineEdit* txtDefaultAreaCode = nullptr;
    QLineEdit* txtDefaultCountry = nullptr;
    QLabel* lblComputerName = nullptr;
    QLineEdit* txtComputerName = nullptr;
    QPushButton* cmdWhoAmI = nullptr;
    QGroupBox* picSQLOptions = nullptr;
    std::array<QPushButton*, 4> cmdSQLMaint{};
    std::array<QLineEdit*, 4> txtSelect{};
    std::array<ClickLabel*, 4> picDropDown{};
    QComboBox* cboProfileType = nullptr;
    ClickLabel* imgClear = nullptr;

    // Page 2, "Color Choices": the colour page's part and its controls.
    ConfigColorsPart& colors() const { return *m_colors; }
    std::array<ColorPicker*, 2>& cpComplete = m_colors->cpComplete;
    std::array<ColorPicker*, 2>& cpIncomplete = m_colors->cpIncomplete;
    std::array<ColorPicker*, 2>& cpPending = m_colors->cpPending;
    std::array<ColorPicker*, 2>& cpCancelled = m_colors->cpCancelled;
    std::array<ColorPicker*, 2>& cpOnHold = m_colors->cpOnHold;
    std::array<ColorPicker*, 2>& cpAllOthers = m_colors->cpAllOthers;
    std::array<ColorPicker*, 2>& cpAltGrid = m_colors->cpAltGrid;
    QLineEdit*& txtSampleComplete = m_colors->txtSampleComplete;
    QLineEdit*& txtSampleIncomplete = m_colors->txtSampleIncomplete;
    QLineEdit*& txtSamplePending = m_colors->txtSamplePending;
    QLineEdit*& txtSampleCancelled = m_colors->txtSampleCancelled;
    QLineEdit*& txtSampleOnHold = m_colors->txtSampleOnHold;
    QLineEdit*& txtSampleAllOthers = m_colors->txtSampleAllOthers;
    std::array<QPushButton*, 7>& pbSwitch = m_colors->pbSwitch;
    QCheckBox*& chkUseAlt = m_colors->chkUseAlt;
    QLineEdit*& txtOnHold = m_colors->txtOnHold;

    // Page 3, "Security Options": panel 0 the logon and password rules (chkSecurity 0 to 4),
    // panel 1 the card retention (5 to 7).
    std::array<QFrame*, 2> picSecurity{};
    std::array<QCheckBox*, 8> chkSecurity{};
    QLineEdit* txtLogonDays = nullptr;
    QLineEdit* txtLogonAttempts = nullptr;
    QLineEdit* txtPasswordDays = nullptr;
    QLineEdit* txtInactiveMinutes = nullptr;
    QLineEdit* txtCCPurgeDays = nullptr;
    QLineEdit* txtLogCCPurgeDays = nullptr;

    // Page 4, "User Rights".
    QCheckBox* chkSecureContacts = nullptr;
    QCheckBox* chkSecureEvents = nullptr;
    QCheckBox* chkSecureGroups = nullptr;
    QCheckBox* chkSecureProfiles = nullptr;
    QCheckBox* chkGNotifys = nullptr;
    std::array<QCheckBox*, 4> chkHideRestrict{};
    QCheckBox* chkRental4Restrict = nullptr;
    QCheckBox* chkDisableGuest = nullptr;
    QCheckBox* chkGuestCanPrint = nullptr;

    // Page 5, "Other Options".
    QCheckBox* chkResidential = nullptr;
    QCheckBox* chkProperCase = nullptr;
    QCheckBox* chkDoNotSync = nullptr;
    QCheckBox* chkGuestID = nullptr;
    QCheckBox* chkGuestIDMand = nullptr;
    QCheckBox* chkStartupToday = nullptr;
    QCheckBox* chkShowAll = nullptr;
    QCheckBox* chkYTasks = nullptr;
    QCheckBox* chkAvailable = nullptr;
    QCheckBox* chkMsgCtrControl = nullptr;
    QCheckBox* chkAuthorizePurge = nullptr;
    QCheckBox* chkDisableLUE = nullptr;
    QCheckBox* chkReplaceWB = nullptr;
    QCheckBox* chkRestrictMessaging = nullptr;
    std::array<QRadioButton*, 2> optCityCross{}; // "Show City", "Show Cross Streets"
    QPushButton* cmdCreateCenter = nullptr;
    QPushButton* cmdEditCenter = nullptr;

    // Page 6, "Mapping Options": page 0 MapPoint, page 1 Google.
    QStackedWidget* tcMapProviders = nullptr;
    QLineEdit* txtGoogleURL = nullptr;
    std::array<QLineEdit*, 4> txtMapPoint{};

    // The options as a Save would store them from what the window shows.
    OptionValues shownOptions() const;
    // Options changed since the opening or the last Save, or a page's own values not saved.
    bool hasUnsavedChanges() const;

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildDefaultsPage(QWidget* panel);
    void buildSecurityPage(QWidget* panel);
    void buildRightsPage(QWidget* panel);
    void buildOtherPage(QWidget* panel);
    void buildMappingPage(QWidget* panel);
    QCheckBox* optionBox(QWidget* panel, const QString& name, const QString& caption, bool defaultsSave = true);
    void makeSaveDefault();

    void loadSwitches();
    void loadCardRetention();
    void loadDateFormats();
    bool numberBoxInRange(QLineEdit* box);
    // The checks of the Save, in its order; false after the first refusal.
    bool entriesAccepted();
    bool cardDaysAccepted(int check, QLineEdit* box, int low, int high, const QString& message);

    QStackedWidget* m_stack = nullptr;
    std::map<int, std::unique_ptr<ConfigOptPage>> m_pages;
    int m_currentPage = 1;
    bool m_tabBusy = false;
    bool m_mapPointLoaded = false;
    bool m_checkingBox = false;
    bool m_maintenanceBusy = false;
    OptionValues m_savedOptions;
    bool m_closing = false;

    friend class ConfigColorsPart;
};
