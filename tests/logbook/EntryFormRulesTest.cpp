// The entry window's rules that need no window: reading panel values back from an entry text,
// the reference time, the reference date following the arrival, and the clone's card forms.
#include <logbook/DataEntryLines.h>
#include <logbook/FrontPageRules.h>
#include <logbook/PanelReadBack.h>

#include <gtest/gtest.h>

namespace {

// An empty label makes an unshown slot, and the list is filled up to kDESlotCount as a real panel
// would deliver it. All values start empty, so whatever a test finds was read from the text.
QList<DESlotValue> slotsOf(const QStringList& labels)
{
    QList<DESlotValue> slots;
    for (const QString& label : labels)
        slots << DESlotValue{!label.isEmpty(), label, QString()};
    while (slots.size() < kDESlotCount)
        slots << DESlotValue{};
    return slots;
}

// The three lists run in parallel by slot and must have equal lengths, because the test indexes
// all of them with the labels' count.
struct RoundTrip
{
    const char* name;
    QStringList labels;   // per slot as stored; empty = a slot without a line
    QStringList values;   // what the panel save wrote from the boxes
    QStringList expected; // what comes back into the boxes
};

class PanelRoundTripTest : public ::testing::TestWithParam<RoundTrip>
{
};

// Writes the panel's lines with DEElementLine, adds stamped notes and reads all of it back. In the
// third case the head is "Pick-up 18:30" and "Size M", each closed by CR LF, 15 + 8 = 23
// characters, so the split is expected at 23.
TEST_P(PanelRoundTripTest, ValuesWrittenByThePanelSaveComeBackIntoTheirLines)
{
    const RoundTrip& c = GetParam();
    QString head;
    for (int i = 0; i < c.labels.size(); ++i) {
        // Skips what a panel save skips: slots without a line and empty values.
        if (!c.labels[i].isEmpty() && !c.values[i].isEmpty())
            head += DEElementLine(c.labels[i], c.values[i]);
    }
    // The notes mention "Size 99", and Size is a label in the third case. Its value must stay M,
    // taken from the head.
    const QString tail = QStringLiteral(" (AD 2024/12/19 09:00) ~~~ Size 99 later (AD 2024/12/19 09:05)");
    const PanelReadBack read = ReadPanelValues(head + tail, slotsOf(c.labels));
    for (int i = 0; i < c.labels.size(); ++i)
        EXPECT_EQ(read.values[i], c.expected[i]) << c.name << " slot " << i;
    // -1 means that no line was left open.
    EXPECT_EQ(read.damagedSlot, -1);
    // What stands before the split is exactly the panel's head; the notes after it stay.
    EXPECT_EQ(read.splitPos, head.size()) << c.name;
}

// The first case has a label with a real double ampersand, which must be matched as stored and not
// folded into one. In the second, a lone LF doesn't end a value, three blanks survive, and the
// unwritten Empty line doesn't keep Last from being found. In the third, the gap at slot 1 must
// not shift Size into it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelRoundTripTest,
    ::testing::Values(
        RoundTrip{"ampersands",
                  {QStringLiteral("Size & Fit"), QStringLiteral("B&B && Co"), QStringLiteral("Room")},
                  {QStringLiteral("12"), QStringLiteral("yes"), QStringLiteral("1204")},
                  {QStringLiteral("12"), QStringLiteral("yes"), QStringLiteral("1204")}},
        RoundTrip{"two lines, blanks and an empty value",
                  {QStringLiteral("Notes"), QStringLiteral("Blank"), QStringLiteral("Empty"), QStringLiteral("Last")},
                  {QStringLiteral("first\nsecond"), QStringLiteral("   "), QString(), QStringLiteral("end")},
                  {QStringLiteral("first\nsecond"), QStringLiteral("   "), QString(), QStringLiteral("end")}},
        RoundTrip{"a slot without a line between",
                  {QStringLiteral("Pick-up"), QString(), QStringLiteral("Size")},
                  {QStringLiteral("18:30"), QString(), QStringLiteral("M")},
                  {QStringLiteral("18:30"), QString(), QStringLiteral("M")}}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(PanelReadBackTest, LabelsAreFoundWhateverTheirCaseAndADamagedLineStopsTheReading)
{
    const PanelReadBack lower = ReadPanelValues(QStringLiteral("size & fit 12\r\nROOM 1204\r\n (AD 2024/12/19 09:00)"),
                                                slotsOf({QStringLiteral("Size & Fit"), QStringLiteral("Room")}));
    EXPECT_EQ(lower.values[0], QStringLiteral("12"));
    EXPECT_EQ(lower.values[1], QStringLiteral("1204"));

    // Room has no CR LF after it, so its value never closes. Size, read before it, keeps its 12.
    const PanelReadBack damaged =
        ReadPanelValues(QStringLiteral("Size 12\r\nRoom 1204 (AD 2024/12/19 09:00)"),
                        slotsOf({QStringLiteral("Size"), QStringLiteral("Room"), QStringLiteral("Time")}));
    EXPECT_EQ(damaged.values[0], QStringLiteral("12"));
    EXPECT_EQ(damaged.values[1], kDamagedData);
    EXPECT_EQ(damaged.values[2], QString());
    EXPECT_EQ(damaged.damagedSlot, 1);
    // openValue holds all that follows the label, stamp included, because nothing marks where the
    // value ended.
    EXPECT_EQ(damaged.openValue, QStringLiteral("1204 (AD 2024/12/19 09:00)"));
}

TEST(PanelReadBackTest, LabelsAreCountedAnywhereInTheTextWhateverTheirCase)
{
    // The count sizes a table before the reading: a label met only before an earlier match counts.
    const QString text = QStringLiteral("Room 1204\r\nsize 12\r\n");
    // Size and Room are counted although they stand in the opposite order to the slots; Time is
    // not in the text.
    EXPECT_EQ(CountPanelLabels(text, slotsOf({QStringLiteral("Size"), QStringLiteral("Room"), QStringLiteral("Time")})),
              2);
    // Reading goes slot by slot, each search starting where the last value ended. Size is found on
    // the second line, and after it there is no Room left, so slot 1 stays empty although the
    // label was counted.
    const PanelReadBack read = ReadPanelValues(text, slotsOf({QStringLiteral("Size"), QStringLiteral("Room")}));
    EXPECT_EQ(read.values[0], QStringLiteral("12"));
    EXPECT_EQ(read.values[1], QString());
}

TEST(PanelReadBackTest, ATextWithoutPanelLinesOrStampsSplitsWhereItsLinesEnd)
{
    // No stamp after the lines: the whole text is the head, and a note written without a
    // stamp before it is never taken for panel lines.
    const QString lines = QStringLiteral("Size 12\r\n");
    // "Size 12" and its CR LF make 9 characters, and the split falls after them.
    EXPECT_EQ(ReadPanelValues(lines, slotsOf({QStringLiteral("Size")})).splitPos, lines.size());
    // No label is found, so the split stays at 0; the bracket in the note doesn't move it.
    EXPECT_EQ(ReadPanelValues(QStringLiteral("a note (with brackets)"), slotsOf({QStringLiteral("Size")})).splitPos, 0);
    // Positions are not limited to 16 bits.
    const QString longNote(40000, QLatin1Char('n'));
    const PanelReadBack far =
        ReadPanelValues(longNote + QStringLiteral(" Size 9\r\n"), slotsOf({QStringLiteral("Size")}));
    EXPECT_EQ(far.values[0], QStringLiteral("9"));
    // The added piece is 9 characters long, a space, "Size 9" and CR LF, which puts the split at
    // 40009.
    EXPECT_EQ(far.splitPos, longNote.size() + 9);
}

struct TimeCase
{
    const char* typed;
    const char* expected; // nullptr: not a time
};

class ReferTimeTest : public ::testing::TestWithParam<TimeCase>
{
};

// A null expected text means the input must be refused; the test returns there, since no result is
// left to compare.
TEST_P(ReferTimeTest, TypedTimesBecomeHoursAndMinutes)
{
    const auto result = NormalizeReferTime(QString::fromUtf8(GetParam().typed));
    if (!GetParam().expected) {
        EXPECT_FALSE(result.has_value()) << GetParam().typed;
        return;
    }
    ASSERT_TRUE(result.has_value()) << GetParam().typed;
    EXPECT_EQ(*result, QString::fromUtf8(GetParam().expected));
}

// One or two digits are an hour; with three or four, the last two are minutes, so 930 becomes
// 09:30. 25 fails on the hour and 1290 on its 90 minutes. Empty or blank input is accepted and
// comes back unchanged, so a result does not always hold a time.
INSTANTIATE_TEST_SUITE_P(Cases, ReferTimeTest,
                         ::testing::Values(TimeCase{"9", "09:00"}, TimeCase{"14", "14:00"}, TimeCase{"930", "09:30"},
                                           TimeCase{"1445", "14:45"}, TimeCase{"3:00pm", "15:00"},
                                           TimeCase{" 7:05 ", "07:05"}, TimeCase{"23:30", "23:30"},
                                           TimeCase{"   ", "   "}, TimeCase{"", ""}, TimeCase{"25", nullptr},
                                           TimeCase{"soon", nullptr}, TimeCase{"1290", nullptr}));

// The date moves only if the arrival is later than the reference date and that date is still
// today. With today at 12/20, an arrival on 12/23 moves it and one on 12/18 doesn't; a reference
// already set to 12/21 is left alone. Text that is no date on either side gives false.
TEST(FrontPageRulesTest, TheReferenceDateFollowsOnlyALaterArrivalWhileItIsToday)
{
    const QDate today(2024, 12, 20);
    EXPECT_TRUE(ReferenceDateFollowsArrival(QStringLiteral("12/23/2024"), QStringLiteral("12/20/2024"), today));
    EXPECT_FALSE(ReferenceDateFollowsArrival(QStringLiteral("12/18/2024"), QStringLiteral("12/20/2024"), today));
    EXPECT_FALSE(ReferenceDateFollowsArrival(QStringLiteral("12/23/2024"), QStringLiteral("12/21/2024"), today));
    EXPECT_FALSE(ReferenceDateFollowsArrival(QStringLiteral("12/23/2024"), QStringLiteral("soon"), today));
    EXPECT_FALSE(ReferenceDateFollowsArrival(QStringLiteral("next week"), QStringLiteral("12/20/2024"), today));
}

TEST(FrontPageRulesTest, CardFormsOfAClone)
{
    // All but the last four digits become x and the length is kept: 16 digits give twelve x, 14
    // give ten.
    EXPECT_EQ(MaskedCardForm(QStringLiteral("4111111111111111")), QStringLiteral("xxxxxxxxxxxx1111"));
    EXPECT_EQ(MaskedCardForm(QStringLiteral("30569309025904")), QStringLiteral("xxxxxxxxxx5904"));
    // The word counts in any case, bare or in single quotes. Double quotes, a longer word, an
    // inner space or an empty text don't.
    for (const char* word : {"SKIP", "skip", "Skip", "'SKIP'", "'sKiP'"})
        EXPECT_TRUE(IsSkipCardWord(QLatin1String(word))) << word;
    for (const char* word : {"SKIPPED", "\"SKIP\"", "", "S KIP"})
        EXPECT_FALSE(IsSkipCardWord(QLatin1String(word))) << word;
}

} // namespace
