#pragma once

#include <common/MSFlexGrid.h>

#include <QEvent>
#include <QObject>
#include <QStringList>

// Records the column 0 texts of a result grid at its first paint with data rows: what a long
// list shows while the rest is read.
class FirstPaint final : public QObject
{
public:
    explicit FirstPaint(MSFlexGrid* grid) : m_grid(grid) { grid->viewport()->installEventFilter(this); }
    QStringList names;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && names.isEmpty() && m_grid->Rows() > 1) {
            for (int row = 1; row < m_grid->Rows(); ++row)
                names << m_grid->TextMatrix(row, 0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MSFlexGrid* m_grid;
};
