// The rental window's receipt and lists, read from the standard window's page model.
#include "LetterFixture.h"

#include <common/modDatabaseOther.h>
#include <printing/lostfound_rental/LostFoundRentalReports.h>
#include <printing/engine/ReportFrame.h>
#include <printing/lostfound_rental/RentalPrints.h>

namespace {

// The tests describe the rental window as a map from control names to values. They change the map
// between prints, because the context handler registered in SetUp looks each name up when it is
// called. SetUp leaves the map empty, so a test sets just the controls its print needs.
class RentalPrintsTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        RegisterLostFoundRentalReports();
        // A name that is not in the map gives an invalid QVariant instead of failing, so a control
        // the test left out reads as empty. The lambda holds this, so the fixture has to outlive
        // the request's use of it.
        request.context.add(QStringLiteral("frmRental1"), [this](const QString& control) { return window.value(control); });
        const std::pair<int, const char*> captions[] = {
            {9, "Signature:"},     {10, "Date:"},           {18, "Concierge Services"}, {19, "Guest Name:"},
            {20, "Item:"},         {21, "Return Date:"},    {22, "Charge:"},            {23, "Payment Method:"},
            {24, "per day or hour"}, {25, "Rental Notes:"}, {26, "Thank You"},
        };
        // A derived fixture clears the flag to print with the captions already in the database.
        if (ownCaptions) {
            for (const auto& [line, text] : captions)
                setCaption(line, QLatin1String(text));
        }
        // The two halves are joined as they are stored, so the blank that ends the first half is
        // what separates the sentences in "Return by noon. Late fees apply."
        setString("RentConf1", QStringLiteral("Return by noon. "));
        setString("RentConf2", QStringLiteral("Late fees apply."));
        bikes = addOther("Category", QStringLiteral("Bikes"));
        addOther("Matched", QStringLiteral("Bikes")); // the same name in another list comes first
        // The text belongs to the Category entry's id, so a lookup by the name Bikes alone could
        // land on the Matched entry, which has no RentalCT row. The carriage return in the first
        // half must not reach the paper: the receipts expect "Helmets are included."
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO RentalCT (CategoryID, RentConf1, RentConf2) VALUES (?, ?, ?)"),
                              {bikes, QStringLiteral("Helmets\r are "), QStringLiteral("included.")}));
    }
    // Returns the new OtherID. A failed insert is recorded with EXPECT and gives 0, since ASSERT
    // cannot be used in a function that returns a value.
    qint32 addOther(const char* type, const QString& value)
    {
        const auto id = Sql::insertId(
            db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?) RETURNING OtherID"),
            {QLatin1String(type), value});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    // Stores a grid as the page model holds it: the cells under the control's name and the
    // selected row under the name plus ".Row". Row 0 is the fixed heading row, so the receipt
    // tests pass 1 to select the first item.
    void grid(const QString& name, const QList<QStringList>& rows, int current = 0)
    {
        GridSnapshot snapshot;
        snapshot.fixedRows = 1;
        snapshot.cells = rows;
        // The columns share one width, so the uneven widths the list tests expect cannot have come
        // from the grid.
        snapshot.colWidths = QList<double>(rows.value(0).size(), 1200);
        window[name] = QVariant::fromValue(snapshot);
        window[name + QStringLiteral(".Row")] = current;
    }

    // Keys are control names with the index in brackets, such as "txtName(4)", and a property
    // follows after a dot, as in "cboCategory(7).ListIndex".
    QHash<QString, QVariant> window;
    qint32 bikes = 0;
};

using RentalPrints = RentalPrintsTest;

TEST(RentalReceiptRules, TabAndNotesFlag)
{
    // Index 3 is the exception: it reads the controls of tab 1, while 5 stays 5. The receipt test
    // relies on this when it fills txtName(1) but no txtName(3).
    EXPECT_EQ(RentalReceiptTab(QStringLiteral("3")), 1);
    EXPECT_EQ(RentalReceiptTab(QStringLiteral("5")), 5);
    // Tab 1 prints its notes even without a period. An empty period or "0" on tab 6 and "-1" on
    // tab 5 suppress them, yet "00" on tab 4 does not, so a change to how the period is read has
    // to keep these results.
    const struct
    {
        int tab;
        const char* period;
        bool notes;
    } cases[] = {{1, "", true}, {4, "1", true}, {5, "24", true}, {6, "7", true}, {6, "0", false},
                 {6, "", false}, {5, "-1", false}, {4, "00", true}};
    for (const auto& c : cases)
        EXPECT_EQ(RentalNotesPrinted(c.tab, QLatin1String(c.period)), c.notes) << c.tab << " " << c.period;
}

