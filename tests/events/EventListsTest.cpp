#include <events/EventLists.h>

#include "DbTest.h"

#include <common/TextChunkStore.h>
#include <platform/VbCompat.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class EventListsTest : public DbTest
{
protected:
    // An event marked for the lists unless 'onList' is false; dates are days from today, or
    // the text as given when 'start'/'through' hold text.
    qint32 event(const QString& name, const QVariant& start, const QVariant& through, bool onList = true,
                 const QString& location = QStringLiteral("Hall"))
    {
        auto date = [](const QVariant& value) -> QVariant {
            if (value.typeId() == QMetaType::Int)
                return Vb::dbDate(QDate::currentDate().addDays(value.toInt()));
            return value;
        };
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO Event (EventName, Location, StartingDate, ThroughDate, PrintOnList) "
                           "VALUES (?, ?, ?, ?, ?) RETURNING EventID"),
            {name, location, date(start), date(through), onList ? 1 : 0});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    static QStringList names(const QList<QStringList>& rows)
    {
        QStringList list;
        for (const QStringList& row : rows)
            list << row.at(1);
        return list;
    }
    void setEventStyle(int style)
    {
        if (Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GlobalValues")).value_or(0).toInt() == 0)
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO GlobalValues (EventStyle) VALUES (?)"), {style}));
        else
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET EventStyle = ?"), {style}));
    }
    const QVariant null = QVariant(QMetaType(QMetaType::QString));
};

TEST_P(EventListsTest, BlankStartingDatesBecomeOnGoingEventsWithTheirCells)
{
    const qint32 blank = event(QStringLiteral("Blank"), QStringLiteral(""), null);
    event(QStringLiteral("Spaced"), QStringLiteral("  "), null);
    event(QStringLiteral("Zeroed"), QStringLiteral("0000/00/00"), null);
    event(QStringLiteral("Dated"), 3, 5);
    event(QStringLiteral("Unlisted"), null, null, false);
    ASSERT_TRUE(
        Sql::exec(db(),
                  QStringLiteral("UPDATE Event SET Telephone = ?, Dark = ?, LowPrice = ?, HighPrice = ?, "
                                 "EventTime = ? WHERE EventID = ?"),
                  {QStringLiteral("555-0100"), QStringLiteral("Mondays"), 12.5, 40, QStringLiteral("8 pm"), blank}));
    ASSERT_TRUE(InsertECT(blank, QStringLiteral("E"), QStringLiteral("Bring a jacket.")));

    EXPECT_TRUE(GetContinuousEvents().isEmpty()) << "before the repair no event lacks a starting date";
    UpdateEventDates();
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Event WHERE StartingDate IS NULL")).value_or(-1),
              4);
    const QList<QStringList> rows = GetContinuousEvents();
    EXPECT_EQ(names(rows), (QStringList{QStringLiteral("Blank"), QStringLiteral("Spaced"), QStringLiteral("Zeroed")}));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(),
              (QStringList{QStringLiteral("Hall"), QStringLiteral("Blank"), QStringLiteral("555-0100"),
                           QStringLiteral("Mondays"), QStringLiteral("12.50"), QStringLiteral("40.00"),
                           QStringLiteral("Bring a jacket."), QString(), QString(), QStringLiteral("8 pm")}));
    EXPECT_EQ(rows.at(1).at(6), QString()) << "no notes, no time";
    EXPECT_EQ(rows.at(1).at(9), QString());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(EventListsTest, CurrentAndFutureListsTakeTheirWindowOfDays)
{
    setEventStyle(1);
    event(QStringLiteral("Ended"), -20, -8);
    event(QStringLiteral("Running"), -3, 3);
    event(QStringLiteral("Edge"), 21, 30);
    event(QStringLiteral("Open-ended"), -3, null);
    event(QStringLiteral("Later"), 22, 23);
    event(QStringLiteral("Hidden"), 25, 26, false);
    event(QStringLiteral("On-going"), null, null);

    const QList<QStringList> current = GetCurrentEvents();
    EXPECT_EQ(names(current), (QStringList{QStringLiteral("Edge"), QStringLiteral("Running")}));
    ASSERT_EQ(current.size(), 2);
    EXPECT_EQ(current.at(1).at(7), Vb::shortDate(QDate::currentDate().addDays(-3)));
    EXPECT_EQ(current.at(1).at(8), Vb::shortDate(QDate::currentDate().addDays(3)));

    const QDate today = QDate::currentDate();
    EXPECT_EQ(names(GetCurrentEvents(today.addDays(-10), today.addDays(-5))), QStringList{QStringLiteral("Ended")});
    EXPECT_TRUE(GetCurrentEvents(today.addDays(5), today.addDays(-5)).isEmpty()) << "a reversed window lists nothing";

    const QList<QStringList> future = GetFutureEvents();
    EXPECT_EQ(names(future), QStringList{QStringLiteral("Later")});
    ASSERT_EQ(future.size(), 1);
    EXPECT_EQ(future.first().mid(2), (QStringList{Vb::shortDate(today.addDays(22)), Vb::shortDate(today.addDays(23)),
                                                  QString(), QString(), QString(), QString(), QString(), QString()}));
}

TEST_P(EventListsTest, TheListStyleChoosesTheOrder)
{
    event(QStringLiteral("Opera"), 30, 31, true, QStringLiteral("Arena"));
    event(QStringLiteral("Ballet"), 35, 41, true, QStringLiteral("Arena"));
    event(QStringLiteral("Circus"), 35, 36, true, QStringLiteral("Amphitheatre"));
    event(QStringLiteral("Aria"), 45, 46, true, QStringLiteral("Cellar"));
    const struct
    {
        int style;
        QStringList order;
    } cases[] = {
        {0, {QStringLiteral("Circus"), QStringLiteral("Ballet"), QStringLiteral("Opera"), QStringLiteral("Aria")}},
        {1, {QStringLiteral("Aria"), QStringLiteral("Ballet"), QStringLiteral("Circus"), QStringLiteral("Opera")}},
        {2, {QStringLiteral("Opera"), QStringLiteral("Circus"), QStringLiteral("Ballet"), QStringLiteral("Aria")}},
        {3, {QStringLiteral("Opera"), QStringLiteral("Ballet"), QStringLiteral("Circus"), QStringLiteral("Aria")}},
        {5, {QStringLiteral("Opera"), QStringLiteral("Ballet"), QStringLiteral("Circus"), QStringLiteral("Aria")}},
    };
    for (const auto& c : cases) {
        setEventStyle(c.style);
        EXPECT_EQ(names(GetFutureEvents()), c.order) << "style " << c.style;
    }
}

QUORVEL_DB_TEST_SUITE(EventListsTest);

} // namespace
