/*
 * Checks the searches of the lost-and-found lists against three found items, one of them disposed,
 * and two lost ones. Each test builds a request and either lets LFGetTheItems choose the list by
 * the request's kind or calls one of the three list functions directly. The rows come back as
 * lists of cells, with the description in cell 2, and are compared with literal expectations.
 * Those expectations depend on the exact texts, dates and rooms written in SetUp, so a change
 * there affects several tests.
 */
#include "LostFoundFixture.h"

#include <lostfound/LostFoundSearch.h>

namespace {

class LostFoundSearchTest : public LostFoundFixture
{
protected:
    void SetUp() override
    {
        LostFoundFixture::SetUp();
        // The watch keeps the fixture's own found date, which the date range test expects to be
        // 3/1/2031. Its apostrophe is there for the search that has a quote inside the typed word.
        ItemRecord item = foundItem(QStringLiteral("Men's watch"), QStringLiteral("Jewelry"));
        item.tagNumber = QStringLiteral("A12");
        item.photographName = QStringLiteral("watch.jpg");
        watch = addFound(item);
        // A fresh record is assigned each time, so the tag, photograph and other fields set for
        // the item before do not carry over.
        item = foundItem(QStringLiteral("Black umbrella"), QStringLiteral("Clothing"));
        item.tagNumber = QStringLiteral("B7");
        item.foundDate = QStringLiteral("2031/02/10");
        item.foundLocation = QStringLiteral("Garage");
        item.storedLocation = QStringLiteral("Closet");
        item.finderName = QStringLiteral("Ann Porter");
        item.roomNumber = QStringLiteral("120");
        umbrella = addFound(item);
        item = foundItem(QStringLiteral("Ring 100%_gold"), QStringLiteral("Jewelry"));
        item.tagNumber = QStringLiteral("312");
        // The disposed date takes the ring out of the found list and into the disposed one.
        item.disposedDate = QStringLiteral("2031/03/02");
        item.finderName = QStringLiteral("Bo Finder");
        ring = addFound(item);
        // Written straight to the row after the add. The searches for "kell" and "Returned" in the
        // disposed list depend on these two values.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE LostAndFound SET LastName = 'Keller', Disposition = "
                                             "'Returned' WHERE ItemID = ?"),
                              {ring}));
        ItemRecord lost = lostItem(QStringLiteral("Gold watch"));
        addLost(lost);
        lost = lostItem(QStringLiteral("Wool gloves"), QStringLiteral("Clothing"));
        // Without either name the person's cell of this row is a single space, which a later test
        // checks.
        lost.firstName.clear();
        lost.lastName.clear();
        // Contains the umbrella's room 120, so the same typed number finds a lost item although
        // the rooms are not equal.
        lost.roomNumber = QStringLiteral("1201");
        addLost(lost);
    }

    // Takes the descriptions, not the numbers, out of the rows. A row that is too short gives an
    // empty string and so fails the comparison instead of crashing.
    static QStringList ids(const QList<QStringList>& rows)
    {
        QStringList list;
        for (const QStringList& cells : rows)
            list << cells.value(2);
        return list;
    }

    qint32 watch = 0;
    qint32 umbrella = 0;
    qint32 ring = 0;
};

