#pragma once

#include "DEFormPrint.h"
#include "EntryPermissions.h"
#include "EntrySnapshot.h"
#include "LogbookBookingPart.h"
#include "LogbookClonePart.h"
#include "LogbookContactPart.h"
#include "LogbookEntry.h"
#include "LogbookHandOff.h"
#include "LogbookLoadPart.h"
#include "LogbookOdsPart.h"
#include "LogbookOpening.h"
#include "LogbookOutputsPart.h"
#include "LogbookPanelPart.h"
#include "LogbookProfilePart.h"
#include "LogbookRecordPart.h"
#include "LogbookSavePart.h"
#include "OpenEntry.h"

#include <startup/UserRights.h>

#include <QDialog>
#include <QMap>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ClickLabel;
class DataEntryPanel;
class LogbookListHost;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
struct ContactSummary;
struct LogbookGridRow;

// "The Quorvel Logbook Manager": shows and edits one logbook entry. Its four panes are the
// front page (picFrame 0), the guest lookup and profile pane (1), the category's data-entry
// panel (2) and the panel's header (3). The opener hands it a LogbookOpening and, when the
// entry came from the main window's lists, the list to write saved and deleted rows back to.
// The window is a frame of parts, each owning its controls, state and procedures: the loading of
// an entry, its saving, the category's data-entry panel, cloning, the guest pane, the linked
// contact's pane, the header and hidden record, the restaurant booking, the limousine hand-off and
// the prints, e-mails and export. The handlers of their controls stay here as
// hand-overs to the part, and the controls are reachable here under their names.
class frmLogbook : public QDialog
{
    Q_OBJECT

    // The parts the window holds; each owns its controls, state and procedures.
    std::unique_ptr<LogbookProfilePart> m_profile = std::make_unique<LogbookProfilePart>(*this);
    std::unique_ptr<LogbookContactPart> m_contact = std::make_unique<LogbookContactPart>(*this);
    std::unique_ptr<LogbookRecordPart> m_record = std::make_unique<LogbookRecordPart>(*this);
    std::unique_ptr<LogbookOdsPart> m_ods = std::make_unique<LogbookOdsPart>(*this);
    std::unique_ptr<LogbookBookingPart> m_booking = std::make_unique<LogbookBookingPart>(*this);
    std::unique_ptr<LogbookOutputsPart> m_outputs = std::make_unique<LogbookOutputsPart>(*this);
    std::unique_ptr<LogbookPanelPart> m_panel = std::make_unique<LogbookPanelPart>(*this);
    std::unique_ptr<LogbookSavePart> m_save = std::make_unique<LogbookSavePart>(*this);
    std::unique_ptr<LogbookLoadPart> m_load = std::make_unique<LogbookLoadPart>(*this);
    std::unique_ptr<LogbookClonePart> m_clone = std::make_unique<LogbookClonePart>(*this);

public:
    // What the window asks outside itself; tests replace them.
    struct Hooks
    {
        // The logged-on user's right at a position of a rights area (empty: GetUserRight).
        std::function<bool(const QString& area, int position)> userRight;
        // Shows a window of another area modally with what the entry hands it (empty: a plain
        // window with the window's name as its caption, until that area plugs its window in).
        std::function<void(const LogbookWindowRequest& request, QWidget* parent)> openWindow;
        // The contact picker for the entry (request.window "frmGetContact"): the contact picked,
        // 0 for none (empty: openWindow shows it, and nothing is picked).
        std::function<qint32(const LogbookWindowRequest& request, QWidget* parent)> pickContact;
        // The LogTypeID of the limousine category, 0 when that interface is off (empty: 0).
        std::function<qint32()> odsLogTypeId;
        // Starts dragging the text from the source (empty: a Qt drag of the text).
        std::function<void(QWidget* source, const QString& text)> startDrag;
        // The restaurant-booking window over this entry; returns the confirmation number of the
        // booking made in it, "" when none (empty: a plain window, no booking).
        std::function<QString(OpenTableBookingHost& host, QWidget* parent)> openTable;
        // The online cancellation window for the reservation; true when the service cancelled it
        // (empty: a plain window, nothing cancelled).
        std::function<bool(const QString& reservationId, QWidget* parent)> cancelOpenTable;
        // The folder holding the limousine booking program "OdsLimo" (empty: the program folder).
        std::function<QString()> odsProgramFolder;
    };
    static Hooks& hooks();

