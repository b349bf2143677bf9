#pragma once

#include "ReportWriterDefaults.h"

#include <QDialog>

#include <array>

class ClickLabel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The report writer's right ("Others" 5), asked again when it or its selections window deletes, of
// whoever is logged on then: the report writer stays open beside the main window across log-offs.
// True after the refusal.
bool ReportWriterRefusedAtClick();

// "Define Your Common Logbook Report Writer Selections": creates, edits, clones and deletes the
// saved selections the report writer loads from its pick list. Opened modally from the report
// writer; it hands nothing back.
class frmRWDefaults : public QDialog
{
    Q_OBJECT

public:
    explicit frmRWDefaults(QWidget* parent = nullptr);
    ~frmRWDefaults() override;

    void Form_Load();
    void Form_KeyDown(int& keyCode);
    void cboDefinition_Click();
    void cboDefinition_Change();
    void imgClear_Click();
    void cboCategory_Click();
    void optDatabase_Click(int index);
    void optStatus_Click(int index);
    void optWhichDate_Click(int index);
    void optFrom_Click(int index);
    void optThrough_Click(int index);
    void cmdCreate_Click();
    void cmdClone_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdExit_Click();

    // Controls, named as the system names them.
    QLabel* lblHeading = nullptr;
    QComboBox* cboDefinition = nullptr;
    ClickLabel* imgClear = nullptr;
    QPushButton* cmdCreate = nullptr;
    QPushButton* cmdClone = nullptr;
    QLineEdit* txtDefinition = nullptr;
    QLabel* lblDefaultID = nullptr;
    QComboBox* cboCategory = nullptr;
    std::array<QComboBox*, 3> cboDEElement{};
    QComboBox* cboSelect = nullptr;
    std::array<QRadioButton*, 3> optStatus{};
    std::array<QRadioButton*, 2> optDatabase{};
    QCheckBox* chkNoCancels = nullptr;
    QCheckBox* chkShowAll = nullptr;
    QGroupBox* fraWhichDate = nullptr;
    std::array<QRadioButton*, 2> optWhichDate{};
    QGroupBox* fraFrom = nullptr;
    std::array<QRadioButton*, 5> optFrom{};
    QGroupBox* fraThrough = nullptr;
    std::array<QRadioButton*, 6> optThrough{};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;

    // A selection changed since it was shown or saved.
    bool hasUnsavedChanges() const { return !(shownSelection() == m_savedSelection); }

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

private:
    class Loader;

    void buildDesign();
    void connectHandlers();
    void ClearDefinition();
    void fillDefinitionList();
    // The selection as the controls show it, under the id of the selection shown.
    RWDefault shownSelection() const;
    // Keeps the shown selection's id (0 for a new one) and writes the hidden label from it.
    void showDefaultId(qint32 defaultId);

    // The index of the chosen button of each option group: what a save stores.
    int DatabaseIndex = 0;
    int StatusIndex = 0;
    int WhichDateIndex = 0;
    int FromIndex = 0;
    int ThroughIndex = 0;
    int m_filling = 0;
    RWDefault m_savedSelection;
    qint32 m_defaultId = 0;  // of the selection shown, 0 for a new one
    qint32 m_rowVersion = 0; // of the selection shown, for its save
    bool m_closing = false;
};
