#pragma once

#include <platform/db/StoreStatus.h>

#include <QList>
#include <QString>

#include <array>

// The site's own category lists for found items: up to five categories, each placed for good in
// one of the five slots of LostAndFoundUdCats, with any number of category items.

struct UdCategorySlots
{
    std::array<qint32, 5> ids{};  // catID in slot 1..5, 0 for a free slot
    std::array<QString, 5> names; // the category's name; empty for a free slot or a category gone
};

struct UdCategoryItem
{
    qint32 enumID = 0;
    QString caption;
};

UdCategorySlots GetLostAndFoundUserDefinedCats(StoreStatus* status = nullptr);
// The category's items in the order they were created.
QList<UdCategoryItem> GetUserDefinedCategoryItems(qint32 catID, StoreStatus* status = nullptr);

// Creates the category (name trimmed) in the first free slot; its catID, or 0 when every slot is
// taken or the step failed, and then nothing is stored. Two desks creating at once take two slots.
qint32 CreateLostAndFoundUdCategory(const QString& name, StoreStatus* status = nullptr);
// Adds an item (caption trimmed) to the category.
bool CreateLostAndFoundUdCategoryItem(qint32 catID, const QString& caption, StoreStatus* status = nullptr);
// New names are stored as passed, blanks included.
bool RenameLostAndFoundUdCategory(qint32 catID, const QString& name, StoreStatus* status = nullptr);
bool RenameLostAndFoundUdCategoryItem(qint32 enumID, const QString& caption, StoreStatus* status = nullptr);
// Deletes the category item and takes it off every item that uses it, in one transaction.
bool DeleteLostAndFoundUdCategoryItem(qint32 enumID, StoreStatus* status = nullptr);