    explicit frmLogbook(const LogbookOpening& opening, LogbookListHost* list = nullptr, QWidget* parent = nullptr);
    ~frmLogbook() override;

    // Loading: lists, the entry the opening names (or a new one), arrows, options and rights.
    // False when the window was left closed to editing by a failed read of the entry.
    bool Form_Load();
    void Form_Activate();
    // Closing: 'unloadMode' 0 is the title bar or the control menu; 'cancel' keeps the window.
    void Form_QueryUnload(bool& cancel, int unloadMode);

    // Display options, status flags and the read-only category.
    void SetDisplayOptions();
    void SetStatusFlags();
    void MakeEntryReadOnly(bool flag);

    // Saving.
    void SaveLogbookEntry(bool& saved);
    void cmdSave_Click(int index);
    void cmdSaveAndExit_Click();
    // Notes on an archived entry.
    void cmdSaveAText_Click();
    void AddArchiveNote(bool& saved);
    void cmdDelete_Click();

    // The four status boxes (each reads its box's new value).
    void chkCancelled_Click();
    void chkComplete_Click();
    void chkOnHold_Click();
    void chkPending_Click();

    // Closing and the panes.
    void cmdExit_Click();
    void cmdClose_Click();
    void cmdClosePane_Click();
    void cmdOK_Click();

    // The category box and the data-entry panel.
    void cboTypes_Click();
    void cboTypes_KeyPress(int& keyAscii);
    // Lays out the chosen category's panel and shows it (kept hidden with 'bHideBackPanel').
    void DoDEPanel(bool bHideBackPanel);
    void imgShowForm_Click();
    void cmdExitDE_Click();
    // The index of the first lstTypes item of exactly that text; -1 for none.
    int CheckInList(const QString& szText) const;
    void lstTypes_DblClick();
    void lstTypes10_DblClick();
    void txtTextBox_Change(int index);
    void txtTextBox_GotFocus(int index);
    void txtTextBox_KeyPress(int index, int& keyAscii);
    // A dropped label gives its caption, a dropped text box its text; other sources are ignored.
    void txtTextBox_DragDrop(int index, QObject* source);
    void picDropDown_Click(int index);
    void picDropDown_MouseDown(int index);
    void picDropDown_MouseUp(int index);
    void picDropDown_LostFocus(int index);
    // True when the label names one of the four lines of a restaurant booking.
    bool IsOpenTableElement(const QString& label) const;
    // The restaurant booking: its checks, the booking window and the save of a confirmed booking.
    void imgOpenTable_DblClick();
    // Detaches the entry from a reservation changed directly with the service, and saves it.
    void imgOTEntry_DblClick();
    // Offers the online cancellation of the entry's reservation unless its date has passed.
    void CheckOpenTableCancel();
    // The limousine hand-off: mode 1 books or changes, -1 cancels, 0 books again after a
    // cancellation is withdrawn. ValidateODS writes the request file; TransmitToODS runs the
    // booking program over it and takes the confirmation number from its reply.
    bool ValidateODS(const QString& requestPath, int mode);
    bool TransmitToODS(int mode);
    void imgODS_DblClick();
    // The guest's profile pane: opening it searches the profiles by the Guest ID or the last name.
    void picShowProfile_Click();
    // Previews the match under the mouse (grdSelect's MouseRow) without linking it.
    void grdSelect_DblClick();
    // Links the chosen match and copies its names, guest id, unit and dates into the entry.
    void cmdSelect_Click();
    // The profile pane's Edit: the profile window on the pane's profile (0 = a new one).
    void cmdEdit_Click();
    // A press on an indicator row (the grid's MouseRow) drags its selection.
    void grdProfiler_MouseDown();
    // Prints: 0 the details, 1 the guest confirmation, 2 the guest and 3 the vendor service request.
    void imgPrint_DblClick(int index);
    void imgCorrespondence_DblClick();
    void imgDEForm_DblClick();
    // Sends the document of the kind (0 to 3) as a message instead of printing it.
    void imgEmail_DblClick(int kind);
    // The export line in the text viewer.
    void cmdExport_Click();
    // The entry as prints, e-mails and the export read it, taken now.
    EntrySnapshot entrySnapshot() const;

