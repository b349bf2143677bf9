#pragma once

#include <QDialog>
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

private:
    void moveKey(MSFlexGrid* source, MSFlexGrid* target);

    qint32 m_employeeId = 0;
    QString m_name;
    QString m_jobTitle;
};
