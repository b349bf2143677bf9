#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

class ClickLabel;
class MSFlexGrid;
class QComboBox;
class QLabel;
class QPushButton;

// "Assign Keys to Employee": every key in one of two grids, the keys the employee may not take
// ("Available Keys") and those they may ("Selected Keys"); Save stores the selected set.
class frmKeyAssign : public QDialog
{
    Q_OBJECT

public:
    frmKeyAssign(qint32 employeeId, const QString& name, const QString& jobTitle, QWidget* parent = nullptr);

    void Form_Load();
    void FormatKeyAssignGrids();
    void cmdAdd_Click();
    void grdKeyMaster_DblClick();
    void grdKeySelected_DblClick();
    void cmdSave_Click();
    void cmdClose_Click();
    void imgAbout_Click();

    std::array<QLabel*, 7> lblCaption{};
    QComboBox* cboKeyGroup = nullptr;
    QPushButton* cmdAdd = nullptr;
    MSFlexGrid* grdKeyMaster = nullptr;
    MSFlexGrid* grdKeySelected = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    ClickLabel* imgAbout = nullptr;

    // Keys moved since the opening or the last Save.
    bool hasUnsavedChanges() const { return selectedKeys() != m_savedKeys; }

public Q_SLOTS:
    // Escape and the title bar (through the close event) close as Close does.
    void reject() override;

private:
    void moveKey(MSFlexGrid* source, MSFlexGrid* target);
    // The selected keys' ids, in no particular order.
    QList<qint32> selectedKeys() const;
    // The close question when keys were moved; false when the window stays open.
    bool mayClose();

    qint32 m_employeeId = 0;
    QString m_name;
    QString m_jobTitle;
    QList<qint32> m_savedKeys;
    bool m_closing = false;
};
