/*
 * Checks how the data entry panel takes on the lines of a category. GetDEDefinition reads the
 * DEDesign rows and fills the panel's slots, and the tests then look at the labels, buttons,
 * markers and values per slot. Loading another category into the same panel has to start clean,
 * since slots are reused and not rebuilt. A panel can also be made with fewer features, and the
 * same loading must work on it.
 */
#include <logbook/DataEntryPanel.h>

#include "DbTest.h"
#include "WindowShot.h"

#include <platform/db/Sql.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class DataEntryPanelTest : public DbTest
{
protected:
    qint32 addCategory(const QString& name)
    {
        return qint32(*Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"),
                                     {name}));
    }
    // The numbers flag is stored in EncryptThis, which the panel shows as its "0-9" marker.
    void addLine(qint32 logTypeId, int slot, const QString& label, int contact2DE = 0, bool numbers = false,
                 bool doNotPrint = false)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, Contact2DE, "
                                             "EncryptThis, DoNotPrint) VALUES (?, ?, ?, ?, ?, ?)"),
                              {logTypeId, slot, label, contact2DE, numbers, doNotPrint}));
    }
    // Walks the slots upwards, so the expected lists in the tests have to be in ascending order.
    static QList<int> shownSlots(const DataEntryPanel& panel)
    {
        QList<int> slots;
        for (int slot = 0; slot < kDESlotCount; ++slot)
            if (panel.isSlotShown(slot))
                slots << slot;
        return slots;
    }
};

TEST_P(DataEntryPanelTest, DrawsTheDesignsLinesAndHidesUnusedSlots)
{
    const qint32 dinner = addCategory(QStringLiteral("Dinner"));
    addLine(dinner, 1, QStringLiteral("Fish & Chips"), 1);
    addLine(dinner, 3, QStringLiteral("Party Size"), 0, true, true);

    DataEntryPanel panel;
    GetDEDefinition(panel, dinner);
    // Lines stay in the slot they were stored under: 1 and 3 are not moved up to 0 and 1.
    EXPECT_EQ(shownSlots(panel), QList<int>({1, 3}));
    EXPECT_EQ(panel.lineCount(), 2);
    // Slots before, between and after the used ones. isHidden works on a panel that was never
    // shown, where isVisible would be false for every control.
    for (int slot : {0, 2, 4, 14}) {
        EXPECT_TRUE(panel.txtTextBox[slot]->isHidden()) << slot;
        EXPECT_TRUE(panel.cmdRolodex[slot]->isHidden()) << slot;
    }

    EXPECT_EQ(panel.lblLabel[1]->text(), QStringLiteral("Fish && Chips"));
    EXPECT_EQ(panel.label(1), QStringLiteral("Fish && Chips"));
    EXPECT_EQ(panel.markers(1).c2de, QStringLiteral("1"));
    EXPECT_FALSE(panel.cmdRolodex[1]->isHidden());
    EXPECT_TRUE(panel.cmdRolodex[3]->isHidden());
    EXPECT_EQ(panel.markers(3).encY, QStringLiteral("0-9"));
    EXPECT_EQ(panel.markers(3).dnp, QStringLiteral("DnP"));
    EXPECT_EQ(panel.lblLabel[3]->palette().color(QPalette::WindowText), DataEntryPanel::doNotPrintColor());
    EXPECT_EQ(panel.markers(1).encY, QString());

    // The slots' values make the block, labels back with single ampersands.
    panel.setValue(1, QStringLiteral("Harry's"));
    // slotValues undoes the doubled ampersand; otherwise the entry text would hold "Fish && Chips"
    // and a search for the stored label would miss it. Party Size is shown but has no value, so it
    // adds no line.
    EXPECT_EQ(BuildDEElementBlock(panel.slotValues(), false), QStringLiteral("Fish & Chips Harry's\r\n"));

    panel.resize(420, panel.sizeHint().height());
    EXPECT_FALSE(SaveWindowShot(&panel, QStringLiteral("DataEntryPanel")).isEmpty());
}

// Slot 2 has the same label in both categories, so anything left from the first one would look at
// home there. The first line sets every marker and the second none, which makes a forgotten reset
// visible.
TEST_P(DataEntryPanelTest, ANewCategoryClearsWhatThePreviousOneLeft)
{
    const qint32 first = addCategory(QStringLiteral("First"));
    const qint32 second = addCategory(QStringLiteral("Second"));
    addLine(first, 2, QStringLiteral("Vendor"), 1, true, true);
    addLine(first, 5, QStringLiteral("Extra"));
    addLine(second, 2, QStringLiteral("Vendor"));

    DataEntryPanel panel;
    GetDEDefinition(panel, first);
    panel.setValue(2, QStringLiteral("typed"));
    GetDEDefinition(panel, second);
    EXPECT_EQ(shownSlots(panel), QList<int>({2}));
    // The typed value goes even though the label is unchanged: values belong to the loaded
    // category, not to the label.
    EXPECT_EQ(panel.value(2), QString());
    EXPECT_EQ(panel.markers(2).dnp, QString());
    EXPECT_EQ(panel.markers(2).encY, QString());
    EXPECT_TRUE(panel.cmdRolodex[2]->isHidden());
    // The do-not-print colour was put on the label's palette by the first category and has to be
    // taken off again.
    EXPECT_NE(panel.lblLabel[2]->palette().color(QPalette::WindowText), DataEntryPanel::doNotPrintColor());

    // Category 0 has no lines, so loading it empties the panel.
    GetDEDefinition(panel, 0);
    EXPECT_TRUE(shownSlots(panel).isEmpty());
    EXPECT_EQ(panel.lineCount(), 0);
}

TEST_P(DataEntryPanelTest, HostsWithFewerControlsBuildTheSameLines)
{
    const qint32 dinner = addCategory(QStringLiteral("Dinner"));
    // The line is stored with contact code, numbers and do-not-print all set, so every absent
    // control below is due to the panel's features and not to the data.
    addLine(dinner, 0, QStringLiteral("Guest"), 1, true, true);

    // The timed services window: labels, boxes and the contact code only.
    DataEntryPanel panel(DataEntryPanel::Features{false, false, false});
    GetDEDefinition(panel, dinner);
    // The list itself is empty, so code that handles such a panel must not index cmdRolodex by
    // slot.
    EXPECT_TRUE(panel.cmdRolodex.isEmpty());
    EXPECT_EQ(panel.markers(0).encY, QString());
    EXPECT_EQ(panel.markers(0).dnp, QString());
    EXPECT_EQ(shownSlots(panel), QList<int>({0}));
    EXPECT_EQ(panel.markers(0).c2de, QStringLiteral("1"));
    // Missing controls are no error: loading raises no box.
    EXPECT_TRUE(prompt.texts().isEmpty());
}

QUORVEL_DB_TEST_SUITE(DataEntryPanelTest);

} // namespace
