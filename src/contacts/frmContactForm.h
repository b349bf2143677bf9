#pragma once

#include "ContactValuesPart.h"

#include <messages/ReminderText.h>
#include <platform/Prompt.h>

#include <QDialog>
#include <QHash>
#include <QMap>
#include <QSize>
#include <QVariant>

class ClickLabel;
class ContactList;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class TabStrip;
struct ContactRecord;
struct PrintAsk;

// The size in twips of the box that shows a clipped cell's whole text: as wide as the text and
// a margin, at most 6600 twips, with one more line of 210 twips per 6600 twips of text beyond.
QSize ContactOverlaySize(int textWidthTwips);

// The contact manager: one contact with its address, keywords, category, area, rating and
// ranking, long texts, typed values and links. It opens on the main window's current contact,
// or empty for a new one when no row is chosen there. Its reminder describes the contact as the
// window stands.
class frmContactForm : public QDialog, public ReminderSource
{
    Q_OBJECT
    // The parts of the window, made with it: the controls the window's handlers reach are theirs.
    std::unique_ptr<ContactValuesPart> m_values = std::make_unique<ContactValuesPart>(*this);

public:
    // 'contactList' is the main window's list of found contacts (it must outlive the window);
    // 'mapAvailable' shows the map picture.
    explicit frmContactForm(ContactList& contactList, bool mapAvailable = false, QWidget* parent = nullptr);
    ~frmContactForm() override;

    // Header and left column.
    QMap<int, QLabel*> lblCaption;
    ClickLabel* imgLogo = nullptr;
    QLabel* lblWhoEntered = nullptr;
    QLabel* lblWhenEntered = nullptr;
    QPushButton* cmdExit = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtNickName = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtCrossStreets = nullptr;
    QLineEdit* txtCity = nullptr;
    QComboBox* cboArea = nullptr;
    QPushButton* cmdOther = nullptr;
    QLineEdit* txtState = nullptr;
    QLineEdit* txtCountry = nullptr;
    QLineEdit* txtPostalCode = nullptr;
    QCheckBox* chkContactPrivate = nullptr;
    QCheckBox* chkColorCode = nullptr;
    QCheckBox* chkIsClosed = nullptr;
    QLineEdit* txtKeywordSet = nullptr;
    QComboBox* cboLogType = nullptr;
    QLineEdit* txtProximity = nullptr;
    QMap<int, QGroupBox*> fraFrame;
    QPushButton* cmdClone = nullptr;
    QComboBox* cboLanguage = nullptr;

    // Bottom bar.
    QMap<int, ClickLabel*> imgNext; // 0 next, 1 previous
    QMap<int, ClickLabel*> imgPrint;
    ClickLabel* imgReminder = nullptr;
    ClickLabel* imgMap = nullptr;
    ClickLabel* imgLogbook = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdTickler = nullptr;
    QLabel* lblLastUpdated = nullptr;