// One page state serves five receipts, and lblIndex alone decides which controls and which grid a
// receipt reads. The values are the same on the four tabs, so differences between the expected
// rows come from the tab's rules and its grid row.
TEST_P(RentalPrints, TheReceiptFillsItsRowsByTheTabThatAskedForIt)
{
    // Tab 4 alone has a return time, which is why just its receipt says "3/6/2024 at 05:00 PM".
    window[QStringLiteral("lblReturnTime(4)")] = QStringLiteral("05:00 PM");
    for (int k : {1, 4, 5, 6}) {
        window[QStringLiteral("txtName(%1)").arg(k)] = QStringLiteral("Ann Lee");
        window[QStringLiteral("txtRoomNumber(%1)").arg(k)] = QStringLiteral("1204");
        window[QStringLiteral("txtSelect(%1)").arg(k)] = QStringLiteral("3/6/2024");
        window[QStringLiteral("txtGuestCharge(%1)").arg(k)] = QStringLiteral("35.00");
    }
    const QStringList heading = TextList({"Category", "Item", "Number", "Period", "Charge"});
    // The period is "0" on tab 6. Although its date and rate are filled in like the others, that
    // receipt has no Return Date row, no rate after the charge and no notes.
    for (int k : {4, 5, 6})
        grid(QStringLiteral("grdItems(%1)").arg(k),
             {heading, TextList({"Bikes", "City Bike", "B-7", k == 6 ? "0" : "1", "17.50"})}, 1);
    QStringList schedule = TextList({"Due", "Item", "Number", "Who", "Room", "", "", "", "", "Category"});
    // The item number is two blanks, so the receipt must print "Kayak" without brackets after it.
    // The category stands in the last column, and Boats has no RentalCT text, so the notes fall
    // back to the RentConf1 and RentConf2 settings.
    grid(QStringLiteral("grdSchedule"),
         {schedule, TextList({"3/6/2024 5:00 PM", "Kayak", "  ", "Ann Lee", "1204", "", "", "", "", "Boats"})}, 1);

    struct Case
    {
        const char* index;
        QStringList rows; // "row label|value" of the filled rows
    };
    const QString line = QString(39, QLatin1Char('_'));
    // These three rows are filled in by hand, so they end every expected receipt before the notes,
    // whatever the tab.
    const QStringList closing = {QStringLiteral("11 Payment Method:|") + line, QStringLiteral("15 Signature:|") + line,
                                 QStringLiteral("17 Date:|____/____/________")};
    // Index 9 has no controls in the map: its labels still print with empty values, and the notes
    // row is left out.
    const Case cases[] = {
        {"3",
         TextList({"1 Guest Name:|Ann Lee", "3 Room Number:|1204", "5 Item:|Kayak", "7 Return Date:|3/6/2024",
                     "9 Charge:|35.00"}) +
             closing + TextList({"19 Rental Notes:|Return by noon. Late fees apply."})},
        {"4",
         TextList({"1 Guest Name:|Ann Lee", "3 Room Number:|1204", "5 Item:|City Bike  (B-7)",
                     "7 Return Date:|3/6/2024 at 05:00 PM", "9 Charge:|35.00 (at 17.50 per day or hour)"}) +
             closing + TextList({"19 Rental Notes:|Helmets are included."})},
        {"5",
         TextList({"1 Guest Name:|Ann Lee", "3 Room Number:|1204", "5 Item:|City Bike  (B-7)",
                     "7 Return Date:|3/6/2024", "9 Charge:|35.00 (at 17.50 per day or hour)"}) +
             closing + TextList({"19 Rental Notes:|Helmets are included."})},
        {"6",
         TextList({"1 Guest Name:|Ann Lee", "3 Room Number:|1204", "5 Item:|City Bike  (B-7)", "9 Charge:|35.00"}) +
             closing},
        {"9", TextList({"1 Guest Name:|", "3 Room Number:|", "5 Item:|", "7 Return Date:|", "9 Charge:|"}) + closing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        window[QStringLiteral("lblIndex")] = QLatin1String(c.index);
        const auto print = printObj(QStringLiteral("PrintRentalCharges"));
        const ReportDocument& document = print->vp->document();
        // The table keeps its 19 rows even when some stay empty, so a receipt without notes or a
        // return date still ends with "rows 19".
        EXPECT_EQ(filledRows(document), c.rows + QStringList{QStringLiteral("rows 19")});
        const QStringList texts = document.texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("Rental Charge Details/Return Receipt")));
        // The comma and two blanks are added to the caption "Thank You" by the print.
        EXPECT_TRUE(texts.contains(QStringLiteral("Thank You,  ")));
        EXPECT_EQ(texts.last(), QStringLiteral("Concierge Services"));
        EXPECT_EQ(LayoutFaults(document), QStringList());
        if (QLatin1String(c.index) == u"4")
            SavePageShot(document.pages[0], QStringLiteral("rental_receipt_hourly"));
    }
    // Checked after the loop, so it covers index 9 as well: missing controls must not bring up a
    // box.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The captions as a new database stores them, none set by the test.
