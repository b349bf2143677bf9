#include "frmConfigOpt.h"

#include "frmAbout.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <platform/Prompt.h>

#include <QComboBox>
#include <QLineEdit>

void frmConfigOpt::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[index];
    // Below the two upper boxes and above the two lower ones, so that it stays inside the window.
    if (index < 2)
        DropDownDateBox(box, this, box->mapToGlobal(QPoint(0, box->height())));
    else
        DropDownDateBox(box, this, box->mapToGlobal(QPoint(0, 0)), QDate(), CalendarCorner::BottomLeft);
}

void frmConfigOpt::picDropDown_MouseDown(int index)
{
    ShowDropDownPress(picDropDown[index], QEvent::MouseButtonPress);
}

void frmConfigOpt::picDropDown_MouseUp(int index)
{
    ShowDropDownPress(picDropDown[index], QEvent::MouseButtonRelease);
}

void frmConfigOpt::picDropDown_LostFocus(int index)
{
    ShowDropDownPress(picDropDown[index], QEvent::FocusOut);
}

void frmConfigOpt::txtSelect_KeyDown(int index, int keyCode)
{
    StepDateBox(txtSelect[index], keyCode);
}

void frmConfigOpt::imgClear_DblClick()
{
    // No type chosen: the profile purge covers every type until the window is opened again.
    cboProfileType->clear();
}

void frmConfigOpt::imgIcon_DblClick()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}