    // The card reveals: the entry's card (both buttons alike) and the shown profile's cards.
    void cmdShowEncCC_Click(int index);
    void lblDecrypt_Click();
    // A press on a card row drags the card as one line, as the grid shows it.
    void grdCreditCards_MouseDown();
    // The contact link: the picker from a line's "->" button or the contact icon, and the copy
    // of the linked contact into the lines its design links to contact fields.
    void cmdRolodex_Click(int index);
    void imgContact_DblClick();
    void cmdSendAll_Click();
    // Directions from the property to the linked contact on the web map page.
    void imgMap_DblClick();
    // The map page's address; empty when the linked contact has no address.
    QString MapAddress() const;
    // The window's keys ('shift': 1 Shift, 2 Ctrl, 4 Alt), then the shared function keys.
    void Form_KeyDown(int keyCode, int shift);
    // "Messages/History": the staff messages and the change history of the saved entry.
    void cmdUnsentMsg_Click();

    // Typing in the front page marks the entry changed.
    void txtFrontPage_Change();
    void txtDescription_Change();
    void txtMsgNotes_Change();
    void txtReferTime_Change();
    void txtSelect_Change(int index);
    // Arrow and page keys step a valid date by a day (virtual-key codes).
    void txtSelect_KeyDown(int index, int keyCode);
    void txtReferTime_LostFocus();
    void txtFirstName_LostFocus();
    void txtLastName_LostFocus();
    void txtDescription_GotFocus();
    void txtGuestID_DragDrop(QObject* source);
    void txtRoomNumber_DragDrop(QObject* source);
    void txtSelect_DragDrop(int index, QObject* source);
    void cmdSpellCheck_Click();
    void imgTNotes_Click();
    void lblTNotes_Click();
    void imgReminder_DblClick();
    void imgResCheck_Click();
    void cmdDocLink_Click();
    void grdDocument_DblClick();
    void cmdOther_Click();
    void imgLogo_DblClick();

    // Front-page lists, clearing and the guest link.
    void cboGroup_Click();
    void cboNotified_Click();
    void cboNotified_KeyPress(int& keyAscii);
    void cboLanguage_Click();
    void cmdClear_Click();
    void cmdDESelect_Click();

    // Stepping through the opener's list: 0 the next entry, 1 the previous one.
    void imgNext_DblClick(int index);

    // Cloning. The answers are the message-box answer values.
    using CloneAnswer = LogbookClonePart::CloneAnswer;
    // The card gate of both clone commands; with CloneWithCard the card is held for the clone's insert.
    CloneAnswer AuthorizedToClone(bool cloneLast);
    void cmdCloneEntry_Click();
    void cmdClone_Click();

    // The entry's running text: the model the saves extend, exactly as stored. The box
    // txtLogEntry only shows it.
    QString runningText() const { return m_runningText; }
    void setRunningText(const QString& text);
    // The note box's text with its line breaks as CR LF, as the running text keeps them.
    QString noteText() const;
    // The card number found by the panel save, held for the next save to encrypt.
    QString heldCardNumber() const { return m_heldCardNumber; }
    // The LogID and card cipher of the entry last saved with "Save and Repeat".
    QString lastEntryCipher() const { return m_lastEntryCipher; }
    const EntryPermissions& permissions() const { return m_permissions; }
    // The open entry's ids, links and stored marks; the hidden labels below only show them.
    const OpenEntry& entry() const { return m_entry; }
    OpenEntry& entry() { return m_entry; }
    const LogbookOpening& opening() const { return m_opening; }
    bool isUnloaded() const { return m_unloaded; }
    // The entry's own changes, or values typed into the shown panel that its Save would carry.
    bool hasUnsavedChanges() const { return mEntryChanged || panelHoldsChanges(); }
    bool panelHoldsChanges() const;
    QPushButton* defaultButton() const { return m_defaultButton; }

    // Panes.
    std::array<QFrame*, 4> picFrame{};

