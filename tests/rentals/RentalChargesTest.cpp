/*
 * Pins the arithmetic behind a rental's times, charges and typed numbers, with no database
 * involved. The cases follow a check-out in order: the clock is cut down to ten minutes, an hourly
 * return and its charge are proposed from it, and a return moved later is counted again in hours
 * or days. The last test covers the numbers typed for amounts and quantities. Tables of cases
 * drive the checks, and SCOPED_TRACE names the row that failed.
 */
#include <rentals/RentalCharges.h>
#include <rentals/RentalItem.h>

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

TEST(RentalChargesTest, TheCheckoutTimeIsCutDownToTheTenMinutesAndSortsByHalfOfTheDay)
{
    struct Case
    {
        QTime now;
        const char* out;
        const char* sortKey;
    };
    // Minutes are cut, never rounded: 10:37 gives 10:30 and 12:59 gives 12:50, with seconds
    // ignored. The rows at 0:04 and 12:59 hold both twelves, where midnight must read 12 AM and
    // noon 12 PM.
    for (const Case& c :
         {Case{QTime(10, 37), "10:30 AM", "AM 10:30"}, Case{QTime(0, 4), "12:00 AM", "AM 12:00"},
          Case{QTime(21, 5, 59), "09:00 PM", "PM 09:00"}, Case{QTime(12, 59), "12:50 PM", "PM 12:50"}}) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(CheckoutTimeText(c.now), QLatin1String(c.out));
        EXPECT_EQ(ReturnTimeSortKey(QLatin1String(c.out)), QLatin1String(c.sortKey));
    }
    // An item without a return time has no key either, so empty text must pass through instead of
    // being cut apart.
    EXPECT_EQ(ReturnTimeSortKey(QString()), QString());
}

TEST(RentalChargesTest, AnHourlyCheckoutIsProposedFromNowForTheItemsHours)
{
    struct Case
    {
        QDateTime now;
        qint32 hours;
        double rate;
        QDate returnDate;
        const char* returnTime;
        double charge;
    };
    const QDate day(2030, 5, 10);
    // In the first row 14:37 plus 3 hours is 17:37, cut down to 05:30 PM, and 3 hours at 10 cost
    // 30. Zero hours propose a return at the cut check-out time for no charge.
    for (const Case& c : {Case{QDateTime(day, QTime(14, 37)), 3, 10, day, "05:30 PM", 30},
                          Case{QDateTime(day, QTime(9, 0)), 1, 2.5, day, "10:00 AM", 2.5},
                          // Past midnight the return is due the next day.
                          Case{QDateTime(day, QTime(22, 15)), 3, 5, day.addDays(1), "01:10 AM", 15},
                          Case{QDateTime(day, QTime(23, 59)), 48, 1, day.addDays(2), "11:50 PM", 48},
                          Case{QDateTime(day, QTime(11, 45)), 0, 8, day, "11:40 AM", 0}}) {
        SCOPED_TRACE(c.returnTime);
        const HourlyProposal proposal = ProposeHourly(c.now, c.hours, c.rate);
        EXPECT_EQ(proposal.checkoutTime, CheckoutTimeText(c.now.time()));
        EXPECT_EQ(proposal.returnDate, c.returnDate);
        EXPECT_EQ(proposal.returnTime, QLatin1String(c.returnTime));
        EXPECT_DOUBLE_EQ(proposal.charge, c.charge);
    }
    // The difference is signed, so a return before the check-out shows as a negative count and is
    // not clamped to 0.
    EXPECT_EQ(DaysToReturn(day, day.addDays(3)), 3);
    EXPECT_EQ(DaysToReturn(day, day), 0);
    EXPECT_EQ(DaysToReturn(day, day.addDays(-2)), -2);
}

TEST(RentalChargesTest, AMovedReturnIsChargedFromTheCheckoutByBegunHoursOrCalendarDays)
{
    struct Case
    {
        const char* name;
        bool hourly;
        const char* checkoutDate;
        const char* checkoutTime;
        QDate returnDate;
        const char* returnTime;
        std::optional<qint64> units;
    };
    const QDate day(2030, 5, 3);
    // Hourly units round up from the exact minutes: 10:30 to 13:00 is two and a half hours and
    // counts 3, while 10:50 to 11:10 is 20 minutes and counts 1, although the hour on the clock
    // changes. Daily units are calendar days and ignore the times, so 09:00 AM to 05:00 PM on one
    // day is 0.
    for (const Case& c : {
             Case{"three hours", true, "2030/05/03", "10:30 AM", day, "01:30 PM", 3},
             Case{"a begun hour counts", true, "2030/05/03", "10:30 AM", day, "01:00 PM", 3},
             Case{"minutes across the hour", true, "2030/05/03", "10:50 AM", day, "11:10 AM", 1},
             Case{"minutes within the hour", true, "2030/05/03", "10:10 AM", day, "10:50 AM", 1},
             Case{"same minute", true, "2030/05/03", "10:30 AM", day, "10:30 AM", 0},
             Case{"earlier in the day", true, "2030/05/03", "10:30 AM", day, "09:30 AM", -1},
             Case{"past midnight", true, "2030/05/03", "11:00 PM", day.addDays(1), "01:00 AM", 2},
             Case{"next day, earlier hour", true, "2030/05/03", "03:00 PM", day.addDays(1), "09:00 AM", 18},
             Case{"short date of the panel", true, "5/3/2030", "12:00 PM", day, "12:40 PM", 1},
             Case{"daily four days", false, "2030/05/03", "", day.addDays(4), "", 4},
             Case{"daily same day", false, "5/3/2030", "09:00 AM", day, "05:00 PM", 0},
             Case{"no check-out time", true, "2030/05/03", "", day, "01:00 PM", std::nullopt},
             Case{"no check-out date", false, "", "", day, "", std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        // No value means that the check-out could not be read, which callers must keep apart from
        // 0, a return at the very moment of the check-out.
        EXPECT_EQ(RechargeUnits(c.hourly, QLatin1String(c.checkoutDate), QLatin1String(c.checkoutTime), c.returnDate,
                                QLatin1String(c.returnTime)),
                  c.units);
    }
}

TEST(RentalTypedNumbers, AmountsMustBeFiniteAndQuantitiesWholeAndAboveZero)
{
    struct Case
    {
        QString typed;
        std::optional<double> amount;
        std::optional<qint32> quantity;
    };
    // Zero and negative amounts are accepted, but not as quantities. 1e309 and the 400 nines
    // exceed the range of a double and give no amount, while 3000000000 is a good amount but lies
    // above 2147483647, the largest qint32.
    const Case cases[] = {
        {QStringLiteral("12.50"), 12.5, std::nullopt},
        {QStringLiteral("1,200"), 1200, 1200},
        {QStringLiteral("3"), 3, 3},
        {QStringLiteral("0"), 0, std::nullopt},
        {QStringLiteral("-5.00"), -5, std::nullopt},
        {QStringLiteral("1e308"), 1e308, std::nullopt},
        {QStringLiteral("1e309"), std::nullopt, std::nullopt},
        {QString(400, QLatin1Char('9')), std::nullopt, std::nullopt},
        {QStringLiteral("3000000000"), 3e9, std::nullopt},
        {QStringLiteral("ten"), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Shortened so that the row of 400 digits does not flood a failure message.
        SCOPED_TRACE(c.typed.left(20).toStdString());
        EXPECT_EQ(RentalAmount(c.typed), c.amount);
        EXPECT_EQ(RentalQuantity(c.typed), c.quantity);
    }
}

} // namespace
