#pragma once

#include <QMap>
#include <QObject>

class frmProfileEdit;
class MSFlexGrid;
class QLabel;
class QPushButton;
class QRadioButton;

// The guest's groups in the profile window: the group chosen in the name block with its Group Log
// button, and the Group Logs page listing the guest's links. The window's handlers of these
// controls hand over to the part.
class ProfileGroupsPart : public QObject
{
public:
    explicit ProfileGroupsPart(frmProfileEdit& frame);
    ~ProfileGroupsPart() override;

    void connectControls();

    // Lists the guest's links with groups, newest first.
    void GetProfileGL(qint32 profileId);
    void cboGroupName_Click();
    void cboGroupName_KeyPress(int& keyAscii);
    void cmdGroupLog_Click();
    void optSort_Click(int index);

    QPushButton* cmdGroupLog = nullptr;
    QLabel* lblGroupLog = nullptr;
    MSFlexGrid* grdGroupLogs = nullptr;
    QMap<int, QRadioButton*> optSort;

private:
    frmProfileEdit& w;
};
