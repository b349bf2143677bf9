#pragma once

#include <QDialog>
#include <QMap>

class ClickLabel;
class GroupListHost;
class MSFlexGrid;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Groups and Conventions" details: one group with its event and meeting schedule. It learns
// its group from the list that opened it (GroupListHost: the id, "0" for a new group, and the
// list's current row; the fields come from that row, not from the database) and refills that
// list after each save and delete. While the group is new the cover panel picFrame hides the
// schedule, the documents and the hand-offs.
class frmGroupsD : public QDialog
{
    Q_OBJECT
public:
    explicit frmGroupsD(GroupListHost& list, QWidget* parent = nullptr);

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

    // The documents and the hand-offs (their handlers come with the entry sets).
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void connectHandlers();
    QList<QPushButton*> commandButtons() const;
    void applyViewOnlyModes();
    void fillFromListRow();
    void coverLowerPart();
    void setDefaultButton(QPushButton* button);
    void markEntryChanged();
    void refillPickList(QComboBox* combo, const QString& list);
    bool refuse(const QString& text, QWidget* focus);

    GroupListHost& m_list;
    bool m_loading = false;
    bool m_filling = false;
    bool m_viewOnly = false;
};
