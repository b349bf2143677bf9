/*
 * Checks the search for items that may belong together and the reading of a chosen pair. The two
 * searches are named crosswise: LFGetTheFoundMatches lists lost items for a found one, and
 * LFGetTheLostMatches lists found items for a lost one. Both take the same criteria, in which an
 * empty field does not narrow the list, and report failure through a StoreStatus.
 * LFGetThePotentialMatch then reads the lost and found item of one request, or the found item
 * alone.
 */
#include "LostFoundFixture.h"

#include <lostfound/LostFoundMatches.h>

namespace {

class LostFoundMatchesTest : public LostFoundFixture
{
protected:
    // Keeps the order of the rows, so comparing these lists checks the sorting as well as the
    // selection.
    static QStringList texts(const QList<MatchCandidate>& rows)
    {
        QStringList out;
        for (const MatchCandidate& row : rows)
            out << row.itemText;
        return out;
    }
    // Sets just the fields that the criteria look at; the rest comes from the fixture's standard
    // item, as in found() below.
    qint32 lost(const QString& text, const QString& category, const QString& location, const QString& date)
    {
        ItemRecord item = lostItem(text, category);
        item.lostLocation = location;
        item.lostDate = date;
        return addLost(item);
    }
    qint32 found(const QString& text, const QString& category, const QString& location, const QString& date)
    {
        ItemRecord item = foundItem(text, category);
        item.foundLocation = location;
        item.foundDate = date;
        return addFound(item);
    }
};

TEST_P(LostFoundMatchesTest, LostItemsForAFoundItemFollowEachCriterion)
{
    // The five items are chosen so that each criterion splits them differently, and are stored out
    // of alphabetical order so that the sorting by description shows.
    lost(QStringLiteral("Ring, gold"), QStringLiteral("Jewelry"), QStringLiteral("Lobby"), QStringLiteral("2031/06/12"));
    lost(QStringLiteral("Bracelet"), QStringLiteral("Jewelry"), QStringLiteral("Pool"), QStringLiteral("2031/06/10"));
    lost(QStringLiteral("Anna's scarf"), QStringLiteral("Clothing"), QStringLiteral("Lobby"),
         QStringLiteral("2031/06/14"));
    lost(QStringLiteral("Cap"), QStringLiteral("Clothing"), QStringLiteral("Pool"), QStringLiteral("2031/06/09"));
    lost(QStringLiteral("Coat"), QStringLiteral("Clothing"), QStringLiteral("Lobby"), QStringLiteral("2031/06/15"));
    // Found items never come back as candidates of a found item.
    found(QStringLiteral("Bangle"), QStringLiteral("Jewelry"), QStringLiteral("Lobby"), QStringLiteral("2031/06/12"));

    struct Case
    {
        const char* label;
        // Filled by position: category, place, date, word. An empty pair of braces leaves that
        // criterion out.
        MatchCriteria criteria;
        QStringList expected;
    };
    // Worked through: 12 June with two days either side runs from the 10th to the 14th, which
    // drops Cap on the 9th and Coat on the 15th. 13 June reaches the 15th and so lets Coat in.
    // Category "jewelry" finds "Jewelry", so case does not matter there. In "C_a" the underscore
    // stands for any one character, as in LIKE, and so finds Coat but not Cap.
    for (const Case& c : {
             Case{"nothing chosen lists every lost item by description", {},
                  {QStringLiteral("Anna's scarf"), QStringLiteral("Bracelet"), QStringLiteral("Cap"),
                   QStringLiteral("Coat"), QStringLiteral("Ring, gold")}},
             Case{"category", {QStringLiteral("jewelry"), {}, {}, {}},
                  {QStringLiteral("Bracelet"), QStringLiteral("Ring, gold")}},
             Case{"where found against where lost", {{}, QStringLiteral("Lobby"), {}, {}},
                  {QStringLiteral("Anna's scarf"), QStringLiteral("Coat"), QStringLiteral("Ring, gold")}},
             Case{"two days either side, both ends in", {{}, {}, QStringLiteral("2031/06/12"), {}},
                  {QStringLiteral("Anna's scarf"), QStringLiteral("Bracelet"), QStringLiteral("Ring, gold")}},
             Case{"word with an apostrophe", {{}, {}, {}, QStringLiteral("a's")}, {QStringLiteral("Anna's scarf")}},
             Case{"word keeps its pattern", {{}, {}, {}, QStringLiteral("C_a")}, {QStringLiteral("Coat")}},
             Case{"criteria together", {QStringLiteral("Clothing"), QStringLiteral("Lobby"), QStringLiteral("2031/06/13"), {}},
                  {QStringLiteral("Anna's scarf"), QStringLiteral("Coat")}},
             Case{"no candidate", {QStringLiteral("Luggage"), {}, {}, {}}, {}},
         }) {
        SCOPED_TRACE(c.label);
        StoreStatus status;
        EXPECT_EQ(texts(LFGetTheFoundMatches(c.criteria, &status)), c.expected);
        // Finding no candidate is a normal result: the list is empty and the status still ok.
        EXPECT_TRUE(status.ok()) << status.error.text().toStdString();
    }
}

TEST_P(LostFoundMatchesTest, DateRangeCrossesMonthAndYearEnds)
{
    // The descriptions repeat the dates, so a wrong row in the result shows at once which end of
    // the range is off.
    found(QStringLiteral("Dec 30"), QStringLiteral("Bags"), QStringLiteral("Bar"), QStringLiteral("2030/12/30"));
    found(QStringLiteral("Jan 01"), QStringLiteral("Bags"), QStringLiteral("Bar"), QStringLiteral("2031/01/01"));
    found(QStringLiteral("Jan 02"), QStringLiteral("Bags"), QStringLiteral("Bar"), QStringLiteral("2031/01/02"));
    found(QStringLiteral("Feb 27"), QStringLiteral("Bags"), QStringLiteral("Bar"), QStringLiteral("2031/02/27"));
    found(QStringLiteral("Mar 02"), QStringLiteral("Bags"), QStringLiteral("Bar"), QStringLiteral("2031/03/02"));
    found(QStringLiteral("Mar 03"), QStringLiteral("Bags"), QStringLiteral("Bar"), QStringLiteral("2031/03/03"));
    // An item without a date must not turn up in any date range.
    found(QStringLiteral("Undated"), QStringLiteral("Bags"), QStringLiteral("Bar"), QString());

    struct Case
    {
        QString day;
        QStringList expected;
    };
    // Two days around 31 December 2030 run from 29 December to 2 January. Around 28 February 2031,
    // not a leap year, they run from 26 February to 2 March, so "Mar 03" stays out; counting 29
    // February as a day would already lose "Mar 02".
    for (const Case& c : {Case{QStringLiteral("2030/12/31"), {QStringLiteral("Dec 30"), QStringLiteral("Jan 01"),
                                                               QStringLiteral("Jan 02")}},
                          Case{QStringLiteral("2031/02/28"), {QStringLiteral("Feb 27"), QStringLiteral("Mar 02")}}}) {
        SCOPED_TRACE(c.day.toStdString());
        EXPECT_EQ(texts(LFGetTheLostMatches({{}, {}, c.day, {}})), c.expected);
    }
}

TEST_P(LostFoundMatchesTest, GridTextsNameTheOwnerOrTheFinder)
{
    ItemRecord nameless = lostItem(QStringLiteral("Umbrella"));
    nameless.firstName.clear();
    nameless.lastName.clear();
    const qint32 lostId = addLost(nameless);
    ItemRecord held = foundItem(QStringLiteral("Umbrella"));
    held.photographName = QStringLiteral("umbrella.jpg");
    const qint32 foundId = addFound(held);

    const QList<MatchCandidate> lostRows = LFGetTheFoundMatches({});
    ASSERT_EQ(lostRows.size(), 1);
    EXPECT_EQ(lostRows[0].itemId, lostId);
    // The owner is first name, blank, last name; with both names empty the joining blank is all
    // that remains.
    EXPECT_EQ(lostRows[0].person, QStringLiteral(" "));
    EXPECT_EQ(lostRows[0].location, QStringLiteral("Pool"));
    // The test leaves open how the date is written for the grid and asks only that there is one.
    EXPECT_FALSE(lostRows[0].date.isEmpty());

    const QList<MatchCandidate> foundRows = LFGetTheLostMatches({});
    ASSERT_EQ(foundRows.size(), 1);
    EXPECT_EQ(foundRows[0].itemId, foundId);
    // For a found item the same column shows the finder, as no owner is known.
    EXPECT_EQ(foundRows[0].person, QStringLiteral("Max Finder"));
    EXPECT_EQ(foundRows[0].location, QStringLiteral("Lobby"));
    EXPECT_EQ(foundRows[0].photographName, QStringLiteral("umbrella.jpg"));
}

TEST_P(LostFoundMatchesTest, AnUnreadableDateFailsWithoutRows)
{
    // One item is stored so that the empty list below means something: were the bad date simply
    // ignored, this bag would come back.
    found(QStringLiteral("Bag"), QStringLiteral("Bags"), QStringLiteral("Bar"), QStringLiteral("2031/01/01"));
    StoreStatus status;
    // There is no month 31, so the text cannot be read as a date. The search must fail and name
    // its procedure, not run without the date.
    EXPECT_TRUE(LFGetTheLostMatches({{}, {}, QStringLiteral("31/31/2031"), {}}, &status).isEmpty());
    EXPECT_EQ(status.procedure, QStringLiteral("LFGetTheLostMatches"));
}

TEST_P(LostFoundMatchesTest, ThePotentialMatchReadsBothItemsOrTheFoundOneAlone)
{
    // The first option is expected back as the disposition of the match, although the found item
    // itself carries "Held".
    ASSERT_TRUE(SetOptionsLF(QStringLiteral("Returned to owner"), QStringLiteral("Held")));
    const qint32 foundId = addFound(foundItem(QStringLiteral("Ring")));
    const qint32 lostId = addLost(lostItem(QStringLiteral("Gold ring")));

    // The lost id comes first and the found id second. Both are plain integers, so swapping them
    // would still compile.
    const auto both = LFGetThePotentialMatch({lostId, foundId});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->found.record.itemText, QStringLiteral("Ring"));
    ASSERT_TRUE(both->lost);
    EXPECT_EQ(both->lost->record.lastName, QStringLiteral("O'Neil"));
    EXPECT_EQ(both->disposition, QStringLiteral("Returned to owner"));

    // A lost id of 0 asks for the found item alone: the match is there, and its lost part is
    // empty.
    const auto alone = LFGetThePotentialMatch({0, foundId});
    ASSERT_TRUE(alone);
    EXPECT_FALSE(alone->lost);

    // The sum of both ids plus one is larger than either, so it names no stored item. First the
    // found item is missing, then the lost one; each makes the whole read fail. A lost id that is
    // not 0 but has no row is therefore not treated like the found item alone.
    for (const MatchRequest& gone : {MatchRequest{lostId, foundId + lostId + 1}, MatchRequest{foundId + lostId + 1, foundId}}) {
        StoreStatus status;
        EXPECT_FALSE(LFGetThePotentialMatch(gone, &status));
        EXPECT_EQ(status.procedure, QStringLiteral("LFGetThePotentialMatch"));
    }
}

} // namespace

QUORVEL_DB_TEST_SUITE(LostFoundMatchesTest);
