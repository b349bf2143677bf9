/*
 * Checks how a found item is returned, with or without a matching lost item, and how notes are
 * added afterwards. LFMatchItem folds the story into one disposed row: the lost row when there is
 * a match, otherwise the found one. The tests read that row and its notes back, and cover card
 * storage, failed steps and items that changed in the meantime. The last part starts two programs
 * that return the same items at the same moment and checks that one of them wins each round.
 */
#include "LostFoundFixture.h"
#include "MissingTable.h"
#include "ProgramRace.h"
#include "ScriptedPrompt.h"

#include <common/TextChunkStore.h>
#include <lostfound/LostFoundReturn.h>
#include <platform/db/Db.h>
#include <startup/OptionReaders.h>
#include <startup/modCryption.h>

#include <QFile>

namespace {

// Adds helpers that build a filled-in return and read back one item's columns or its notes.
class LostFoundReturnTest : public LostFoundFixture
{
protected:
    // The option's column name is looked up and joined into the statement, since a name cannot be
    // bound. The update has no WHERE, so it sets every row of GlobalValues.
    void setNoCreditCards(bool on)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") +
                                  BooleanOptionColumn(QStringLiteral("NoCreditCards")) + QStringLiteral(" = ?"),
                              {on}));
    }
    // Builds a return with every text apart, so a value in the wrong column shows. The two dates
    // differ by a day for the same reason, and a lostId of 0 means there is no lost item.
    static ItemReturn returnOf(qint32 lostId, qint32 foundId)
    {
        ItemReturn r;
        r.request = MatchRequest{lostId, foundId};
        r.returnDate = QStringLiteral("2031/03/04");
        r.disposedDate = QStringLiteral("2031/03/03");
        r.disposition = QStringLiteral("Returned to guest");
        r.returnMethod = QStringLiteral("Courier");
        r.paymentMethod = QStringLiteral("Cash");
        r.returnCharge = 12.5;
        r.photographName = QStringLiteral("ring.jpg");
        // Apostrophes are put in the name, address, city, state and email fields to show which
        // columns change them and that none breaks the SQL.
        r.firstName = QStringLiteral("D'Arcy");
        r.lastName = QStringLiteral("O'Hara");
        r.address = QStringLiteral("1 King's Road");
        r.city = QStringLiteral("St John's");
        r.state = QStringLiteral("N'L");
        r.postalCode = QStringLiteral("A1A");
        r.emailAddress = QStringLiteral("o'hara@example.com");
        return r;
    }
    // Gives the columns as one line joined by "|", or an empty list when the item no longer
    // exists. The tests use that to see that a row was deleted.
    QStringList row(qint32 id, const QString& columns)
    {
        return rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM LostAndFound WHERE ItemID = ") +
                    QString::number(id));
    }
    // A long note is spread over several rows, so the order by Sequence is what keeps its pieces
    // readable.
    QStringList notes(qint32 id)
    {
        return rows(QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConType = 'M' AND EvConKey = ") +
                    QString::number(id) + QStringLiteral(" ORDER BY Sequence"));
    }
    qint32 itemCount()
    {
        return qint32(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")).size());
    }
};

