#include "TimeRows.h"

#include <common/ResTimeText.h>
#include <platform/VbCompat.h>

#include <algorithm>

namespace TimeRows {

namespace {

constexpr int kRowMinutes = 10;

std::optional<QTime> rowTime(const QString& text)
{
    return ResTime::parse(text.trimmed());
}

void clearRow(Row& row)
{
    row.info.clear();
    row.key.clear();
    row.shade = Shade::None;
    if (row.meal) {
        row.info = kMealText;
        row.key = kMealKey;
        row.shade = Shade::Booked;
    }
}

void markRow(Row& row, const Booking& booking, qint32 providerId)
{
    const bool own = booking.providerId == providerId;
    row.shade = own ? Shade::Booked : Shade::Other;
    row.key = own ? QString::number(booking.id) : kOtherProviderKey;
}

// A booking that began before the first row: the part inside the day, grey and "OP".
void paintEarlyStart(QList<Row>& rows, const Booking& booking, int covered)
{
    const auto start = rowTime(booking.referTime);
    const auto first = rowTime(rows.first().time);
    if (!start || !first || *start >= *first)
        return;
    for (int before = 0; before < covered; ++before) {
        if (start->addSecs(60 * kRowMinutes * before) != *first)
            continue;
        const int inside = covered - before;
        for (int i = 0; i < inside && i < rows.size(); ++i) {
            rows[i].shade = Shade::Other;
            rows[i].key = kOtherProviderKey;
        }
        const int textRow = before == covered - 1 ? 0 : 1;
        if (textRow < rows.size())
            rows[textRow].info = QStringLiteral("Booked by ") + booking.providerName;
        return;
    }
}

} // namespace

int rowsCovered(int durationMinutes)
{
    return std::max(1, Vb::CInt(durationMinutes / double(kRowMinutes)));
}

std::optional<int> minuteOfDay(const QString& text)
{
    const auto time = rowTime(text);
    if (!time)
        return std::nullopt;
    return time->hour() * 60 + time->minute();
}

QList<Row> layOutDay(const QString& workStart, const QString& workEnd, const QString& mealStart, const QString& mealEnd)
{
    QList<Row> rows;
    const auto start = rowTime(workStart);
    const auto end = rowTime(workEnd);
    if (!start || !end || *end <= *start)
        return rows;
    const int minutes = start->secsTo(*end) / 60 + kRowMinutes;
    const int withHeading = Vb::CInt(minutes / double(kRowMinutes));
    const auto mealFrom = rowTime(mealStart);
    const auto mealTo = rowTime(mealEnd);
    for (int i = 0; i + 1 < withHeading; ++i) {
        const QTime time = start->addSecs(60 * kRowMinutes * i);
        Row row;
        row.time = ResTime::text(time);
        row.key = kLaidOutKey;
        if (mealFrom && mealTo && *mealFrom <= time && time <= *mealTo) {
            row.meal = true;
            row.info = kMealText;
            row.key = kMealKey;
            row.shade = Shade::Booked;
        }
        rows.append(row);
    }
    return rows;
}

void paint(QList<Row>& rows, qint32 providerId, const QList<Booking>& bookings)
{
    for (Row& row : rows)
        clearRow(row);
    if (rows.isEmpty())
        return;
    for (const Booking& booking : bookings) {
        const int covered = rowsCovered(booking.duration);
        const auto first =
            std::find_if(rows.cbegin(), rows.cend(), [&](const Row& row) { return row.time == booking.referTime; });
        if (first == rows.cend()) {
            paintEarlyStart(rows, booking, covered);
            continue;
        }
        const int j = int(first - rows.cbegin());
        for (int k = 0; k < covered && j + k < rows.size(); ++k) {
            Row& row = rows[j + k];
            row.info = k < booking.lines.size() && k < 5 ? booking.lines.at(k) : QString();
            markRow(row, booking, providerId);
        }
    }
}

QString refusal(Choice choice)
{
    switch (choice) {
    case Choice::OtherProvider:
        return QStringLiteral("This time slot is booked by another Provider.");
    case Choice::MealBreak:
        return QStringLiteral("This time slot is the Provider's Meal Break.");
    case Choice::NotFullDuration:
        return QStringLiteral("This time slot is not available for the full duration of this service.");
    case Choice::None:
    case Choice::Free:
    case Choice::Booking:
        break;
    }
    return QString();
}

Choice choose(const QList<Row>& rows, int gridRow, int durationMinutes)
{
    if (gridRow < 1 || gridRow > rows.size())
        return Choice::None;
    const Row& row = rows.at(gridRow - 1);
    if (row.key == kOtherProviderKey)
        return Choice::OtherProvider;
    if (row.key == kMealKey)
        return Choice::MealBreak;
    if (!row.key.isEmpty())
        return Choice::Booking;
    const int needed = rowsCovered(durationMinutes);
    for (int k = 1; k < needed; ++k) {
        const int next = gridRow - 1 + k;
        if (next >= rows.size() || !rows.at(next).key.isEmpty())
            return Choice::NotFullDuration;
    }
    return Choice::Free;
}

bool overlaps(const QString& firstTime, int firstDuration, const QString& secondTime, int secondDuration)
{
    const auto first = minuteOfDay(firstTime);
    const auto second = minuteOfDay(secondTime);
    if (!first || !second)
        return firstTime.trimmed().compare(secondTime.trimmed(), Qt::CaseInsensitive) == 0;
    const int firstEnd = *first + kRowMinutes * rowsCovered(firstDuration);
    const int secondEnd = *second + kRowMinutes * rowsCovered(secondDuration);
    return *first < secondEnd && *second < firstEnd;
}

} // namespace TimeRows