class NewSiteRentalPrints : public RentalPrintsTest
{
public:
    // The flag has to be cleared in the constructor, because SetUp reads it and runs after
    // construction.
    NewSiteRentalPrints() { ownCaptions = false; }
};

TEST_P(NewSiteRentalPrints, AFreshDatabasePrintsTheReceiptsLabelsAndSignatureLines)
{
    window[QStringLiteral("lblIndex")] = QStringLiteral("5");
    window[QStringLiteral("txtName(5)")] = QStringLiteral("Ann Lee");
    window[QStringLiteral("txtRoomNumber(5)")] = QStringLiteral("1204");
    window[QStringLiteral("txtSelect(5)")] = QStringLiteral("3/6/2024");
    window[QStringLiteral("txtGuestCharge(5)")] = QStringLiteral("35.00");
    grid(QStringLiteral("grdItems(5)"),
         {TextList({"Category", "Item", "Number", "Period", "Charge"}),
          TextList({"Bikes", "City Bike", "B-7", "1", "17.50"})},
         1);
    const auto print = printObj(QStringLiteral("PrintRentalCharges"));
    const ReportDocument& document = print->vp->document();
    const QString line = QString(39, QLatin1Char('_'));
    // The same rows as index 5 gives with the test's own captions, so the stored defaults must
    // carry the same label texts. The notes still come from the Bikes row that SetUp inserts.
    const QStringList expected =
        TextList({"1 Guest Name:|Ann Lee", "3 Room Number:|1204", "5 Item:|City Bike  (B-7)", "7 Return Date:|3/6/2024",
                  "9 Charge:|35.00 (at 17.50 per day or hour)"}) +
        QStringList{QStringLiteral("11 Payment Method:|") + line, QStringLiteral("15 Signature:|") + line,
                    QStringLiteral("17 Date:|____/____/________"),
                    QStringLiteral("19 Rental Notes:|Helmets are included."), QStringLiteral("rows 19")};
    EXPECT_EQ(filledRows(document), expected);
    const QStringList texts = document.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Thank You,  ")));
    // Caption 18 is not set here, so the last line comes from the new database's own data.
    EXPECT_EQ(texts.last(), QStringLiteral("Zedodidur Services"));
    // value(0) gives an empty page when nothing was printed, where an index would go out of range.
    SavePageShot(document.pages.value(0), QStringLiteral("new_site_rental_receipt"));
}

QUORVEL_DB_TEST_SUITE(NewSiteRentalPrints);

TEST_P(RentalPrints, AHiddenCaptionPrintsEmptyBesideItsValue)
{
    // This caption text hides the label: the row stays and keeps its value, but nothing stands
    // before the bar in "1 |Card ...".
    setCaption(19, QStringLiteral("@~~"));
    window[QStringLiteral("lblIndex")] = QStringLiteral("6");
    // A card number typed into the name field must be masked. The sixteen digits lose their blanks
    // and become twelve x and the last four digits, while the word before them stays.
    window[QStringLiteral("txtName(6)")] = QStringLiteral("Card 4111 1111 1111 1111");
    // The grid has no Charge column and the item no number, so the print has to cope with a short
    // row and leave out the brackets.
    grid(QStringLiteral("grdItems(6)"), {TextList({"Category", "Item", "Number", "Period"}),
                                         TextList({"Pantry", "Toothbrush", "", "0"})}, 1);
    const auto print = printObj(QStringLiteral("PrintRentalCharges"));
    const QStringList rows = filledRows(print->vp->document());
    EXPECT_EQ(rows.value(0), QStringLiteral("1 |Card xxxxxxxxxxxx1111"));
    // Index 2 is the third filled row, after Guest Name and Room Number. The room number was never
    // set, but its label still counts as filled.
    EXPECT_EQ(rows.value(2), QStringLiteral("5 Item:|Toothbrush"));
}

