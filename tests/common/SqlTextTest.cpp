/*
 * Checks how text is made ready for SQL statements: blanks at its ends, apostrophes, ampersands,
 * bars and line breaks. The preparing functions rewrite the caller's variable as well as returning
 * the text, so the tests compare both. In these cases the two differ only for blank input, which
 * returns a single blank and leaves the variable empty.
 */
#include <common/SqlText.h>

#include <gtest/gtest.h>

namespace {

struct PrepareCase
{
    const char* input;
    bool doubleApostrophes;
    const char* result;
    const char* variable; // what the caller's variable holds afterwards
};

class PrepareSQLTextTest : public ::testing::TestWithParam<PrepareCase>
{
};

TEST_P(PrepareSQLTextTest, PreparesAndRewritesTheVariable)
{
    const PrepareCase& c = GetParam();
    QString text = QString::fromUtf8(c.input);
    EXPECT_EQ(PrepareSQLText(text, c.doubleApostrophes), QString::fromUtf8(c.result));
    EXPECT_EQ(text, QString::fromUtf8(c.variable));
}

// An apostrophe pair stays as it is, so preparing a text twice does not double it again. Only
// blanks are trimmed: "\tx " loses its last blank and keeps the tab.
const PrepareCase kPrepareCases[] = {
    {"   ", true, " ", ""},
    {"O'Hara", true, "O''Hara", "O''Hara"},
    {"O''Hara", true, "O''Hara", "O''Hara"},
    {"Tom & Jerry", true, "Tom and Jerry", "Tom and Jerry"},
    {"R&D", true, "RandD", "RandD"},
    {"a|b", true, "a!b", "a!b"},
    {"  O'Hara  ", false, "O'Hara", "O'Hara"},
    {"\tx ", true, "\tx", "\tx"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrepareSQLTextTest, ::testing::ValuesIn(kPrepareCases));

TEST(SqlText, KeepAmpDoublesApostrophesOnceAndKeepsTheAmpersand)
{
    QString text = QStringLiteral("R&D's O'Neil|x");
    EXPECT_EQ(PrepareSQLTextKeepAmp(text), QStringLiteral("R&D''s O''Neil!x"));
    EXPECT_EQ(text, QStringLiteral("R&D''s O''Neil!x"));
    QString blank = QStringLiteral("  ");
    EXPECT_EQ(PrepareSQLTextKeepAmp(blank), QStringLiteral(" "));
    EXPECT_TRUE(blank.isEmpty());
}

TEST(SqlText, ApostrophesAndAmpersands)
{
    // Unlike PrepareSQLText, this doubles an apostrophe without regard to its neighbour, so a pair
    // becomes four.
    EXPECT_EQ(DoubleApostrophes(QStringLiteral("a'b''c")), QStringLiteral("a''b''''c"));
    EXPECT_EQ(SingleApostrophes(QStringLiteral("a''b")), QStringLiteral("a'b"));
    EXPECT_EQ(ApostrophesToBackticks(QStringLiteral("it's")), QStringLiteral("it`s"));
    const QString text = QStringLiteral("Fish & Chips && more");
    EXPECT_EQ(SingleAmpersands(DoubleAmpersands(text)), text);
    EXPECT_EQ(SingleAmpersands(QStringLiteral("a&&&b")), QStringLiteral("a&&b"));
}

TEST(SqlText, LineBreakRemoval)
{
    EXPECT_EQ(RemoveLineBreaks(QStringLiteral("one\r\ntwo")), QStringLiteral("one two"));
    EXPECT_EQ(RemoveLineBreaks(QStringLiteral("one\ntwo\r\n")), QStringLiteral("one two"));
    // A carriage return without a line feed is no line break here and stays.
    EXPECT_EQ(RemoveLineBreaks(QStringLiteral("a\rb")), QStringLiteral("a\rb"));
    EXPECT_EQ(RemoveCarriageReturns(QStringLiteral(" a\r\nb\r ")), QStringLiteral("a\nb"));
}

} // namespace