    // Tab strip and its pages, known by their numbers 1 to 7.
    TabStrip* tsTab = nullptr;
    QMap<int, QWidget*> picFrame;
    // 1: rating, ranking and notes.
    QGroupBox* fraRating = nullptr;
    QMap<int, QRadioButton*> optRating;  // 0 "n/r", 1-5
    QMap<int, QRadioButton*> optRanking; // 1-5
    QMap<int, QLabel*> imgRating;
    QTextEdit* txtNotes = nullptr;
    QMap<int, QPushButton*> cmdSpellCheck;
    // 2: extra contacts (the values part's controls).
    MSFlexGrid*& grdContactInfo = m_values->grdContactInfo;
    QPlainTextEdit*& txtOverlay = m_values->txtOverlay;
    ClickLabel*& imgDocLink = m_values->imgDocLink;
    QWidget*& picContactPanel = m_values->picContactPanel;
    QComboBox*& cboContactType = m_values->cboContactType;
    QLineEdit*& txtContactNumber = m_values->txtContactNumber;
    QCheckBox*& chkPubPriv = m_values->chkPubPriv;
    QPushButton*& cmdSaveContact = m_values->cmdSaveContact;
    QPushButton*& cmdClearType = m_values->cmdClearType;
    QPushButton*& cmdDeleteType = m_values->cmdDeleteType;
    QPushButton*& cmdTypeMnt = m_values->cmdTypeMnt;
    QLabel*& lblContactTypeID = m_values->lblContactTypeID;
    QLabel*& lblTypeOfType = m_values->lblTypeOfType;
    // 3: linked documents.
    MSFlexGrid* grdDocument = nullptr;
    QPushButton* cmdLinks = nullptr;
    QLineEdit* txtGraphicFile = nullptr;
    // 4: log notes and directions.
    QTextEdit* txtGuestInfo = nullptr;
    QLabel* lblCounter = nullptr;
    QTextEdit* txtDirections = nullptr;
    // 5: guest list text.
    QTextEdit* txtGuestList = nullptr;
    QCheckBox* chkGuestList = nullptr;
    ClickLabel* imgPrintGL = nullptr;
    // 6: keywords.
    QListWidget* lstKeywords = nullptr;
    // 7: the restaurant-booking service.
    QLineEdit* txtOTRestaurantID = nullptr;
    QLineEdit* txtOTNeighborhood = nullptr;
    QLineEdit* txtOTCuisine = nullptr;
    QLineEdit* txtOTPrice = nullptr;
    QLineEdit* txtOTHost = nullptr;

    // Hidden labels showing the contact (0 for one not yet stored) and its language, which the
    // window keeps as contactId() and the language beside it.
    QLabel* lblContactID = nullptr;
    QLabel* lblLanguageID = nullptr;
    qint32 contactId() const { return m_contactId; }
    // Writes the contact and the hidden label showing it.
    void setContactId(qint32 id);
    MSFlexGrid* grdKeywordsS = nullptr;
    MSFlexGrid* grdTypesS = nullptr;

    // Window state.
    QString ContactEditMode = QStringLiteral("Add");
    bool ContactChanged = false;
    bool ContactDataChanged = false;
    bool KeywordListLoading = false;
    int CurrentPage = 1;
    Prompt::Answer MsgAnswer = Prompt::Answer::No;
    bool SaveSucceeded = false;
    QString ContactDataMode;
    qint32 m_rowVersion = 0; // of the contact as shown, for the next save
    // The contact's ranking 1 "At the Top" ... 5 "At the Bottom" (3 for a new contact) and its
    // rating 0 not rated, 1-5, as the option buttons last set them.
    int m_contactRanking = 3;
    int m_contactRating = 0;
    // Set while browsing, a details or directions print, or a guest-list print runs: a second
    // double-click on the same picture meanwhile does nothing.
    bool NextBusy = false;
    bool PrintBusy = false;
    bool PrintGLBusy = false;

    // The host of the restaurant-booking service preset in a new contact.
    static const QString kBookingHost;

    void Form_Load();
    // True to cancel the closing; 'unloadMode' 0 is the user's close box.
    bool Form_QueryUnload(int unloadMode);
    // The close question (Yes, No and Cancel); true when the window may close.
    bool mayClose();
    void cmdExit_Click();
    void cmdClear_Click();
    void cmdClearType_Click();
    void tsTab_Click();
    void grdContactInfo_Click();
    void grdContactInfo_DblClick();
    void grdContactInfo_MouseMove();
    void ClearContactForm();
    void FormatContactGrids();
    // Ticks the keyword list's entry of that text (letter case aside).
    void SelectKeyword(const QString& keyword);
    void optRating_Click(int index);
    void optRanking_Click(int index);

