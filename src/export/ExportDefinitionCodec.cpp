/*
 * Turns export criteria into one line of text and back, and drops keys that the current lists no
 * longer hold. Encoding joins "Head:body" sections with the separator; decoding splits at it,
 * compares each head with the constants below and hands the body to the reader for that kind of
 * section. The readers fill the criteria in place and, when given a list, add a line for a value
 * they cannot read instead of stopping. Filtering by known keys is a separate step on decoded
 * criteria, since decoding checks only the form of a key, not its existence.
 */
#include "ExportDefinitionCodec.h"

#include <QHash>

#include <algorithm>

namespace {

// The heads include their colon because decoding compares them with the text up to and including
// the first colon. Definitions are kept as text, so changing a head makes sections already stored
// under it be passed over.
const QString kCategoriesHead = QStringLiteral("Logbook Categories:");
const QString kDateHead = QStringLiteral("Date Ranges:");
const QString kProfileTypesHead = QStringLiteral("Profile Types:");
const QString kStaffHead = QStringLiteral("Zedodidur:");
// Read but never written: a definition decoded from this head is encoded again under kStaffHead.
const QString kOldStaffHead = QStringLiteral("Concierge:");
const QString kGroupHead = QStringLiteral("Group:");
const QString kStatusHead = QStringLiteral("Status:");
const QString kSortHead = QStringLiteral("Sort:");

QString joinIds(const QList<qint32>& ids, QChar separator = QLatin1Char(','))
{
    QStringList texts;
    for (qint32 id : ids)
        texts << QString::number(id);
    return texts.join(separator);
}

// An invalid date becomes "00/00/0000", which keeps the ten-character form but which readDate
// refuses, so such a range does not survive decoding.
QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QStringLiteral("00/00/0000");
}

// Ten characters "mm?dd?yyyy" with any one non-digit separator in both places.
std::optional<QDate> readDate(const QString& text)
{
    // The length is tested first because at() needs an index inside the text.
    if (text.size() != 10 || text.at(2).isDigit() || text.at(5).isDigit() || text.at(2) != text.at(5))
        return std::nullopt;
    bool monthOk = false, dayOk = false, yearOk = false;
    const int month = text.left(2).toInt(&monthOk);
    const int day = text.mid(3, 2).toInt(&dayOk);
    const int year = text.mid(6, 4).toInt(&yearOk);
    const QDate date(year, month, day);
    if (!monthOk || !dayOk || !yearOk || !date.isValid())
        return std::nullopt;
    return date;
}

// Reads a comma list and keeps its order and duplicates. With 'what' as "Group", "3, x,7" gives 3
// and 7 and reports "Group x". Blank parts are skipped without a report, so an empty body gives an
// empty list.
QList<qint32> readIds(const QString& body, const QString& what, QStringList* unreadable)
{
    QList<qint32> ids;
    for (const QString& part : body.split(QLatin1Char(','))) {
        bool ok = false;
        const qint32 id = part.trimmed().toInt(&ok);
        if (ok)
            ids << id;
        else if (unreadable && !part.trimmed().isEmpty())
            *unreadable << what + QLatin1Char(' ') + part.trimmed();
    }
    return ids;
}

// The text after 'label' up to the next ':' (or the end).
QString valueAfter(const QString& body, const QString& label)
{
    // A missing label gives an empty text, which readDate then refuses by its length.
    const int at = body.indexOf(label);
    if (at < 0)
        return {};
    const int start = at + label.size();
    const int end = body.indexOf(QLatin1Char(':'), start);
    return body.mid(start, end < 0 ? -1 : end - start);
}