TEST_P(LostFoundSearchTest, EachKindListsByItsCriterionAndCategorySortedByDescription)
{
    using C = LostFoundCriterion;
    using K = LostFoundKind;
    // The criteria by word, room, tag, person or item id use the typed text, while Location and
    // Stored use the choice from a list. The category narrows the result further when it is given.
    struct Case
    {
        const char* label;
        K kind;
        C criterion;
        QString text;
        QString choice;
        QString category;
        QStringList expected;
    };
    const QString none;
    // Letter case is ignored, and "_" stands for one character, so "bl_ck" finds "Black umbrella".
    // The tag search for "12" finds the ring's "312" but not the watch's "A12", because the watch
    // is not disposed. Category and criterion must both hold: the umbrella is Clothing, but its
    // finder is Ann Porter, so "Finder" lists nothing.
    const QList<Case> cases = {
        {"every found item", K::Found, C::All, none, none, none, TextList({"Black umbrella", "Men's watch"})},
        {"found, category, any case", K::Found, C::All, none, none, QStringLiteral("JEWELRY"),
         TextList({"Men's watch"})},
        {"word with an apostrophe", K::Found, C::SearchWord, QStringLiteral("N'S W"), none, none,
         TextList({"Men's watch"})},
        {"word in lost and found", K::Lost, C::SearchWord, QStringLiteral("watch"), none, none,
         TextList({"Gold watch"})},
        {"typed % matches all", K::Lost, C::SearchWord, QStringLiteral("%"), none, none,
         TextList({"Gold watch", "Wool gloves"})},
        {"typed _ is one character", K::Found, C::SearchWord, QStringLiteral("bl_ck"), none, none,
         TextList({"Black umbrella"})},
        {"where found", K::Found, C::Location, none, QStringLiteral("garage"), none, TextList({"Black umbrella"})},
        {"disposition", K::Disposed, C::Location, none, QStringLiteral("Returned"), none, TextList({"Ring 100%_gold"})},
        {"room of a found item", K::Found, C::RoomOrName, QStringLiteral("120"), none, none,
         TextList({"Black umbrella"})},
        {"room of a lost item", K::Lost, C::RoomOrName, QStringLiteral("120"), none, none, TextList({"Wool gloves"})},
        {"last name of a disposed item", K::Disposed, C::RoomOrName, QStringLiteral("kell"), none, none,
         TextList({"Ring 100%_gold"})},
        {"stored", K::Found, C::Stored, none, QStringLiteral("Closet"), none, TextList({"Black umbrella"})},
        {"stored is no lost criterion", K::Lost, C::Stored, none, QStringLiteral("Closet"), none, {}},
        {"tag contains", K::Disposed, C::TagNumber, QStringLiteral("12"), none, none, TextList({"Ring 100%_gold"})},
        {"owner's last name", K::Lost, C::Person, QStringLiteral("o'ne"), none, none, TextList({"Gold watch"})},
        {"finder", K::Found, C::Person, QStringLiteral("porter"), none, none, TextList({"Black umbrella"})},
        {"category and criterion", K::Found, C::Person, QStringLiteral("Finder"), none, QStringLiteral("Clothing"), {}},
        {"item id that is no number", K::Found, C::ItemId, QStringLiteral("1 OR 1=1"), none, none, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The fourth value is the last date of a range, which none of these criteria needs.
        LostFoundSearchRequest request{c.kind, c.criterion, c.text, QString(), c.choice, c.category};
        StoreStatus status;
        // Compared in order, so the sorting by description is checked along with the contents.
        EXPECT_EQ(ids(LFGetTheItems(request, &status)), c.expected);
        // An empty list must be a true result and not a failed query, also for the item id that is
        // no number.
        EXPECT_TRUE(status.ok()) << status.error.text().toStdString();
    }
}

// One rule on both engines: the typed text stands for itself but its "%" and "_", and a
// character no box shows is no part of it.
TEST_P(LostFoundSearchTest, ATypedWordFindsTheSameItemsOnEitherEngine)
{
    // The descriptions come in near pairs, so each typed text shows what it matches: "50%" also
    // reaches "500 pens", and "a_b" also reaches "axb card".
    for (const char* text : {"O\\Brien scarf", "OBrien hat", "50% wool", "500 pens", "a_b card", "axb card"})
        addFound(foundItem(QString::fromUtf8(text), QStringLiteral("Clothing")));
    // A backslash is an ordinary character here and finds just the scarf. The null and the \x01
    // drop out of the typed text, so both of the last entries search for "OBrien" and miss
    // "O\Brien scarf".
    const struct
    {
        QString typed;
        QStringList found;
    } cases[] = {
        {QStringLiteral("O\\Brien"), TextList({"O\\Brien scarf"})},
        {QStringLiteral("\\"), TextList({"O\\Brien scarf"})},
        {QStringLiteral("50%"), TextList({"50% wool", "500 pens"})},
        {QStringLiteral("a_b"), TextList({"a_b card", "axb card"})},
        {QStringLiteral("OB") + QChar(0) + QStringLiteral("rien"), TextList({"OBrien hat"})},
        {QStringLiteral("OBrien\x01"), TextList({"OBrien hat"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        StoreStatus status;
        const LostFoundSearchRequest request{
            LostFoundKind::Found,      LostFoundCriterion::SearchWord, c.typed, QString(), QString(),
            QStringLiteral("Clothing")};
        QStringList found;
        for (const QStringList& row : LFGetTheItems(request, &status))
            found << row.value(2);
        // Sorted here by character code, so the comparison does not depend on how an engine orders
        // punctuation. That puts "50% wool" before "500 pens", as "%" comes before "0".
        found.sort();
        EXPECT_EQ(found, c.found);
        EXPECT_TRUE(status.ok()) << status.error.text().toStdString();
    }
}

TEST_P(LostFoundSearchTest, TheItemIdMatchesWholeAndTheTagInPart)
{
    const QString id = QString::number(umbrella);
    const auto byId = LFGetTheFoundItems({LostFoundKind::Found, LostFoundCriterion::ItemId, id, {}, {}, {}});
    ASSERT_EQ(byId.size(), 1);
    // The stored 2031/02/10 is shown as 2/10/2031, without leading zeros. The last cell is the
    // photograph name, empty for the umbrella.
    EXPECT_EQ(byId[0], QStringList({id, QStringLiteral("Clothing"), QStringLiteral("Black umbrella"),
                                    QStringLiteral("2/10/2031"), QStringLiteral("Garage"), QStringLiteral("Ann Porter"),
                                    QString()}));
    // The ring is disposed: the found list does not hold it under its own id.
    EXPECT_TRUE(
        LFGetTheFoundItems({LostFoundKind::Found, LostFoundCriterion::ItemId, QString::number(ring), {}, {}, {}})
            .isEmpty());
    // The request still says Found, yet the disposed items are listed: when a list function is
    // called directly, the function decides, not the kind.
    const auto disposed =
        LFGetTheDisposedItems({LostFoundKind::Found, LostFoundCriterion::ItemId, QString::number(ring), {}, {}, {}});
    ASSERT_EQ(disposed.size(), 1);
    EXPECT_EQ(disposed[0].mid(3),
              QStringList({QStringLiteral("3/2/2031"), QStringLiteral("Returned"), QStringLiteral("Bo Finder")}));
    const auto lost = LFGetTheLostItems({LostFoundKind::Found, LostFoundCriterion::All, {}, {}, {}, {}});
    ASSERT_EQ(lost.size(), 2);
    EXPECT_EQ(lost[0].mid(3),
              QStringList({QStringLiteral("2/27/2031"), QStringLiteral("Pool"), QStringLiteral("Olga O'Neil")}));
    // Row 1 is the gloves, whose first and last names are empty.
    EXPECT_EQ(lost[1].value(5), QStringLiteral(" "));
    const auto watchRow =
        LFGetTheFoundItems({LostFoundKind::Found, LostFoundCriterion::SearchWord, QStringLiteral("watch"), {}, {}, {}});
    ASSERT_EQ(watchRow.size(), 1);
    EXPECT_EQ(watchRow[0].value(6), QStringLiteral("watch.jpg"));
}

TEST_P(LostFoundSearchTest, DateRangesIncludeBothBoundsAndAnEmptyLastDateIsTheFirst)
{
    struct Case
    {
        const char* first;
        const char* last;
        QStringList expected;
    };
    // The umbrella was found on 2/10 and the watch on 3/1, so the first range touches both with
    // its bounds. With no last date, 2031/03/01 covers that one day. A range whose first date is
    // the later one is empty, and so is 2/11 to 2/28, which lies between the two.
    for (const Case& c : {Case{"2/10/2031", "3/1/2031", TextList({"Black umbrella", "Men's watch"})},
                          Case{"2031/03/01", "", TextList({"Men's watch"})}, Case{"3/2/2031", "3/1/2031", {}},
                          Case{"2/11/2031", "2/28/2031", {}}}) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(ids(LFGetTheFoundItems({LostFoundKind::Found,
                                          LostFoundCriterion::DateRange,
                                          QLatin1String(c.first),
                                          QLatin1String(c.last),
                                          {},
                                          {}})),
                  c.expected);
    }
}

} // namespace

QUORVEL_DB_TEST_SUITE(LostFoundSearchTest);
