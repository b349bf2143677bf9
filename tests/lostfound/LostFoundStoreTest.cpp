/*
 * Runs the lost and found store against a database and checks what insert and update write, what
 * the readers give back and what the change history shows. The write tests call the store, then
 * compare the raw row with one expected string of cells joined by '|'. The desk's initials and
 * clock are globals that the store stamps into new rows, so they have to be right before each
 * insert. Failures travel in a StoreStatus, which names the procedure that failed.
 */
#include "LostFoundFixture.h"

#include <lostfound/LostFoundHistory.h>
#include <lostfound/LostFoundReaders.h>
#include <startup/OptionReaders.h>

#include <QDir>
#include <QFile>

namespace {

class LostFoundStoreTest : public LostFoundFixture
{
};

// The row's cells as "a|b|c", as text that a failure message shows.
std::string itemRow(const QSqlDatabase& db, qint32 id, const QString& columns)
{
    // With no matching row, value(0) gives an empty string, so a missing item fails the comparison
    // instead of reading past the end of the list.
    return QueryRows(db, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM LostAndFound WHERE ItemID = ") +
                             QString::number(id))
        .value(0)
        .toStdString();
}

// Each case is inserted, read back, then updated with its disposal date turned round, which covers
// both F to D and D to F. The raw text is sent both times, so insert and update must each clean
// it.
TEST_P(LostFoundStoreTest, FoundItemsKeepStatusDescriptionAndEnteredByThroughInsertAndUpdate)
{
    const QString long255 = QString(254, QLatin1Char('x')) + QStringLiteral("y");
    // A surrogate pair that would straddle the 255th character is left out whole.
    const QString pairAtCut = QString(254, QLatin1Char('x')) + QStringLiteral("\U0001F600z");
    struct Case
    {
        const char* label;
        QString typed;
        QString disposedDate;
        QString storedText;
        QString status;
    };
    // Text is trimmed, '&' becomes 'and', '|' becomes '!', and empty text is stored as one space.
    // A filled disposal date gives status D; none, or only spaces, gives F. For the pair at the
    // cut, 254 x's and half a pair would fill the 255 places, so just the x's are kept.
    for (const Case& c :
         {Case{"held", QStringLiteral("  Men's watch & strap|gold "), QString(),
               QStringLiteral("Men's watch and strap!gold"), QStringLiteral("F")},
          Case{"disposed", QStringLiteral("Scarf"), QStringLiteral("2031/03/03"), QStringLiteral("Scarf"),
               QStringLiteral("D")},
          Case{"blank date", QStringLiteral(""), QStringLiteral("   "), QStringLiteral(" "), QStringLiteral("F")},
          Case{"255", long255, QString(), long255, QStringLiteral("F")},
          Case{"past 255", long255 + QStringLiteral("zz"), QString(), long255, QStringLiteral("F")},
          Case{"pair at the cut", pairAtCut, QString(), QString(254, QLatin1Char('x')), QStringLiteral("F")}}) {
        SCOPED_TRACE(c.label);
        ItemRecord item = foundItem(c.typed);
        item.disposedDate = c.disposedDate;
        // With only the first and fifth category set, a shifted column would show something other
        // than 3 and 9.
        item.udCategory = {3, 0, 0, 0, 9};
        const qint32 id = addFound(item);
        ASSERT_GT(id, 0);
        EXPECT_EQ(itemRow(db(), id,
                          QStringLiteral("ItemStatus, ItemText, LastStatusBy, LastStatusDateTime, "
                                         "UdCategory1, UdCategory5, LostDate, FirstName")),
                  QString(c.status + QLatin1Char('|') + c.storedText + QStringLiteral("|AB|2031/03/04 09:05|3|9||"))
                      .toStdString());
        // Another clerk corrects it later: the same stored form, the status follows the date, the stamp stays.
        gConciergeInitials = QStringLiteral("ZZ");
        Clock::setNow([] { return QDateTime(QDate(2031, 4, 1), QTime(18, 0)); });
        item.itemId = id;
        // The record still carries the old status, so the changed one in the row can only come
        // from the date.
        item.itemStatus = c.status;
        item.disposedDate = c.disposedDate.trimmed().isEmpty() ? QStringLiteral("2031/04/01") : QString();
        StoreStatus status;
        ASSERT_TRUE(LFUpdateFoundItem(item, &status)) << status.error.text().toStdString();
        EXPECT_EQ(itemRow(db(), id, QStringLiteral("ItemStatus, ItemText, LastStatusBy, LastStatusDateTime")),
                  QString((c.status == QLatin1String("F") ? QStringLiteral("D|") : QStringLiteral("F|")) +
                          c.storedText + QStringLiteral("|AB|2031/03/04 09:05"))
                      .toStdString());
        // The next pass inserts again and expects the stamp AB at 2031/03/04 09:05, so initials
        // and clock must be back first.
        gConciergeInitials = QStringLiteral("AB");
        Clock::setNow([] { return QDateTime(QDate(2031, 3, 4), QTime(9, 5)); });
    }
}

TEST_P(LostFoundStoreTest, LostItemsStoreTheOwnerAndLeaveTheFoundSideEmpty)
{
    const qint32 id = addLost(lostItem(QStringLiteral("Pearl & ruby ring ")));
    ASSERT_GT(id, 0);
    // The CASE tells NULL from 0: a stored 0 would leave the last cell empty, only NULL gives
    // 'none'. The apostrophe in O'Neil has to survive the insert as well.
    EXPECT_EQ(itemRow(db(), id,
                      QStringLiteral("ItemStatus, ItemText, LastName, EstValueLost, LastStatusBy, FoundDate, "
                                     "FinderName, CASE WHEN UdCategory1 IS NULL THEN 'none' END")),
              "L|Pearl and ruby ring|O'Neil|40|AB|||none");
    ItemRecord changed = lostItem(QStringLiteral("Pearl ring"));
    changed.itemId = id;
    changed.city = QStringLiteral("Bern");
    ASSERT_TRUE(LFUpdateLostItem(changed));
    EXPECT_EQ(itemRow(db(), id, QStringLiteral("ItemStatus, ItemText, City, LastStatusBy")), "L|Pearl ring|Bern|AB");
}

TEST_P(LostFoundStoreTest, AnUpdateOfAnItemThatIsGoneFails)
{
    const qint32 found = addFound(foundItem(QStringLiteral("Umbrella")));
    const qint32 lost = addLost(lostItem(QStringLiteral("Umbrella")));
    // Both ids were handed out but now match no row. SQL does not treat an UPDATE of zero rows as
    // an error, so the store has to report it itself.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM LostAndFound")));
    ItemRecord item = foundItem(QStringLiteral("Umbrella"));
    item.itemId = found;
    StoreStatus status;
    EXPECT_FALSE(LFUpdateFoundItem(item, &status));
    EXPECT_EQ(status.procedure, QStringLiteral("LFUpdateFoundItem"));
    item = lostItem(QStringLiteral("Umbrella"));
    item.itemId = lost;
    // The status object is reused, so this failure must replace the procedure name left by the
    // first.
    EXPECT_FALSE(LFUpdateLostItem(item, &status));
    EXPECT_EQ(status.procedure, QStringLiteral("LFUpdateLostItem"));
    EXPECT_TRUE(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")).isEmpty());
    // The answer is queued before the call, because the report opens a message box that needs one.
    prompt.answer(Prompt::Answer::Ok);
    ReportLostFoundFailure(status);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Occurred at:  LFUpdateLostItem of Module modDatabaseLF")));
}

TEST_P(LostFoundStoreTest, TheDefaultDispositionsAreSavedMatchedTrimmedFoundAsTyped)
{
    // The first argument lands under MatchDisposition without its outer spaces, the second under
    // MatchDefault with them.
    ASSERT_TRUE(SetOptionsLF(QStringLiteral("  Returned "), QStringLiteral(" Held ")));
    EXPECT_EQ(GetStringValue(QStringLiteral("MatchDisposition")), QStringLiteral("Returned"));
    EXPECT_EQ(GetStringValue(QStringLiteral("MatchDefault")), QStringLiteral(" Held "));
}

TEST_P(LostFoundStoreTest, ReadersGiveTheItemAsItsWindowShowsIt)
{
    staff(QStringLiteral("Carl Dunn"), QStringLiteral("CD"));
    ASSERT_TRUE(QDir().mkpath(gNetworkPath + QStringLiteral("FoundImages")));
    QFile picture(gNetworkPath + QStringLiteral("FoundImages/ring.jpg"));
    // An empty file is enough: the photo counts as Present without any image data.
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    struct Case
    {
        const char* label;
        QString initials;
        QString photo;
        QString enteredBy;
        ItemPhoto shown;
    };
    for (const Case& c :
         {Case{"known initials, picture there", QStringLiteral("CD"), QStringLiteral("ring.jpg"),
               QStringLiteral("Entered by: Carl Dunn on 2031/03/04 09:05"), ItemPhoto::Present},
          Case{"unknown initials, picture gone", QStringLiteral("QQ"), QStringLiteral("gone.jpg"),
               QStringLiteral("Entered by: ~~ Name not found for QQ on 2031/03/04 09:05"), ItemPhoto::Missing},
          Case{"no initials, blank picture name", QStringLiteral("  "), QStringLiteral("  "), QString(),
               ItemPhoto::None},
          Case{"a name outside the folder", QStringLiteral("CD"), QStringLiteral("../ring.jpg"),
               QStringLiteral("Entered by: Carl Dunn on 2031/03/04 09:05"), ItemPhoto::Missing}}) {
        SCOPED_TRACE(c.label);
        // The insert stamps the current initials, and the reader later looks up the staff name by
        // them, so they are set before addFound.
        gConciergeInitials = c.initials;
        ItemRecord item = foundItem(QStringLiteral("Ring"));
        item.photographName = c.photo;
        const qint32 id = addFound(item);
        const auto view = LFGetTheFoundItem(id);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->enteredBy, c.enteredBy);
        EXPECT_EQ(view->photo, c.shown);
        // The typed name comes back unchanged even when the picture is missing or the name is
        // blank.
        EXPECT_EQ(view->record.photographName, c.photo);
        EXPECT_EQ(view->estValueFound, QStringLiteral("12.50"));
        EXPECT_EQ(view->foundDate, QStringLiteral("3/1/2031"));
        EXPECT_EQ(view->estValueLost, QString());
    }
}

TEST_P(LostFoundStoreTest, ReadersTakeNullColumnsAsEmptyAndAMissingRowAsNoItem)
{
    // Plain SQL leaves the unnamed columns NULL, which addFound would fill. The row has status D,
    // yet LFGetTheFoundItem returns it too, so that reader does not insist on F.
    const auto id = Sql::insertId(db(), QStringLiteral("INSERT INTO LostAndFound (ItemStatus, ItemText, UdCategory2) "
                                                       "VALUES ('D', 'Bag', 7) RETURNING ItemID"));
    ASSERT_TRUE(id);
    // Sequence 2 goes in before 1, so the note reads correctly only if the parts are joined by
    // Sequence. Nothing is put between them, so the space ending 'Sent to owner ' must be kept.
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES "
                                         "(?, 'M', 2, 'by courier'), (?, 'M', 1, 'Sent to owner ')"),
                          {qint32(*id), qint32(*id)}));
    StoreStatus status;
    const auto found = LFGetTheFoundItem(qint32(*id), &status);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->record.udCategory, (std::array<qint32, 5>{0, 7, 0, 0, 0}));
    EXPECT_EQ(found->enteredBy, QString());
    const auto disposed = LFGetTheDisposedItem(qint32(*id), &status);
    ASSERT_TRUE(disposed);
    EXPECT_EQ(disposed->returnNotes, QStringLiteral("Sent to owner by courier"));
    EXPECT_FALSE(disposed->cardStored);
    EXPECT_EQ(disposed->returnCharge, QString());
    EXPECT_EQ(disposed->disposedDate, QString());

    // The table holds a single row, so the next id is missing. That gives no item but an ok
    // status, which lets a caller tell it from a failed query.
    EXPECT_FALSE(LFGetTheLostItem(qint32(*id) + 1, &status));
    EXPECT_TRUE(status.ok());
}