    // Front page.
    QLineEdit* txtGuestID = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtRoomNumber = nullptr;
    // 0 reference, 1 arrival, 2 departure date.
    std::array<QLineEdit*, 3> txtSelect{};
    std::array<ClickLabel*, 3> picDropDown{};
    QLineEdit* txtReferTime = nullptr;
    QComboBox* cboTypes = nullptr;
    QComboBox* cboGroup = nullptr;
    QComboBox* cboNotified = nullptr;
    QComboBox* cboLanguage = nullptr;
    QCheckBox* chkCancelled = nullptr;
    QCheckBox* chkComplete = nullptr;
    QCheckBox* chkOnHold = nullptr;
    QCheckBox* chkPending = nullptr;
    QCheckBox* chkUseLHLogo = nullptr;
    QCheckBox*& chkEmail = m_outputs->chkEmail;
    QCheckBox*& chkNoPreview = m_outputs->chkNoPreview;
    QCheckBox*& chkFontPlus = m_outputs->chkFontPlus;
    // 0 on the front page; 1 to 3 on the panel.
    std::array<ClickLabel*, 4>& imgPrint = m_outputs->imgPrint;
    QPlainTextEdit* txtLogEntry = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPlainTextEdit* txtMsgNotes = nullptr;
    QLabel* lblCounterCN = nullptr;
    QListWidget* lstTypes = nullptr;
    QListWidget* lstTypes10 = nullptr;
    QMap<int, QLabel*> lblCaption;
    QLabel* lblArchived = nullptr;
    QLabel* lblProfiled = nullptr;
    QLabel* lblWhoEntered = nullptr;
    QLabel* lblWhenEntered = nullptr;
    QLabel* lblLastUpdate = nullptr;
    // 0, 1 "Save" and "Save and Repeat" of the front page; 2 the panel's "Save".
    std::array<QPushButton*, 3> cmdSave{};
    QPushButton* cmdSaveAText = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdCloneEntry = nullptr;
    QPushButton* cmdSpellCheck = nullptr;
    QPushButton* cmdUnsentMsg = nullptr;
    QPushButton* cmdDocLink = nullptr;
    QPushButton* cmdOther = nullptr;
    QPushButton* cmdShowProfile = nullptr;
    std::array<QPushButton*, 2> cmdShowEncCC{};
    QTableWidget* grdDocument = nullptr;
    ClickLabel* picShowProfile = nullptr;
    ClickLabel* imgShowForm = nullptr;
    ClickLabel* imgReminder = nullptr;
    ClickLabel* imgResCheck = nullptr;
    ClickLabel*& imgCorrespondence = m_outputs->imgCorrespondence;
    ClickLabel* imgLogo = nullptr;
    ClickLabel*& imgOTEntry = m_booking->imgOTEntry;
    ClickLabel* imgMap = nullptr;
    // 0 the next entry of the list, 1 the previous one.
    std::array<ClickLabel*, 2> imgNext{};
    // The category's dated status message.
    QFrame* picTNotes = nullptr;
    QLabel* lblTNotes = nullptr;
    ClickLabel* imgTNotes = nullptr;
    QPushButton* cmdOK = nullptr;

    // Guest lookup and profile pane: the profile part's.
    LogbookProfilePart& profilePart() const { return *m_profile; }
    MSFlexGrid*& grdSelect = m_profile->grdSelect;
    MSFlexGrid*& grdProfiler = m_profile->grdProfiler;
    MSFlexGrid*& grdCreditCards = m_profile->grdCreditCards;
    QPlainTextEdit*& txtNotes = m_profile->txtNotes;
    QLabel*& lblUnitCap = m_profile->lblUnitCap;
    QLabel*& lblUnit = m_profile->lblUnit;
    QPushButton*& cmdClose = m_profile->cmdClose;
    QPushButton*& cmdEdit = m_profile->cmdEdit;
    QPushButton*& cmdSelect = m_profile->cmdSelect;
    QPushButton*& cmdDESelect = m_profile->cmdDESelect;
    QLabel*& lblName = m_profile->lblName;
    QLabel*& lblAddress = m_profile->lblAddress;
    QLabel*& lblTelephone = m_profile->lblTelephone;
    QLabel*& lblCellPhone = m_profile->lblCellPhone;
    QLabel*& lblBPhone = m_profile->lblBPhone;
    QLabel*& lblFacsimile = m_profile->lblFacsimile;
    QLabel*& lblEmailAddress = m_profile->lblEmailAddress;
    QLabel*& lblEMailAddressB = m_profile->lblEMailAddressB;
    ClickLabel*& lblDecrypt = m_profile->lblDecrypt;
    QLabel*& picHideCC = m_profile->picHideCC;
    QLineEdit*& txtDragDrop = m_profile->txtDragDrop;
    std::array<QLineEdit*, 2>& txtActualCCN = m_profile->txtActualCCN;
    QLabel*& lblProfileCCID = m_profile->lblProfileCCID;

