#pragma once

#include "GroupHandOffs.h"

#include <contacts/ContactRetrieval.h>

#include <QDialog>
#include <QMap>

#include <optional>

class ClickLabel;
class DataEntryPanel;
class MSFlexGrid;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Define Logbook Entry Set for Group": the named templates of one group, each a category, a
// reference date and time and the values of the category's data-entry panel, which become a
// joining guest's logbook entries and print as the group itinerary. The window opens on the
// group the details window hands it (GroupLogOpening) and reads no other window.
class frmGroupLog : public QDialog
{
    Q_OBJECT
public:
    explicit frmGroupLog(const GroupLogOpening& opening, QWidget* parent = nullptr);
    ~frmGroupLog() override;

    // Keeps the open template (0 for a new one) and writes its hidden label.
    void showGroupLogId(qint32 groupLogId);
    qint32 groupLogId() const { return m_groupLogId; }

    QLabel* lblGroupName = nullptr;
    QLabel* lblGroupDates = nullptr;
    MSFlexGrid* grdSchedule = nullptr;
    QListWidget* lstTypes = nullptr; // the templates by name; item data = GroupLogID
    QLineEdit* txtLogName = nullptr;
    QComboBox* cboTypes = nullptr;      // the user's categories; item data = LogTypeID
    QMap<int, QLineEdit*> txtSelect;    // 0 the reference date
    QMap<int, ClickLabel*> picDropDown; // 0 its calendar button
    QLineEdit* txtReferTime = nullptr;
    QLabel* lblGroupLogID = nullptr;       // hidden: the open template, "0" for a new one
    QPlainTextEdit* txtLogEntry = nullptr; // hidden: shows the template's text (logEntryText)
    QMap<int, QFrame*> picFrame;           // 2: the data-entry panel
    DataEntryPanel* dePanel = nullptr;     // the panel's lines: lblLabel, txtTextBox and their codes

    // The contact pane and the picked contact's labels.
    QFrame* picContactFrame = nullptr;
    QLabel* lblContactName = nullptr;
    QLabel* lblContactAddress = nullptr;
    QLabel* lblContactCData = nullptr;
    QLabel* lblContactCrossStreets = nullptr;
    QLabel* lblContactGuestInfo = nullptr;
    QLabel* lblContactDirections = nullptr;
    QLabel* lblCuisine = nullptr;        // hidden
    QLabel* lblPriceRange = nullptr;     // hidden
    QLabel* lblContactID = nullptr;      // hidden
    QLabel* lblOTRestaurantID = nullptr; // hidden
    QPushButton* cmdSendAll = nullptr;
    QPushButton* cmdClosePane = nullptr;

    QMap<int, QPushButton*> cmdSave; // 0 "&Save", 1 "Save && &Repeat"
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdExit = nullptr;
    ClickLabel* imgContact = nullptr;
    ClickLabel* imgItinerary = nullptr;
    ClickLabel* imgIcon = nullptr;

    // Set by every change of the name, date, time and panel boxes, whoever makes it; cleared
    // when the window opens, a template is opened, a category is chosen and by a full clear.
    bool mChanged = false;
    qint32 m_rowVersion = 0; // of the template as shown, for the next save

    void Form_Load();
    void lstTypes_Click();
    void cboTypes_Click();
    void cboTypes_LostFocus();
    void cboTypes_KeyPress(int& keyAscii);
    void picDropDown_Click(int index);
    void txtSelect_KeyDown(int index, int keyCode);
    void txtReferTime_LostFocus();
    void txtTextBox_KeyPress(int index, int& keyAscii);
    void txtTextBox_DragDrop(int index, QObject* source);
    void imgContact_DblClick();
    void cmdSendAll_Click();
    void cmdClosePane_Click();
    void cmdSave_Click(int index);
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdExit_Click();
    // The question about unsaved changes when the window is closed from its title bar; true
    // keeps the window open.
    bool Form_QueryUnload();
    // The close question (Yes, No and Cancel); true when the window may close.
    bool mayClose();
    void imgItinerary_Click();
    void imgIcon_Click();
    void Form_KeyDown(int keyCode, int shift);

    // The open template's text as stored, or the text the last save composed.
    const QString& logEntryText() const { return m_logEntry; }
    // The template text the panel's values make: the lines of the chosen category only.
    QString composedText() const;
    // Every card on the panel's card lines (PanelCardLines) is kept masked, whatever the screening
    // option: a template has no cipher to hold it, and every entry made from it would carry it.
    void maskCardLine();

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void connectHandlers();
    void FormatScheduleGrid();
    void GetGroupLogs();
    void DoDEPanel();
    void LoadDEValues();
    void ClearGroupLogEntry(int keep);
    void setLogEntry(const QString& text);
    void showContact(const ContactSummary& contact);
    void startLabelDrag(QLabel* label);
    bool refuse(const QString& text, QWidget* focus);
    // True when the window may treat the category box's choice as new (no panel built for it).
    bool panelBuiltForChoice() const;
    // The shown panel holds values typed since it was laid out and filled.
    bool panelTyped() const;
    QStringList panelValues() const;
    // Chooses the category or the template of the id without running what a choice runs.
    void selectCategory(qint32 logTypeId);
    void selectTemplate(qint32 groupLogId);
    // Fills the window with the stored template.
    void loadTemplate(qint32 groupLogId);

    GroupLogOpening m_opening;
    qint32 m_groupLogId = 0; // the open template, 0 for a new one
    QString m_logEntry;
    // The category the panel's lines were last built for; 0 before any build.
    qint32 m_panelLogTypeId = 0;
    // The panel's values as it was laid out and filled, to tell typing from them.
    QStringList m_panelFilled;
    std::optional<ContactSummary> m_contact;
    bool m_contactBusy = false;
    bool m_filling = false;
    bool m_unloading = false;
};

// Shows the entry-set window of the group modally over 'owner'.
void ShowGroupLog(const GroupLogOpening& opening, QWidget* owner);
