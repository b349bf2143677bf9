/*
 * Checks the storing of long texts as ordered rows of at most 255 UTF-16 units in EvConText, and
 * their joining when read. The tests write through InsertECT and ReplaceECT and read back through
 * GetECT, while the rows helper queries the table directly, so a wrong cut shows even where the
 * joined text is right. Further tests cover which of two databases holds a kind, captions read
 * singly by index, and failing statements. The texts kept by the prompt show whether a message
 * came up.
 */
#include <common/TextChunkStore.h>

#include <DbTest.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/Globals.h>

#include <QSqlQuery>

namespace {

class TextChunkStoreTest : public DbTest
{
protected:
    // The rows of one key and kind on a connection, in order.
    static QStringList rows(const QSqlDatabase& on, qint32 key, const QString& kind)
    {
        // Reads past GetECT so that a test sees the separate rows, and takes the connection as an
        // argument because shared kinds are looked up in both db() and Db::common().
        QSqlQuery query = Sql::run(
            on,
            QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConKey = ? AND EvConType = ? ORDER BY Sequence"),
            {key, kind});
        QStringList result;
        while (query.next())
            result << query.value(0).toString();
        return result;
    }

    void openCommon() { openCommonDatabase(QStringLiteral("common")); }
};

TEST_P(TextChunkStoreTest, CutsTextIntoChunksOf255AndJoinsThemBack)
{
    struct Case
    {
        int length;
        int rows;
    };
    // 255 is the last length that fits one row and 510 the last that fits two. One unit more
    // starts another row, so 511 is stored as 255, 255 and 1.
    const Case cases[] = {{1, 1}, {255, 1}, {256, 2}, {510, 2}, {511, 3}};
    qint32 key = 1;
    for (const Case& c : cases) {
        QString text;
        // 255 is no multiple of 26, so the rows of one text start at different letters (a, v, q)
        // and rows joined in the wrong order would change the text.
        for (int i = 0; i < c.length; ++i)
            text += QChar(u'a' + i % 26);
        ASSERT_TRUE(InsertECT(key, QStringLiteral("P"), text));
        const QStringList stored = rows(db(), key, QStringLiteral("P"));
        EXPECT_EQ(stored.size(), c.rows) << c.length;
        EXPECT_EQ(stored.constFirst().size(), qMin(c.length, 255)) << c.length;
        EXPECT_EQ(GetECT(key, QStringLiteral("P")), text) << c.length;
        ++key;
    }
    // Keys count up from 1 with the cases, so key 3 is the text of 256 units, whose second row
    // holds the one unit left over.
    EXPECT_EQ(rows(db(), 3, QStringLiteral("P")).constLast().size(), 1);
}

TEST_P(TextChunkStoreTest, EmojiTextRoundTripsWithEveryRowAWholeText)
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QString::fromUcs4(&U"\U0001F600\U0001F389\U0001F44D"[i % 3], 1);
    // 600 units: a plain cut at 255 would split the 128th emoji.
    ASSERT_TRUE(InsertECT(11, QStringLiteral("E"), text));
    const QStringList stored = rows(db(), 11, QStringLiteral("E"));
    // A row takes 127 whole emoji, which is 254 units, because a 255th unit would be half of the
    // next one. The 600 units are therefore stored as 254, 254 and 92.
    ASSERT_EQ(stored.size(), 3);
    for (const QString& row : stored) {
        EXPECT_LE(row.size(), kECTChunkLength);
        // A row that began with a low surrogate or ended with a high one would hold half a
        // character, which is not valid text by itself even if the join restored it.
        EXPECT_FALSE(row.front().isLowSurrogate());
        EXPECT_FALSE(row.back().isHighSurrogate());
    }
    EXPECT_EQ(stored.constFirst().size(), 254);
    EXPECT_EQ(GetECT(11, QStringLiteral("E")), text);
}

