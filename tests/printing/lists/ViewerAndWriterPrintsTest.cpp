// The quick viewer's list and task list, and the report writer's two lists, read from the
// standard window's page model.
#include "../letters/LetterFixture.h"

#include <printing/lists/ListReports.h>
#include <printing/lists/QuickViewerPrints.h>
#include <printing/lists/ReportWriterPrints.h>
#include <printing/engine/ReportFrame.h>

namespace {

// Fixture for reports that read from three windows. One hash holds their values under
// "window.control" keys, grids and pictures included. Tests fill it and then print.
class ViewerAndWriterPrintsTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        RegisterListReports();
        // One lookup is registered per window. name is captured by value because it ends with each
        // pass of the loop, while the lambda is called later, during printing.
        for (const char* window : {"frmQuickViewer", "frmVenCom", "frmSearch"}) {
            const QString name = QLatin1String(window);
            request.context.add(name, [this, name](const QString& control) { return values.value(name + u'.' + control); });
        }
        // An image created with a size has undefined pixels until it is filled. It serves as the
        // tick for completed entries, so the tests can tell a marked cell from an unmarked one by
        // whether its picture is null.
        QImage mark(12, 12, QImage::Format_RGB32);
        mark.fill(Qt::green);
        values[QStringLiteral("frmSearch.imgCheckMark")] = mark;
    }
    // Stores the grid under its full control name, so several grids can be set side by side in one
    // test. fromValue wraps the snapshot in a QVariant like the other values.
    void grid(const QString& name, const QList<QStringList>& rows)
    {
        GridSnapshot snapshot;
        snapshot.fixedRows = 1;
        snapshot.cells = rows;
        snapshot.colWidths = QList<double>(rows.value(0).size(), 1200);
        values[name] = QVariant::fromValue(snapshot);
    }
    // The pointers refer into document.flow, so they hold only while the window that owns the
    // document is alive. That is why the tests keep the printed window in a variable.
    static QList<const FlowBlock*> tablesOf(const ReportDocument& document)
    {
        QList<const FlowBlock*> tables;
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Table)
                tables.append(&block);
        }
        return tables;
    }
    // An index past the end gives an empty list, so a missing row fails the comparison instead of
    // reading out of range.
    static QStringList row(const FlowBlock* table, int index)
    {
        QStringList texts;
        for (const FlowCell& cell : table->rows.value(index))
            texts << cell.text;
        return texts;
    }

    QHash<QString, QVariant> values;
};

using ViewerAndWriterPrints = ViewerAndWriterPrintsTest;

TEST_P(ViewerAndWriterPrints, TheQuickViewerListTakesItsLayoutFromTheFourthHeading)
{
    values[QStringLiteral("frmQuickViewer.lblCategory")] = QStringLiteral("Taxis");
    values[QStringLiteral("frmQuickViewer.lblCategoryNotes")] = QStringLiteral("Call ahead");
    // Seven columns, of which the blank one and the id are not expected in either layout. The card
    // number sits in the fifth, which only the wide layout prints.
    const QList<QStringList> rows = {TextList({"Name", "Phone", "Area", "Hours", "Notes", "", "id"}),
                                     TextList({"Blue Cab", "555-0101", "North", "24h", "Card 4111 1111 1111 1111",
                                               "", "17"})};
    grid(QStringLiteral("frmQuickViewer.grdSearch"), rows);
    struct Case
    {
        const char* fourth;
        int orientation;
        int columns;
    };
    // An empty fourth caption gives three columns with orientation 0. A single space already
    // counts as a caption and gives five columns with orientation 1, so the text must not be
    // trimmed before the test.
    const Case cases[] = {{"", 0, 3}, {" ", 1, 5}, {"Hours", 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fourth);
        values[QStringLiteral("frmQuickViewer.lblCaption(3)")] = QLatin1String(c.fourth);
        const auto print = printObj(QStringLiteral("PrintQVList"));
        const ReportDocument& document = print->vp->document();
        const auto tables = tablesOf(document);
        // The first table carries the category and its notes, the second the list itself.
        ASSERT_EQ(tables.size(), 2);
        EXPECT_EQ(row(tables[0], 0), TextList({"Taxis", "Call ahead"}));
        EXPECT_TRUE(tables[0]->rows[0][1].font.bold);
        ASSERT_EQ(tables[1]->rows.size(), 2);
        EXPECT_EQ(row(tables[1], 1).size(), c.columns);
        EXPECT_EQ(row(tables[1], 1).mid(0, 3), rows[1].mid(0, 3));
        // Three-column rows have no fifth cell, so the masked number is looked up just for the
        // wide layout.
        if (c.columns == 5)
            EXPECT_EQ(row(tables[1], 1).at(4), QStringLiteral("Card xxxxxxxxxxxx1111"));
        EXPECT_TRUE(tables[1]->rows[0][0].font.bold);
        EXPECT_FALSE(tables[1]->rows[1][0].font.bold);
        EXPECT_EQ(document.pages[0].orientation, c.orientation);
        EXPECT_TRUE(document.texts(0).contains(QStringLiteral("Zedodidur Quick Viewer List")));
        EXPECT_EQ(LayoutFaults(document), QStringList());
    }
}