// Crosses matched and unmatched returns with long, short, blank and missing notes. Rows are looked
// up by id, so the cases can share the table without clearing it.
TEST_P(LostFoundReturnTest, AReturnLeavesOneDisposedRowTellingTheWholeStory)
{
    struct Case
    {
        const char* label;
        bool withLost;
        // A length of -1 stands for a note of blanks, which must be stored as no note at all.
        int noteLength;
        int noteRows;
    };
    for (const Case& c : {Case{"matched, long notes", true, 600, 3}, Case{"found only, no notes", false, 0, 0},
                          Case{"matched, blank notes", true, -1, 0}, Case{"found only, short note", false, 40, 1}}) {
        SCOPED_TRACE(c.label);
        ItemRecord found = foundItem(QStringLiteral("Gold ring"), QStringLiteral("Jewelry"));
        found.photographName = QStringLiteral("ring.jpg");
        const qint32 foundId = addFound(found);
        const qint32 lostId = c.withLost ? addLost(lostItem(QStringLiteral("Ring"), QStringLiteral("Rings"))) : 0;
        ItemReturn r = returnOf(lostId, foundId);
        // QString(n, 'n') repeats one letter n times, and a length of 0 gives an empty note.
        r.notes = c.noteLength < 0 ? QStringLiteral("   ") : QString(c.noteLength, QLatin1Char('n'));

        StoreStatus status;
        ASSERT_EQ(LFMatchItem(r, &status), ItemReturnResult::Returned) << status.error.text().toStdString();
        // With a match the lost row is kept and the found row deleted. Without one, the found row
        // itself becomes the disposed one.
        const qint32 survivor = c.withLost ? lostId : foundId;
        if (c.withLost) {
            EXPECT_TRUE(row(foundId, QStringLiteral("ItemID")).isEmpty());
            // The lost row keeps its own description, category, place and value, and takes the finding.
            EXPECT_EQ(row(survivor, QStringLiteral("ItemText, Category, LostLocation, LostDate, EstValueLost, FoundDate, "
                                                   "FoundLocation, StoredLocation, TagNumber, FinderName, EstValueFound")),
                      QStringList{QStringLiteral("Ring|Rings|Pool|2031/02/27|40|2031/03/01|Lobby|Safe|T-100|Max "
                                                 "Finder|12.5")});
        } else {
            EXPECT_EQ(row(survivor, QStringLiteral("ItemText, Category")),
                      QStringList{QStringLiteral("Gold ring|Jewelry")});
        }
        // The empty place between ring.jpg and AB is EncCC, as no card was given.
        EXPECT_EQ(row(survivor, QStringLiteral("ItemStatus, ReturnDate, DisposedDate, Disposition, ReturnMethod, "
                                               "PaymentMethod, ReturnCharge, PhotographName, EncCC, LastStatusBy, "
                                               "LastStatusDateTime")),
                  QStringList{QStringLiteral("D|2031/03/04|2031/03/03|Returned to guest|Courier|Cash|12.5|ring.jpg||AB|"
                                             "2031/03/04 09:05")});
        // Apostrophes become backticks in the name and street columns only.
        EXPECT_EQ(row(survivor, QStringLiteral("FirstName, LastName, Address, City, State, EmailAddress")),
                  QStringList{QStringLiteral("D`Arcy|O`Hara|1 King`s Road|St John`s|N'L|o'hara@example.com")});
        const QStringList stored = notes(survivor);
        // Both checks are needed: 600 characters must take 3 rows, and those rows joined must
        // again have 600, so nothing is lost where the text is cut.
        EXPECT_EQ(stored.size(), c.noteRows);
        EXPECT_EQ(stored.join(QString()).size(), c.noteRows ? c.noteLength : 0);
    }
}

// A card number is kept if it passes the Luhn check and the NoCreditCards option is off. Otherwise
// the return still succeeds and the card column stays empty.
TEST_P(LostFoundReturnTest, OnlyAValidCardIsKeptAndNeverInTheClear)
{
    const QString visa = QStringLiteral("4111-1111-1111-1111");
    struct Case
    {
        const char* label;
        QString card;
        bool noCreditCards;
        bool stored;
    };
    // Luhn doubles every second digit from the right and needs a sum divisible by 10.
    // 4111111111111111 gives 30 and passes, while a last digit of 2 gives 31 and fails. The
    // 19-digit number gives 1 + 2 + 1 + 6 = 10.
    for (const Case& c : {Case{"valid, dashes", visa, false, true}, Case{"NoCreditCards", visa, true, false},
                          Case{"fails Luhn", QStringLiteral("4111-1111-1111-1112"), false, false},
                          Case{"19 digits", QStringLiteral("6011000000000000001"), false, true},
                          Case{"text", QStringLiteral("see desk"), false, false}, Case{"empty", QString(), false, false}}) {
        SCOPED_TRACE(c.label);
        // Set in every case, because the option stays in the database. Left on, it would keep the
        // later cards out for the wrong reason.
        setNoCreditCards(c.noCreditCards);
        const qint32 foundId = addFound(foundItem(QStringLiteral("Wallet")));
        ItemReturn r = returnOf(0, foundId);
        r.card = c.card;
        ASSERT_EQ(LFMatchItem(r), ItemReturnResult::Returned);
        const QString encCC = row(foundId, QStringLiteral("EncCC")).value(0);
        EXPECT_EQ(!encCC.isEmpty(), c.stored);
        // No group of the Visa number may be readable in the stored text.
        EXPECT_FALSE(encCC.contains(QStringLiteral("1111")));
        // Decrypting takes the item's id along with the text, and gives back the digits without
        // the dashes that were typed.
        if (c.stored)
            EXPECT_EQ(DecryptCCData(encCC, foundId), QString(c.card).remove(QLatin1Char('-')));
    }
}

