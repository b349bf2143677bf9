#pragma once

#include <messages/ReminderText.h>
#include <startup/UserRights.h>

#include <QDialog>
#include <QMap>
#include <QStringList>

class ClickLabel;
class GroupListHost;
class MSFlexGrid;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The view-only rules of the details window, asked again of whoever is logged on when one of its
// buttons, or the entry-set window it opens, saves or deletes: administrators pass; restricted users,
// anybody else while SecureGroups is on and anybody without "Maintain Group Information" ("Others"
// 8) are refused. True after the refusal.
bool GroupMaintenanceRefused();

// "Groups and Conventions" details: one group with its event and meeting schedule. It learns
// its group from the list that opened it (GroupListHost: the id, "0" for a new group, and the
// list's current row; the fields come from that row, not from the database) and refills that
// list after each save and delete. While the group is new the cover panel picFrame hides the
// schedule, the documents and the hand-offs. It is the group source of the reminder window.
class frmGroupsD : public QDialog, public ReminderSource
{
    Q_OBJECT
public:
    explicit frmGroupsD(GroupListHost& list, QWidget* parent = nullptr);

    // The group shown (0 for a new one) and the schedule entry in the editor (0 for a new one).
    qint32 groupId() const { return m_groupId; }
    qint32 scheduleId() const { return m_scheduleId; }
    // Keep the group or the schedule entry being edited and write its hidden label.
    void showGroupId(qint32 groupId);
    void showScheduleId(qint32 scheduleId);

    QMap<int, QLabel*> lblCaption;
    QLabel* lblGroupID = nullptr;
    QLineEdit* txtGroupName = nullptr;
    QLineEdit* txtAttendees = nullptr;
    QMap<int, QLineEdit*> txtSelect;    // 1 arrival, 2 departure, 3 the schedule entry's date
    QMap<int, ClickLabel*> picDropDown; // their calendar buttons
    QLineEdit* txtGroupContact = nullptr;
    QLineEdit* txtMeetingPlanner = nullptr;
    QComboBox* cboGroupManager = nullptr;
    QComboBox* cboSalesManager = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QLabel* lblCharacterCount = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QMap<int, QPushButton*> cmdOther; // 0 venues, 1 group managers, 2 sales managers
    QFrame* picFrame = nullptr;

    // The schedule panel.
    MSFlexGrid* grdSchedule = nullptr;
    QMap<int, QComboBox*> cboTime; // 0-2 start hour, minute, half of day; 3-5 the end
    QLabel* lblStartTime = nullptr;
    QLabel* lblEndTime = nullptr;
    QLineEdit* txtWhat = nullptr;
    QComboBox* cboVenue = nullptr;
    QLabel* lblGroupScheduleID = nullptr;
    QPushButton* cmdSaveMS = nullptr;
    QPushButton* cmdDeleteMS = nullptr;
    QPushButton* cmdClearMS = nullptr;

    // The documents and the hand-offs.
    MSFlexGrid* grdDocument = nullptr;
    MSFlexGrid* grdGuestSearch = nullptr;
    QPushButton* cmdDocLink = nullptr;
    QPushButton* cmdLogbook = nullptr;
    QMap<int, ClickLabel*> imgPrint; // 0 letterhead, 1 plain paper
    ClickLabel* imgItinerary = nullptr;
    ClickLabel* imgCSV = nullptr;
    ClickLabel* imgReminder = nullptr;
    ClickLabel* imgResCheck = nullptr;
    ClickLabel* imgIcon = nullptr;

    // The top of the cover panel when it covers the lower part, in twips.
    static constexpr int kCoverTop = 3045;

    void Form_Load();
    void FormatGrids();
    // The save checks, the prepared texts, the card screen and the store; false when refused
    // or when the store failed (the window then stays as it was).
    bool EditAndSave();
    void cmdSave_Click();
    void cmdClear_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    void cmdOther_Click(int index);
    void picDropDown_Click(int index);
    void txtSelect_Change(int index);
    void txtSelect_KeyDown(int index, int keyCode);
    void txtNotes_Change();
    // A user's change of a group field.
    void groupField_Change();

    // The schedule panel.
    void GetGroupSchedule();
    void ClearScheduleEntry();
    bool SaveScheduleEntry();
    void cmdSaveMS_Click();
    void cmdDeleteMS_Click();
    void cmdClearMS_Click();
    void grdSchedule_DblClick();
    void cboTime_Click(int index);
    void cboVenue_Click();
    void txtWhat_Change();

    // Every command button is disabled but Close (group security), or hidden.
    bool isViewOnly() const { return m_viewOnly; }

    // The hand-offs. Each tests its "Others" right where it has one (administrators and
    // restricted users pass) and refuses in a plain box; the targets read the window as it
    // stands, saved or not.
    void cmdDocLink_Click();
    void grdDocument_DblClick();
    void imgPrint_DblClick(int index); // 0 letterhead, 1 plain paper
    void imgItinerary_DblClick();
    void imgCSV_DblClick();
    void imgReminder_DblClick();
    void imgResCheck_Click();
    void cmdLogbook_Click();
    void imgIcon_DblClick();
    // A details print or an extract is under way: a further double-click on its icons does nothing.
    bool mPrintBusy = false;
    bool mCSVBusy = false;

    // ReminderSource: the group as the window shows it.
    ReminderSourceKind sourceKind() const override;
    QString labelCaption(int index) const override;
    QString fieldValue(const QString& field) const override;
    QString notes() const override;
    QList<QPair<QString, QString>> contactInformation() const override;

    // The group or the schedule entry changed since shown or saved, where this user may save.
    bool hasUnsavedChanges() const;

public Q_SLOTS:
    // Escape closes as Close does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the group's boxes and the schedule entry show of what their Saves store.
    QStringList groupValues() const;
    QStringList entryValues() const;
    void keepGroup() { m_savedGroup = groupValues(); }
    void keepEntry() { m_savedEntry = entryValues(); }
    // The close question when something is unsaved; false when the window stays open.
    bool mayClose();

    void buildWindow();
    void connectHandlers();
    void connectHandOffs();
    void refillDocuments();
    // The "Others" right at the position; false after the refusal's box.
    bool othersRight(int position, const QString& refusal, RightUse use = RightUse::Writes) const;
    // The chosen item's text; empty when none is chosen.
    static QString chosenText(const QComboBox* combo);
    QList<QPushButton*> commandButtons() const;
    void applyViewOnlyModes();
    void fillFromListRow();
    void fillFromRow(const QStringList& row);
    void coverLowerPart();
    void setDefaultButton(QPushButton* button);
    void markEntryChanged();
    void refillPickList(QComboBox* combo, const QString& list);
    bool refuse(const QString& text, QWidget* focus);

    GroupListHost& m_list;
    bool m_loading = false;
    qint32 m_rowVersion = 0;      // of the group as shown, for the next save
    qint32 m_scheduleVersion = 0; // of the schedule entry in the editor
    qint32 m_groupId = 0;         // the group shown, 0 for a new one
    qint32 m_scheduleId = 0;      // the schedule entry in the editor, 0 for a new one
    // The entry's start and end as its time boxes last set them.
    QString m_startTime = QStringLiteral("12:00 AM");
    QString m_endTime = QStringLiteral("12:00 AM");
    bool m_filling = false;
    bool m_viewOnly = false;
    QStringList m_savedGroup;
    QStringList m_savedEntry;
    bool m_closing = false;
};
