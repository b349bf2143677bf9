#pragma once

#include <messages/ReminderText.h>

#include <QDialog>
#include <QHash>
#include <QMap>
#include <QStringList>

class ClickLabel;
class EventList;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QWidget;
struct EventRecord;

// "Zedodidur Event Manager": one event at a time, new or stored, with its notes, linked
// documents and schedule exceptions. It opens on the main window's current event, or empty
// for a new one when no row is current there, and reaches that list only through EventList.
// Its reminder describes the event as the window stands.
class frmEvent : public QDialog, public ReminderSource
{
    Q_OBJECT
public:
    // 'list' is the main window's list of found events; it must outlive the window.
    explicit frmEvent(EventList& list, QWidget* parent = nullptr);
    ~frmEvent() override;

    // The event.
    QLineEdit* txtName = nullptr;
    QLineEdit* txtLocation = nullptr;
    QLineEdit* txtTelephone = nullptr;
    QMap<int, QLineEdit*> txtSelect;    // 0 starting date, 1 through date
    QMap<int, ClickLabel*> picDropDown; // their calendar buttons
    QLineEdit* txtDark = nullptr;
    QCheckBox* chkOnList = nullptr;
    QLineEdit* txtTime = nullptr;
    QComboBox* cboEventType = nullptr;
    QListWidget* lstEventType = nullptr;
    QLineEdit* txtLowPrice = nullptr;
    QLineEdit* txtHighPrice = nullptr;
    QTextEdit* txtNotes = nullptr;
    QMap<int, QLabel*> lblCaption;

    // Labels that carry data.
    QLabel* lblEventID = nullptr;
    QLabel* lblWhoEntered = nullptr;
    QLabel* lblWhenEntered = nullptr;
    QLabel* lblUpdated = nullptr;
    QLabel* lblWhenTest = nullptr;
    QLabel* lblSEID = nullptr;

    // Panels: 0 notes, 1 documents, 2 schedule exceptions.
    QMap<int, QWidget*> picFrame;
    QPushButton* cmdSpellCheck = nullptr;
    QPushButton* cmdDocLink = nullptr;
    MSFlexGrid* grdDocument = nullptr;
    MSFlexGrid* grdSchedule = nullptr;
    QMap<int, QLineEdit*> txtSE; // 0 from, 1 through, 2 description
    QPushButton* cmdSaveSE = nullptr;
    QPushButton* cmdDeleteSE = nullptr;
    QPushButton* cmdClearSE = nullptr;

    // Buttons and pictures.
    QMap<int, QPushButton*> cmdSave; // 0 "&Save", 1 "Save && &Repeat"
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdExit = nullptr;
    QMap<int, ClickLabel*> imgNext; // 0 next, 1 previous
    ClickLabel* imgPrint = nullptr;
    ClickLabel* imgReminder = nullptr;
    ClickLabel* imgLogo = nullptr;
    QLabel* imgDecoration = nullptr;

    // Window state.
    QString EventEditMode = QStringLiteral("Add"); // "Add" or "Change"
    bool EventChanged = false;                     // unsaved changes
    qint32 m_rowVersion = 0;                       // of the event as shown, for the next save
    int SaveButtonIndex = 0;                       // the save button pressed last
    // Set while a step or a print runs: a second double-click meanwhile does nothing.
    bool NextBusy = false;
    bool PrintBusy = false;

    // The event shown (0 while a new one is typed) and the schedule exception chosen.
    qint32 eventId() const { return m_eventId; }
    qint32 exceptionId() const { return m_exceptionId; }

    void Form_Load();
    void Form_Activate();
    // True to cancel the closing; 'unloadMode' 0 is the user's close box.
    bool Form_QueryUnload(int unloadMode);
    void SetDisplayOptions();
    void ClearForAdd();
    void FormatGrids();

    // Checks, prepares and stores the event; false when a check or the duplicate test refused
    // it, when the store failed, or for a user who may not store.
    bool EditAndSave();
    void cmdSave_Click(int index);
    void cmdClear_Click();
    void cmdExit_Click();

    // The fields.
    void EventField_Change();
    void txtSelect_Change(int index);
    void txtName_LostFocus();
    void txtTelephone_LostFocus();
    void txtPrice_LostFocus(QLineEdit* box);
    void cboEventType_KeyPress(int& keyAscii);
    void lstEventType_DblClick();
    void txtSelect_KeyDown(int index, int keyCode);
    void txtSelect_LostFocus(int index);
    void picDropDown_Click(int index);

    // The schedule exceptions.
    void grdSchedule_Click();
    void cmdSaveSE_Click();
    void cmdDeleteSE_Click();
    void cmdClearSE_Click();
    void txtSE_Change();

    // The actions on the event.
    void cmdDelete_Click();
    // 0 the next event of the main window's list, 1 the previous one.
    void imgNext_DblClick(int index);
    void imgPrint_DblClick();
    void imgReminder_DblClick();
    void cmdDocLink_Click();
    void grdDocument_DblClick();
    void cmdSpellCheck_Click();
    void imgLogo_DblClick();

    // ReminderSource: the event as the window shows it.
    ReminderSourceKind sourceKind() const override;
    QString labelCaption(int index) const override;
    QString fieldValue(const QString& field) const override;
    QString notes() const override;
    QList<QPair<QString, QString>> contactInformation() const override;

    // The text of the chosen type; empty with none chosen.
    QString chosenType() const;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void connectHandlers();
    void connectActions();
    // Shows the stored event; false (the window untouched) when it cannot be read.
    bool loadEvent(qint32 eventId);
    void showEventRecord(const EventRecord& event);
    void fillDocuments();
    void fillExceptions();
    EventRecord eventFromControls() const;
    // Asks the save question of users who may store; false when the caller must stop (the
    // save was refused or failed).
    bool askToSaveChanges();
    // The close question (Yes, No and Cancel); true when the window may close.
    bool mayClose();
    void markChanged(bool whenMaintenanceOnly);
    void setDefaultButton(QPushButton* button);
    void refuse(const QString& text, QWidget* focus, bool exclamation = false);
    void clearExceptionFields();
    // An exception typed, or a chosen one changed, and not yet saved.
    bool exceptionTyped() const;
    void keepShownException();
    void showStepImages(int row);
    // Keep the event or the chosen exception and write its hidden label.
    void showEventId(qint32 eventId);
    void showExceptionId(qint32 exceptionId);

    EventList& m_list;
    qint32 m_eventId = 0;     // the event shown, 0 for a new one
    qint32 m_exceptionId = 0; // the schedule exception chosen, 0 for none
    bool m_loading = false;
    bool m_closingByButton = false;
    QStringList m_shownException;
    // The row versions of the listed exceptions, and of the one shown for a change.
    QHash<qint32, qint32> m_exceptionVersions;
    qint32 m_shownExceptionVersion = 0;
    bool m_activated = false;
};

// Shows the event window modally over the owner on the list's current event (a new one when
// no row is current).
void ShowEventManager(QWidget* owner, EventList& list);