    void cmdSave_Click();
    // Checks, normalises and stores the contact shown (new or changed); false when it was
    // refused or not stored, the boxes keeping what was typed.
    bool SaveContact();
    // The "Last Updated:" caption of a contact stamped on that date by those initials.
    void showLastUpdated(const QString& updateDate, const QString& luInitials);
    void cmdSaveContact_Click();
    // Stores the value in the extra-contact editor; false when it was refused or not stored.
    bool SaveContactData();
    void ClearContactDataEntry();

    // Editing rules.
    void ContactEdited();
    void lstKeywords_Click();
    void cboContactType_Click();
    void cboLanguage_Click();
    void txtContactNumber_Change();
    // False when the key is refused (no contact type chosen).
    bool txtContactNumber_KeyPress();
    void txtContactNumber_LostFocus();
    void txtNickName_LostFocus();
    // With the option ProperCaseName on, the name is put into proper case.
    void txtName_LostFocus();
    // Type-ahead: completes the combo to the first entry beginning with what was typed.
    void cboArea_KeyPress(int& keyAscii);
    void cboLogType_KeyPress(int& keyAscii);
    void txtOverlay_DblClick();
    void txtGuestInfo_Change();
    void txtKeywordSet_DblClick();
    // After the contact types changed: the type list is filled again and the value box emptied.
    void RefreshContactTypes();

    // Commands on the contact as a whole and the windows opened on it.
    void cmdClone_Click();
    void cmdDelete_Click();
    void cmdDeleteType_Click();
    void cmdLinks_Click();
    void cmdOther_Click();
    // 0 the guest-list text, 1 the guest information, 2 the notes.
    void cmdSpellCheck_Click(int index);
    void cmdTickler_Click();
    void cmdTypeMnt_Click();
    void grdDocument_DblClick();
    void imgDocLink_DblClick();
    void imgLogbook_DblClick();
    void imgLogo_DblClick();
    void imgMap_DblClick();
    // 0 the next contact of the main window's list, 1 the previous one.
    void imgNext_DblClick(int index);
    // 0 the details, 1 the directions.
    void imgPrint_DblClick(int index);
    void imgPrintGL_DblClick();
    void imgReminder_DblClick();

    // ReminderSource: the contact as the window shows it.
    ReminderSourceKind sourceKind() const override;
    QString labelCaption(int index) const override;
    QString fieldValue(const QString& field) const override;
    QString notes() const override;
    QList<QPair<QString, QString>> contactInformation() const override;

    // The tab strip position of page 1-7; -1 when its tab was removed.
    int TabOfPage(int page) const;
    // Selects the tab of the page, as a click on it does.
    void ChooseTab(int page);
    // The contact as the controls hold it.
    ContactRecord ContactFromControls() const;
    // Editing is open: an administrator, or contacts are not secured.
    static bool EditingOpen();

public Q_SLOTS:
    // Escape closes as the close box does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void connectCommands();
    void setLanguageId(int id);
    // Shows the stored contact with its values and links.
    void loadContact(qint32 contactId);
    void fillDocuments();
    // Ticks the keyword list's entries named in the keyword set, without marking a change.
    void tickKeywordsFromSet();
    void showContact(const ContactRecord& contact);
    // ComboAutoComplete, then the change rule when the choice moved.
    void comboTypeAhead(QComboBox* combo, int& keyAscii);
    void markChanged();
    void connectEditingRules();
    // False after the Dirazudid message.
    bool dirazudidRulesMet();
    // What the contact printouts read of the window, as it stands at the request.
    QHash<QString, QVariant> printContextValues() const;
    // A box a printout fills in (the route's proximity and directions).
    void writePrintContext(const QString& control, const QVariant& value);
    // Shows the letterhead or the report window with the window as the request's context.
    void showContactPrint(bool letterhead, const PrintAsk& ask);

    ContactList& m_contactList;
    qint32 m_contactId = 0;
    // The language the contact is stored in; a save may not change it, a clone must.
    int m_languageId = 0;
    bool m_mapAvailable = false;
    bool m_tabBusy = false;
    bool m_closingByButton = false;

    friend class ContactValuesPart;
};
