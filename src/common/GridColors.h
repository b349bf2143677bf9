#pragma once

#include <QList>
#include <QtGlobal>

// The colours of the search result grids: status colours of the rows and the alternating
// bands. OLE colour values (red + 256 x green + 65536 x blue). Loaded at start and saved
// from the configuration window (LoadGridColors / SaveGridColors).
inline qint32 gCompleteForeColor = 1;
inline qint32 gCompleteBackColor = 16777215;
inline qint32 gIncompleteForeColor = 255;
inline qint32 gIncompleteBackColor = 16777215;
inline qint32 gPendingForeColor = 16711680;
inline qint32 gPendingBackColor = 16777215;
inline qint32 gCancelledForeColor = 12632256;
inline qint32 gCancelledBackColor = 16777215;
inline qint32 gOnHoldForeColor = 8388736;
inline qint32 gOnHoldBackColor = 16777215;
inline qint32 gAllOthersForeColor = 32768;
inline qint32 gAllOthersBackColor = 16777215;
inline qint32 gGridAltColor1 = 12648447;
inline qint32 gGridAltColor2 = 16777215;
inline bool gUseGridAltColor = true;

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
