#include "WeekSchedule.h"

#include <common/ResTimeText.h>

#include <QTime>

#include <optional>

namespace {

QString fixedWidth(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

QString storedField(const QVariant& value, int width, QChar fill)
{
    if (value.isNull() || !value.isValid())
        return QString(width, fill);
    return value.toString().leftJustified(width, fill, true);
}

bool validDay(int day)
{
    return day >= 1 && day <= WeekSchedule::kDays;
}

std::optional<QTime> slotTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const char* format : {"H:mm", "HH:mm"}) {
        const QTime time = QTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

} // namespace

WeekSchedule::WeekSchedule() : m_flags(kDays, QLatin1Char('0'))
{
    for (QString& field : m_fields)
        field = QString(kFieldWidth, QLatin1Char(' '));
}

WeekSchedule WeekSchedule::fromStored(const QVariant& workSchedule, const QVariant& startArray,
                                      const QVariant& endArray, const QVariant& startMeal, const QVariant& endMeal)
{
    WeekSchedule week;
    week.m_flags = storedField(workSchedule, kDays, QLatin1Char('0'));
    const QVariant* fields[] = {&startArray, &endArray, &startMeal, &endMeal};
    for (int i = 0; i < 4; ++i)
        week.m_fields[i] = storedField(*fields[i], kFieldWidth, QLatin1Char(' '));
    return week;
}

const QString& WeekSchedule::field(Field field) const
{
    return m_fields[static_cast<int>(field)];
}

bool WeekSchedule::worksOn(int day) const
{
    return validDay(day) && m_flags.at(day - 1) == QLatin1Char('1');
}

void WeekSchedule::setWorks(int day, bool works)
{
    if (validDay(day))
        m_flags[day - 1] = works ? QLatin1Char('1') : QLatin1Char('0');
}

void WeekSchedule::setWorkSchedule(const QString& flags)
{
    m_flags = fixedWidth(flags, kDays);
}

QString WeekSchedule::slot(Field field, int day) const
{
    if (!validDay(day))
        return kBlankSlot;
    return m_fields[static_cast<int>(field)].mid((day - 1) * kSlotWidth, kSlotWidth);
}

DayHours WeekSchedule::hours(int day) const
{
    return {slot(Field::Start, day), slot(Field::End, day), slot(Field::StartMeal, day), slot(Field::EndMeal, day)};
}

void WeekSchedule::setHours(int day, const DayHours& hours)
{
    if (!validDay(day))
        return;
    const auto writePair = [&](Field start, Field end, const QString& from, const QString& to) {
        const bool none = from.trimmed().isEmpty();
        m_fields[static_cast<int>(start)].replace((day - 1) * kSlotWidth, kSlotWidth,
                                                  none ? kBlankSlot : SlotText(from));
        m_fields[static_cast<int>(end)].replace((day - 1) * kSlotWidth, kSlotWidth, none ? kBlankSlot : SlotText(to));
    };
    writePair(Field::Start, Field::End, hours.workStart, hours.workEnd);
    writePair(Field::StartMeal, Field::EndMeal, hours.mealStart, hours.mealEnd);
}

int DayNumber(const QDate& date)
{
    return date.dayOfWeek() % 7 + 1; // Qt counts Monday 1 .. Sunday 7
}

bool IsBlankSlot(const QString& slot)
{
    return slot.trimmed().isEmpty();
}

QString SlotText(const QString& time)
{
    if (time.trimmed().isEmpty())
        return kBlankSlot;
    if (const auto parsed = slotTime(time))
        return parsed->toString(QStringLiteral("HH:mm"));
    return fixedWidth(time, WeekSchedule::kSlotWidth);
}

QString SlotTimeText(const QString& slot)
{
    if (IsBlankSlot(slot))
        return kBlankSlot;
    if (const auto parsed = slotTime(slot))
        return ResTime::text(*parsed);
    return slot;
}