// Case and spaces count: 'Pool' gives -1 because the entry is 'Pool ', while empty text finds the
// empty entry at 3. 'Lobby' stands at 0 and 4 and gives 0.
TEST(LostFoundComboIndex, SelectsTheFirstEntryOfExactlyTheStoredText)
{
    const QStringList entries = TextList({"Lobby", "lobby", "Pool ", "", "Lobby"});
    struct Case
    {
        const char* value;
        int index;
    };
    for (const Case& c :
         {Case{"Lobby", 0}, Case{"lobby", 1}, Case{"Pool", -1}, Case{"Pool ", 2}, Case{"", 3}, Case{"Garage", -1}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LostFoundComboIndex(entries, QLatin1String(c.value)), c.index);
    }
}

TEST_P(LostFoundStoreTest, HistoryIsStampedByTheServerShownNewestFirstAndCut)
{
    const qint32 id = addFound(foundItem(QStringLiteral("Ring")));
    const qint32 gone = staff(QStringLiteral("Gone Clerk"), QStringLiteral("GC"));
    // Real time is taken on both sides of the writes. This format sorts as text in time order, so
    // the string comparisons below compare times; they need the database server and the test
    // machine to agree on the time.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(CreateChangeInLFHistory(id, gConciergeID, QStringLiteral("Item Description"), QStringLiteral("Ring"),
                                        QStringLiteral("Gold ring")));
    ASSERT_TRUE(CreateChangeInLFHistory(id, gone, QString(), QStringLiteral("1"), QStringLiteral("2")));
    // Both texts are longer than what is kept: 120 characters become 100 and 300 become 250.
    // Written last, this change must be shown first.
    ASSERT_TRUE(CreateChangeInLFHistory(id, gConciergeID, QString(120, QLatin1Char('f')),
                                        QString(300, QLatin1Char('o')), QString()));
    // The deleted clerk's change stays in the table, but the history text leaves it out, so three
    // changes give two blocks.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur WHERE ConciergeID = ?"), {gone}));
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The server's clock, not the desk's fixed day.
    for (const QString& logDate : rows(QStringLiteral("SELECT logDate FROM LostAndFoundHistory"))) {
        EXPECT_GE(logDate, before);
        EXPECT_LE(logDate, after);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT LENGTH(field), LENGTH(origVal) FROM LostAndFoundHistory ORDER BY "
                                  "lfHistoryID DESC"))
                  .value(0),
              QStringLiteral("100|250"));
    const QString history = GetLfHistry(id);
    const QStringList blocks = history.split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_TRUE(blocks[0].contains(QStringLiteral("\r\nAnn Bell modified '") + QString(100, QLatin1Char('f')) +
                                   QStringLiteral("'\r\nOld Value: ") + QString(250, QLatin1Char('o')) +
                                   QStringLiteral("\r\nNew: ")))
        << blocks[0].toStdString();
    EXPECT_TRUE(blocks[1].endsWith(
        QStringLiteral("\r\nAnn Bell modified 'Item Description'\r\nOld Value: Ring\r\nNew: Gold ring")));
    EXPECT_TRUE(GetLfHistry(0).isEmpty());
}

} // namespace

// GoogleTest runs TEST_P bodies only for parameters supplied by an instantiation; the plain TEST
// above needs none.
QUORVEL_DB_TEST_SUITE(LostFoundStoreTest);