// Separates two refusals: Failed when a step breaks midway, and Changed when an item is no longer
// in the state the request counts on. Neither may leave a trace in the items or the notes.
TEST_P(LostFoundReturnTest, AnItemChangedElsewhereOrAFailedStepWritesNothing)
{
    const qint32 foundId = addFound(foundItem(QStringLiteral("Scarf")));
    const qint32 lostId = addLost(lostItem(QStringLiteral("Scarf")));
    const QStringList before = rows(QStringLiteral("SELECT ItemID, ItemStatus, FirstName FROM LostAndFound ORDER BY ItemID"));
    ItemReturn r = returnOf(lostId, foundId);
    r.notes = QStringLiteral("Sent by courier");
    {
        ScriptedPrompt prompt;
        // Without EvConText the note cannot be stored. The block gives the table back at its end,
        // so the checks after it can read the notes.
        MissingTable away(db(), QStringLiteral("EvConText"));
        StoreStatus status;
        EXPECT_EQ(LFMatchItem(r, &status), ItemReturnResult::Failed);
        EXPECT_EQ(status.procedure, QStringLiteral("LFMatchItem"));
    }
    // The same rows as before show that the item changes were undone together with the failed
    // note.
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemID, ItemStatus, FirstName FROM LostAndFound ORDER BY ItemID")), before);
    EXPECT_TRUE(notes(lostId).isEmpty());

    // A lost item that is no longer lost, and a found item returned already.
    const qint32 otherFound = addFound(foundItem(QStringLiteral("Hat")));
    // Once returned, this item is disposed. It then serves both as a lost item that is not lost
    // and as a found item already returned.
    ASSERT_EQ(LFMatchItem(returnOf(0, otherFound)), ItemReturnResult::Returned);
    const QStringList afterFirst = rows(QStringLiteral("SELECT ItemID, ItemStatus, FirstName FROM LostAndFound ORDER BY ItemID"));
    // In order: a lost id whose row is disposed, a found id already returned with a valid lost
    // item, the same without a lost item, and an id that does not exist.
    for (const MatchRequest& request : {MatchRequest{otherFound, foundId}, MatchRequest{lostId, otherFound},
                                        MatchRequest{0, otherFound}, MatchRequest{0, 999999}}) {
        SCOPED_TRACE(request.lostId);
        ItemReturn again = returnOf(request.lostId, request.foundId);
        again.notes = QStringLiteral("again");
        EXPECT_EQ(LFMatchItem(again), ItemReturnResult::Changed);
        EXPECT_EQ(rows(QStringLiteral("SELECT ItemID, ItemStatus, FirstName FROM LostAndFound ORDER BY ItemID")),
                  afterFirst);
    }
    // The first return had no notes, so any row here would come from a failed or refused one.
    EXPECT_TRUE(rows(QStringLiteral("SELECT EvConKey FROM EvConText WHERE EvConType = 'M'")).isEmpty());
}

// A new note goes above the earlier text under a line with its writer and time, and the call
// returns the whole joined text.
TEST_P(LostFoundReturnTest, NotesAddedGoFirstAndKeepTheEarlierOnes)
{
    const qint32 foundId = addFound(foundItem(QStringLiteral("Book")));
    ItemReturn r = returnOf(0, foundId);
    r.notes = QStringLiteral("Picked up at the desk");
    ASSERT_EQ(LFMatchItem(r), ItemReturnResult::Returned);
    const auto first = LFAddReturnNote(foundId, QStringLiteral("Ann Bell"), QStringLiteral("Called the guest"));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, QStringLiteral("Added by Ann Bell on 3/4/2031 9:05:00 AM\r\nCalled the guest\r\n"
                                     "Picked up at the desk"));
    // At 300 characters this note needs more than one row, so the joined text is also checked
    // across a cut.
    const auto second = LFAddReturnNote(foundId, QStringLiteral("Bob Cole"), QString(300, QLatin1Char('x')));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->startsWith(QStringLiteral("Added by Bob Cole on 3/4/2031 9:05:00 AM\r\n") +
                                   QString(300, QLatin1Char('x')) + QStringLiteral("\r\nAdded by Ann Bell")));
    // What is stored must match what the call returned, apart from white space at the ends.
    EXPECT_EQ(GetECT(foundId, QStringLiteral("M")), second->trimmed());
}

