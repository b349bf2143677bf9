#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// A provider's week as Providers and ProviderSchedule keep it: seven work-day flags ("1" works,
// "0" day off; day 1 is Sunday) and four fields of seven five-character slots, one per day, each
// a 24-hour "HH:MM" time or five blanks. Every field always has its full width.

// The hours of one day as the editors show them: "HH:MM" texts, or blank for no time.
struct DayHours
{
    QString workStart;
    QString workEnd;
    QString mealStart;
    QString mealEnd;

    bool operator==(const DayHours&) const = default;
};

class WeekSchedule
{
public:
    static constexpr int kDays = 7;
    static constexpr int kSlotWidth = 5;
    static constexpr int kFieldWidth = kDays * kSlotWidth;

    enum class Field { Start, End, StartMeal, EndMeal };

    // The empty schedule: no day worked, every slot blank.
    WeekSchedule();

    // The columns as stored. A shorter value is filled with blanks, a longer one cut; a Null time
    // field reads as seven blank slots and Null flags as "0000000".
    static WeekSchedule fromStored(const QVariant& workSchedule, const QVariant& startArray, const QVariant& endArray,
                                   const QVariant& startMeal, const QVariant& endMeal);

    const QString& workSchedule() const { return m_flags; }
    const QString& field(Field field) const;

    // Day numbers run from 1 (Sunday) to 7 (Saturday); other numbers read as a day off with blank slots.
    bool worksOn(int day) const;
    void setWorks(int day, bool works);
    // The seven flags as the window's work-day boxes give them, filled or cut to seven.
    void setWorkSchedule(const QString& flags);

    // Slot 'day' of the field as it stands (five blanks for no time).
    QString slot(Field field, int day) const;
    DayHours hours(int day) const;
    // Writes a day's times pair by pair: a pair whose start is blank is five blanks at both ends;
    // otherwise the start and end are written as "HH:MM", and an end left blank as five blanks.
    void setHours(int day, const DayHours& hours);

    bool operator==(const WeekSchedule&) const = default;

private:
    QString m_flags;
    QString m_fields[4];
};

// The day number of a date: Sunday 1 to Saturday 7.
int DayNumber(const QDate& date);
inline const QString kBlankSlot = QStringLiteral("     ");
bool IsBlankSlot(const QString& slot);
// A time as a slot: "HH:MM" for a time of day ("9:05" gives "09:05"), five blanks for a blank text;
// any other text filled or cut to five characters.
QString SlotText(const QString& time);
// A slot as the booking tab and the hour labels show it: "01:30 PM" for "13:30", five blanks for a
// blank slot; a slot that is no time stays as it is.
QString SlotTimeText(const QString& slot);
