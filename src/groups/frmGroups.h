#pragma once

#include "GroupListHost.h"

#include <QDialog>
#include <QMap>

#include <memory>

class ClickLabel;
class MSFlexGrid;
template <typename Row> class GridListFill;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Groups and Conventions": the groups in house on a day, or all of them. A double-click opens
// a group in frmGroupsD, which reads the list's current row and lblGroupID through
// GroupListHost and refills the list after it stored or deleted a group.
class frmGroups : public QDialog, public GroupListHost
{
    Q_OBJECT
public:
    explicit frmGroups(QWidget* parent = nullptr);
    ~frmGroups() override;

    QLabel* lblCaption = nullptr;
    ClickLabel* imgIcon = nullptr;
    QPushButton* cmdAdd = nullptr;
    QCheckBox* chkShowAll = nullptr;
    QMap<int, QLineEdit*> txtSelect;    // 0: the in-house day
    QMap<int, ClickLabel*> picDropDown; // 0: its calendar button
    QPushButton* cmdGroupOldDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    MSFlexGrid* grdGroup = nullptr;
    QPlainTextEdit* txtOverlay = nullptr;
    ClickLabel* imgPrint = nullptr;
    QLabel* lblGroupID = nullptr;

    void Form_Load();
    void FormatGrid();
    // Refills the grid from the store: every group, or those in house on txtSelect(0)'s day.
    void GetTheGroups();
    void chkShowAll_Click();
    void txtSelect_Change(int index);
    void txtSelect_KeyDown(int index, int keyCode);
    void picDropDown_Click(int index);
    void grdGroup_Click();
    void grdGroup_DblClick();
    void grdGroup_MouseMove();
    void cmdAdd_Click();
    void cmdGroupOldDelete_Click();
    void imgPrint_DblClick();
    void imgIcon_DblClick();
    void cmdExit_Click();

    QString groupIdToOpen() const override;
    QStringList currentGroupRow() const override;
    void refillGroups() override { GetTheGroups(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void showDetails();
    // Keeps the group the details window opens on ("0" for a new one) and writes its hidden label.
    void showGroupToOpen(const QString& groupId);
    void sortByColumn(int col);
    void showOverlay(int row, int col);

    bool m_printing = false;
    QString m_groupToOpen = QStringLiteral("0");
    // The list, whose rest may still be coming.
    std::unique_ptr<GridListFill<QStringList>> m_fill;
};
