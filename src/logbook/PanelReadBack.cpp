#include "PanelReadBack.h"

PanelReadBack ReadPanelValues(const QString& text, const QList<DESlotValue>& slots)
{
    PanelReadBack result;
    qint64 pos = 0;
    for (int i = 0; i < kDESlotCount && i < slots.size(); ++i) {
        if (!slots[i].shown)
            continue;
        const DataElementFound found = FindDataElement(text, slots[i].label, pos);
        if (!found.found)
            continue;
        result.values[i] = found.value;
        if (found.damaged) {
            result.damagedSlot = i;
            break;
        }
        pos = found.next;
        result.splitPos = pos;
    }
    return result;
}