TEST_P(ViewerAndWriterPrints, TheTaskListPrintsItsSevenColumnsUnderTheDayShown)
{
    // Nine columns go in, seven are expected out: the blank column and the key are dropped.
    grid(QStringLiteral("frmQuickViewer.grdTaskStatus"),
         {TextList({"Done", "Category", "Task Description", "Assigned to", "Completed by", "Date/Time Done", "Notes",
                    "", "key"}),
          TextList({"No", "Lobby", "Check the flowers", "AA", "", "", "", "", "9"})});
    // These two values describe which day the window shows. No date is put into a control here,
    // although the page is expected to name Tuesday, 3/5/2024.
    values[QStringLiteral("frmQuickViewer.cmdWhich")] = QStringLiteral("Current");
    values[QStringLiteral("frmQuickViewer.cmdToday(0).FontBold")] = true;
    const auto print = printObj(QStringLiteral("PrintDailyDuties"));
    const ReportDocument& document = print->vp->document();
    const auto tables = tablesOf(document);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(row(tables[0], 1), TextList({"No", "Lobby", "Check the flowers", "AA", "", "", ""}));
    // The seven widths add up to 10.0 inches, on a page with orientation 1.
    EXPECT_EQ(inches(tables[0]), (QList<double>{0.5, 1.2, 2.7, 1.0, 1.2, 1.2, 2.2}));
    EXPECT_TRUE(tables[0]->rows[0][6].font.bold);
    EXPECT_EQ(document.pages[0].orientation, 1);
    EXPECT_TRUE(document.texts(0).contains(QStringLiteral("Zedodidur Task List")));
    EXPECT_TRUE(document.texts(0).contains(QStringLiteral("Tuesday, 3/5/2024")));
}

// Shared input for the report writer tests. The vendor names differ in letter case, one bill is
// blank, one party size is "x", one Complete cell is blank, and the totals row stands before the
// last entry. Several tests rely on these positions, so a changed row changes their expected
// numbers.
QList<QStringList> writerRows()
{
    const QStringList heading = TextList({"Last Name", "First Name", "Refer Date", "Who", "Restaurant:", "Party Size:",
                                          "Bill:", "", "Log ID", "Room #", "When Entered", "Complete", ""});
    // Fills the cells that do not vary, so that each entry has the same 13 columns as the heading.
    const auto entry = [](const char* last, const char* date, const char* vendor, const char* size, const char* bill,
                          const char* id, const char* complete) {
        return TextList({last, "Jo", date, "AA", vendor, size, bill, "", id, "412", "", complete, "text"});
    };
    // Index 0 is the heading and index 4 the totals row. Its 9 is 2 + 4 + 3 and its 22.50 is 10.00
    // + 12.50, from the three entries above it. Dunn, below it, is not included.
    return {heading,
            entry("Cole", "2030/03/02", "Blue", "2", "10.00", "7", "True"),
            entry("Ames", "2030/03/01", "azure", "4", "", "8", "False"),
            entry("Bond", "2030/03/01", "BLUE", "3", "12.50", "9", ""),
            TextList({"ZZZ", "ZZZ", "TOTAL:", "ZZZ", "ZZZ", "9", "22.50", "", "", "", "", "", ""}),
            entry("Dunn", "2030/03/03", "Azure", "x", "5", "10", "True")};
}

