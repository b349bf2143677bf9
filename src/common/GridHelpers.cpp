#include "GridHelpers.h"

#include "GridColors.h"
#include "MSFlexGrid.h"

void RedrawRowColors(MSFlexGrid* grid)
{
    const bool logbookGrid = grid->objectName() == QLatin1String("grdSearch") && grid->Index() == 2;
    const bool banding = logbookGrid ? gUseGridAltColor : true;

    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    for (int row = 1; row < grid->Rows(); ++row) {
        grid->setRow(row);
        grid->setFillStyle(MSFlexGrid::FillStyle::Repeat);
        grid->setCol(0);
        grid->setColSel(grid->Cols() - 1);
        if (banding)
            grid->setCellBackColor(row % 2 == 0 ? gGridAltColor1 : gGridAltColor2);
    }
    grid->setRedraw(redraw);
}
