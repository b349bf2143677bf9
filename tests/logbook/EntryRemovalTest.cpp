// Deleting a live entry, and notes added to an archived one.
#include "EntryFixture.h"

#include <logbook/ArchiveNotes.h>
#include <logbook/LogbookArchive.h>
#include <logbook/LogbookDelete.h>

#include <gtest/gtest.h>

namespace {

class EntryRemovalTest : public EntryFixture
{
protected:
    // Stores one entry with rows in each table that counts() reads. The 600 characters overflow
    // the entry's own column, so LogText gets two pieces. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    qint32 storedWithEverything()
    {
        LogbookEntry entry = sampleEntry(QString(600, QLatin1Char('x')));
        const qint32 id = insert(entry);
        EXPECT_TRUE(UpdateLogBook(entry, CardInput::unchanged(), stamp(9))); // one history row
        for (const char* to : {"Ann", "Bob"})
            EXPECT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO MsgTimer (ConciergeName, LogbookID) VALUES (?, ?)"),
                                  {QLatin1String(to), id}));
        // Both documents carry the same ContactID; only the source type L ties one to the logbook
        // entry. The C document must outlive the delete.
        for (const char* source : {"L", "C"})
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO ContactDocs (ContactID, SourceType, Description) "
                                                 "VALUES (?, ?, 'menu')"),
                                  {id, QLatin1String(source)}));
        return id;
    }
    // The positions are fixed: entry, text pieces, messages, L documents, C documents, history.
    // The expected lists below read in that order.
    QList<qint64> counts(qint32 id)
    {
        return {
            count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE LogID = ?"), {id}),
            count(QStringLiteral("SELECT COUNT(*) FROM LogText WHERE LogID = ?"), {id}),
            count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE LogbookID = ?"), {id}),
            count(QStringLiteral("SELECT COUNT(*) FROM ContactDocs WHERE ContactID = ? AND SourceType = 'L'"), {id}),
            count(QStringLiteral("SELECT COUNT(*) FROM ContactDocs WHERE ContactID = ? AND SourceType = 'C'"), {id}),
            count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory WHERE LogbookID = ?"), {id})};
    }
};

TEST_P(EntryRemovalTest, DeleteTakesTheEntryWithItsMessagesTextAndLinksAndKeepsHistoryAndOtherDocuments)
{
    const qint32 id = storedWithEverything();
    // A second, identical entry shows that the delete stays within the given id.
    const qint32 other = storedWithEverything();
    ASSERT_EQ(counts(id), QList<qint64>({1, 2, 2, 1, 1, 1}));

    // The function returns an error object, so a result that is not valid means success.
    EXPECT_FALSE(DeleteLogbookEntry(id).isValid());
    // The four zeros are the four deletes; the C document and the history row remain.
    EXPECT_EQ(counts(id), QList<qint64>({0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(counts(other), QList<qint64>({1, 2, 2, 1, 1, 1}));
}

TEST_P(EntryRemovalTest, AFailedDeleteChangesNothing)
{
    const qint32 id = storedWithEverything();
    {
        // Logbook is gone only within this block and has to be back before counts() reads it. The
        // three deletes before the failing one have already run and must be undone.
        MissingTable away(db(), QStringLiteral("Logbook")); // the last of the four deletes fails
        EXPECT_TRUE(DeleteLogbookEntry(id).isValid());
    }
    EXPECT_EQ(counts(id), QList<qint64>({1, 2, 2, 1, 1, 1}));
}

TEST(ArchiveNoteTextTest, TheMarkerFollowsTheOldTextWhichStaysExact)
{
    const QDateTime when(QDate(2024, 12, 20), QTime(10, 30));
    // Old text of blanks only gets a marker with two tildes. Its two blanks stay and the marker
    // brings one more, hence three at the start.
    EXPECT_EQ(ArchiveNoteText(QStringLiteral("  "), QStringLiteral("Called back"), QStringLiteral("AD"), when),
              QStringLiteral("   ~~Post-Archive Note~~ Called back (AD 2024/12/20 10:30)"));
    // Existing text gets three tildes. A vertical bar becomes an exclamation mark in the new note
    // only; the old text keeps its bar, its doubled apostrophe and its line end.
    EXPECT_EQ(
        ArchiveNoteText(QStringLiteral("Guest''s | wish\r\n"), QStringLiteral("a|b it's"), QStringLiteral("AD"), when),
        QStringLiteral("Guest''s | wish\r\n ~~~Post-Archive Note~~~ a!b it's (AD 2024/12/20 10:30)"));
}

TEST_P(EntryRemovalTest, AnArchiveNoteRewritesTheArchivedTextOnly)
{
    // 400 characters give 255 in the row and one archived piece of 145, so the rewrite below has
    // an old piece to replace.
    LogbookEntry entry = sampleEntry(QString(400, QLatin1Char('a')));
    const qint32 id = insert(entry);
    ASSERT_EQ(ArchiveLogbookEntries({id}), 1);
    ASSERT_EQ(pieces(id, "LogTextArch").size(), 1);

    // 600 characters split as 255, 255 and 90. The old single piece must give way to two new ones,
    // with the apostrophe stored once.
    const QString text = QString(598, QLatin1Char('b')) + QStringLiteral("'c");
    EXPECT_EQ(UpdateArchiveText(id, text), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT NoteField FROM LogbookArch WHERE LogID = ?"), {id}),
              QStringList{QString(255, QLatin1Char('b'))});
    EXPECT_EQ(pieces(id, "LogTextArch"),
              QStringList({QString(255, QLatin1Char('b')), QString(88, QLatin1Char('b')) + QStringLiteral("'c")}));
    // A rewrite of archived text leaves no history row, unlike UpdateLogBook on a live entry.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory WHERE LogbookID = ?"), {id}), 0);

    // A failure keeps the stored text as it was.
    {
        // Without the table for the pieces the update fails, and the 255 characters checked below
        // prove that the row's NoteField did not change to "short" on its own.
        MissingTable away(db(), QStringLiteral("LogTextArch"));
        prompt.allowUnexpected();
        EXPECT_NE(UpdateArchiveText(id, QStringLiteral("short")), 0);
    }
    EXPECT_EQ(column(QStringLiteral("SELECT NoteField FROM LogbookArch WHERE LogID = ?"), {id}),
              QStringList{QString(255, QLatin1Char('b'))});
    // Guards last(), which must not be called on an empty list.
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.messages().last().text.contains(QLatin1String("UpdateArchiveText of Module modDatabase")));
}

QUORVEL_DB_TEST_SUITE(EntryRemovalTest);

} // namespace
