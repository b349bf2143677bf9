#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

class frmSearch;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimeEdit;
class QWidget;
struct ListedMessage;
template <typename Row> class GridListFill;

// The messages of the main window: the Messages tab with its send panel and message buttons, and
// the Manage Messages pane of the Administration tab. The main window's handlers of these controls
// hand over to the part.
class SearchMessagesPart : public QObject
{
public:
    explicit SearchMessagesPart(frmSearch& frame);
    ~SearchMessagesPart() override;

    // The Messages tab beside its two result grids (sent and due messages).
    QWidget* buildTab(MSFlexGrid* sentGrid, MSFlexGrid* dueGrid);
    // The Manage Messages pane's controls, into the pane's layout under its title; the search
    // button is the window's pbSearch(4).
    void buildManageMessagesPane(QWidget* pane, QPushButton*& search);
    // The Messages tab as it opens: the recipients offered, the time now, the send button as the
    // user may send.
    void prepareTab();
    // The state of a new session: the managed messages sorted by date.
    void resetState();

    void SetMessageTimeNow();
    void lstConcierges_DblClick();
    void lstSelected_DblClick();
    void cmdNow_Click();
    void txtMessageText_Change();
    void cmdSpellCheck_Click();
    void pbSendMsg_Click();
    void pbMailAlert_Click();
    void pbMessageCenter_Click();
    void pbMsgButton_Click(int index);
    void optWhich_Click(int index);
    void optGetMessage_Click(int index);
    void optDeleteMessage_Click(int index);
    void cboMsgNames_Click();
    void lblMessageSort_Click();
    void SearchMessages();
    void grdMessages_DblClick(int row);
    void ResendOrDeleteMessage();
    void DeleteMessagesByOption();

    // The send panel.
    QDateEdit* datepickMessages = nullptr;
    QTimeEdit* timepickMessages = nullptr;
    QCheckBox* chkWebMessage = nullptr;
    QListWidget* lstConcierges = nullptr;
    QListWidget* lstSelected = nullptr;
    QLabel* lblTime = nullptr;
    QPushButton* cmdNow = nullptr;
    QCheckBox* chkUrgentMsg = nullptr;
    QTextEdit* txtMessageText = nullptr;
    QPushButton* cmdSpellCheck = nullptr;
    QPushButton* pbSendMsg = nullptr;
    QPushButton* pbMessageCenter = nullptr;
    QPushButton* pbMailAlert = nullptr;

    // Manage Messages pane (Administration tab, pane 6).
    QMap<int, QPushButton*> pbMsgButton;
    QMap<int, QRadioButton*> optWhich;
    QMap<int, QRadioButton*> optGetMessage;
    QMap<int, QRadioButton*> optDeleteMessage;
    QMap<int, QGroupBox*> fraFrame;
    QComboBox* cboMsgNames = nullptr;
    QDateEdit* datepickSearchMessages = nullptr;
    MSFlexGrid* grdMessages = nullptr;
    QLineEdit* txtMsgMgrText = nullptr;
    QLabel* lblTimerID = nullptr;
    QLabel* lblMessageSort = nullptr;
    QLabel* lblSentFrom = nullptr;

    // The order of the managed messages: "Date" or "Name"; lblMessageSort's caption is written
    // from it.
    QString messageSortKey = QStringLiteral("Date");
    void setMessagesByName(bool byName);
    // The message chosen in the list, 0 for none; lblTimerID shows it.
    qint32 chosenTimerId() const { return m_timerId; }

private:
    qint32 m_timerId = 0;
    QWidget* buildSendPanel();
    // The send panel's available recipients, the user's own entry chosen.
    void fillAvailableRecipients();
    // The names offered for the managed messages: recipients or senders of the chosen state.
    void fillMessageNames(bool recipients);
    // The managed messages back to the heading row.
    void clearManagedMessages();
    void clearChosenMessage(const QString& timerId);
    // The Messages tab's rights test for the message buttons; false after the refusal.
    bool passesMessagingRight() const;

    frmSearch& w;
    // The Manage Messages page's fill.
    std::unique_ptr<GridListFill<ListedMessage>> m_messageFill;
};
