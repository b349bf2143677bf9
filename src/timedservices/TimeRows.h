#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

// The 10-minute rows of a provider's day as the booking tab, the calendar and the sheets show
// them: the laying out of the rows from the working hours, the rows a booking covers, the
// painting of the day's bookings over the rows and what a click on a row means. Row times are
// "hh:mm AM" texts (ResTime::text); a booking finds its row by the exact text of its time.
namespace TimeRows {

// The row keys: a free row has an empty key, a row of one of the chosen provider's bookings the
// booking's id.
inline const QString kLaidOutKey = QStringLiteral("0");
inline const QString kMealKey = QStringLiteral("99");
inline const QString kOtherProviderKey = QStringLiteral("OP");
inline const QString kMealText = QStringLiteral("Meal Break");

enum class Shade {
    None,   // the window background
    Booked, // light yellow: the provider's booking or meal break
    Other,  // light grey: held at the location by another provider
};

struct Row
{
    QString time; // "hh:mm AM"
    QString info; // the service information column
    QString key;
    Shade shade = Shade::None;
    bool meal = false;     // inside the meal break of the day
    bool offHours = false; // outside the provider's working hours (the calendar's provider columns)
};

// The rows a duration covers: minutes / 10 rounded half to even, at least one.
int rowsCovered(int durationMinutes);

// The rows of a working day ("hh:mm AM" texts, blank for none): from the work start in steps of
// 10 minutes, as many as (end - start + 10) / 10 rounded half to even counts with the heading
// row; the rows from meal start to meal end (both included) are meal rows keyed "99", the
// others keyed "0". No rows when a time is blank or the end is not after the start.
QList<Row> layOutDay(const QString& workStart, const QString& workEnd, const QString& mealStart,
                     const QString& mealEnd);

// One booking of the day as the grid shows it.
struct Booking
{
    qint32 id = 0;
    qint32 providerId = 0;
    QString referTime;
    int duration = 0;
    QString providerName;
    // Up to five lines: the guest, category and service, provider and location, price and
    // gratuity, the special instructions.
    QStringList lines;
    qint32 locationId = 0;
};

// Clears every row (meal rows are marked again), then lays the bookings over the rows in their
// order: the chosen provider's light yellow under the booking's id, another provider's light
// grey under "OP". A booking that started before the first row shows its part inside the day in
// grey with "Booked by " and its provider; a booking on no row is not shown.
void paint(QList<Row>& rows, qint32 providerId, const QList<Booking>& bookings);

enum class Choice {
    None,            // not a time row
    Free,            // a new booking at this time
    Booking,         // the booking whose id the row's key holds
    MealBreak,       // "This time slot is the Provider's Meal Break."
    OtherProvider,   // "This time slot is booked by another Provider."
    NotFullDuration, // "This time slot is not available for the full duration of this service."
};
// What a click on grid row 'gridRow' (1 = the first time row) means for a service of the duration.
Choice choose(const QList<Row>& rows, int gridRow, int durationMinutes);
// The message that refuses a meal break, another provider's slot or a short one; empty otherwise.
QString refusal(Choice choice);

// Minutes after midnight of a row time; nothing for another text.
std::optional<int> minuteOfDay(const QString& rowTime);
// Whether two bookings (row time and duration) share a 10-minute row of the day.
bool overlaps(const QString& firstTime, int firstDuration, const QString& secondTime, int secondDuration);

} // namespace TimeRows
