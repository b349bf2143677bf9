#pragma once

#include <QString>

// What one slot of a data-entry panel shows for a line of the category's design.
struct DESlotMarkers
{
    QString labelCaption; // the label with each "&" doubled, so it displays as typed
    QString c2de;         // the Contact2DE code as text, "0" to "8"
    QString encY;         // "0-9" for a numbers-only line
    QString dnp;          // "DnP" for a do-not-print line (its label is drawn dark blue)
    bool rolodex = false; // the line names a contact: the host's Rolodex button is offered
};

// The 15 slots of a panel as a host window offers them. A host without some of the
// markers or without Rolodex buttons simply ignores them.
class DEPanelSlots
{
public:
    virtual ~DEPanelSlots() = default;
    // Empties the slot's box and markers and hides the slot.
    virtual void clearSlot(int slot) = 0;
    // Shows the slot, its box empty, with the line's markers.
    virtual void showLine(int slot, const DESlotMarkers& markers) = 0;
    virtual void setLineCount(int count) = 0;
};

// Turns the category's design into the panel: every slot emptied and hidden, then the
// slots of the design's lines shown. A design that cannot be read leaves an empty panel.
void GetDEDefinition(DEPanelSlots& panel, qint32 logTypeId);