TEST_P(TextChunkStoreTest, StoresTextTrimmedOfBlanksAndUnchangedInside)
{
    const QString inner = QStringLiteral("O'Brien & Sons\r\nline two\twith tab");
    // Only the blanks at the ends go. The apostrophe, the ampersand, the line break and the tab
    // come back as given, where PrepareSQLText would have altered the first two.
    ASSERT_TRUE(InsertECT(7, QStringLiteral("C"), QStringLiteral("   ") + inner + QStringLiteral("  ")));
    EXPECT_EQ(GetECT(7, QStringLiteral("C")), inner);

    // Blank texts store nothing and read back empty without a message.
    ASSERT_TRUE(InsertECT(8, QStringLiteral("C"), QString()));
    ASSERT_TRUE(InsertECT(8, QStringLiteral("C"), QStringLiteral("    ")));
    EXPECT_TRUE(rows(db(), 8, QStringLiteral("C")).isEmpty());
    EXPECT_EQ(GetECT(8, QStringLiteral("C")), QString());
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(TextChunkStoreTest, KeysAndKindsKeepTheirTextsApart)
{
    ASSERT_TRUE(InsertECT(5, QStringLiteral("H3"), QStringLiteral("heading")));
    ASSERT_TRUE(InsertECT(5, QStringLiteral("F3"), QStringLiteral("footing")));
    ASSERT_TRUE(InsertECT(6, QStringLiteral("H3"), QStringLiteral("other")));
    // DeleteECT gives 0 for success, not the number of rows removed. Deleting key 99 below, which
    // has no text, gives 0 as well.
    EXPECT_EQ(DeleteECT(5, QStringLiteral("H3")), 0);
    EXPECT_EQ(GetECT(5, QStringLiteral("H3")), QString());
    EXPECT_EQ(GetECT(5, QStringLiteral("F3")), QStringLiteral("footing"));
    EXPECT_EQ(GetECT(6, QStringLiteral("H3")), QStringLiteral("other"));
    EXPECT_EQ(DeleteECT(99, QStringLiteral("H3")), 0);
}

TEST_P(TextChunkStoreTest, ATooLongKindFailsAndWritesNothing)
{
    QSqlError error;
    EXPECT_FALSE(InsertECT(1, QString(51, u'K'), QStringLiteral("text"), &error));
    EXPECT_TRUE(error.isValid());
    // Only the guest-form captions of a new database are there.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType <> 'I'"))->toInt(), 0);
}

TEST_P(TextChunkStoreTest, ReplaceKeepsTheOldTextWhenTheNewOneCannotBeWritten)
{
    ASSERT_TRUE(InsertECT(3, QStringLiteral("E"), QStringLiteral("old text")));
    ASSERT_TRUE(ReplaceECT(3, QStringLiteral("E"), QStringLiteral("new text")));
    EXPECT_EQ(GetECT(3, QStringLiteral("E")), QStringLiteral("new text"));

    // The same key under a kind the column cannot hold: the delete is rolled back.
    const QString badKind = QString(60, u'E');
    // Written by direct SQL because InsertECT refuses a kind this long. The row has to exist, or
    // the delete inside ReplaceECT would have nothing to lose.
    Sql::exec(
        db(),
        QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES (3, ?, 1, 'kept')"),
        {badKind});
    QSqlError error;
    EXPECT_FALSE(ReplaceECT(3, badKind, QStringLiteral("lost?"), &error));
    EXPECT_EQ(rows(db(), 3, badKind), QStringList{QStringLiteral("kept")});

    // Replacing with a blank text leaves no text.
    ASSERT_TRUE(ReplaceECT(3, QStringLiteral("E"), QStringLiteral("  ")));
    EXPECT_EQ(GetECT(3, QStringLiteral("E")), QString());
}

TEST_P(TextChunkStoreTest, SharedKindsUseTheCommonDatabaseWhileItIsInUse)
{
    openCommon();
    // gCommonContacts governs kind C and gCommonEvents kind E. With only the first set, the
    // contact notes go to the common database and the event text stays in db().
    gCommonContacts = true;
    gCommonEvents = false;
    // A leftover from before the common database was in use.
    Sql::exec(
        db(),
        QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES (4, 'C', 1, 'stale')"));

    ASSERT_TRUE(InsertECT(4, QStringLiteral("C"), QStringLiteral("contact notes")));
    ASSERT_TRUE(InsertECT(4, QStringLiteral("E"), QStringLiteral("event text")));
    EXPECT_EQ(rows(Db::common(), 4, QStringLiteral("C")), QStringList{QStringLiteral("contact notes")});
    EXPECT_TRUE(rows(Db::common(), 4, QStringLiteral("E")).isEmpty());
    EXPECT_EQ(rows(db(), 4, QStringLiteral("E")), QStringList{QStringLiteral("event text")});
    // The stale row in db() has the same key and kind, so this also shows that GetECT reads the
    // common database alone and does not join the two.
    EXPECT_EQ(GetECT(4, QStringLiteral("C")), QStringLiteral("contact notes"));

    // The delete clears both databases.
    EXPECT_EQ(DeleteECT(4, QStringLiteral("C")), 0);
    EXPECT_TRUE(rows(Db::common(), 4, QStringLiteral("C")).isEmpty());
    EXPECT_TRUE(rows(db(), 4, QStringLiteral("C")).isEmpty());

    // With the options the other way round, events go to the common database.
    gCommonContacts = false;
    gCommonEvents = true;
    ASSERT_TRUE(ReplaceECT(9, QStringLiteral("E"), QStringLiteral("shared event")));
    ASSERT_TRUE(InsertECT(9, QStringLiteral("G"), QStringLiteral("guest list")));
    EXPECT_EQ(rows(Db::common(), 9, QStringLiteral("E")), QStringList{QStringLiteral("shared event")});
    // Kind G does not follow gCommonEvents: the guest list stays in db() while the event text of
    // the same key is shared.
    EXPECT_EQ(rows(db(), 9, QStringLiteral("G")), QStringList{QStringLiteral("guest list")});
}

TEST_P(TextChunkStoreTest, CaptionRowsReadByIndexWithTheHiddenMarker)
{
    // Clears the captions a new database comes with, so that the count of 3 below is made up of
    // this test's rows alone.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM EvConText WHERE EvConType = 'I'")));
    // Each entry gets a row of its own, even the empty one, where InsertECT would store nothing
    // for a blank text. Dropping it would shift the index of any caption after it.
    ASSERT_TRUE(InsertInternationalText(2, {QStringLiteral("Guest's Name"), QStringLiteral("@~~"), QString()}));
    EXPECT_EQ(GetECTLine(2, QStringLiteral("I"), 0, false), QStringLiteral("Guest's Name"));
    // The marker "@~~" reads as empty text when the last argument is false and as itself when it
    // is true.
    EXPECT_EQ(GetECTLine(2, QStringLiteral("I"), 1, false), QString());
    EXPECT_EQ(GetECTLine(2, QStringLiteral("I"), 1, true), QStringLiteral("@~~"));
    EXPECT_EQ(GetECTLine(2, QStringLiteral("I"), 2, true), QString());
    // An index past the last row gives empty text and no message, the same result as the empty
    // caption at index 2.
    EXPECT_EQ(GetECTLine(2, QStringLiteral("I"), 7, true), QString());
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'I'"))->toInt(), 3);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(TextChunkStoreTest, ReadFailureShowsTheErrorBoxAndGivesEmptyText)
{
    Sql::exec(db(), QStringLiteral("DROP TABLE EvConText"));
    markSchemaChanged();
    // The answer is queued before the read, because GetECT shows its error box during the call.
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(GetECT(1, QStringLiteral("P")), QString());
    // Asserted rather than expected, since constFirst on the next line needs a list that is not
    // empty.
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().constFirst().contains(QStringLiteral("Occurred at:  GetECT of Module modDatabase")));
    EXPECT_NE(DeleteECT(1, QStringLiteral("P")), 0);
    EXPECT_EQ(GetECTLine(1, QStringLiteral("I"), 0, true), QString());
}

} // namespace

QUORVEL_DB_TEST_SUITE(TextChunkStoreTest);
