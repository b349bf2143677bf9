#pragma once

#include "LostFoundItem.h"

#include <platform/db/StoreStatus.h>

#include <QString>
#include <QStringList>

#include <optional>

// Whether a stored item shows a photograph.
enum class ItemPhoto {
    None,    // no name stored (or blanks only): "No Photograph is Linked to this Item"
    Missing, // a name whose file is not in the photo folder: the same notice, the name kept
    Present, // the file is there: the picture is loaded from 'photoPath'
};

// One stored item as an item window shows it: the row and the texts the window puts into its
// boxes (dates in the short date form, money "0.00" and empty for none).
struct ItemView
{
    ItemRecord record;
    QString estValueFound;
    QString estValueLost;
    QString returnCharge;
    QString foundDate;
    QString lostDate;
    QString disposedDate;
    QString returnDate;
    // "Entered by: <staff name> on <stamp>", or empty when no initials are stored.
    QString enteredBy;
    // The staff name of LastStatusBy (empty when blank), whole, for the printed handling block.
    QString enteredByName;
    ItemPhoto photo = ItemPhoto::None;
    QString photoPath;
    // The return notes (disposed items only).
    QString returnNotes;
    // A card is stored for the return charge (disposed items only).
    bool cardStored = false;
};

// The item of that id, or nothing when no row has it (deleted or matched at another desk) or
// the read failed ('status' tells which).
std::optional<ItemView> LFGetTheFoundItem(qint32 itemId, StoreStatus* status = nullptr);
std::optional<ItemView> LFGetTheLostItem(qint32 itemId, StoreStatus* status = nullptr);
std::optional<ItemView> LFGetTheDisposedItem(qint32 itemId, StoreStatus* status = nullptr);

// The entry of a pick-list box that a stored value selects: the first whose text equals it
// exactly (letter case and blanks included), or -1 so the box keeps its selection.
int LostFoundComboIndex(const QStringList& entries, const QString& value);
