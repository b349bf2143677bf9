#pragma once

#include <QDialog>
#include <QHash>
#include <QMap>

class ClickLabel;
class MSFlexGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Maintain Contact Types": the list of the kinds of extra values a contact holds, with the
// editor of one type (description, display number, kind). Every stored change announces itself
// through ContactTypeChanges, so an open contact manager refills its own list.
class frmContactType : public QDialog
{
    Q_OBJECT
public:
    explicit frmContactType(QWidget* parent = nullptr);

    QMap<int, QLabel*> lblCaption;
    ClickLabel* imgLogo = nullptr;
    QLineEdit* txtType = nullptr;
    QLineEdit* txtSequence = nullptr;
    QGroupBox* fraTypeType = nullptr;
    QMap<int, QRadioButton*> optTypeType; // 0 "Telephone Number" ... 3 "Other Contact Type"
    QLabel* lblTypeID = nullptr;          // hidden: shows typeId()
    MSFlexGrid* grdTypes = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdResequence = nullptr;
    QPushButton* cmdExit = nullptr;

    // The editor holds typing not yet saved.
    bool TypeChanged = false;
    // The kind letter of the option last chosen; empty after Clear.
    QString SelectedType;
    // The row versions of the listed types, and of the one shown for a change.
    QHash<qint32, qint32> m_typeVersions;
    qint32 m_shownTypeVersion = 0;

    void Form_Load();
    void FormatGrid();
    // False after the message of the first check that fails.
    bool ValidateType();
    void grdTypes_Click();
    void optTypeType_Click(int index);
    void txtType_Change();
    void txtSequence_Change();
    void cmdSave_Click();
    // Checks and stores the editor; false when refused or not stored, the editor kept as typed.
    bool SaveType();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdResequence_Click();
    void cmdExit_Click();
    // True to keep the window open; 'unloadMode' 0 is the user's close box.
    bool Form_QueryUnload(int unloadMode);
    void imgLogo_DblClick();

    // The type in the editor, 0 for a new one.
    qint32 typeId() const { return m_typeId; }
    // Writes the type in the editor and the hidden label showing it.
    void setTypeId(qint32 id);

public Q_SLOTS:
    void reject() override;

private:
    void buildWindow();
    void fillGrid();
    // Asks to save unsaved typing; false when the window must stay as it is (Cancel, or a save
    // that did not go through).
    bool settledChanges();
    void setOptions(int chosen);

    bool m_closingByButton = false;
    qint32 m_typeId = 0;
};
