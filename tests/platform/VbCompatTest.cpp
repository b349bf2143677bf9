#include <platform/VbCompat.h>

#include <gtest/gtest.h>

TEST(VbCompat, CIntRoundsHalfToEven)
{
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.51, 3}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Vb::CInt(value), expected) << value;
}

TEST(VbCompat, IsNumericAcceptsWhatTheDeskTypes)
{
    const std::pair<const char*, bool> cases[] = {
        {"12", true},   {" 12 ", true},  {"-3.5", true},   {"1,234.50", true}, {"$12", true},
        {".5", true},   {"1e3", true},   {"", false},      {" ", false},       {"abc", false},
        {"12a", false}, {"1,23", false}, {"1.2.3", false}, {"-", false},       {".", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Vb::IsNumeric(QString::fromLatin1(text)), expected) << text;
}

TEST(VbCompat, CDblOfATypedTextIsFiniteOrNothing)
{
    const std::pair<QString, std::optional<double>> cases[] = {
        {QStringLiteral("12.50"), 12.5},          {QStringLiteral("-1,234.5"), -1234.5},
        {QStringLiteral("1e308"), 1e308},         {QStringLiteral("1e309"), std::nullopt},
        {QStringLiteral("-1e309"), std::nullopt}, {QString(400, QLatin1Char('9')), std::nullopt},
        {QStringLiteral("ten"), std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Vb::CDbl(text), expected) << text.left(12).toStdString();
}

TEST(VbCompat, CLngOfATypedTextRoundsHalfToEvenAndRefusesWhatTheRuntimeWould)
{
    const std::pair<const char*, std::optional<qint32>> cases[] = {
        {"2.5", 2},         {"3.5", 4},   {" 1,000 ", 1000}, {"-2.5", -2}, {"2147483647", 2147483647},
        {"2147483648", {}}, {"1e10", {}}, {"-", {}},         {"ten", {}},  {"", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Vb::CLng(QString::fromLatin1(text)), expected) << text;
}

TEST(VbCompat, CBoolTakesTheWordsAndNumbersAndRefusesOtherText)
{
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"True", true},     {" false ", false},    {"TRUE", true},          {"-1", true}, {"0", false}, {"2.5", true},
        {"", std::nullopt}, {"Yes", std::nullopt}, {"Truee", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Vb::CBool(QString::fromLatin1(text)), expected) << text;
}

TEST(VbCompat, DatesParseInTheShortAndStoredForms)
{
    EXPECT_EQ(Vb::CDate(QStringLiteral("12/31/2026")), QDate(2026, 12, 31));
    EXPECT_EQ(Vb::CDate(QStringLiteral("2026/01/05")), QDate(2026, 1, 5));
    EXPECT_EQ(Vb::CDate(QStringLiteral("2026/7/1")), QDate(2026, 7, 1));
    for (const char* notADate : {"2026/02/30", "2026/13/01", "2026//01", "2026/+1/01"})
        EXPECT_FALSE(Vb::CDate(QLatin1String(notADate))) << notADate;
    EXPECT_EQ(Vb::CDate(QStringLiteral("1/5/27")), QDate(2027, 1, 5));
    EXPECT_EQ(Vb::CDate(QStringLiteral("1/5"), QDate(2024, 12, 20)), QDate(2024, 1, 5));
    EXPECT_EQ(Vb::CDate(QStringLiteral(" 12-31 "), QDate(2025, 2, 1)), QDate(2025, 12, 31));
    EXPECT_FALSE(Vb::CDate(QStringLiteral("2/30"), QDate(2025, 2, 1)));
    EXPECT_FALSE(Vb::IsDate(QStringLiteral("13/45/2026")));
    EXPECT_FALSE(Vb::IsDate(QString()));
    EXPECT_EQ(Vb::shortDate(QDate(2026, 3, 7)), QStringLiteral("3/7/2026"));
}

TEST(VbCompat, FormatPatterns)
{
    const QDateTime when(QDate(2026, 12, 12), QTime(13, 5, 9));
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy/mm/dd", "2026/12/12"},
        {"mm/dd/yyyy", "12/12/2026"},
        {"dddd", "Saturday"},
        {"hh:mm", "13:05"},
        {"yyyy/mm/dd hh:mm", "2026/12/12 13:05"},
        {"hh:mm am/pm", "01:05 pm"},
        {"h:nn AM/PM", "1:05 PM"},
        {"mmmm d, yyyy", "December 12, 2026"},
        {"Long Date", "Saturday, December 12, 2026"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(Vb::Format(when, QString::fromLatin1(pattern)), QString::fromLatin1(expected)) << pattern;
    EXPECT_EQ(Vb::auditDateText(QDateTime(QDate(2026, 1, 2), QTime(0, 7))),
              QStringLiteral("Friday, 01/02/2026 at 12:07 am"));
}

TEST(VbCompat, FormatNumberPatterns)
{
    const std::tuple<double, const char*, const char*> cases[] = {
        {7, "000", "007"},       {2.25, "#.0", "2.3"},          {0.4, "#.0", ".4"},
        {1234.5, "#,##0.00", "1,234.50"}, {-3.14159, "0.00", "-3.14"}, {0, "0", "0"},
    };
    for (const auto& [value, pattern, expected] : cases)
        EXPECT_EQ(Vb::FormatNumber(value, QString::fromLatin1(pattern)), QString::fromLatin1(expected)) << pattern;
}

TEST(VbCompat, CDateTimeTakesDatesTimesAndBoth)
{
    EXPECT_EQ(Vb::CDateTime(QStringLiteral("2:30 pm")), QDateTime(Vb::zeroDate(), QTime(14, 30)));
    EXPECT_EQ(Vb::CDateTime(QStringLiteral("12 AM")), QDateTime(Vb::zeroDate(), QTime(0, 0)));
    EXPECT_EQ(Vb::CDateTime(QStringLiteral("23:59:58")), QDateTime(Vb::zeroDate(), QTime(23, 59, 58)));
    EXPECT_EQ(Vb::CDateTime(QStringLiteral("12/25/2010")), QDateTime(QDate(2010, 12, 25), QTime(0, 0)));
    EXPECT_EQ(Vb::CDateTime(QStringLiteral("December 25, 2010 2:30 pm")), QDateTime(QDate(2010, 12, 25), QTime(14, 30)));
    for (const char* bad : {"", "14", "13:00 pm", "24:00", "2:60", "noon"})
        EXPECT_FALSE(Vb::CDateTime(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(VbCompat, AnsiBytesFollowCodePage1252)
{
    EXPECT_EQ(Vb::toAnsi(QString::fromUtf8("a\xc3\xa9\xe2\x82\xac\xe2\x80\x94\xe4\xb8\xad")), QByteArray("a\xe9\x80\x97?"));
    // Every byte reads back as the character it was written from; the unused ones stand for themselves.
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    const QString text = Vb::fromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x81), QChar(0x81));
    EXPECT_EQ(text.at(0xE9), QChar(0xE9));
    EXPECT_EQ(Vb::toAnsi(text), all);
}
