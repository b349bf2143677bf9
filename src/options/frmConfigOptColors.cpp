#include "frmConfigOpt.h"

#include "ColorPicker.h"

#include <common/GridColors.h>
#include <common/MSFlexGrid.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// One status row of the tab: its picker pair and the two colour globals it changes.
struct frmConfigOpt::StatusRow
{
    std::array<ColorPicker*, 2>* pickers;
    qint32* fore;
    qint32* back;
};

// In the order of the swap buttons pbSwitch(0) to pbSwitch(5).
std::array<frmConfigOpt::StatusRow, 6> frmConfigOpt::statusRows()
{
    return {{{&cpIncomplete, &gIncompleteForeColor, &gIncompleteBackColor},
             {&cpOnHold, &gOnHoldForeColor, &gOnHoldBackColor},
             {&cpPending, &gPendingForeColor, &gPendingBackColor},
             {&cpCancelled, &gCancelledForeColor, &gCancelledBackColor},
             {&cpComplete, &gCompleteForeColor, &gCompleteBackColor},
             {&cpAllOthers, &gAllOthersForeColor, &gAllOthersBackColor}}};
}

void frmConfigOpt::loadColors()
{
    for (const StatusRow& row : statusRows()) {
        (*row.pickers)[0]->setColor(*row.fore);
        (*row.pickers)[1]->setColor(*row.back);
        SetSampleTextColors((*row.pickers)[1], *row.fore, *row.back);
    }
    cpAltGrid[0]->setColor(gGridAltColor1);
    cpAltGrid[1]->setColor(gGridAltColor2);
    chkUseAlt->setChecked(gUseGridAltColor);
    chkUseAlt_Click();
}

QLineEdit* frmConfigOpt::FindSampleTextbox(const QString& controlName) const
{
    const QString wanted = QStringLiteral("txtSample") + controlName.mid(2);
    const QList<QLineEdit*> boxes = findChildren<QLineEdit*>();
    for (QLineEdit* box : boxes) {
        if (box->objectName() == wanted)
            return box;
    }
    return nullptr;
}

void frmConfigOpt::SetSampleTextColors(ColorPicker* picker, qint32 foreColor, qint32 backColor)
{
    // A picker of a pair is named "cpPending_1": the sample belongs to the pair.
    QLineEdit* sample = FindSampleTextbox(picker->objectName().section(QLatin1Char('_'), 0, 0));
    if (!sample)
        return;
    QPalette colors = sample->palette();
    colors.setColor(QPalette::Text, MSFlexGrid::toQColor(foreColor));
    colors.setColor(QPalette::Base, MSFlexGrid::toQColor(backColor));
    sample->setPalette(colors);
}

void frmConfigOpt::statusPicker_Click(int row, int index)
{
    const StatusRow status = statusRows()[static_cast<size_t>(row)];
    ColorPicker* picker = (*status.pickers)[index == 0 ? 0 : 1];
    *(index == 0 ? status.fore : status.back) = picker->Color();
    SetSampleTextColors(picker, *status.fore, *status.back);
    makeSaveDefault();
}

void frmConfigOpt::cpIncomplete_Click(int index)
{
    statusPicker_Click(0, index);
}

void frmConfigOpt::cpOnHold_Click(int index)
{
    statusPicker_Click(1, index);
}

void frmConfigOpt::cpPending_Click(int index)
{
    statusPicker_Click(2, index);
}

void frmConfigOpt::cpCancelled_Click(int index)
{
    statusPicker_Click(3, index);
}

void frmConfigOpt::cpComplete_Click(int index)
{
    statusPicker_Click(4, index);
}

void frmConfigOpt::cpAllOthers_Click(int index)
{
    statusPicker_Click(5, index);
}

void frmConfigOpt::cpAltGrid_Click(int index)
{
    (index == 0 ? gGridAltColor1 : gGridAltColor2) = cpAltGrid[index == 0 ? 0 : 1]->Color();
    makeSaveDefault();
}

void frmConfigOpt::pbSwitch_Click(int index)
{
    if (index >= 0 && index < 6) {
        const StatusRow row = statusRows()[static_cast<size_t>(index)];
        std::swap(*row.fore, *row.back);
        (*row.pickers)[0]->setColor(*row.fore);
        (*row.pickers)[1]->setColor(*row.back);
        SetSampleTextColors((*row.pickers)[1], *row.fore, *row.back);
    } else if (index == 6) {
        std::swap(gGridAltColor1, gGridAltColor2);
        cpAltGrid[0]->setColor(gGridAltColor1);
        cpAltGrid[1]->setColor(gGridAltColor2);
    }
    makeSaveDefault();
}

void frmConfigOpt::chkUseAlt_Click()
{
    makeSaveDefault();
}