// Adding a note rewrites the earlier text along with the new one. If the earlier text cannot be
// read, writing would lose it, so the call returns no value and reports the error in its status.
TEST_P(LostFoundReturnTest, ANoteWhoseEarlierNotesCannotBeReadIsNotWrittenAndTheWindowTellsWhy)
{
    const qint32 foundId = addFound(foundItem(QStringLiteral("Book")));
    ItemReturn r = returnOf(0, foundId);
    r.notes = QStringLiteral("Picked up at the desk");
    ASSERT_EQ(LFMatchItem(r), ItemReturnResult::Returned);
    {
        // The scripted prompt fails a box; the store shows none, least of all inside its transaction.
        ScriptedPrompt prompt;
        const MissingTable away(db(), QStringLiteral("EvConText"));
        StoreStatus status;
        EXPECT_FALSE(LFAddReturnNote(foundId, QStringLiteral("Ann Bell"), QStringLiteral("Called"), &status));
        EXPECT_EQ(status.procedure, QStringLiteral("cmdSave_Click"));
        EXPECT_TRUE(status.error.isValid());
    }
    // The table is back, and the first note is still there without the refused one.
    EXPECT_EQ(GetECT(foundId, QStringLiteral("M")), QStringLiteral("Picked up at the desk"));
}

// Adding notes again and again must not eat the line ends between them, nor strip more than spaces
// from what was typed.
TEST_P(LostFoundReturnTest, ASecondNoteKeepsTheLineEndsOfTheEarlierOnesAndTrimsOnlyTheirBlanks)
{
    const QString header = QStringLiteral("Added by Ann Bell on 3/4/2031 9:05:00 AM\r\n");
    const qint32 foundId = addFound(foundItem(QStringLiteral("Scarf")));
    ItemReturn r = returnOf(0, foundId);
    ASSERT_EQ(LFMatchItem(r), ItemReturnResult::Returned);
    const auto first = LFAddReturnNote(foundId, QStringLiteral("Ann Bell"), QStringLiteral("Called the guest"));
    ASSERT_TRUE(first);
    // The return had no notes, so the text ends with the line end that follows the new note. The
    // second call must keep it.
    EXPECT_EQ(*first, header + QStringLiteral("Called the guest\r\n"));
    const auto second = LFAddReturnNote(foundId, QStringLiteral("Ann Bell"), QStringLiteral("Sent by post"));
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, header + QStringLiteral("Sent by post\r\n") + header + QStringLiteral("Called the guest\r\n"));

    // Blanks around the earlier notes go; a tab inside them stays.
    const qint32 otherId = addFound(foundItem(QStringLiteral("Hat")));
    ItemReturn typed = returnOf(0, otherId);
    // Two spaces, a tab, the text and two spaces: the spaces go, while the tab stays at the front
    // of the earlier note.
    typed.notes = QStringLiteral("  \tAt the desk  ");
    ASSERT_EQ(LFMatchItem(typed), ItemReturnResult::Returned);
    EXPECT_EQ(LFAddReturnNote(otherId, QStringLiteral("Ann Bell"), QStringLiteral("Called")),
              header + QStringLiteral("Called\r\n\tAt the desk"));
}

// Two programs return the same found item at once, round after round: one with the lost item,
// one without it.
const char* const kLostFoundReturnRaceDatabase = "QUORVEL_LF_RETURN_RACE_DATABASE";
const char* const kLostFoundReturnRaceFolder = "QUORVEL_LF_RETURN_RACE_FOLDER";
const char* const kLostFoundReturnRaceTag = "QUORVEL_LF_RETURN_RACE_TAG";
// The test creates this many pairs and both programs walk through the same number, so all three
// loops must use it.
constexpr int kLostFoundReturnRounds = 12;

// Makes a text that is unique per round and kind, such as "Return race F3", by which the programs
// find the ids.
QString raceItem(int round, const char* kind)
{
    return QStringLiteral("Return race ") + QLatin1String(kind) + QString::number(round);
}

