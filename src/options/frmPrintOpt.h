#pragma once

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTextEdit;
class QWidget;

// "Quorvel Print Options": confirmation style, paper and margins, heading lines and letterhead
// font per language, logo position, print switches and the order of event lists. Load shows the
// stored options; Save checks the entries, refreshes the option copies that printing uses and
// stores them. The window is modeless and stays open after Save.
class ClickLabel;

// "Print Options" of the Administration rights: the right that opens the window, asked again of
// whoever is logged on when a command of the modeless window changes what is stored.
inline constexpr qint16 kPrintOptionsRight = 11;
// That right asked now; false after the refusal.
bool PrintOptionsRightAtClick();

class frmPrintOpt : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrintOpt(QWidget* parent = nullptr);
    ~frmPrintOpt() override;

    void Form_Load();
    void cmdSaveOptions2_Click();
    void cmdExit_Click();
    void tbsTab_Click();
    void cboLanguage_Click();
    void cboFontNames_Click();
    void cboFontSize_Click();
    // Shows or closes the font sample; the caption names what the next click does.
    void cmdPreview_Click();
    bool previewShown() const { return m_previewShown; }
    void chkUseLHLogo_Click();
    void cmdLogoPreview_Click();
    void cmdOther_Click();
    void cmdInternationalize_Click();
    // Shows the itinerary header and footer text window (see SetItineraryTextOpener).
    void cmdMaintainIHF_Click();
    // Opens the logbook report writer (see SetReportWriterOpener).
    void cmdCreateVC_Click();
    // The whole-table exports (opened when written) and the hand-held files.
    void cmdAllContacts_Click();
    void cmdAllEvents_Click();
    void cmdAllProfiles_Click();
    void cmdPalmContacts_Click();
    void cmdPalmSync_Click();
    // Up and Page Up step the date one day on, Down and Page Down one day back.
    void txtSelect_KeyDown(int index, int& keyCode);
    // Leaving an empty "Through:" box copies "From:" into it.
    void txtSelect_LostFocus(int index);
    // The calendar beside a date box, above and to the left of it; "Through:" starts on "From:"
    // when it holds no date of its own.
    void picDropDown_Click(int index);
    void picDropDown_MouseDown(int index);
    void picDropDown_MouseUp(int index);
    void picDropDown_LostFocus(int index);

    // The window's header and the tab strip with its five panels (picTab(1) to picTab(5)).
    QTabBar* tbsTab = nullptr;
    std::array<QWidget*, 6> picTab{};
    std::map<int, QLabel*> lblCaption;
    QPushButton* cmdSaveOptions2 = nullptr;
    QPushButton* cmdExit = nullptr;

    // International print options.
    QComboBox* cboLanguage = nullptr;
    QLineEdit* txtConfirmationText1 = nullptr;
    QLineEdit* txtConfirmationText2 = nullptr;
    QLineEdit* txtConfirmationText3 = nullptr;
    QComboBox* cboFontNames = nullptr;
    QComboBox* cboFontSize = nullptr;
    QPushButton* cmdPreview = nullptr;
    QWidget* picPreview = nullptr;
    QTextEdit* rtfOne = nullptr;
    QPushButton* cmdInternationalize = nullptr;
    QPushButton* cmdMaintainIHF = nullptr;
    QPushButton* cmdCreateVC = nullptr;

    // Paper size and margins.
    std::array<QComboBox*, 2> cboPaperSize{};
    std::array<QLineEdit*, 4> txtLHMargin{}; // top, bottom, left, right
    std::array<QLineEdit*, 4> txtCFMargin{};
    QLineEdit* txtZIDIRICode = nullptr;
    std::array<QLineEdit*, 2> txtEmail{};

    // Confirmation form and others.
    std::array<QRadioButton*, 3> optStyle{};
    QCheckBox* chkPrintRoom = nullptr;
    QCheckBox* chkPrintRoomItin = nullptr;
    QCheckBox* chkPrintRmNO = nullptr;
    QCheckBox* chkPrintLogID = nullptr;
    QCheckBox* chkPrintID = nullptr;
    QCheckBox* chkPrintTeam = nullptr;
    QCheckBox* chkSignatureSpacing = nullptr;
    QCheckBox* chkNoTime = nullptr;
    QCheckBox* chkSpouse = nullptr;
    QLineEdit* txtValediction = nullptr;
    QCheckBox* chkUpdateBulkPrint = nullptr;
    QComboBox* cboNotified = nullptr;
    QPushButton* cmdOther = nullptr;
    QCheckBox* chkUnNotifiedOnly = nullptr;
    QCheckBox* chkNoPrintPreview = nullptr;
    std::array<QRadioButton*, 4> optEventStyle{};
    QCheckBox* chkShowReport = nullptr;
    QPushButton* cmdAllContacts = nullptr;
    QPushButton* cmdAllEvents = nullptr;
    QPushButton* cmdAllProfiles = nullptr;

    // Logo graphic options (index 0 the primary logo, 1 the alternate one).
    QCheckBox* chkUseLHLogo = nullptr;
    std::array<QLineEdit*, 2> txtLogoLeft{};
    std::array<QLineEdit*, 2> txtLogoTop{};
    std::array<QLineEdit*, 2> txtLogoAspect{};
    std::array<QLabel*, 2> imgArtWork{};
    QPushButton* cmdLogoPreview = nullptr;

    // The hand-held files and the date range of the logbook file.
    QPushButton* cmdPalmContacts = nullptr;
    QPushButton* cmdPalmSync = nullptr;
    std::array<QLineEdit*, 2> txtSelect{};
    std::array<ClickLabel*, 2> picDropDown{};

    int visibleTab() const { return m_visibleTab; }

    // Options changed since they were shown or saved.
    bool hasUnsavedChanges() const { return languageValues() != m_savedLanguage || optionValues() != m_savedOptions; }

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What Save stores: the chosen language's heading lines and font, and the rest.
    QStringList languageValues() const;
    QStringList optionValues() const;

    void buildLanguageTab(QWidget* panel);
    void buildPaperTab(QWidget* panel);
    void buildConfirmationTab(QWidget* panel);
    void buildLogoTab(QWidget* panel);
    void buildHandHeldTab(QWidget* panel);
    void makeSaveDefault();
    void loadHeadingLines();
    void chooseFont();
    void exportCsv(bool& busy, bool (*build)(), const QString& file);
    void buildHandHeld(bool& busy, const std::function<bool()>& build);

    class QStackedLayout* m_stack = nullptr;
    int m_visibleTab = 1;
    bool m_loading = false;
    bool m_tabBusy = false;
    // The font sample shows; cmdPreview's caption ("Preview" or "Close") is written from it.
    bool m_previewShown = false;
    bool m_reportingLoaded = false;
    bool m_contactsBusy = false, m_eventsBusy = false, m_profilesBusy = false;
    bool m_palmContactsBusy = false, m_palmSyncBusy = false;
    QStringList m_savedLanguage;
    QStringList m_savedOptions;
    bool m_closing = false;
};

// The window behind "Maintain Header and Footer Text " lives in a higher area, which plugs it
// in here at program start; without it the button opens nothing.
void SetItineraryTextOpener(std::function<void(QWidget* owner)> opener);
// The program's way to the logbook report writer, plugged at start by the main window.
void SetReportWriterOpener(std::function<void(QWidget* owner)> opener);

// Registers the logo preview page ("PrintPreview") of the letterhead print window.
void RegisterLogoPreview();
