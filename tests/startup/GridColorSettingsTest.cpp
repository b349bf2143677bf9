/*
 * Exercises loading and saving of the fourteen grid colour globals and gUseGridAltColor against
 * the settings stored in the test database. Each test starts from overwritten globals, so what it
 * reads later was put there by LoadGridColors or by the test itself. GetValueFromKey and
 * SetValueFromKey reach the stored text directly, to check the saved form or to plant a bad value.
 */
#include <startup/GridColorSettings.h>

#include "DbTest.h"

#include <common/GridColors.h>
#include <startup/OptionReaders.h>

#include <gtest/gtest.h>

namespace {

class GridColorSettingsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        scramble();
    }
    // Values no default has, so a test sees what loading really set.
    static void scramble()
    {
        for (qint32* color : {&gCompleteForeColor, &gCompleteBackColor, &gIncompleteForeColor, &gIncompleteBackColor,
                              &gPendingForeColor, &gPendingBackColor, &gCancelledForeColor, &gCancelledBackColor,
                              &gOnHoldForeColor, &gOnHoldBackColor, &gAllOthersForeColor, &gAllOthersBackColor,
                              &gGridAltColor1, &gGridAltColor2})
            *color = 7;
        gUseGridAltColor = false;
    }
    static QList<qint32> colors()
    {
        // The order matters: MissingKeysLoadTheDefaults matches its expected list by position.
        return {gCompleteForeColor, gCompleteBackColor, gIncompleteForeColor, gIncompleteBackColor,
                gPendingForeColor, gPendingBackColor, gCancelledForeColor, gCancelledBackColor,
                gOnHoldForeColor, gOnHoldBackColor, gAllOthersForeColor, gAllOthersBackColor,
                gGridAltColor1, gGridAltColor2};
    }
};

TEST_P(GridColorSettingsTest, MissingKeysLoadTheDefaults)
{
    LoadGridColors();
    const QList<qint32> expected{1, 16777215, 255, 16777215, 16711680, 16777215, 12632256, 16777215,
                                 8388736, 16777215, 32768, 16777215, 12648447, 16777215};
    EXPECT_EQ(colors(), expected);
    EXPECT_TRUE(gUseGridAltColor);
}

TEST_P(GridColorSettingsTest, SavedValuesRoundTripAndBlackBackColoursBecomeOne)
{
    LoadGridColors();
    gPendingForeColor = 0;
    gOnHoldBackColor = 0;
    gGridAltColor1 = 65280;
    gUseGridAltColor = false;
    SaveGridColors();
    // Saving also corrects the global itself, not just the stored text: 0 becomes 1 in both.
    EXPECT_EQ(gOnHoldBackColor, 1);
    EXPECT_EQ(GetValueFromKey(QStringLiteral("OnHoldBackColor"), {}), QStringLiteral("1"));
    EXPECT_EQ(GetValueFromKey(QStringLiteral("PendingForeColor"), {}), QStringLiteral("0")) << "fore colours may be black";
    EXPECT_EQ(GetValueFromKey(QStringLiteral("GridSearchAltColor1"), {}), QStringLiteral("65280"));
    EXPECT_EQ(GetValueFromKey(QStringLiteral("UseGridAltColor"), {}), QStringLiteral("False"));

    // Taken after the save, so it holds 1 for gOnHoldBackColor and 0 for gPendingForeColor.
    const QList<qint32> saved = colors();
    scramble();
    // The opposite of the saved False, so the last check fails unless the load sets the switch.
    gUseGridAltColor = true;
    LoadGridColors();
    EXPECT_EQ(colors(), saved);
    EXPECT_FALSE(gUseGridAltColor);
}

TEST_P(GridColorSettingsTest, AValueThatDoesNotConvertStopsTheLoad)
{
    SetValueFromKey(QStringLiteral("PendingForeColor"), QStringLiteral("blue"));
    prompt.answer(Prompt::Answer::Ok);
    LoadGridColors();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts().constFirst(), QStringLiteral("Error 13 (Type mismatch)\r\nProcedure: LoadGridColors of Module modCommon"));
    // Keys before PendingForeColor are already applied: this one has no stored value and gets its
    // default, while the bad key's own global keeps the scrambled 7.
    EXPECT_EQ(gIncompleteBackColor, 16777215);
    EXPECT_EQ(gPendingForeColor, 7);
    EXPECT_EQ(gAllOthersForeColor, 7) << "the keys after the bad one are not loaded";
}

QUORVEL_DB_TEST_SUITE(GridColorSettingsTest);

} // namespace
