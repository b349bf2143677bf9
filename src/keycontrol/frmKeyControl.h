#pragma once

#include <startup/UserRights.h>

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class ClickLabel;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// "Work with the Key Control System": eight tabs over eight pages (picFrame 1..8). Keys are lent
// on "Check Out Key" and taken back on "Check In Key"; the overdue loans, the key and employee
// lists and the zero removal option have tabs of their own. Tabs 3 to 8 need the "AddOns"
// rights 7, 8 and 9.
class frmKeyControl : public QDialog
{
    Q_OBJECT

public:
    explicit frmKeyControl(QWidget* parent = nullptr);
    ~frmKeyControl() override;

    void Form_Load();
    void FormatKeyControlGrids();
    void tsTab_Click();
    void picDropDown_Click(int index);
    void txtSelect_Change(int index);
    void cboSelect_Click();
    void imgLogo_Click();
    void cmdClose_Click();

    // Lending and returning.
    void txtData_LostFocus(int index);
    void grdKeysIn_DblClick();
    void grdKeysOut_DblClick();
    void cmdSave_Click(int index);
    void grdKeyControl_Click();

    // The key and employee lists.
    void cmdClear_Click(int index);
    void cmdDelete_Click(int index);
    void cmdOther_Click();
    void grdKeyMaster_DblClick();
    void grdEmployee_DblClick();
    void grdEmployee_Click();
    void optDuration_Click(int index);
    void cmdShowKeys_Click();
    void chkRemoveZeros_Click();
    void cmdImport_Click(int index);

    // The reports, their exports and the purge of old history.
    void FormatKeyReportGrid(int index);
    void FormatActivityReportGrid(int index);
    void optKSelect_Click(int index);
    void optASelect_Click(int index);
    void cmdSearch_Click();
    void cmdExport_Click(int index);
    void grdReportK_Click();
    void grdReportA_Click();
    void cmdDeleteTS_Click();

    int currentKeyTab() const { return CurrentKeyTab; }
    QString durationUnit() const { return DurationUnit; }
    // Keep the employee or key of a tab (0 lend, 1 return, 2 the lists' editors), 0 for none,
    // and write its hidden label.
    void showEmployeeId(int tab, qint32 employeeId);
    void showKeyId(int tab, qint32 keyId);
    qint32 employeeId(int tab) const { return m_employeeId.at(static_cast<size_t>(tab)); }
    qint32 keyId(int tab) const { return m_keyId.at(static_cast<size_t>(tab)); }

    QTabBar* tsTab = nullptr;
    std::array<QWidget*, 9> picFrame{}; // 1..8
    QPushButton* cmdClose = nullptr;
    QLabel* lblTitle = nullptr;
    ClickLabel* imgLogo = nullptr;

    std::array<QLineEdit*, 10> txtData{};
    std::array<QLabel*, 9> lblData{};
    std::array<QLabel*, 3> lblKeyEmployeeID{};
    std::array<QLabel*, 3> lblKeyMasterID{};
    std::array<QPushButton*, 6> cmdSave{}; // 0, 1, 3, 4, 5
    std::array<QPushButton*, 2> cmdClear{};
    std::array<QPushButton*, 6> cmdDelete{}; // 4, 5
    std::array<QPushButton*, 3> cmdExport{};
    std::array<QPushButton*, 2> cmdImport{};
    std::array<QPlainTextEdit*, 2> txtImport{};
    std::array<QGroupBox*, 5> fraOneOfMany{}; // 0, 1, 4

    MSFlexGrid* grdKeysIn = nullptr;
    MSFlexGrid* grdKeysAO = nullptr;
    MSFlexGrid* grdKeysOut = nullptr;
    MSFlexGrid* grdKeyControl = nullptr;
    MSFlexGrid* grdReportK = nullptr;
    MSFlexGrid* grdReportA = nullptr;
    MSFlexGrid* grdKeyMaster = nullptr;
    MSFlexGrid* grdEmployee = nullptr;
    MSFlexGrid* grdKeyDelete = nullptr;