    // Data-entry panel: the panel part's. Its lines (lblLabel, txtTextBox ...) are the panel
    // widget's; they scroll with the contact pane below them where the window cannot give them
    // all they ask.
    DataEntryPanel*& dePanel = m_panel->dePanel;
    QScrollArea*& scrPanelLines = m_panel->scrPanelLines;
    QLabel*& lblEntryType = m_panel->lblEntryType;
    QPushButton*& cmdExitDE = m_panel->cmdExitDE;
    QPushButton*& cmdSaveAndExit = m_panel->cmdSaveAndExit;
    QPushButton*& cmdClone = m_panel->cmdClone;
    QPushButton*& cmdExport = m_outputs->cmdExport;
    ClickLabel*& imgDEForm = m_outputs->imgDEForm;
    ClickLabel*& imgContact = m_panel->imgContact;
    ClickLabel*& imgOpenTable = m_booking->imgOpenTable;
    ClickLabel*& imgODS = m_ods->imgODS;
    // The linked contact's pane: the contact part's.
    LogbookContactPart& contactPart() const { return *m_contact; }
    QFrame*& picContactFrame = m_contact->picContactFrame;
    QPushButton*& cmdSendAll = m_contact->cmdSendAll;
    QPushButton*& cmdClosePane = m_contact->cmdClosePane;
    QLabel*& lblContactName = m_contact->lblContactName;
    QLabel*& lblContactCData = m_contact->lblContactCData;
    QLabel*& lblContactAddress = m_contact->lblContactAddress;
    QLabel*& lblContactCrossStreets = m_contact->lblContactCrossStreets;
    QLabel*& lblContactGuestInfo = m_contact->lblContactGuestInfo;
    QLabel*& lblContactDirections = m_contact->lblContactDirections;
    QLabel*& lblCuisine = m_contact->lblCuisine;
    QLabel*& lblPriceRange = m_contact->lblPriceRange;

    // The panel's header, repeating the front page, and the in-window record as hidden labels,
    // written from the open entry (showRecordLabels) and never read back: the record part's.
    QLabel*& lblFirstName = m_record->lblFirstName;
    QLabel*& lblLastName = m_record->lblLastName;
    QLabel*& lblRoomNumber = m_record->lblRoomNumber;
    QLabel*& lblArrivalDate = m_record->lblArrivalDate;
    QLabel*& lblDepartureDate = m_record->lblDepartureDate;
    QLabel*& lblReferenceDate = m_record->lblReferenceDate;
    QLabel*& lblReferenceTime = m_record->lblReferenceTime;
    QLabel*& lblTypeofEntry = m_record->lblTypeofEntry;
    QLabel*& lblComplete = m_record->lblComplete;
    QLabel*& lblCancelled = m_record->lblCancelled;
    QLabel*& lblPending = m_record->lblPending;
    QLabel*& lblOnHold = m_record->lblOnHold;
    QLabel*& lblLogBookID = m_record->lblLogBookID;
    QLabel*& lblLogTypeID = m_record->lblLogTypeID;
    QLabel*& lblcboType = m_record->lblcboType;
    QLabel*& lblProfileID = m_record->lblProfileID;
    QLabel*& lblProfileType = m_record->lblProfileType;
    QLabel*& lblPicProfileID = m_record->lblPicProfileID;
    QLabel*& lblContactID = m_record->lblContactID;
    QLabel*& lblOTRestaurantID = m_record->lblOTRestaurantID;
    QLabel*& lblOpenTableID = m_record->lblOpenTableID;
    QLabel*& lblGroupID = m_record->lblGroupID;
    QLabel*& lblWebResID = m_record->lblWebResID;
    QLabel*& lblWebDNP = m_record->lblWebDNP;
    QLabel*& lblCancelValue = m_record->lblCancelValue;
    QLabel*& lblCompleteValue = m_record->lblCompleteValue;
    QLabel*& lblShowEncCC = m_record->lblShowEncCC;
    QLabel*& lblKey = m_record->lblKey;
    QLabel*& lblWhenTest = m_record->lblWhenTest;

