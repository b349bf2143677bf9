/*
 * Pins down the text format that carries panel values inside an entry: label, one space, value,
 * then CR LF. The first tests read values out of such text by label and build it from slots,
 * without a database. The fixture tests then store labels as DEDesign rows and check how they come
 * back, as a single label, per category, or merged over categories. Reading and writing have to
 * agree on the closing CR LF, since it is what ends a value.
 */
#include <logbook/DataEntryLines.h>

#include "DbTest.h"

#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

// Takes the label first, the reverse of GetDataElement's own order.
QString lookUp(const QString& label, const QString& text)
{
    return GetDataElement(text, label);
}

const QString kTwoLines = QStringLiteral("Party Size 4\r\nTime 7:30pm\r\n");

TEST(GetDataElementTest, FindsValuesByLabelIgnoringCase)
{
    EXPECT_EQ(lookUp(QStringLiteral("Time"), kTwoLines), QStringLiteral("7:30pm"));
    EXPECT_EQ(lookUp(QStringLiteral("party size"), kTwoLines), QStringLiteral("4"));
    // A label that isn't there gives an empty string, while one whose value has no closing CR LF
    // gives kDamagedData. Callers can tell the two apart.
    EXPECT_EQ(lookUp(QStringLiteral("Room"), kTwoLines), QString());
    EXPECT_EQ(lookUp(QStringLiteral("Time"), QStringLiteral("Party Size 4\r\nTime 7:30pm")), kDamagedData);
}

TEST(GetDataElementTest, SearchIsUnanchoredAndTakesTheFirstOccurrence)
{
    const QString text = QStringLiteral("Notes Back door\r\nBack 12\r\n");
    // The first "Back" stands inside the Notes value, so the answer is what follows it up to the
    // line end, "door", and not the 12 of the real Back line.
    EXPECT_EQ(lookUp(QStringLiteral("Back"), text), QStringLiteral("door"));
    EXPECT_EQ(lookUp(QStringLiteral("back"), text), QStringLiteral("door"));
    // The last line is unclosed here, yet nothing is damaged, because the match on the first line
    // ends at that line's own CR LF.
    EXPECT_EQ(lookUp(QStringLiteral("Back"), QStringLiteral("Notes Back door\r\nBack 12")), QStringLiteral("door"));
    EXPECT_EQ(lookUp(QStringLiteral("Notes"), QStringLiteral("Notes Back door")), kDamagedData);

    // A reader walking the panel starts where the previous value ended.
    const DataElementFound notes = FindDataElement(text, QStringLiteral("Notes"));
    // Searching from notes.next skips the "Back" inside the Notes value, which is how the proper
    // line with 12 is reached.
    EXPECT_EQ(FindDataElement(text, QStringLiteral("Back"), notes.next).value, QStringLiteral("12"));

    // A label also matches at the end of a longer one: "Address" is found within "Home Address".
    EXPECT_EQ(lookUp(QStringLiteral("Address"), QStringLiteral("Home Address 1 Main St\r\nAddress 9 Elm\r\n")),
              QStringLiteral("1 Main St"));
}

TEST(GetDataElementTest, PositionsBeyondSixteenBitsAreFine)
{
    const QString text = QString(40000, QLatin1Char('x')) + QStringLiteral("\r\nTime 8pm\r\n");
    EXPECT_EQ(lookUp(QStringLiteral("Time"), text), QStringLiteral("8pm"));
    // next lies past the closing CR LF: 40000 + 2 + 8 + 2 = 40012, the length of the text and well
    // above 32767.
    EXPECT_EQ(FindDataElement(text, QStringLiteral("Time")).next, text.size());
}