TEST_P(ViewerAndWriterPrints, TheReportWriterListMarksCompletedEntriesAndPrintsItsTotalsWhereTheyStand)
{
    grid(QStringLiteral("frmVenCom.grdSearch"), writerRows());
    const auto print = printObj(QStringLiteral("PrintVCLogs"));
    const ReportDocument& document = print->vp->document();
    const auto tables = tablesOf(document);
    ASSERT_EQ(tables.size(), 1);
    const FlowBlock* list = tables[0];
    // The heading, four entries and the totals row.
    ASSERT_EQ(list->rows.size(), 6);
    // The printed order differs from the grid: the mark, the log id and the room come first, then
    // the names, date and vendor columns.
    EXPECT_EQ(row(list, 0), TextList({"Done", "Log ID", "Room #", "Last Name", "First Name", "Refer Date", "Who",
                                      "Restaurant:", "Party Size:", "Bill:"}));
    EXPECT_EQ(row(list, 1), TextList({"", "7", "412", "Cole", "Jo", "2030/03/02", "AA", "Blue", "2", "10.00"}));
    // The totals row stays fourth, between Bond and Dunn. Its ZZZ cells print blank, and the label
    // stays in the Refer Date column.
    EXPECT_EQ(row(list, 4), TextList({"", "", "", "", "", "TOTAL:", "", "", "9", "22.50"}));
    // Cole's Complete cell is "True", which puts a picture in the first column. The cell text
    // stays empty.
    EXPECT_FALSE(list->rows[1][0].picture.isNull());
    EXPECT_TRUE(list->rows[2][0].picture.isNull());
    EXPECT_TRUE(list->rows[3][0].picture.isNull()); // no Boolean: no mark, and the list goes on
    EXPECT_TRUE(list->rows[4][0].picture.isNull());
    EXPECT_EQ(inches(list), (QList<double>{0.5, 0.6, 0.6, 1.0, 1.0, 1.0, 0.5, 1.9, 1.7, 1.7}));
    EXPECT_EQ(document.pages[0].orientation, 1);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST(ReportWriterVendorGroups, GroupOnTheVendorWhateverItsLetterCaseWithSubtotalsOfTheTotalledColumns)
{
    const QList<VendorGroup> groups = GroupByVendor(writerRows());
    // Four entries fall into two groups, since "Blue" and "BLUE" are one vendor, as are "azure"
    // and "Azure". The totals row belongs to neither.
    ASSERT_EQ(groups.size(), 2);
    QStringList azure, blue;
    for (const QStringList& cells : groups[0].rows)
        azure << cells.at(0);
    for (const QStringList& cells : groups[1].rows)
        blue << cells.at(0);
    // azure comes before blue although the grid starts with a Blue entry. Within blue, Bond comes
    // before Cole, again unlike the grid.
    EXPECT_EQ(azure, TextList({"Ames", "Dunn"}));
    EXPECT_EQ(blue, TextList({"Bond", "Cole"}));
    // "x" is no number: Azure has no party-size subtotal; a blank bill counts as 0.
    EXPECT_EQ(groups[0].subtotalA, QString());
    // The blank bill of Ames and the 5 of Dunn add up to 5.00.
    EXPECT_EQ(groups[0].subtotalB, QStringLiteral("5.00"));
    // Party sizes 3 and 2 add up to 5, written with two decimals like an amount. The bills below
    // are 12.50 plus 10.00.
    EXPECT_EQ(groups[1].subtotalA, QStringLiteral("5.00"));
    EXPECT_EQ(groups[1].subtotalB, QStringLiteral("22.50"));

    // Without a totals row no column is subtotalled; only the second column totalled.
    QList<QStringList> rows = writerRows();
    // Index 4 is the totals row. The groups still form without it, but their subtotals must be
    // empty.
    rows.removeAt(4);
    for (const VendorGroup& group : GroupByVendor(rows))
        EXPECT_TRUE(group.subtotalA.isEmpty() && group.subtotalB.isEmpty());
    rows = writerRows();
    // ZZZ in a totals cell means that this column is not totalled. Blue is then checked, because
    // its sizes 2 and 3 would otherwise give a subtotal of 5.00.
    rows[4][5] = QStringLiteral("ZZZ");
    const QList<VendorGroup> onlyBills = GroupByVendor(rows);
    EXPECT_TRUE(onlyBills[1].subtotalA.isEmpty());
    EXPECT_EQ(onlyBills[1].subtotalB, QStringLiteral("22.50"));
}

TEST_P(ViewerAndWriterPrints, TheByVendorListPutsEachGroupOnItsOwnPagesWithItsSubtotalLine)
{
    grid(QStringLiteral("frmVenCom.grdSearch"), writerRows());
    // The heading cell at row 0, column 5 is asked for under a key of its own, separate from the
    // grid. The page title uses it without the colon, as "By Party Size".
    values[QStringLiteral("frmVenCom.grdSearch(0,5)")] = QStringLiteral("Party Size:");
    const auto print = printObj(QStringLiteral("PrintVCLogsDE1"));
    const ReportDocument& document = print->vp->document();
    const auto tables = tablesOf(document);
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(document.pages.size(), 2);
    // There is no room column in this layout, so the rows have nine cells where the plain list has
    // ten.
    EXPECT_EQ(row(tables[0], 0).mid(0, 3), TextList({"Done", "Log ID", "Last Name"}));
    // Row 3 follows the heading and two entries. The label stands directly left of the first
    // subtotal: azure has no party-size subtotal, so its label moves into that cell, while blue
    // has its label one cell earlier.
    EXPECT_EQ(row(tables[0], 3), TextList({"", "", "", "", "", "", "", "** TOTAL:", "5.00"}));
    EXPECT_EQ(row(tables[1], 3), TextList({"", "", "", "", "", "", "** TOTAL:", "5.00", "22.50"}));
    EXPECT_FALSE(tables[1]->rows[2][0].picture.isNull()); // Cole, complete
    for (int page = 0; page < 2; ++page)
        EXPECT_TRUE(document.texts(page).contains(QStringLiteral("By Party Size"))) << page;
    SavePageShot(document.pages[1], QStringLiteral("report_writer_by_vendor_page2"));
    EXPECT_EQ(LayoutFaults(document), QStringList());
}

TEST(DiaryRows, PrintBoldUnlessTheirThirdCharacterIsAColon)
{
    // Only the third character counts. "10:30" and "08:00" have a colon there and are not bold. In
    // "9:30" the colon is second, so the row is bold, and texts shorter than three characters are
    // bold too.
    const std::pair<const char*, bool> cases[] = {{"", true},           {"ab", true},
                                                  {"10:30 Staff meeting", false}, {"9:30 Staff meeting", true},
                                                  {"MEETING   (12 Attendees)", true}, {"08:00 am - Breakfast at Hall", false}};
    for (const auto& [text, bold] : cases)
        EXPECT_EQ(DiaryRowBold(QLatin1String(text)), bold) << text;
}

TEST_P(ViewerAndWriterPrints, TheDiaryPrintsItsEntriesWithoutTheGridHeading)
{
    grid(QStringLiteral("frmQuickViewer.grdDaily"),
         {TextList({"Event or Note"}), TextList({"Pool closes early"}), TextList({"10:30 Fire drill"})});
    // The caption chooses the title, so "Group Events" gives "Group Event Schedule". The date
    // control below is printed with its weekday in front.
    values[QStringLiteral("frmQuickViewer.cmdDiaryShow")] = QStringLiteral("Group Events");
    values[QStringLiteral("frmQuickViewer.txtSelect(5)")] = QStringLiteral("3/8/2024");
    const auto print = printObj(QStringLiteral("PrintDailyDiary"));
    const ReportDocument& document = print->vp->document();
    const auto tables = tablesOf(document);
    ASSERT_EQ(tables.size(), 1);
    // Two of the three grid rows print, so the grid's own heading must not turn up as an entry.
    // The first printed row is already an entry, and its boldness follows the colon rule.
    ASSERT_EQ(tables[0]->rows.size(), 2);
    EXPECT_EQ(tables[0]->rows[0][0].text, QStringLiteral("Pool closes early"));
    EXPECT_TRUE(tables[0]->rows[0][0].font.bold);
    EXPECT_FALSE(tables[0]->rows[1][0].font.bold);
    EXPECT_TRUE(document.texts(0).contains(QStringLiteral("Group Event Schedule")));
    EXPECT_TRUE(document.texts(0).contains(QStringLiteral("Friday, 3/8/2024")));

    EXPECT_TRUE(prompt.messages().isEmpty());
    // An empty diary has nothing to print.
    grid(QStringLiteral("frmQuickViewer.grdDaily"), {TextList({"Event or Note"})});
    prompt.answer(Prompt::Answer::Ok);
    const auto empty = printObj(QStringLiteral("PrintDailyDiary"));
    EXPECT_TRUE(empty->vp->document().pages.isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
}

TEST_P(ViewerAndWriterPrints, DocumentReadsPrintEveryDocumentAgainstEveryActiveUserFromOneRead)
{
    // Adds a user whose profile name is made from the initials. A fatal check needs a function
    // returning void and leaves just this lambda, so the test itself would carry on after a failed
    // insert.
    const auto user = [this](const char* name, const char* initials, const char* status) {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, Status) VALUES (?, "
                                             "?, ?, ?)"),
                              {QString(QString::fromLatin1(initials) + QStringLiteral("-LOGON")), QString::fromLatin1(initials),
                               QString::fromLatin1(name), QString::fromLatin1(status)}));
    };
    // Zoe is added before Ann, so the expected order by name cannot come from the order of
    // insertion.
    user("Zoe Zane", "ZZ", "A");
    user("Ann Able", "AA", "A");
    user("Old Hand", "OH", "I");          // not active
    user("Support Profile", "SP", "A");   // built in
    const auto read = [this](int document, const char* initials, const char* date) {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO DocsRead (DocumentID, Initials, DateRead) VALUES (?, ?, ?)"),
                              {document, QString::fromLatin1(initials), QString::fromLatin1(date)}));
    };
    read(11, "aa", "2024/03/01"); // initials compared without letter case
    read(12, "ZZ", "2024/03/04");
    read(99, "AA", "2024/03/02"); // a document that is not listed
    const QStringList heading = TextList({"Effective", "Expires", "Document Description", "", "FileName", "KeyField"});
    grid(QStringLiteral("frmQuickViewer.grdDocuments"),
         {heading, TextList({"2024/01/01", "", "Fire plan", "", "a.pdf", "11"}),
          TextList({"2024/02/01", "", "Pool rules", "", "b.pdf", "12"})});
    // This pane holds nothing but its heading, so the names and dates in the next two reports must
    // come from the database rows added above.
    grid(QStringLiteral("frmQuickViewer.grdWhenRead"), {TextList({"Date Read", "Zedodidur Name", "", "Initials"})});

    const auto byDocument = printObj(QStringLiteral("PrintDocsRead"));
    auto tables = tablesOf(byDocument->vp->document());
    ASSERT_EQ(tables.size(), 1);
    // Two documents times two users, plus the heading. Document cells print on the first row of
    // each group and stay blank on the next. An unread document keeps its row with an empty date.
    // The inactive user, the built-in one and document 99 do not appear.
    const QList<QStringList> expected = {
        TextList({"Effective", "Document Description", "Date Read", ""}),
        TextList({"2024/01/01", "Fire plan", "2024/03/01", "Ann Able"}),
        TextList({"", "", "", "Zoe Zane"}),
        TextList({"2024/02/01", "Pool rules", "", "Ann Able"}),
        TextList({"", "", "2024/03/04", "Zoe Zane"}),
    };
    ASSERT_EQ(tables[0]->rows.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(row(tables[0], r), expected[r]) << r;
    EXPECT_TRUE(tables[0]->rows[0][0].font.bold);

    // The same reads the other way round: grouped by user, with the name on the first row of each
    // group. Row 4 is Zoe's second document, so its name cell is blank.
    const auto byUser = printObj(QStringLiteral("PrintDocsByConcierge"));
    tables = tablesOf(byUser->vp->document());
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(row(tables[0], 0), TextList({"", "Date Read", "Effective", "Document Description"}));
    EXPECT_EQ(row(tables[0], 1), TextList({"Ann Able", "2024/03/01", "2024/01/01", "Fire plan"}));
    EXPECT_EQ(row(tables[0], 2), TextList({"", "", "2024/02/01", "Pool rules"}));
    EXPECT_EQ(row(tables[0], 4), TextList({"", "2024/03/04", "2024/02/01", "Pool rules"}));

    // One document's list prints as the pane shows it, behind an empty first column.
    grid(QStringLiteral("frmQuickViewer.grdWhenRead"),
         {TextList({"Date Read", "Zedodidur Name", "", "Initials"}), TextList({"3/1/2024", "Ann Able", "", "AA"})});
    // PrintDocRead is a different report from PrintDocsRead above: it prints the grdWhenRead pane
    // instead of going through the listed documents.
    const auto single = printObj(QStringLiteral("PrintDocRead"));
    tables = tablesOf(single->vp->document());
    ASSERT_EQ(tables.size(), 1);
    // The date keeps the pane's own form, 3/1/2024, and the blank column and the initials are left
    // out.
    EXPECT_EQ(row(tables[0], 1), TextList({"", "3/1/2024", "Ann Able"}));
    EXPECT_TRUE(prompt.messages().isEmpty());

    // No listed documents: nothing to print, and no failure.
    grid(QStringLiteral("frmQuickViewer.grdDocuments"), {heading});
    prompt.answer(Prompt::Answer::Ok);
    const auto none = printObj(QStringLiteral("PrintDocsRead"));
    EXPECT_TRUE(none->vp->document().pages.isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
}

} // namespace

QUORVEL_DB_TEST_SUITE(ViewerAndWriterPrints);