    // Form-level values.
    // Whether the entry is a live or an archived one.
    LogSource mEntrySource = LogSource::Current;
    bool mCancelled = false;
    bool mComplete = false;
    bool mOnHold = false;
    bool mPending = false;
    bool mEntryChanged = false;
    // Values typed into the panel since it was filled: the panel part's.
    bool& mPanelChanged = m_panel->mPanelChanged;
    // The limousine hand-off under way, and the panel line of its confirmation number: the limousine part's.
    bool& mOdsHandOff = m_ods->mOdsHandOff;
    int& mOdsConfLine = m_ods->mOdsConfLine;
    bool mCategoryReadOnly = false;
    // Whether the last save command went through, and the cancelled box put back: the save part's.
    bool& mSaveFinished = m_save->mSaveFinished;
    bool& CancelBusy = m_save->CancelBusy;
    bool NextBusy = false;
    // The booking release: the booking part's.
    bool& mOTRelease = m_booking->mOTRelease;
    QString& mOTReleaseLabel = m_booking->mOTReleaseLabel;
    // The panel bookkeeping: the panel part's.
    QString& mPanelSourceText = m_panel->mPanelSourceText;
    bool& mPanelFromNote = m_panel->mPanelFromNote;
    bool& mPanelFromEntry = m_panel->mPanelFromEntry;
    qsizetype& mPanelSplitPos = m_panel->mPanelSplitPos;
    qsizetype& mPanelTailLen = m_panel->mPanelTailLen;
    QString& mPanelCategory = m_panel->mPanelCategory;
    std::array<QString, 15>& mPanelValues = m_panel->mPanelValues;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void reject() override;

private:
    // Design.
    void build();
    QWidget* buildFrontPage();
    // Writes the open entry into the hidden labels and the author's label.
    void showRecordLabels();
    void dragText(QWidget* source, const QString& text);
    void connectHandlers();

    // Ctrl+Shift+T: the stored record as text, on the clipboard and in a viewer, after the password.
    void showRecordView();
    // The contact picked when the window is the contact picker ("frmGetContact"), 0 otherwise;
    // 'contactLine' is the picker's (LogbookWindowRequest::contactLine).
    qint32 openOtherWindow(const QString& name, bool namesForProfile = false, int contactLine = -1);
    void dropInto(QLineEdit* box, QObject* source);
    // The text a drop brings: a label's caption with single ampersands, a text box's text;
    // nothing for any other source.
    static std::optional<QString> droppedText(QObject* source);

    QString categoryName() const;
    bool userRight(const QString& area, int position) const;
    // Whether whoever is logged on now passes the right's test, read from the stored flags; a
    // read-only account holds a right only to read.
    bool holdsRight(const QString& area, int position, RightHolders holders = RightHolders::AdministratorsAndRestricted,
                    RightUse use = RightUse::Writes) const;
    // "Add/Maintain Logbook Entry" ("Logbook" 1), asked again when a command writes the entry:
    // the window may outlive the logon that opened it. True after the refusal.
    bool entryRightRefusedAtClick() const;
    void setDefault(QPushButton* button);
    void unload();

    LogbookOpening m_opening;
    OpenEntry m_entry;
    LogbookListHost* m_list = nullptr;
    EntryPermissions m_permissions;
    QString m_runningText;
    // The card held for the next save and the cipher of the entry last saved: the save part's.
    QString& m_heldCardNumber = m_save->m_heldCardNumber;
    QString& m_lastEntryCipher = m_save->m_lastEntryCipher;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_closingByCode = false;
    // Set while the window fills its own controls, so that only the user's edits count.
    int m_filling = 0;
    bool m_spellBusy = false;
    // The contact picked, or the opening's, whose summary Send All copies into the linked lines.
    qint32 m_pickedContactId = 0;
    QPushButton* m_defaultButton = nullptr;

    friend class LogbookBookingPart;
    friend class LogbookClonePart;
    friend class LogbookContactPart;
    friend class LogbookLoadPart;
    friend class LogbookOdsPart;
    friend class LogbookOutputsPart;
    friend class LogbookPanelPart;
    friend class LogbookProfilePart;
    friend class LogbookRecordPart;
    friend class LogbookSavePart;
};

// Opens the entry window modally for the opening; returns when it has closed.
void ShowLogbookEntry(const LogbookOpening& opening, LogbookListHost* list, QWidget* parent = nullptr);
// Whether an entry window opened by ShowLogbookEntry is shown now (a modal window cannot be
// shown a second time from a window above it).
bool LogbookEntryShown();