// Each slot is a shown flag, a label and a value. Hidden slots and empty values give no line in
// either mode.
TEST(DEElementBlockTest, LinesKeepTheirBytesAndSkipEmptyOrHiddenSlots)
{
    const QList<DESlotValue> slots{
        {true, QStringLiteral("Fish & Chips"), QStringLiteral("two\r\nportions")},
        {true, QStringLiteral("Empty"), QString()},
        {false, QStringLiteral("Hidden"), QStringLiteral("x")},
        {true, QStringLiteral("Blank"), QStringLiteral("  ")},
        {true, QStringLiteral("Time"), QStringLiteral(" 7pm ")},
    };
    // With false, a value of blanks is kept: "Blank", the separating space and two typed spaces.
    // With true, such a line is dropped, but the blanks around 7pm stay in both.
    const QString entry = BuildDEElementBlock(slots, false);
    EXPECT_EQ(entry, QStringLiteral("Fish & Chips two\nportions\r\nBlank   \r\nTime  7pm \r\n"));
    EXPECT_EQ(BuildDEElementBlock(slots, true), QStringLiteral("Fish & Chips two\nportions\r\nTime  7pm \r\n"));

    // What is written is read back as typed, the inner line break a single LF.
    EXPECT_EQ(lookUp(QStringLiteral("Fish & Chips"), entry), QStringLiteral("two\nportions"));
    EXPECT_EQ(lookUp(QStringLiteral("Blank"), entry), QStringLiteral("  "));
}

class DataEntryLinesTest : public DbTest
{
protected:
    void addLine(qint32 logTypeId, int slot, const QString& label, bool doNotPrint = false)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, DoNotPrint) "
                                             "VALUES (?, ?, ?, ?)"),
                              {logTypeId, slot, label, doNotPrint}));
    }
    qint32 addCategory(const QString& name)
    {
        return qint32(*Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"),
                                     {name}));
    }
};

TEST_P(DataEntryLinesTest, LabelLookupsAndLists)
{
    const qint32 dinner = addCategory(QStringLiteral("Dinner"));
    const qint32 spa = addCategory(QStringLiteral("Spa"));
    // Slots go in as 4, 0, 2, so a list that comes back in slot order must have been sorted.
    addLine(dinner, 4, QStringLiteral("Time"));
    addLine(dinner, 0, QStringLiteral("Fish & Chips"));
    addLine(dinner, 2, QStringLiteral("Card"), true);
    addLine(spa, 0, QStringLiteral("Time"));
    addLine(spa, 1, QStringLiteral("Bay"));

    // The ampersand is doubled because Qt labels take a single one as a shortcut mark. A
    // do-not-print line and a missing line both give one space, not an empty string.
    EXPECT_EQ(GetDELabel(dinner, 0), QStringLiteral("Fish && Chips"));
    EXPECT_EQ(GetDELabel(dinner, 2), QStringLiteral(" ")) << "do not print";
    EXPECT_EQ(GetDELabel(dinner, 3), QStringLiteral(" ")) << "no line";

    // The list keeps the label as stored, with its single ampersand, and includes the do-not-print
    // Card that GetDELabel blanks out.
    EXPECT_EQ(GetDEElements(dinner).value_or(QStringList()), QStringList({QStringLiteral("Fish & Chips"), QStringLiteral("Card"),
                                                  QStringLiteral("Time")}));
    // "Time" belongs to both categories but appears once, and the result is alphabetical.
    EXPECT_EQ(GetUniqueDEs(), QStringList({QStringLiteral("Bay"), QStringLiteral("Card"), QStringLiteral("Fish & Chips"),
                                           QStringLiteral("Time")}));

    QStringList labels{QStringLiteral("untouched")};
    // The category is found by name whatever its case, and the old list content is replaced. The
    // order is alphabetical here, not by slot.
    EXPECT_TRUE(GetLogbookCustomItems(labels, QStringLiteral("dinner")));
    EXPECT_EQ(labels, QStringList({QStringLiteral("Card"), QStringLiteral("Fish & Chips"), QStringLiteral("Time")}));
    labels = {QStringLiteral("untouched")};
    addCategory(QStringLiteral("Bare"));
    // A category without lines and an unknown one both give false and leave the caller's list as
    // it was.
    EXPECT_FALSE(GetLogbookCustomItems(labels, QStringLiteral("Bare")));
    EXPECT_FALSE(GetLogbookCustomItems(labels, QStringLiteral("Nowhere")));
    EXPECT_EQ(labels, QStringList{QStringLiteral("untouched")});
}

QUORVEL_DB_TEST_SUITE(DataEntryLinesTest);

} // namespace
