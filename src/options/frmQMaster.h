#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class ClickLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// "Master Control Center": the support console. Locked under its cover until the day's access
// key is typed; then it builds and runs statements on the main database, finds and deletes
// orphan rows and entries both live and archived, shifts the database's dates and tests the
// card cipher. Every statement it runs goes to the activity log; every change asks first.
class frmQMaster : public QDialog
{
    Q_OBJECT
public:
    explicit frmQMaster(QWidget* parent = nullptr);

    // Whether whoever is logged on may have the console: an administrator who is the support
    // profile or the site's QueryMasterUser. The main window offers the console only to them, and
    // the console's changes ask it again when they run.
    static bool UserMayOpen();

    // The query types, by option index.
    enum QueryType {
        SelectQuery,
        UpdateQuery,
        DuplicatesQuery,
        OrphanLogText,
        OrphanMsgText,
        OrphanLogMsgs,
        OrphanDEDesign,
        OrphanMessages,
        OrphanX,
        QueryTypeCount
    };

    void Form_Load();
    void txtAdminKey_Change();
    // Right button with exactly Ctrl shows the support code; the left button clears it.
    void imgCalculator_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void optQueryType_Click(int index);
    void cboTables_Click();
    void lstFields_Click();
    void cmdFinalPrep_Click();
    void cmdRunQuery_Click();
    void cmdClearResults_Click();
    // The delete buttons beside the orphan checks, by the index of their check (0 to 4).
    void cmdDelete_Click(int index);
    void cmdDeleteQueryKeys_Click();
    void cmdTestArchive_Click(int index);
    void cmdShowTest_Click();
    void cmdClosePane_Click();
    void cmdFunction_Click(int index);
    void cmdClear_Click(int index);
    void imgDatabase_Click();
    void imgOtherData_DblClick();
    void imgReset_DblClick();
    void lstResults_DblClick();
    void cmdClose_Click();

    bool isLocked() const;
    QString currentQueryType() const { return m_queryType; }

    QLabel* lblCaption = nullptr;
    QPushButton* cmdClose = nullptr;
    QLineEdit* txtAdminKey = nullptr;
    ClickLabel* imgCalculator = nullptr;
    QLabel* lblValue = nullptr;
    QWidget* picScreen = nullptr;
    ClickLabel* imgDatabase = nullptr;
    ClickLabel* imgReset = nullptr;
    ClickLabel* imgOtherData = nullptr;
    QComboBox* cboTables = nullptr;
    QListWidget* lstFields = nullptr;
    QList<QRadioButton*> optQueryType;
    QPlainTextEdit* txtQuery = nullptr;
    QPushButton* cmdFinalPrep = nullptr;
    QPushButton* cmdRunQuery = nullptr;
    QPushButton* cmdClearResults = nullptr;
    QPushButton* cmdShowTest = nullptr;
    QList<QPushButton*> cmdDelete;
    QPushButton* cmdDeleteQueryKeys = nullptr;
    QList<QLineEdit*> txtOrphan;
    QList<QPushButton*> cmdTestArchive;
    QLineEdit* txtOther = nullptr;
    QListWidget* lstResults = nullptr;
    QListWidget* lstKeys = nullptr;
    QWidget* picOthers = nullptr;
    QList<QLineEdit*> txtTesting;
    QList<QPushButton*> cmdFunction;
    QList<QPushButton*> cmdClear;
    QPushButton* cmdClosePane = nullptr;
    QList<QLabel*> lblData;

private:
    void setLocked(bool locked);
    // The console's changes, run by somebody else than whoever opened it (after an idle log-off):
    // refused with a message, and the console locked again. True when refused.
    bool refusedAtClick();
    void resetFieldCounter();
    void runOrphanDelete(int check, const QString& table, const QString& column, const QString& resultHead,
                         const QString& resultTail);
    QList<qint64> listedKeys(int count) const;
    bool confirmRows(const QString& action, int rows) const;

    QString m_queryType;
    int m_queryTypeIndex = -1;
    int m_fieldCount = 0;
    qint64 m_lastDesignKey = 0;
    // The check whose run filled the key list (-1: none), so a delete acts only on its own keys.
    int m_keysFrom = -1;
    QWidget* m_working = nullptr;
};
