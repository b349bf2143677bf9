// The details sheet of the open logbook entry, read from the standard window's page model.
#include "../letters/LetterFixture.h"

#include <printing/lists/ListReports.h>

namespace {

// Adds a complete entry with an untidy text to the fixture, and prints its details sheet by report
// name.
class LogbookEntryPrintTest : public EntryLetterTest
{
public:
    void SetUp() override
    {
        EntryLetterTest::SetUp();
        // The sheet is requested by name, so the list reports are registered before a test prints.
        RegisterListReports();
        entry.complete = true;
        entry.notified = QStringLiteral("Left Message");
        entry.logBookId = QStringLiteral("812");
        // Outer blanks, carriage returns, an empty line and a card number in one text, so a single
        // printout shows what the cleaning removes and what it keeps.
        entry.entryText = QStringLiteral("  Restaurant: Bistro\r\nParty Size: 4\r\n\r\nCard 4111 1111 1111 1111  ");
    }
    std::unique_ptr<frmPrintObj> details() { return printEntry(QStringLiteral("PrintLogbookEntry")); }
};

using LogbookEntryPrint = LogbookEntryPrintTest;

TEST_P(LogbookEntryPrint, ThirteenRowsOfLabelsAndValuesThenTheCleanedText)
{
    // The document belongs to this window, which has to live as long as the reference below is
    // used.
    const auto window = details();
    const ReportDocument& document = window->vp->document();
    const auto all = tables(document);
    // Stops here if there is no table, because the first one is indexed below.
    ASSERT_EQ(all.size(), 1);
    // The last row carries only its label; the entry's text follows as a paragraph below the
    // table.
    const QList<QStringList> expected = {
        {QStringLiteral("Last Name:"), QStringLiteral("Lee")},
        {QStringLiteral("First Name:"), QStringLiteral("Ann")},
        {QStringLiteral("Room Number:"), QStringLiteral("1204")},
        {QStringLiteral("Arrival Date:"), QStringLiteral("3/8/2024")},
        {QStringLiteral("Reference Date:"), QStringLiteral("3/9/2024")},
        {QStringLiteral("Type of Entry:"), QStringLiteral("Dinner")},
        {QStringLiteral("Is Entry Complete?:"), QStringLiteral("Yes")},
        {QStringLiteral("Is Entry Cancelled?:"), QStringLiteral("No")},
        {QStringLiteral("Is Entry On Hold?:"), QStringLiteral("No")},
        {QStringLiteral("Is Entry Pending?:"), QStringLiteral("No")},
        {QStringLiteral("Guest Notification:"), QStringLiteral("Left Message")},
        {QStringLiteral("Logbook ID:"), QStringLiteral("812")},
        {QStringLiteral("Additional Details:"), QString()},
    };
    EXPECT_EQ(all[0], expected);
    // The heading above, the entry's text below: carriage returns and outer blanks gone, no full
    // card number.
    QStringList paragraphs;
    // Takes the first run of each paragraph, and an empty string for one without runs, so that
    // blank paragraphs would show up in the comparison too.
    for (const FlowBlock& block : document.flow) {
        if (block.kind == FlowBlock::Kind::Paragraph)
            paragraphs << (block.runs.isEmpty() ? QString() : block.runs.first().text);
    }
    // Line feeds survive the cleaning, so the empty line between the party size and the card
    // stays.
    EXPECT_EQ(paragraphs, (QStringList{QStringLiteral("Logbook Detail Information"),
                                       QStringLiteral("Restaurant: Bistro\nParty Size: 4\n\nCard xxxxxxxxxxxx1111")}));
    // The values and the "Additional Details:" label are bold, the other labels are not.
    for (const char* text : {"Lee", "Yes", "812", "Additional Details:"}) {
        const PageItem* item = document.findText(QLatin1String(text));
        ASSERT_TRUE(item) << text;
        EXPECT_TRUE(item->font.bold) << text;
    }
    for (const char* text : {"Last Name:", "Logbook ID:", "Restaurant: Bistro"}) {
        const PageItem* item = document.findText(QLatin1String(text));
        ASSERT_TRUE(item) << text;
        EXPECT_FALSE(item->font.bold) << text;
    }
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[0], QStringLiteral("logbook_entry_details"));
}

TEST_P(LogbookEntryPrint, TheOnHoldWordTheBlankArrivalAndTheTickedBoxes)
{
    struct Case
    {
        const char* onHoldName; // nullptr: no key
        const char* label;
    };
    // The case without a key must come first, since a setting once made stays for the rest of the
    // test. Colons are removed wherever they stand, not only at the end: "Wait:ing:" becomes
    // "Waiting" before the label adds its own "?:".
    for (const Case& c : {Case{nullptr, "Is Entry On Hold?:"}, Case{"Hold:", "Is Entry Hold?:"},
                          Case{"Wait:ing:", "Is Entry Waiting?:"}}) {
        if (c.onHoldName)
            setSetting("OnHoldName", QLatin1String(c.onHoldName));
        // Indexes count from 0, so this is the label cell of the ninth row.
        EXPECT_EQ(tables(details()->vp->document())[0][8][0], QLatin1String(c.label));
    }
    // A blank arrival leaves row 4 empty; the reference date stays in row 5.
    entry.arrivalDate = QStringLiteral("   ");
    // All four boxes differ from the first test's entry, so the answers must follow the entry's
    // fields.
    entry.complete = false;
    entry.onHold = true;
    entry.pending = true;
    entry.cancelled = true;
    // Kept as a copy, because the window that details() returns is gone after this statement.
    const auto rows = tables(details()->vp->document())[0];
    // The arrival's label goes with its value, yet the row remains, so the later rows keep their
    // positions.
    EXPECT_EQ(rows[3], (QStringList{QString(), QString()}));
    EXPECT_EQ(rows[4][0], QStringLiteral("Reference Date:"));
    // The rows run complete, cancelled, on hold, pending, which is not the order of the
    // assignments above.
    EXPECT_EQ((QStringList{rows[6][1], rows[7][1], rows[8][1], rows[9][1]}),
              (QStringList{QStringLiteral("No"), QStringLiteral("Yes"), QStringLiteral("Yes"), QStringLiteral("Yes")}));
}

TEST_P(LogbookEntryPrint, WithoutPreviewTheSheetGoesToThePrinterAndNoWindowShows)
{
    // Sends the sheet straight to the printer, where the fixture's printer object collects it.
    request.noPreviewOnce = true;
    const auto window = details();
    // The window object is still returned and can be asked for its state, although it closed
    // itself and was not shown.
    EXPECT_TRUE(window->closedByItself());
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(window->cmdRTF->isHidden());
    // One document exactly, checked before it is indexed.
    ASSERT_EQ(printer.documents.size(), 1);
    EXPECT_TRUE(printer.documents[0].findText(QStringLiteral("Logbook Detail Information")));
}

// Without this instantiation the three tests above would be defined but not run.
QUORVEL_DB_TEST_SUITE(LogbookEntryPrint);

} // namespace