void readCategories(const QString& body, ExportCriteria& criteria, QStringList* unreadable)
{
    for (const QString& entry : body.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const int equals = entry.indexOf(QLatin1Char('='));
        bool ok = false;
        const qint32 categoryId = entry.left(equals).trimmed().toInt(&ok);
        // Without "=" the index is -1 and left(-1) returns the whole entry, so a bare "12" would
        // read as a number; the test of 'equals' is what rejects it.
        if (equals < 0 || !ok) {
            if (unreadable)
                *unreadable << QStringLiteral("Category ") + entry;
            continue;
        }
        ExportCategoryItems items{categoryId, readIds(entry.mid(equals + 1), QStringLiteral("Item"), unreadable)};
        // A category left without a readable item is dropped here, which keeps the rule that the
        // criteria hold no empty category.
        if (items.designIds.isEmpty())
            continue;
        // A category named twice keeps its first place and gathers the items of both.
        auto same = std::find_if(criteria.categories.begin(), criteria.categories.end(),
                                 [&](const ExportCategoryItems& c) { return c.categoryId == categoryId; });
        if (same == criteria.categories.end()) {
            criteria.categories << items;
            continue;
        }
        // For example, "4=10,11:7=3:4=11,12" gives category 4 with 10, 11 and 12, followed by
        // category 7 with 3.
        for (qint32 id : items.designIds)
            if (!same->designIds.contains(id))
                same->designIds << id;
    }
}

void readDateRange(const QString& body, ExportCriteria& criteria, QStringList* unreadable)
{
    const auto from = readDate(valueAfter(body, QStringLiteral("DateFrom=")).left(10));
    const auto to = readDate(valueAfter(body, QStringLiteral("DateTo=")).left(10));
    // The range is taken whole or not at all: one unreadable end leaves dateRange unset and
    // reports the full body.
    if (!from || !to) {
        if (unreadable)
            *unreadable << QStringLiteral("Date range ") + body;
        return;
    }
    // "Type=" is five characters long, and the three after it decide. Anything but "Ref", a
    // missing type included, means the entry date.
    const int type = body.indexOf(QStringLiteral("Type="));
    const bool reference = type >= 0 && body.mid(type + 5, 3) == QLatin1String("Ref");
    criteria.dateRange = ExportDateRange{reference, *from, *to};
}

void readStatus(const QString& body, ExportCriteria& criteria, QStringList* unreadable)
{
    const QStringList values = body.split(QLatin1Char(','));
    bool statusOk = false, cancelledOk = false;
    // value() gives an empty text for a missing position, which fails to convert, so a body with a
    // single number is refused as well.
    const int status = values.value(0).trimmed().toInt(&statusOk);
    const int cancelled = values.value(1).trimmed().toInt(&cancelledOk);
    if (!statusOk || !cancelledOk || status < 0 || status > 2 || cancelled < 0 || cancelled > 1) {
        if (unreadable)
            *unreadable << QStringLiteral("Status ") + body;
        return;
    }
    criteria.status = ExportStatusChoice{status, cancelled};
}

void readSort(const QString& body, ExportCriteria& criteria, QStringList* unreadable)
{
    const QStringList values = body.split(QLatin1Char(','));
    // Every slot is set whatever the body holds. From "2,0,x" the first two become 2 and 0, "x" is
    // reported and becomes -1, and the missing five become -1 without a report.
    for (int i = 0; i < int(criteria.sort.size()); ++i) {
        bool ok = false;
        const int position = values.value(i).trimmed().toInt(&ok);
        criteria.sort[i] = ok && position >= -1 ? position : -1;
        if (!ok && unreadable && !values.value(i).trimmed().isEmpty())
            *unreadable << QStringLiteral("Sort ") + values.at(i);
    }
}

} // namespace

QString EncodeExportDefinition(const ExportCriteria& criteria)
{
    QStringList sections;
    QStringList categories;
    for (const ExportCategoryItems& category : criteria.categories)
        if (!category.designIds.isEmpty())
            categories << QString::number(category.categoryId) + QLatin1Char('=') + joinIds(category.designIds);
    // With no category the heading is written without a colon, so decoding passes over it and the
    // list stays empty.
    sections << (categories.isEmpty() ? QStringLiteral("Logbook Categories")
                                      : kCategoriesHead + categories.join(QLatin1Char(':')));
    // Decoding relies on this layout: the labels, the ":" that ends each value and the first three
    // letters of the type.
    if (criteria.dateRange)
        sections << kDateHead + QStringLiteral("Type=") +
                        (criteria.dateRange->referenceDate ? QStringLiteral("Reference") : QStringLiteral("Entry")) +
                        QStringLiteral(" Date:DateFrom=") + dateText(criteria.dateRange->from) +
                        QStringLiteral(":DateTo=") + dateText(criteria.dateRange->to);
    if (!criteria.profileTypes.isEmpty())
        sections << kProfileTypesHead + joinIds(criteria.profileTypes);
    if (!criteria.concierges.isEmpty())
        sections << kStaffHead + joinIds(criteria.concierges);
    if (!criteria.groups.isEmpty())
        sections << kGroupHead + joinIds(criteria.groups);
    if (criteria.status)
        sections << kStatusHead + QString::number(criteria.status->status) + QLatin1Char(',') +
                        QString::number(criteria.status->cancelled);
    QStringList sort;
    for (int position : criteria.sort)
        sort << QString::number(position);
    // The sort section is written even when no level is chosen, as eight values of -1.
    sections << kSortHead + sort.join(QLatin1Char(','));
    return sections.join(kDefinitionSeparator);
}

