/*
 * Covers the text handling of an entry as pure functions. A long text is divided in two steps:
 * SplitEntryText fills the row's own column and hands over the rest, which SplitLogText cuts into
 * further pieces. LogNoteStamp appends a signed note to the running text, and ApplyStatusTick
 * works out the four status boxes after one of them is clicked.
 */
#include <logbook/EntryStatus.h>
#include <logbook/EntryText.h>

#include <gtest/gtest.h>

namespace {

QString repeat(char c, int count)
{
    return QString(count, QLatin1Char(c));
}

// A text with the expected row column and following pieces. The name becomes the test name, so it
// may hold only letters, digits and underscores.
struct SplitCase
{
    const char* name;
    QString text;
    QString noteField;
    QStringList pieces;
};

class EntryTextSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

// Runs both steps as a pair and then checks two rules that hold for each case, whatever the table
// expects: no piece is too long, and nothing is lost in between.
TEST_P(EntryTextSplitTest, RowPieceAndContinuation)
{
    const SplitCase& c = GetParam();
    const EntryTextSplit split = SplitEntryText(c.text);
    EXPECT_EQ(split.noteField, c.noteField);
    const QStringList pieces = SplitLogText(split.rest);
    EXPECT_EQ(pieces, c.pieces);
    // Every piece fits its column once its apostrophes are doubled.
    EXPECT_LE(DoubledLength(split.noteField), kLogPieceLength);
    for (const QString& piece : pieces)
        EXPECT_LE(DoubledLength(piece), kLogPieceLength);
    // A text that does not fit comes back whole from its pieces.
    if (!split.rest.isEmpty()) {
        EXPECT_EQ(split.noteField + pieces.join(QString()), c.text);
    }
}

// Must not be cut between its two units, as neither half is a character by itself. After 254
// letters only one unit is free, so the whole emoji moves to the next piece.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units

// An apostrophe takes two of the 255 places. Of 300 apostrophes a piece holds 127, making 254,
// since one more would need 256; that leaves 127 and 46. Trimming depends on the length: 100
// blanks and 200 letters fit once trimmed and lose the blanks, whereas 10 blanks and 300 letters
// do not fit either way and keep them. Line ends are not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryTextSplitTest,
    ::testing::Values(
        SplitCase{"Empty", QString(), QString(), {}}, SplitCase{"Exactly255", repeat('a', 255), repeat('a', 255), {}},
        SplitCase{"OneMore", repeat('a', 256), repeat('a', 255), {QStringLiteral("a")}},
        SplitCase{"SixHundred", repeat('a', 600), repeat('a', 255), {repeat('a', 255), repeat('a', 90)}},
        // The 255th doubled character would be the first half of a pair: the pair opens the next piece.
        SplitCase{
            "PairAtTheBoundary", repeat('a', 254) + QStringLiteral("'bcd"), repeat('a', 254), {QStringLiteral("'bcd")}},
        SplitCase{"PairJustFits",
                  repeat('a', 253) + QStringLiteral("'bcd"),
                  repeat('a', 253) + QStringLiteral("'"),
                  {QStringLiteral("bcd")}},
        SplitCase{"OnlyApostrophes", repeat('\'', 300), repeat('\'', 127), {repeat('\'', 127), repeat('\'', 46)}},
        SplitCase{"ShortLeadingBlanksAreTrimmed", QStringLiteral("   Spa at 10  "), QStringLiteral("Spa at 10"), {}},
        SplitCase{"LongLeadingBlanksStay",
                  repeat(' ', 10) + repeat('x', 300),
                  repeat(' ', 10) + repeat('x', 245),
                  {repeat('x', 55)}},
        SplitCase{"FitsOnceTrimmed", repeat(' ', 100) + repeat('a', 200), repeat('a', 200), {}},
        SplitCase{"HeadKeepsItsLineEnd", QStringLiteral("Party Size: 4\r\n"), QStringLiteral("Party Size: 4\r\n"), {}},
        SplitCase{"SurrogatePairIsNotCut", repeat('a', 254) + kEmoji, repeat('a', 254), {kEmoji}}),
    [](const ::testing::TestParamInfo<SplitCase>& param) { return std::string(param.param.name); });

TEST(LogNoteStampTest, StampsFollowTheRunningText)
{
    const QDateTime when(QDate(2010, 6, 21), QTime(14, 5));
    const QString stamp = QStringLiteral(" (JS 2010/06/21 14:05)");
    // Text that ends in a line end and carries no stamp still gets the separator before the next
    // note.
    const QString head = QStringLiteral("Party Size: 4\r\n");
    struct Case
    {
        QString running;
        QString note;
        QString expected;
    };
    // A blank note adds nothing to existing text, not even a stamp. With blank text and a blank
    // note only the stamp is left, and the blanks are dropped. A note that is not blank keeps its
    // outer blanks as typed.
    const Case cases[] = {
        {QString(), QStringLiteral("Booked a table for four"), QStringLiteral("Booked a table for four") + stamp},
        {QStringLiteral("First") + stamp, QStringLiteral("Second"),
         QStringLiteral("First") + stamp + QStringLiteral(" ~~~ Second") + stamp},
        {head, QStringLiteral("Confirmed"), head + QStringLiteral(" ~~~ Confirmed") + stamp},
        {QString(), QString(), stamp},
        {QStringLiteral("   "), QStringLiteral("  "), stamp},
        {QStringLiteral("Kept"), QStringLiteral("   "), QStringLiteral("Kept")},
        {QString(), QStringLiteral(" as typed "), QStringLiteral(" as typed ") + stamp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogNoteStamp(c.running, c.note, QStringLiteral("JS"), when), c.expected)
            << c.running.toStdString() << " + " << c.note.toStdString();

    // Only tildes with a blank on both sides count, the form that LogNoteStamp writes between two
    // notes. A note containing it could not be told from two.
    EXPECT_TRUE(NoteHasSeparator(QStringLiteral("a ~~~ b")));
    EXPECT_FALSE(NoteHasSeparator(QStringLiteral("~~~ at the start")));
    EXPECT_FALSE(NoteHasSeparator(QStringLiteral("a~~~b")));
}

TEST(EntryStatusTest, TickingOneBoxSetsTheOthersByTheRule)
{
    // Starting from all and from none shows both what a tick switches on and what it clears.
    const EntryStatus all{true, true, true, true};
    const EntryStatus none{};
    struct Case
    {
        EntryStatus before;
        StatusFlag flag;
        bool ticked;
        EntryStatus after; // complete, cancelled, onHold, pending
    };
    // Ticking Cancelled also sets Complete. Ticking Complete clears on hold and pending but leaves
    // Cancelled as it was, so the result differs between all and none. On hold and pending each
    // clear the three others. Removing a tick changes that one box only.
    const Case cases[] = {
        {none, StatusFlag::Cancelled, true, {true, true, false, false}},
        {all, StatusFlag::Cancelled, true, {true, true, false, false}},
        {all, StatusFlag::Complete, true, {true, true, false, false}},
        {none, StatusFlag::Complete, true, {true, false, false, false}},
        {all, StatusFlag::OnHold, true, {false, false, true, false}},
        {all, StatusFlag::Pending, true, {false, false, false, true}},
        {all, StatusFlag::Cancelled, false, {true, false, true, true}},
        {all, StatusFlag::Complete, false, {false, true, true, true}},
        {all, StatusFlag::OnHold, false, {true, true, false, true}},
        {all, StatusFlag::Pending, false, {true, true, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyStatusTick(c.before, c.flag, c.ticked), c.after) << int(c.flag) << " ticked " << c.ticked;
}

} // namespace