TEST_P(RentalPrints, TheListsCopyTheirGridsAsThePartsMapThem)
{
    // Results: eight columns, the total row where the search put it, landscape.
    grid(QStringLiteral("grdSearch"),
         {TextList({"Checked Out", "Return Date", "Return Time", "Item Description", "Item #", "Renter Name", "Room #",
                    "Rental Charge", "", "id"}),
          TextList({"3/1/2024 9:00", "3/2/2024", "9:00", "Kayak", "K-1", "Ann Lee", "1204", "40.00", "", "7"}),
          TextList({"", "", "", "", "", "TOTAL:", "", "40.00", "", ""})});
    // A list index of 0 or more means a category is chosen, and its name then follows the title as
    // " - Boats".
    window[QStringLiteral("cboCategory(7).ListIndex")] = 0;
    window[QStringLiteral("cboCategory(7)")] = QStringLiteral("Boats");
    window[QStringLiteral("txtSelect(2)")] = QStringLiteral("3/1/2024");
    window[QStringLiteral("txtSelect(3)")] = QStringLiteral("3/31/2024");
    {
        const auto print = printObj(QStringLiteral("PrintRentalResults"));
        const ReportDocument& document = print->vp->document();
        const FlowBlock* list = table(document);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->rows.size(), 3);
        // Ten grid columns become eight: the blank one and the id are dropped. The widths add up
        // to 9.9 inches, and the page is landscape.
        EXPECT_EQ(inches(list), (QList<double>{1.3, 0.9, 0.9, 2.0, 1.0, 1.8, 0.8, 1.2}));
        EXPECT_EQ(list->rows[2][5].text, QStringLiteral("TOTAL:"));
        // Alignment 2 is right-aligned. The total row is styled like an ordinary row, so it must
        // not turn bold.
        EXPECT_EQ(list->rows[2][7].align, 2);
        EXPECT_FALSE(list->rows[2][7].font.bold);
        EXPECT_EQ(document.pages[0].orientation, 1);
        EXPECT_TRUE(document.texts(0).contains(QStringLiteral("Items Rented by Date - Boats")));
        EXPECT_TRUE(document.texts(0).contains(QStringLiteral("From 3/1/2024 Through 3/31/2024")));
    }
    // Due back: five columns left-aligned under a bold heading row.
    grid(QStringLiteral("grdSchedule"),
         {TextList({"Due Date & Time", "Item Description", "Item #", "Who", "Room #", "", "id"}),
          TextList({"3/4/2024 5:00 PM", "Kayak", "K-1", "Ann Lee", "1204", "", "7"})});
    // With the show-all box off, the heading names the date from txtSelect(0) together with its
    // weekday.
    window[QStringLiteral("chkShowAll")] = QStringLiteral("0");
    window[QStringLiteral("txtSelect(0)")] = QStringLiteral("3/4/2024");
    {
        const auto print = printObj(QStringLiteral("PrintDueBack"));
        const ReportDocument& document = print->vp->document();
        const FlowBlock* list = table(document);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rows.size(), 2);
        // The blank column and the id are left out here too, which leaves five of the seven.
        EXPECT_EQ(inches(list), (QList<double>{1, 2, 1, 2, 1}));
        EXPECT_TRUE(list->rows[0][4].font.bold);
        EXPECT_TRUE(document.texts(0).contains(QStringLiteral("As of: Monday, 3/4/2024")));
    }
    // Shopping list: "Required" first, names indented by two blanks, figures right-aligned.
    grid(QStringLiteral("grdParCheck"), {TextList({"Item Description", "Par Level", "On Hand ", "To Par "}),
                                         TextList({"Umbrella", "5", "2", "3"})});
    {
        const auto print = printObj(QStringLiteral("PrintShoppingList"));
        const ReportDocument& document = print->vp->document();
        const FlowBlock* list = table(document);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rows.size(), 2);
        // The To Par column moves to the front under a new heading. The grid row Umbrella, 5, 2, 3
        // therefore prints as 3, Umbrella, 5, 2.
        EXPECT_EQ(list->rows[0][0].text, QStringLiteral("Required"));
        EXPECT_EQ(list->rows[0][1].text, QStringLiteral("  Item Description"));
        EXPECT_EQ(list->rows[1][0].text, QStringLiteral("3"));
        EXPECT_EQ(list->rows[1][1].text, QStringLiteral("  Umbrella"));
        EXPECT_EQ(list->rows[1][2].text, QStringLiteral("5"));
        EXPECT_EQ(list->rows[1][3].text, QStringLiteral("2"));
        // Column 1 holds the item name and is not part of the right-aligned figures.
        for (int col : {0, 2, 3})
            EXPECT_EQ(list->rows[1][col].align, 2) << col;
        EXPECT_EQ(inches(list), (QList<double>{0.7, 2.8, 0.8, 0.8}));
        EXPECT_TRUE(document.texts(0).contains(QStringLiteral("Need-It-Now Shopping List")));
    }
}

