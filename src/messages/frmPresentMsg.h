#pragma once

#include "MessageReplies.h"

#include <QDialog>
#include <QMap>

class ClickLabel;
class MessengerHost;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// "Zedodidur Messenger": one due message on screen. The presenter fills the labels (and the
// note of a plain message, or the entry fields of a reminder) and shows the window modally;
// it closes only after a disposition: Remind Me Again, Read and Acknowledged, or Tell All
// Others for a message sent to a group. Reply and Forward send new messages and leave the
// presented one waiting for its disposition.
class frmPresentMsg : public QDialog
{
    Q_OBJECT
public:
    // The width without and with the reply panel, in twips.
    static constexpr int kNarrowTwips = 5925;
    static constexpr int kWideTwips = 10455;

    explicit frmPresentMsg(MessengerHost* host, QWidget* parent = nullptr);
    ~frmPresentMsg() override;

    void Form_Load();
    // Each time the window becomes active: the reminder suggestion and the commands the
    // message and the user allow.
    void Form_Activate();
    // A close request; true refuses it (no disposition yet), after the disposition message.
    bool Form_QueryUnload();
    void SetTimeCombos();

    void cboTime_Click(int index);
    void cmdRemind_Click();
    void cmdRead_Click();
    void cmdPostCompletion_Click();
    void cmdReply_Click();
    void cmdSendReply_Click();
    void cmdForward_Click();
    void cmdCancel_Click();
    void chkStopMessenger_Click();
    void txtMessageText_Change();
    void imgLogbook_DblClick();
    void imgMyMessages_DblClick();
    void imgPrint_DblClick();
    void imgLogo_Click();
    void picDropDown_Click(int index);
    void picDropDown_MouseDown(int index);
    void picDropDown_MouseUp(int index);
    void txtSelect_KeyDown(int index, int keyCode);

    // The message as the labels and boxes show it, for the answers.
    PresentedMessage presentedMessage() const;
    // Keeps who the message is for and from, when it was sent and its timer, and writes their labels.
    void showHeader(const QString& target, const QString& sender, const QString& dateTime, qint32 timerId);
    // Keeps the logbook entry a logbook message is about and writes its hidden label.
    void showLogId(qint32 logId);
    bool dispositionMade() const { return m_disposition; }
    // Whether the defer box was ticked by its last click: the presenter then presents no further
    // message in this check.
    bool deferRequested() const { return m_deferRequested; }
    bool replyPanelOpen() const;

    QLabel* lblTarget = nullptr;
    QLabel* lblDateTime = nullptr;
    QLabel* lblSender = nullptr;
    QLabel* lblCrtDateTime = nullptr;
    QLabel* lblTimerID = nullptr;
    QLabel* lblLogID = nullptr;
    QLabel* lblTime = nullptr;
    QFrame* picFrame = nullptr;
    QPlainTextEdit* txtNote = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtType = nullptr;
    QLineEdit* txtRefDate = nullptr;
    QLineEdit* txtArrivalDate = nullptr;
    QLineEdit* txtRoomNumber = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QCheckBox* chkComplete = nullptr;
    ClickLabel* imgLogbook = nullptr;
    ClickLabel* imgMyMessages = nullptr;
    ClickLabel* imgPrint = nullptr;
    ClickLabel* imgLogo = nullptr;
    QFrame* picReminder = nullptr;
    QMap<int, QLineEdit*> txtSelect;
    QMap<int, ClickLabel*> picDropDown;
    QMap<int, QComboBox*> cboTime;
    QPushButton* cmdRemind = nullptr;
    QPushButton* cmdRead = nullptr;
    QPushButton* cmdPostCompletion = nullptr;
    QPushButton* cmdReply = nullptr;
    QCheckBox* chkStopMessenger = nullptr;
    QFrame* picHide = nullptr;
    QTextEdit* txtMessageText = nullptr;
    QPushButton* cmdSendReply = nullptr;
    QComboBox* cboConcierges = nullptr;
    QPushButton* cmdForward = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    // Escape and every other way of ending the dialog pass the disposition test too.
    void done(int result) override;

private:
    void buildControls();
    void setReplyPanelOpen(bool open);
    // Send Reply and Forward: the checks and the card screening of the typed text.
    bool takeTypedText(QString* text);
    void closeWithDisposition();
    void placeHideFrame();
    // Keeps the reminder's time of day ("hh:mm AM") and writes its hidden label.
    void setReminderTime(const QString& time);

    MessengerHost* m_host = nullptr;
    QString m_target;
    QString m_sender;
    QString m_dateTime;
    qint32 m_timerId = 0;
    qint32 m_logId = 0;
    QString m_reminderTime = QStringLiteral("12:00 AM");
    QWidget* m_dispositionArea = nullptr;
    QWidget* m_replyPanel = nullptr;
    bool m_disposition = false;
    bool m_deferRequested = false;
    bool m_skipActivation = false;
    bool m_settingTime = false;
    bool m_replyBusy = false;
    bool m_printBusy = false;
    bool m_activatedOnce = false;
};
