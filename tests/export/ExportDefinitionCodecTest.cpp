// The definition text of a logbook export definition, both ways.
#include <export/ExportDefinitionCodec.h>

#include <gtest/gtest.h>

namespace {

// Turns export criteria into definition text and back and checks both directions. The codec tests
// encode a criteria value, compare the text, then decode it into an equal value with nothing
// reported as unreadable. The read tests only decode, over texts that are older, incomplete or
// damaged, and count the pieces reported. The last test filters criteria by the keys that still
// exist. joined() puts the expected and the given texts together from their sections.
const QChar S = kDefinitionSeparator;

QString joined(std::initializer_list<const char*> sections)
{
    QStringList parts;
    for (const char* section : sections)
        parts << QString::fromUtf8(section);
    return parts.join(S);
}

ExportCriteria everything()
{
    // Fills each section, so the codec's "Together" case covers their order and the known-keys
    // test has something to drop and something to keep.
    ExportCriteria c;
    c.categories = {{12, {301, 305}}, {3, {7}}};
    c.dateRange = ExportDateRange{false, QDate(2025, 1, 1), QDate(2025, 1, 31)};
    c.profileTypes = {5, 6};
    c.concierges = {4};
    c.groups = {9, 11};
    c.status = ExportStatusChoice{2, 0};
    c.sort = {0, 0, 3, 1, -1, -1, -1, -1};
    return c;
}

struct CodecCase
{
    const char* name;
    ExportCriteria criteria;
    QString text;
};

class ExportDefinitionCodecTest : public ::testing::TestWithParam<CodecCase>
{};

TEST_P(ExportDefinitionCodecTest, WritesTheTextAndReadsTheSameCriteriaBack)
{
    EXPECT_EQ(EncodeExportDefinition(GetParam().criteria), GetParam().text);
    QStringList unreadable;
    EXPECT_EQ(DecodeExportDefinition(GetParam().text, &unreadable), GetParam().criteria);
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char('|')).toStdString();
}

ExportCriteria with(const std::function<void(ExportCriteria&)>& change)
{
    ExportCriteria c;
    // Untouched criteria hold -1 in all eight places. Zeros show that set values are written, and
    // the expected texts built on this helper end in the same eight zeros.
    c.sort = {0, 0, 0, 0, 0, 0, 0, 0};
    change(c);
    return c;
}

// The category head comes first and the sort last even with nothing chosen; the sections between
// appear only when set. The flag in the date range picks the type, true for "Reference Date" and
// false for "Entry Date", and dates are written month first with two digits. The head of the
// concierges is part of the format: changing it in the writer alone would lose them on reading.
INSTANTIATE_TEST_SUITE_P(
    Sections, ExportDefinitionCodecTest,
    ::testing::Values(
        CodecCase{"Nothing", with([](ExportCriteria&) {}), joined({"Logbook Categories", "Sort:0,0,0,0,0,0,0,0"})},
        CodecCase{"Categories", with([](ExportCriteria& c) { c.categories = {{12, {301, 305}}}; }),
                  joined({"Logbook Categories:12=301,305", "Sort:0,0,0,0,0,0,0,0"})},
        CodecCase{"ReferenceDates",
                  with([](ExportCriteria& c) { c.dateRange = ExportDateRange{true, QDate(2024, 12, 2), QDate(2025, 3, 9)}; }),
                  joined({"Logbook Categories", "Date Ranges:Type=Reference Date:DateFrom=12/02/2024:DateTo=03/09/2025",
                          "Sort:0,0,0,0,0,0,0,0"})},
        CodecCase{"ProfileTypes", with([](ExportCriteria& c) { c.profileTypes = {5, 6}; }),
                  joined({"Logbook Categories", "Profile Types:5,6", "Sort:0,0,0,0,0,0,0,0"})},
        CodecCase{"Staff", with([](ExportCriteria& c) { c.concierges = {4}; }),
                  joined({"Logbook Categories", "Zedodidur:4", "Sort:0,0,0,0,0,0,0,0"})},
        CodecCase{"Groups", with([](ExportCriteria& c) { c.groups = {9}; }),
                  joined({"Logbook Categories", "Group:9", "Sort:0,0,0,0,0,0,0,0"})},
        CodecCase{"Status", with([](ExportCriteria& c) { c.status = ExportStatusChoice{0, 1}; }),
                  joined({"Logbook Categories", "Status:0,1", "Sort:0,0,0,0,0,0,0,0"})},
        CodecCase{"Together", everything(),
                  joined({"Logbook Categories:12=301,305:3=7",
                          "Date Ranges:Type=Entry Date:DateFrom=01/01/2025:DateTo=01/31/2025", "Profile Types:5,6",
                          "Zedodidur:4", "Group:9,11", "Status:2,0", "Sort:0,0,3,1,-1,-1,-1,-1"})}),
    [](const ::testing::TestParamInfo<CodecCase>& info) { return std::string(info.param.name); });

