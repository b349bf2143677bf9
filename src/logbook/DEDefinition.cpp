#include "DEDefinition.h"

#include "DataEntryLines.h"

#include <common/SqlText.h>

void GetDEDefinition(DEPanelSlots& panel, qint32 logTypeId)
{
    panel.setLineCount(0);
    for (int slot = 0; slot < kDESlotCount; ++slot)
        panel.clearSlot(slot);

    const auto lines = GetDEDesignLines(logTypeId);
    if (!lines)
        return;
    int count = 0;
    for (const DEDesignLine& line : *lines) {
        // Slots outside the panel have no controls to show them.
        if (line.sequenceNo < 0 || line.sequenceNo >= kDESlotCount)
            continue;
        ++count;
        DESlotMarkers markers;
        markers.labelCaption = DoubleAmpersands(line.labelText);
        markers.c2de = QString::number(line.contact2DE);
        markers.rolodex = line.contact2DE == 1;
        markers.encY = line.encryptThis ? QStringLiteral("0-9") : QString();
        markers.dnp = line.doNotPrint ? QStringLiteral("DnP") : QString();
        panel.showLine(line.sequenceNo, markers);
    }
    panel.setLineCount(count);
}
