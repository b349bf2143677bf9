#pragma once

#include "DEDesignSave.h"

#include <QDialog>
#include <QStringList>
#include <QList>

class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Design Data Entry Form": lays out the data-entry panel of one category, up to 15 lines in
// the grid rows 1 to 15 (row r is stored as SequenceNo r - 1), with a preview of the panel.
// The category editor hands over the category's id, name and lock.
class frmDesignEdit : public QDialog
{
    Q_OBJECT
public:
    frmDesignEdit(qint32 logTypeId, const QString& categoryName, bool categoryLocked, QWidget* parent = nullptr);

    // Grid columns.
    enum Column {
        ColNumbers = 0,
        ColDnP = 1,
        ColC2DE = 2,
        ColLabel = 3,
        ColDesignID = 4,
        ColLoaded = 6,
        ColLocked = 7
    };

    void Form_Load();
    void SetDesignGridHeadings();
    void GetDEEditDefinition(qint32 logTypeId);
    void grdLabel_Click(int row);
    void txtLabel_Change();
    void cmdAdd_Click();
    void cmdC2DE_Click();
    void optC2DE_Click(int index);
    void cmdOKC2DE_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cboDefinitions_Click();
    void cmdClone_Click();
    // False when a check refused the save; the window then stays open.
    bool cmdSave_Click();
    void cmdExit_Click();

    bool unsavedChanges() const { return m_changed; }
    // The contact link code the next Add writes.
    QString linkCode() const;

    QLabel* lblLogbookText = nullptr; // index 0
    QLabel* lblLogBookID = nullptr;   // hidden
    QLabel* lblLocked = nullptr;
    MSFlexGrid* grdLabel = nullptr;
    QLineEdit* txtLabel = nullptr;
    QCheckBox* chkEncrypt = nullptr;
    QCheckBox* chkDoNotPrint = nullptr;
    QLabel* lblContact2DE = nullptr; // hidden
    QPushButton* cmdC2DE = nullptr;
    QFrame* picC2DE = nullptr;
    QList<QRadioButton*> optC2DE;
    QPushButton* cmdOKC2DE = nullptr;
    QFrame* picFrame = nullptr;
    QList<QLabel*> lblLabel;
    QList<QLineEdit*> txtTextBox;
    QComboBox* cboDefinitions = nullptr;
    QPushButton* cmdClone = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
    QFrame* picWarning = nullptr;
    QFrame* picChange = nullptr; // progress of a rename
    QLabel* lblChangeFrom = nullptr;
    QLabel* lblChangeTo = nullptr;
    QLabel* lblChangeCount = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    // Empties a row as Delete does; the row forgets its loaded line.
    void emptyRow(int row);
    void loadEditors(int row);
    void setLineButtonsFor(int row);
    bool designLocked() const { return m_categoryLocked; }
    // Yes saves (stays open when refused), No closes, Cancel stays: true when the window may close.
    bool askToClose();
    // The line editor holds a label (or marks) not yet added to its row.
    bool lineTyped() const;
    void keepShownLine();
    // The line editor's typed values, its "contact to data entry" code among them.
    QStringList lineValues() const;
    // Keeps the line's "contact to data entry" code and writes the hidden label from it.
    void showLinkCode(const QString& code);
    QList<DEDesignRow> gridRows() const;
    void showProgress(const QList<DELabelRename>& renames, int done, int total);

    qint32 m_logTypeId = 0;
    QString m_categoryName;
    bool m_categoryLocked = false;
    bool m_changed = false;
    bool m_closing = false;
    // The line editor as its row filled it, and that row.
    QStringList m_shownLine;
    int m_editorRow = 1;
    int m_optionIndex = 0;
    QString m_linkCode = QStringLiteral("0"); // the line editor's "contact to data entry" code
};
