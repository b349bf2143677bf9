#pragma once

#include "DataEntryLines.h"

#include <QList>
#include <QString>

#include <array>

// The values of a data-entry panel read back from an entry text: each shown line's label is
// searched from where the previous value ended, without regard to letter case, and the value
// runs from the blank after the label to the next CR LF.
struct PanelReadBack
{
    std::array<QString, kDESlotCount> values;
    // The slot whose value has no line end ("** Damaged Data"); the reading stopped there. -1 for none.
    int damagedSlot = -1;
    // That slot's value as the text holds it: from after its label to the end of the text.
    QString openValue;
    // The end of the last panel line found (just after its CR LF); 0 when none was found.
    // What stands before it is the panel's head, which a panel save replaces.
    qsizetype splitPos = 0;
};

// Reads the values of the shown slots of 'slots' (labels as stored, single ampersands) from the text.
PanelReadBack ReadPanelValues(const QString& text, const QList<DESlotValue>& slots);
// How many labels of the shown slots occur anywhere in the text, letter case ignored (a printout
// sizes its table by it before it reads the values).
qsizetype CountPanelLabels(const QString& text, const QList<DESlotValue>& slots);
