#pragma once

#include <platform/ProgramState.h>

#include <QList>
#include <QtGlobal>

// The colours of the search result grids (gCompleteForeColor ... gGridAltColor1, gGridAltColor2,
// gUseGridAltColor) are members of gOptions in platform/ProgramState.h, loaded at start and saved
// from the configuration window (LoadGridColors / SaveGridColors).

// The band colour of a result grid's data row (row 1 is the first): even rows take the first.
inline qint32 GridBandColor(qsizetype gridRow)
{
    return gridRow % 2 == 0 ? gGridAltColor1 : gGridAltColor2;
}

// Gives each row of a list read at once its band colour ('band' of its grid row: list row n sits
// at grid row n + 1) and returns the grid row of the last row whose 'idColumn' holds 'selectId'
// (0 when none is asked for or listed).
template <typename Row, typename Band>
int BandListRows(QList<Row>& rows, Band band, int idColumn, qint32 selectId)
{
    int selected = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int gridRow = static_cast<int>(i) + 1;
        rows[i].back = band(gridRow);
        if (selectId != 0 && rows.at(i).texts.at(idColumn).toInt() == selectId)
            selected = gridRow;
    }
    return selected;
}
