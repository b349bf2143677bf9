// Whole texts as they leave the program: masked around the numbers a label spared.
#include <common/OutgoingText.h>

#include <gtest/gtest.h>

namespace {

const QString kVisa = QStringLiteral("4111111111111111");
const QString kMaster = QStringLiteral("5555555555554444");
// A masked number is twelve x and the last four digits, so the result tells which of the two cards
// it came from.
const QString kVisaMasked = QStringLiteral("xxxxxxxxxxxx1111");
const QString kMasterMasked = QStringLiteral("xxxxxxxxxxxx4444");

// One list is passed through several calls, so each check builds on the one before. A masked
// number and a text without a number leave it empty; a spared number goes in once, though two
// labels spare it.
TEST(MaskUnderLabel, OnlyALabelThatSparesANumberAddsItToTheSpared)
{
    QStringList spared;
    EXPECT_EQ(MaskUnderLabel(kVisa, QStringLiteral("Credit Card"), &spared), kVisaMasked);
    EXPECT_EQ(MaskUnderLabel(QStringLiteral("Table 4"), QStringLiteral("FedEx Tracking Number"), &spared),
              QStringLiteral("Table 4"));
    EXPECT_TRUE(spared.isEmpty());
    EXPECT_EQ(MaskUnderLabel(kMaster, QStringLiteral("FedEx Tracking Number"), &spared), kMaster);
    EXPECT_EQ(MaskUnderLabel(kMaster, QStringLiteral("UPS Tracking Number"), &spared), kMaster);
    EXPECT_EQ(spared, QStringList{kMaster});
    // Without a list to add to, the value is judged all the same.
    EXPECT_EQ(MaskUnderLabel(kMaster, QStringLiteral("FedEx Tracking Number"), nullptr), kMaster);
}

TEST(MaskOutgoingSparing, TheTextAroundASparedNumberIsMaskedTheNumberStays)
{
    // Each row gives a text, the numbers to spare and the whole text expected, with spacing and
    // line breaks unchanged. In "longer of two at one place" both spared values begin at the same
    // position, and the 17 digits must come back whole. A spared value that is empty or absent
    // from the text spares nothing: the Visa number is masked still.
    const struct
    {
        const char* name;
        QString text;
        QStringList spared;
        QString expected;
    } cases[] = {
        {"nothing spared",
         kVisa + QStringLiteral(" and ") + kMaster,
         {},
         kVisaMasked + QStringLiteral(" and ") + kMasterMasked},
        {"spared between cards",
         QStringLiteral("Card ") + kVisa + QStringLiteral("\r\nTracking   ") + kMaster + QStringLiteral("\r\nAgain ") +
             kVisa,
         {kMaster},
         QStringLiteral("Card ") + kVisaMasked + QStringLiteral("\r\nTracking   ") + kMaster +
             QStringLiteral("\r\nAgain ") + kVisaMasked},
        {"spared twice",
         kMaster + QStringLiteral(" / ") + kMaster,
         {kMaster},
         kMaster + QStringLiteral(" / ") + kMaster},
        {"spared not in the text", QStringLiteral("Card ") + kVisa, {kMaster}, QStringLiteral("Card ") + kVisaMasked},
        {"longer of two at one place",
         kMaster + QStringLiteral("1"),
         {kMaster, kMaster + QStringLiteral("1")},
         kMaster + QStringLiteral("1")},
        {"empty spared value", QStringLiteral("Card ") + kVisa, {QString()}, QStringLiteral("Card ") + kVisaMasked},
        {"empty text", QString(), {kMaster}, QString()},
    };
    for (const auto& c : cases) {
        // Names the failing row, since the rows share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaskOutgoingSparing(c.text, c.spared), c.expected);
    }
}

} // namespace