TEST(ExportDefinitionText, ACategoryWithoutChosenItemsAndEmptyListsWriteNothing)
{
    ExportCriteria c;
    // Category 12 has no items and leaves no trace in the text, so reading it back would give
    // category 3 alone.
    c.categories = {{12, {}}, {3, {7}}};
    EXPECT_EQ(EncodeExportDefinition(c), joined({"Logbook Categories:3=7", "Sort:-1,-1,-1,-1,-1,-1,-1,-1"}));
}

struct ReadCase
{
    const char* name;
    QString text;
    ExportCriteria expected;
    // How many pieces the decoder names, not how many sections are affected.
    int unreadable;
};

class ExportDefinitionReadTest : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(ExportDefinitionReadTest, ReadsWhatItCanAndNamesTheRest)
{
    QStringList unreadable;
    EXPECT_EQ(DecodeExportDefinition(GetParam().text, &unreadable), GetParam().expected);
    EXPECT_EQ(unreadable.size(), GetParam().unreadable) << unreadable.join(QLatin1Char('|')).toStdString();
}

// Unknown heads, parts without a colon and a head in the wrong case are skipped without being
// counted. BadValues counts five: x=1, y, the date 13/45/2025, z and the status 3,0. A bad item
// costs only itself, so 301 and 9 stay, but one bad date drops the whole range although DateTo is
// good. Dates with dots are month first too: "01.05.2025" is 5 January.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExportDefinitionReadTest,
    ::testing::Values(
        ReadCase{"OldStaffHead", joined({"Logbook Categories", "Concierge:4,8", "Sort:0,0,0,0,0,0,0,0"}),
                 with([](ExportCriteria& c) { c.concierges = {4, 8}; }), 0},
        ReadCase{"DotSeparatedDates",
                 joined({"Logbook Categories", "Date Ranges:Type=Entry Date:DateFrom=01.05.2025:DateTo=01.31.2025",
                         "Sort:0,0,0,0,0,0,0,0"}),
                 with([](ExportCriteria& c) { c.dateRange = ExportDateRange{false, QDate(2025, 1, 5), QDate(2025, 1, 31)}; }),
                 0},
        ReadCase{"UnknownHeadsAndPartsWithoutColon",
                 joined({"Logbook Categories:12=301", "Colour:red", "no colon at all", "logbook categories:3=7",
                         "Sort:0,0,0,0,0,0,0,0"}),
                 with([](ExportCriteria& c) { c.categories = {{12, {301}}}; }), 0},
        ReadCase{"EmptyText", QString(), ExportCriteria{}, 0},
        ReadCase{"EmptySections", joined({"Logbook Categories:", "Profile Types:", "Status:", "Sort:"}),
                 ExportCriteria{}, 1},
        ReadCase{"BadValues",
                 joined({"Logbook Categories:x=1:12=301,y", "Date Ranges:Type=Entry Date:DateFrom=13/45/2025:DateTo=01/31/2025",
                         "Group:9,z", "Status:3,0", "Sort:0,0,0,0,0,0,0,0"}),
                 with([](ExportCriteria& c) {
                     c.categories = {{12, {301}}};
                     c.groups = {9};
                 }),
                 5}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ExportDefinitionKnownKeys, LeavesOutWhatNoLongerExistsAndNamesEachKey)
{
    ExportKnownKeys known;
    // Category 12 is known without its item 305, and category 3 is not known at all. The latter is
    // named once as a category, with no word of its item 7.
    known.categoryItems = {{12, {301}}};
    known.profileTypes = {5};
    known.concierges = {};
    known.groups = {9, 11};
    QStringList skipped;
    const ExportCriteria kept = KeepKnownKeys(everything(), known, &skipped);
    // Starting from the full value makes the comparison also demand that date range, groups,
    // status and sort come through untouched.
    ExportCriteria expected = everything();
    expected.categories = {{12, {301}}};
    expected.profileTypes = {5};
    expected.concierges = {};
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(skipped, (QStringList{QStringLiteral("Item 305 of category 12"), QStringLiteral("Category 3"),
                                    QStringLiteral("Profile type 6"), QStringLiteral("Staff member 4")}));
}

} // namespace
