#include <profiles/ProfileLetter.h>

#include <platform/VbCompat.h>

#include <gtest/gtest.h>

namespace {

LetterValues guest()
{
    LetterValues v;
    v.profile.firstName = QStringLiteral("Jo");
    v.profile.lastName = QStringLiteral("Ames");
    // Home is box 0, Business 1, Other 2.
    v.profile.addresses[0] = {QStringLiteral("1 Main St "),  QString(),
                              QStringLiteral("Springfield"), QStringLiteral("IL"),
                              QStringLiteral("USA"),         QStringLiteral("62701")};
    v.profile.addresses[1] = {QStringLiteral("  "), QString(), QString(), QString(), QString(), QString()};
    v.profile.addresses[2] = {QStringLiteral("9 Rue X"), QString(),
                              QStringLiteral(" "),       QStringLiteral("NY"),
                              QStringLiteral("France"),  QStringLiteral("10001")};
    v.groupName = QStringLiteral("Medics");
    v.senderName = QStringLiteral("Ann Desk");
    v.spouseName = QStringLiteral("Sam");
    v.today = QDate(2026, 3, 4);
    return v;
}

struct MergeCase
{
    const char* name;
    const char* letterTemplate;
    const char* expected;
};

class MergeLetterTest : public ::testing::TestWithParam<MergeCase>
{
};

TEST_P(MergeLetterTest, FillsThePlaceholders)
{
    EXPECT_EQ(MergeLetter(QString::fromUtf8(GetParam().letterTemplate), guest()),
              QString::fromUtf8(GetParam().expected));
}

const MergeCase kCases[] = {
    // A blank second line leaves no empty line; values go in untrimmed.
    {"AddressBlock",
     "~~~NameBothFirstLast\r\n~~~AddressHomeLine1\r\n~~~AddressHomeLine2\r\n~~~AddressHomeCityStatePostal\r\n",
     "Jo Ames\r\n1 Main St \r\nSpringfield, IL 62701\r\n"},
    // A blank city drops the whole city line, state and postal code filled or not.
    {"BlankCity", "~~~AddressOtherLine1\r\n~~~AddressOtherCityStatePostal\r\n~~~AddressOtherCountry\r\nEnd",
     "9 Rue X\r\nFrance\r\nEnd"},
    {"BlankBusinessSetAndBlankTitle",
     "~~~AddressBusinessLine1\r\n~~~AddressBusinessCountry\r\n~~~JobTitle\r\n"
     "~~~GroupName\r\nX",
     "Medics\r\nX"},
    // Without a line break after it, a blank value's placeholder stays.
    {"BlankAtTheVeryEnd", "Dear ~~~NameFirst,\r\n~~~JobTitle", "Dear Jo,\r\n~~~JobTitle"},
    {"OtherLetterCaseStays", "~~~namefirst ~~~NAMELAST ~~~NameLast", "~~~namefirst ~~~NAMELAST Ames"},
    {"EveryOccurrence", "From ~~~NameSender for ~~~NameFirst and ~~~NameSpouse; ~~~NameFirst again",
     "From Ann Desk for Jo and Sam; Jo again"},
};

INSTANTIATE_TEST_SUITE_P(Letters, MergeLetterTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MergeCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(MergeLetter, DatesAndEmptyNames)
{
    LetterValues v = guest();
    v.profile.firstName.clear();
    v.profile.lastName.clear();
    v.spouseName.clear();
    EXPECT_EQ(
        MergeLetter(QStringLiteral("[~~~NameFirst][~~~NameBothFirstLast][~~~NameSpouse]\r\n~~~DateTodayShort"), v),
        QStringLiteral("[][ ][]\r\n") + Vb::shortDate(QDate(2026, 3, 4)));
    EXPECT_EQ(MergeLetter(QStringLiteral("~~~DateTodayLong"), v), Vb::longDate(QDate(2026, 3, 4)));
}

} // namespace
