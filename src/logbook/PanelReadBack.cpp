/*
 * Reads the shown slots' values back out of an entry's text in slot order, each search starting
 * after the last whole value.
 */
#include "PanelReadBack.h"

PanelReadBack ReadPanelValues(const QString& text, const QList<DESlotValue>& slots)
{
    PanelReadBack result;
    qint64 pos = 0;
    for (int i = 0; i < kDESlotCount && i < slots.size(); ++i) {
        if (!slots[i].shown)
            continue;
        const DataElementFound found = FindDataElement(text, slots[i].label, pos);
        // A missing label leaves pos alone, so the next slot searches from the same place.
        if (!found.found)
            continue;
        result.values[i] = found.value;
        // splitPos stays behind the last undamaged value.
        if (found.damaged) {
            result.damagedSlot = i;
            result.openValue = found.valueStart < text.size() ? text.mid(found.valueStart) : QString();
            break;
        }
        pos = found.next;
        result.splitPos = pos;
    }
    return result;
}

qsizetype CountPanelLabels(const QString& text, const QList<DESlotValue>& slots)
{
    qsizetype count = 0;
    for (int i = 0; i < kDESlotCount && i < slots.size(); ++i) {
        // Position and order don't matter here, unlike in ReadPanelValues.
        if (slots[i].shown && text.contains(slots[i].label, Qt::CaseInsensitive))
            ++count;
    }
    return count;
}
