/*
 * Checks the functions that turn typed or stored values into the text shown: phone numbers, times,
 * names, weekdays, card numbers, addresses and counts, together with calendar boundaries, URL
 * encoding and the cutting of long texts. Many tests walk a table of inputs and expected results
 * and add the input to the failure message, so a failing row can be told from the others.
 * FormatPhoneNumber, ProperCaseText and MaskCardDigits also rewrite the caller's variable, which
 * is compared besides the returned text.
 */
#include <common/TextFormat.h>

#include <common/SearchStatus.h>

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

// Reads the literal as UTF-8, so the escaped bytes in the tables, such as \xc3\xa9, become one
// character.
QString textOf(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(FormatPhoneNumber, NorthAmericanNumbersAreLaidOut)
{
    struct Case
    {
        const char* country;
        const char* typed;
        const char* result;
        const char* variable; // the caller's variable afterwards
    };
    // For USA and Canada the separators are stripped before the digits are counted. Seven digits
    // take the area code passed in and ten are laid out with their own, so 555.1234 becomes (805)
    // 555-1234. When the rest does not fit, the result is the text as typed but the variable keeps
    // the stripped form. For another country neither changes.
    const Case cases[] = {
        {"USA", "555.1234", "(805) 555-1234", "5551234"},
        {"USA", "8055551234", "(805) 555-1234", "8055551234"},
        {"Canada", "(805) 555-1234", "(805) 555-1234", "8055551234"},
        {"USA", "555-12345", "555-12345", "55512345"}, // 8 digits: as typed
        {"USA", "555-CALL", "555-CALL", "555CALL"},    // not numeric: as typed, variable stripped
        {"usa", "555.1234", "555.1234", "555.1234"},   // the country is compared exactly
        {"France", "555.1234", "555.1234", "555.1234"},
    };
    for (const Case& c : cases) {
        QString text = textOf(c.typed);
        EXPECT_EQ(FormatPhoneNumber(text, textOf(c.country), QStringLiteral("(805)")), textOf(c.result))
            << c.country << c.typed;
        EXPECT_EQ(text, textOf(c.variable)) << c.country << c.typed;
    }
}

TEST(FormatTimeText, AcceptsOnlyPlainTimesOfDay)
{
    // Times come out on the 12-hour clock with two-digit hours: 14:30 gives 02:30 PM and 0:05
    // gives 12:05 AM. Anything else gives the word Oops, including an hour past 12 with a pm, a
    // dot as separator, and a valid time with a date before it.
    const std::pair<const char*, const char*> cases[] = {
        {"2:30 pm", "02:30 PM"}, {"14:30", "02:30 PM"}, {"9 am", "09:00 AM"},   {"0:05", "12:05 AM"},
        {"14:30 pm", "Oops"},    {"2.30", "Oops"},      {"12/25/2010", "Oops"}, {"12/25/2010 2:30 pm", "Oops"},
        {"teatime", "Oops"},     {"", "Oops"},          {"25:00", "Oops"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(FormatTimeText(textOf(text)), textOf(expected)) << text;
}

TEST(ProperCaseText, AppliesTheNameRulesAndRewritesTheVariable)
{
    // The IV rule matches the start of a word, not the whole word, so "ivan" becomes "IVan", while
    // "xiv" gives "Xiv" because its iv follows no blank. The three-character "o'h" skips the rule
    // that capitalises the letter after an apostrophe in "o'hara".
    const std::pair<const char*, const char*> cases[] = {
        {"JOHN SMITH III", "John Smith III"},
        {"john smith ii", "John Smith II"},
        {"louis xiv iv", "Louis Xiv IV"},
        {"mary and joe", "Mary and Joe"},
        {"o'hara", "O'Hara"},
        {"smith-jones", "Smith-Jones"},
        {"mcdonald", "McDonald"},
        {"m/m smith", "M/M Smith"},
        {"john ivan", "John IVan"},
        {"abc", "Abc"}, // short texts get proper case only
        {"o'h", "O'h"},
        {"ann\tmc lee", "Ann\tMc Lee"},                   // "Mc" followed by a blank stays
        {"mary and joe and ann", "Mary and Joe And Ann"}, // first occurrence only
    };
    for (const auto& [typed, expected] : cases) {
        QString text = textOf(typed);
        EXPECT_EQ(ProperCaseText(text), textOf(expected)) << typed;
        EXPECT_EQ(text, textOf(expected)) << typed;
    }
}

TEST(WeekdayMask, NamesAndTodayFollowSundayFirst)
{
    // Position 0 of the mask is Sunday and position 6 Saturday, so 0111110 marks Monday to Friday.
    EXPECT_EQ(DaysToText(QStringLiteral("0111110")), QStringLiteral("MoTuWeThFr"));
    EXPECT_EQ(DaysToText(QStringLiteral("1000001")), QStringLiteral("SuSa"));
    EXPECT_EQ(DaysToText(QStringLiteral("0000000")), QString());
    // QDate::dayOfWeek gives 7 for Sunday and 1 for Monday, so the mask does not follow Qt's
    // numbers. Sunday and the Saturday before it are the two ends where a slip would show.
    const QDate sunday(2026, 12, 13);
    EXPECT_TRUE(IsTodaySelected(QStringLiteral("1000000"), sunday));
    EXPECT_FALSE(IsTodaySelected(QStringLiteral("0111111"), sunday));
    EXPECT_TRUE(IsTodaySelected(QStringLiteral("0000001"), sunday.addDays(-1))); // Saturday
    EXPECT_FALSE(IsTodaySelected(QString(), sunday));
}

TEST(CalendarBoundaries, MonthsAndWeeks)
{
    // 2000 is a leap year because it divides by 400; 1900 divides by 100 only and is not.
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(12, 2026), 31);
    EXPECT_EQ(FirstOfMonth(QDate(2026, 12, 12)), QDate(2026, 12, 1));
    EXPECT_EQ(FirstOfPreviousMonth(QDate(2010, 1, 15)), QDate(2009, 12, 1));
    // February has no 31st, so the day must not carry over or spill into March when the month
    // steps back.
    EXPECT_EQ(FirstOfPreviousMonth(QDate(2010, 3, 31)), QDate(2010, 2, 1));
    const QDateTime sunday(QDate(2026, 12, 13), QTime(9, 15));
    EXPECT_EQ(StartOfWeek(sunday), sunday);
    // The date goes back six days from Saturday to Sunday, and the time of day is kept rather than
    // set to midnight.
    EXPECT_EQ(StartOfWeek(QDateTime(QDate(2026, 12, 19), QTime(23, 0))), QDateTime(QDate(2026, 12, 13), QTime(23, 0)));
}

TEST(TextTests, DatesAndAddresses)
{
    EXPECT_TRUE(IsValidDate(QStringLiteral("12/25/2010")));
    // A time without a date passes as a valid date, so callers that need a day cannot rely on this
    // test alone.
    EXPECT_TRUE(IsValidDate(QStringLiteral("2:30 pm")));
    EXPECT_FALSE(IsValidDate(QStringLiteral("2/30/2010")));
    EXPECT_FALSE(IsValidDate(QStringLiteral("soon")));

    EXPECT_FALSE(IsEmailAddress(QStringLiteral("john.smith.example.com")));
    EXPECT_FALSE(IsEmailAddress(QStringLiteral("john.smith@example")));
    EXPECT_TRUE(IsEmailAddress(QStringLiteral("john@example.com")));
    EXPECT_TRUE(IsWebAddress(QStringLiteral("www.example.com")));
    EXPECT_FALSE(IsWebAddress(QStringLiteral("localhost")));
}

TEST(MaskCardDigits, ShowsOnlyTheLastGroup)
{
    // The last four digits stay and those before them become x, while blanks and dashes keep their
    // places, so the length does not change. A number of four digits or fewer is left as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"4111 1111 1111 1234", "xxxx xxxx xxxx 1234"},
        {"4111-1111-1111-1234", "xxxx-xxxx-xxxx-1234"},
        {"4111111111111234", "xxxxxxxxxxxx1234"},
        {"1234", "1234"},
        {"12", "12"},
    };
    for (const auto& [number, expected] : cases) {
        QString text = textOf(number);
        EXPECT_EQ(MaskCardDigits(text), textOf(expected)) << number;
        EXPECT_EQ(text, textOf(expected)) << number;
    }
}

TEST(SplitTextChunks, NeverCutsASurrogatePairAndJoinsBackExactly)
{
    const QString face = QStringLiteral("\U0001F600"); // two UTF-16 units
    struct Case
    {
        QString text;
        qsizetype max;
        QList<qsizetype> sizes;
    };
    // A cut that would fall inside a pair moves back by one unit: "ab", the face and "c" with a
    // limit of 3 give "ab" and then the face with "c", sizes 2 and 3. A high half with no low half
    // after it is no pair, so the cut stays where it is.
    const Case cases[] = {
        {QString(), 4, {}},
        {QStringLiteral("abcdefg"), 3, {3, 3, 1}},
        {QStringLiteral("ab") + face + QStringLiteral("c"), 3, {2, 3}}, // the pair would straddle the cut
        {QStringLiteral("abc") + face, 3, {3, 2}},
        {face + face + face, 3, {2, 2, 2}},
        {face + face, 2, {2, 2}},
        {QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("bc"), 2, {2, 2}}, // a lone half is cut as it stands
    };
    for (const Case& c : cases) {
        const QStringList pieces = SplitTextChunks(c.text, c.max);
        QList<qsizetype> sizes;
        for (const QString& piece : pieces) {
            sizes << piece.size();
            // Limited to texts with the whole face, because the first piece of the lone-half case
            // does end in a high surrogate.
            if (!piece.isEmpty() && c.text.contains(face))
                EXPECT_FALSE(piece.back().isHighSurrogate()) << piece.toStdString();
        }
        EXPECT_EQ(sizes, c.sizes) << c.text.toStdString();
        EXPECT_EQ(pieces.join(QString()), c.text);
    }
}

TEST(URLEncode, EncodesAnsiBytesForAQuery)
{
    // Characters are encoded as Windows-1252 bytes, not UTF-8: é gives %E9 and the euro sign %80.
    // Text of blanks alone, or none, gives one %20, while blanks beside other characters become
    // plus signs. The euro literal is split before the 5 because a C++ hex escape would otherwise
    // take that digit in.
    const std::pair<const char*, const char*> cases[] = {
        {"a b&c", "a+b%26c"},
        {"   ", "%20"},
        {"", "%20"},
        {"\t", "%09"},
        {" x ", "+x+"},
        {"Caf\xc3\xa9", "Caf%E9"},
        {"\xe2\x82\xac"
         "5",
         "%805"},
        {"a-b.c", "a%2Db%2Ec"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(URLEncode(textOf(text)), textOf(expected)) << text;
}

TEST(CityStatePostal, AnAddressWithoutACityOrStateShowsNoLoneComma)
{
    struct Case
    {
        const char* city;
        const char* state;
        const char* postal;
        const char* place;
        const char* line;
    };
    // The comma stands only between a city and a state, and the separator passed in only between
    // the place and a postal code. A state made of blanks counts as empty, so Salem without a
    // postal code ends in neither.
    for (const Case& c :
         {Case{"Salem", "OR", "02110", "Salem, OR", "Salem, OR  02110"}, Case{"", "MA", "02110", "MA", "MA  02110"},
          Case{"Salem", "", "02110", "Salem", "Salem  02110"}, Case{"Salem", "  ", "", "Salem", "Salem"},
          Case{"", "", "02110", "", "02110"}, Case{"", "", "", "", ""}}) {
        SCOPED_TRACE(std::string(c.city) + "|" + c.state + "|" + c.postal);
        EXPECT_EQ(CityAndState(textOf(c.city), textOf(c.state)), textOf(c.place));
        EXPECT_EQ(CityStatePostal(textOf(c.city), textOf(c.state), textOf(c.postal), QStringLiteral("  ")),
                  textOf(c.line));
    }
}

TEST(SafeUBound, EmptyListsHaveNoBound)
{
    EXPECT_EQ(SafeUBound(QStringList()), -1);
    EXPECT_EQ(SafeUBound(QStringList{QStringLiteral("a"), QStringLiteral("b")}), 1);
    // A list of 40000 entries gives -1 as well, so -1 does not prove that a list is empty.
    EXPECT_EQ(SafeUBound(std::vector<int>(40000)), -1);
}

// A count and its words agree in number, whatever the count.
TEST(CountOf, TheNounAndTheVerbAgreeWithTheCount)
{
    struct Case
    {
        qint64 count;
        const char* records;
        const char* entries;
    };
    // Only 1 takes the singular; 0 goes with the plural. Commas group the digits in threes, as in
    // 1,000,001.
    const Case cases[] = {
        {0, "0 records", "0 Entries were selected"},
        {1, "1 record", "1 Entry was selected"},
        {2, "2 records", "2 Entries were selected"},
        {1234, "1,234 records", "1,234 Entries were selected"},
        {1000001, "1,000,001 records", "1,000,001 Entries were selected"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountOf(c.count, QStringLiteral("record"), QStringLiteral("records")), textOf(c.records));
        EXPECT_EQ(EntriesSelectedLine(c.count), textOf(c.entries));
    }
}

} // namespace
