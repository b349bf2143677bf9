#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The criteria of a logbook export definition and the text they are kept as in
// LogbookExportDefs.Definition: sections "Head:body" joined by U+00F1, in a fixed order.

// One category of the selection with the DesignIDs of its chosen data-entry items, in item order.
struct ExportCategoryItems
{
    qint32 categoryId = 0;
    QList<qint32> designIds;
    friend bool operator==(const ExportCategoryItems&, const ExportCategoryItems&) = default;
};

struct ExportDateRange
{
    bool referenceDate = true; // false: the entry date
    QDate from;
    QDate to;
    friend bool operator==(const ExportDateRange&, const ExportDateRange&) = default;
};

struct ExportStatusChoice
{
    int status = 2;    // 0 open, 1 closed, 2 all
    int cancelled = 0; // 0 cancelled entries included, 1 left out
    friend bool operator==(const ExportStatusChoice&, const ExportStatusChoice&) = default;
};

struct ExportCriteria
{
    // Categories without a chosen item are not kept.
    QList<ExportCategoryItems> categories;
    std::optional<ExportDateRange> dateRange;
    // An empty list writes no section, so its element comes back unchecked.
    QList<qint32> profileTypes;
    QList<qint32> concierges;
    QList<qint32> groups;
    std::optional<ExportStatusChoice> status;
    // Field and order position of sort levels 1 to 4 in turn; -1 where a combo has no choice.
    std::array<int, 8> sort{-1, -1, -1, -1, -1, -1, -1, -1};
    friend bool operator==(const ExportCriteria&, const ExportCriteria&) = default;
};

inline constexpr QChar kDefinitionSeparator = QChar(0x00F1);

// The definition text of the criteria. Dates are always written "mm/dd/yyyy".
QString EncodeExportDefinition(const ExportCriteria& criteria);

// The criteria of a definition text. Parts whose head is unknown (or that have no ":") are
// passed over; values that cannot be read (a key that is no number, a date that is no date, an
// option position outside its group) are left out and named in 'unreadable'. Dates are read
// with "/" or any other single separator between month, day and year; the staff head is read
// in its old spelling "Concierge:" as well.
ExportCriteria DecodeExportDefinition(const QString& text, QStringList* unreadable = nullptr);

// The keys a definition may still refer to: what the window's lists hold now.
struct ExportKnownKeys
{
    // Category id -> the DesignIDs of its data-entry items.
    QHash<qint32, QList<qint32>> categoryItems;
    QList<qint32> profileTypes;
    QList<qint32> concierges;
    QList<qint32> groups;
};

// The criteria without the keys that no longer exist; 'skipped' receives a line per key left out
// ("Category 12", "Item 301 of category 12", "Profile type 5", "Staff member 4", "Group 9").
ExportCriteria KeepKnownKeys(const ExportCriteria& criteria, const ExportKnownKeys& known, QStringList* skipped);