    std::array<QRadioButton*, 3> optKSelect{};
    std::array<QRadioButton*, 2> optASelect{};
    std::array<QRadioButton*, 2> optDuration{};
    QComboBox* cboSelect = nullptr;
    QComboBox* cboKeyGroup = nullptr;
    QPushButton* cmdOther = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdShowKeys = nullptr;
    QPushButton* cmdDeleteTS = nullptr;
    std::array<QLineEdit*, 3> txtSelect{};
    std::array<ClickLabel*, 3> picDropDown{};
    std::array<QLabel*, 14> lblCaption{};
    QLabel* lblThrough = nullptr;
    QCheckBox* chkRemoveZeros = nullptr;

    // A key or an employee typed on the list tabs and not saved yet.
    bool hasUnsavedChanges() const { return editorChanged(KeyEditor) || editorChanged(EmployeeEditor); }

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Editor { KeyEditor, EmployeeEditor };
    // What a list tab's editor shows of what its Save stores; keepEditor remembers it as saved.
    QStringList editorValues(Editor editor) const;
    void keepEditor(Editor editor);
    bool editorChanged(Editor editor) const { return editorValues(editor) != m_savedEditor[editor]; }
    // Before a list tab is left with changes in its editor, which the tab's next showing clears:
    // the close's question. No empties the editor; false when the user stays on the tab.
    bool mayLeaveTab(int tab);
    // The close question when an editor holds changes; false when the window stays open.
    bool mayClose();

    void buildDesign();
    void connectHandlers();
    // Whether whoever is logged on now may write in the tab, or with 'use' Reads look at it.
    bool tabAllowed(int tab, RightUse use = RightUse::Writes) const;
    // The right of the tab asked again when one of its buttons deletes, of whoever is logged on
    // now: the window may outlive its opener's logon. True after the refusal.
    bool tabRefusedAtClick(int tab);
    void enterTab(int tab);
    void fillAssigned(const QString& status, int index, MSFlexGrid* grid);
    // The lending tabs' lists say where keys and employees are set up while the site has none.
    void noteListsNotSetUp();
    // The note of an employee's available keys: the site's, else that the employee has none assigned.
    void noteAvailableKeys(const QString& employeeName);
    // An employee number nobody has is refused with a box, not taken silently.
    void refuseEmployeeNumber(QLineEdit* box, const QString& number);
    void fillOverdue();
    void fillKeys();
    void fillEmployees();
    // The activity report's pick list: every key, or every employee.
    void fillChoices(bool keys);
    void refillKeyGroups();
    void lend();
    void giveBack();
    void saveKey(int index);
    void saveEmployee();
    void pickKeyRow(MSFlexGrid* grid, QLineEdit* box, QPushButton* button);
    void fillKeyReport();
    bool storeKeyTab();
    bool storeEmployeeTab();
    bool importKeyLine(const QStringList& fields);
    bool importEmployeeLine(const QStringList& fields);

    int CurrentKeyTab = 1;
    bool TabSwitchBusy = false;
    QString DurationUnit = QStringLiteral("Hours");
    // The unit each duration button stands for (and shows): 0 hours, 1 days.
    static QString durationUnitOf(int index) { return index == 0 ? QStringLiteral("Hours") : QStringLiteral("Days"); }
    std::array<qint32, 3> m_employeeId{};
    std::array<qint32, 3> m_keyId{};
    // The text of each lending tab's key box when its key was last looked up.
    std::array<QString, 2> m_keyLookedUp;
    QString m_notSetUpNote;
    std::array<QStringList, 2> m_savedEditor;
    // The row versions of the listed keys and employees, and of the ones picked for a change.
    QHash<qint32, qint32> m_keyVersions;
    QHash<qint32, qint32> m_employeeVersions;
    qint32 m_pickedKeyVersion = 0;
    qint32 m_pickedEmployeeVersion = 0;
    bool m_closing = false;
};