TEST_P(RentalPrints, TheInventoryKeepsTheChosenCategorysItemsWithoutGaps)
{
    const QStringList heading =
        TextList({"Category", "Item Description", "Item Number", "Rental Period", "Charge", "Par Level", "On Hand"});
    // The Boats row stands between the two Bikes rows, so filtering by Bikes would show a gap if
    // the skipped row were left blank.
    grid(QStringLiteral("grdItems(5)"),
         {heading, TextList({"Bikes", "City Bike", "B-1", "1", "17.50", "4", "3"}),
          TextList({"Boats", "Kayak", "K-1", "1", "40.00", "2", "2"}),
          TextList({"Bikes", "Tandem", "B-2", "1", "25.00", "1", "1"})});
    // The index picks both the grid, grdItems(5), and the title "Items Rented by the Day".
    window[QStringLiteral("lblIndex")] = QStringLiteral("5");
    struct Case
    {
        int listIndex;
        const char* category;
        QStringList items;
    };
    // List index -1 means no category is chosen and keeps the whole grid. The match is
    // case-sensitive, so "bikes" finds nothing, just like Skis, which has no items.
    const Case cases[] = {
        {-1, "", TextList({"City Bike", "Kayak", "Tandem"})},
        {0, "Bikes", TextList({"City Bike", "Tandem"})},
        {1, "Skis", {}},
        {0, "bikes", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        window[QStringLiteral("cboCategory(5).ListIndex")] = c.listIndex;
        window[QStringLiteral("cboCategory(5)")] = QLatin1String(c.category);
        // Boxes from the previous case are cleared so that the texts below belong to this print
        // alone. The answer must be queued before printing, because an empty list asks for it.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        const auto print = printObj(QStringLiteral("PrintInventoryList"));
        const ReportDocument& document = print->vp->document();
        // A category without items has nothing to print.
        if (c.items.isEmpty()) {
            EXPECT_TRUE(document.pages.isEmpty());
            EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
            continue;
        }
        const FlowBlock* list = table(document);
        ASSERT_NE(list, nullptr);
        QStringList items;
        // Row 0 is the heading, so the items start at 1.
        for (qsizetype row = 1; row < list->rows.size(); ++row)
            items << list->rows[row][1].text;
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(list->rows[0][6].text, QStringLiteral("On Hand"));
        EXPECT_EQ(inches(list), (QList<double>{2, 2, 1, 1, 1, 1, 1}));
        EXPECT_EQ(document.pages[0].orientation, 1);
        EXPECT_TRUE(document.texts(0).contains(QStringLiteral("Items Rented by the Day")));
    }
    // An empty tab has nothing to print either.
    grid(QStringLiteral("grdItems(5)"), {heading});
    // No category is chosen, so the empty result comes from the grid itself, which has just its
    // heading row.
    window[QStringLiteral("cboCategory(5).ListIndex")] = -1;
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    const auto print = printObj(QStringLiteral("PrintInventoryList"));
    EXPECT_TRUE(print->vp->document().pages.isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
}

} // namespace

// The tests above were declared under the alias, so the suite is registered under that name and
// not under the class name.
QUORVEL_DB_TEST_SUITE(RentalPrints);