// Does nothing in an ordinary run, where the database variable is missing. Started twice by the
// race test, it returns each round's item under its own tag, A or B.
TEST(LostFoundReturnRaceProgram, ReturnsEachRoundsItemWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kLostFoundReturnRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the return race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString folder = qEnvironmentVariable(kLostFoundReturnRaceFolder);
    const QString tag = qEnvironmentVariable(kLostFoundReturnRaceTag);
    gConciergeInitials = tag;
    for (int round = 0; round < kLostFoundReturnRounds; ++round) {
        const auto found = Sql::scalar(Db::main(), QStringLiteral("SELECT ItemID FROM LostAndFound WHERE ItemText = ?"),
                                       {raceItem(round, "F")});
        const auto lost = Sql::scalar(Db::main(), QStringLiteral("SELECT ItemID FROM LostAndFound WHERE ItemText = ?"),
                                      {raceItem(round, "L")});
        // Both ids are read before the programs meet, so little is left between the meeting and
        // the return itself, and the two calls fall close together.
        ASSERT_TRUE(found && lost);
        ASSERT_TRUE(MeetOtherProgram(folder, round, tag));
        ItemReturn r;
        // A returns the found item with the lost one, B without it, so the winner can be told from
        // the row that survives.
        r.request = MatchRequest{tag == QLatin1String("A") ? lost->toInt() : 0, found->toInt()};
        r.returnMethod = QStringLiteral("Desk");
        r.firstName = tag;
        r.notes = QStringLiteral("Note of ") + tag;
        StoreStatus status;
        const ItemReturnResult result = LFMatchItem(r, &status);
        // The slower program must learn that the item changed. A Failed result, such as from a
        // lock, would be an error here.
        EXPECT_NE(result, ItemReturnResult::Failed) << status.error.text().toStdString();
        // The winner leaves an empty file such as "returned3A", through which the test process
        // learns the result.
        if (result == ItemReturnResult::Returned)
            QFile(folder + QStringLiteral("returned") + QString::number(round) + tag).open(QIODevice::WriteOnly);
    }
    Db::close(Db::kMain);
}

// Prepares a fresh pair for each round, lets both programs run, then compares their marker files
// with the database.
TEST_P(LostFoundReturnTest, TwoDesksReturningOneItemRecordOneReturn)
{
    QList<QPair<qint32, qint32>> pairs;
    for (int round = 0; round < kLostFoundReturnRounds; ++round)
        pairs << qMakePair(addLost(lostItem(raceItem(round, "L"))), addFound(foundItem(raceItem(round, "F"))));
    const QString folder = TestScratchFolder(QStringLiteral("lostfound-return-race"));
    RunTwoRacePrograms(QStringLiteral("LostFoundReturnRaceProgram.*"), kLostFoundReturnRaceDatabase, gConnectString,
                       kLostFoundReturnRaceFolder, folder, kLostFoundReturnRaceTag);
    for (int round = 0; round < kLostFoundReturnRounds; ++round) {
        SCOPED_TRACE(round);
        const auto [lostId, foundId] = pairs[round];
        const bool byA = QFile::exists(folder + QStringLiteral("returned") + QString::number(round) + QStringLiteral("A"));
        const bool byB = QFile::exists(folder + QStringLiteral("returned") + QString::number(round) + QStringLiteral("B"));
        // Exactly one program may have won: two files would mean a double return, none a lost one.
        ASSERT_NE(byA, byB);
        // If A won, the found row is gone and the lost row is disposed with A's name and note.
        if (byA) {
            EXPECT_TRUE(row(foundId, QStringLiteral("ItemID")).isEmpty());
            EXPECT_EQ(row(lostId, QStringLiteral("ItemStatus, FirstName")), QStringList{QStringLiteral("D|A")});
            EXPECT_EQ(notes(lostId), QStringList{QStringLiteral("Note of A")});
            EXPECT_TRUE(notes(foundId).isEmpty());
        } else {
            // If B won, the found row is disposed and the lost item is still open, untouched by
            // A's refused attempt. A's note must not show on either row.
            EXPECT_EQ(row(foundId, QStringLiteral("ItemStatus, FirstName")), QStringList{QStringLiteral("D|B")});
            EXPECT_EQ(row(lostId, QStringLiteral("ItemStatus")), QStringList{QStringLiteral("L")});
            EXPECT_EQ(notes(foundId), QStringList{QStringLiteral("Note of B")});
            EXPECT_TRUE(notes(lostId).isEmpty());
        }
    }
}

} // namespace

// As TEST_P cases, the tests of this suite need an instantiation to run. The race program is a
// plain TEST and does not.
QUORVEL_DB_TEST_SUITE(LostFoundReturnTest);