ExportCriteria DecodeExportDefinition(const QString& text, QStringList* unreadable)
{
    ExportCriteria criteria;
    for (const QString& part : text.split(kDefinitionSeparator)) {
        // Only the first colon divides head from body; later ones belong to the body, as between
        // categories or date labels.
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString head = part.left(colon + 1);
        const QString body = part.mid(colon + 1);
        // If a head occurs twice, categories are gathered from both sections, while a later list
        // of profile types, staff or groups replaces the earlier one.
        if (head == kCategoriesHead)
            readCategories(body, criteria, unreadable);
        else if (head == kDateHead)
            readDateRange(body, criteria, unreadable);
        else if (head == kProfileTypesHead)
            criteria.profileTypes = readIds(body, QStringLiteral("Profile type"), unreadable);
        else if (head == kStaffHead || head == kOldStaffHead)
            criteria.concierges = readIds(body, QStringLiteral("Staff member"), unreadable);
        else if (head == kGroupHead)
            criteria.groups = readIds(body, QStringLiteral("Group"), unreadable);
        else if (head == kStatusHead)
            readStatus(body, criteria, unreadable);
        else if (head == kSortHead)
            readSort(body, criteria, unreadable);
    }
    return criteria;
}

namespace {

// Keeps the order of 'ids', and reports an unknown id once for each time it occurs.
QList<qint32> keepKnown(const QList<qint32>& ids, const QList<qint32>& known, const QString& what,
                        QStringList* skipped)
{
    QList<qint32> kept;
    for (qint32 id : ids) {
        if (known.contains(id))
            kept << id;
        else if (skipped)
            *skipped << what + QLatin1Char(' ') + QString::number(id);
    }
    return kept;
}

} // namespace

ExportCriteria KeepKnownKeys(const ExportCriteria& criteria, const ExportKnownKeys& known, QStringList* skipped)
{
    // The copy carries the date range, status and sort over unchanged; only the lists of keys are
    // filtered.
    ExportCriteria kept = criteria;
    kept.categories.clear();
    for (const ExportCategoryItems& category : criteria.categories) {
        const auto items = known.categoryItems.constFind(category.categoryId);
        // An unknown category gets a single line; its items are not named one by one.
        if (items == known.categoryItems.cend()) {
            if (skipped)
                *skipped << QStringLiteral("Category ") + QString::number(category.categoryId);
            continue;
        }
        const QString what = QStringLiteral("Item");
        // Collected apart from 'skipped' so that the category can be added to each line, as in
        // "Item 301 of category 12".
        QStringList itemsSkipped;
        ExportCategoryItems keptCategory{category.categoryId, keepKnown(category.designIds, *items, what, &itemsSkipped)};
        if (skipped)
            for (const QString& line : itemsSkipped)
                *skipped << line + QStringLiteral(" of category ") + QString::number(category.categoryId);
        // A known category that loses all its items goes too, reported only through the lines of
        // those items.
        if (!keptCategory.designIds.isEmpty())
            kept.categories << keptCategory;
    }
    kept.profileTypes = keepKnown(criteria.profileTypes, known.profileTypes, QStringLiteral("Profile type"), skipped);
    kept.concierges = keepKnown(criteria.concierges, known.concierges, QStringLiteral("Staff member"), skipped);
    kept.groups = keepKnown(criteria.groups, known.groups, QStringLiteral("Group"), skipped);
    return kept;
}
