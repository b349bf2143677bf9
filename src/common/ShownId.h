#pragma once

#include <QLabel>
#include <QString>

// An id the window keeps, with the hidden label that shows it: show() writes both, and every
// read goes to id.
struct ShownId
{
    QLabel* labelShowingId = nullptr;
    qint32 id = 0;

    void show(qint32 value)
    {
        id = value;
        if (labelShowingId)
            labelShowingId->setText(QString::number(value));
    }
};
