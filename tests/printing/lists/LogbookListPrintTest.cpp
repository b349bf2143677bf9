// The main window's Logbook list printed as one landscape table, read from the standard window's
// page model and its RTF export.
#include "../letters/LetterFixture.h"
#include "LogbookListGrid.h"

#include <logbook/LogbookGridRow.h>
#include <printing/lists/ListReports.h>

#include <QFile>
#include <QPainter>

namespace {

// Stored in the clear on purpose, with the marker the clear-card scan passes over.
const QString kCard = QStringLiteral("4111 1111 1111 1111 TESTCARD");

// Supplies what the report takes from the main window: the list as a grid snapshot, and the search
// form's controls through a lookup by name. Tests fill the grid with addRow, change the control
// fields and then call listPrint.
class LogbookListPrintTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        RegisterListReports();
        checkMark = QImage(48, 24, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so the background is filled before the tick is
        // drawn.
        checkMark.fill(Qt::white);
        QPainter painter(&checkMark);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawPolyline(QList<QPointF>{{16, 12}, {21, 18}, {31, 5}});
        request.selection = QStringLiteral("Reference Date from 2024/03/01 to 2024/03/31");
        // The lookup captures this and reads the fields when it is asked, so a test can change
        // them between two prints without registering it again. A control it does not know gives
        // an invalid QVariant.
        request.context.add(QStringLiteral("frmSearch"), [this](const QString& control) -> QVariant {
            if (control == u"cmdWhich")
                return switchCaption;
            // The check box answers with 1 or 0 as a number, not with a bool.
            if (control == u"chkElement")
                return element ? 1 : 0;
            if (control == u"cboCategory.ListIndex")
                return categoryIndex;
            if (control == u"imgCheckMark")
                return checkMark;
            return {};
        });
        // Starts with the heading row alone, so the first addRow becomes row 1 of the printed
        // table.
        request.grid = EmptyLogbookList();
    }
    // A listed entry; its continuation text stored in the table of the given name.
    void addRow(int logId, const QString& lastName, const QString& complete, const QString& description,
                const QString& continuation = QString(), const QString& table = QStringLiteral("LogText"))
    {
        // Sized to the full column count and filled by column constant, so a column without a
        // value stays an empty string.
        QStringList cells(LogbookGrid::kColumnCount);
        cells[LogbookGrid::LastName] = lastName;
        cells[LogbookGrid::FirstName] = QStringLiteral("Ann");
        cells[LogbookGrid::Room] = QStringLiteral("1204");
        cells[LogbookGrid::Category] = QStringLiteral("Dinner");
        // A conspicuous text for the column the printout leaves out; the first test searches the
        // document for it.
        cells[LogbookGrid::Notify] = QStringLiteral("NOTIFY-CELL");
        cells[LogbookGrid::ReferDate] = QStringLiteral("2024/03/09");
        cells[LogbookGrid::Time] = QStringLiteral("19:30");
        cells[LogbookGrid::Who] = QStringLiteral("AD");
        cells[LogbookGrid::Description] = description;
        cells[LogbookGrid::LogId] = QString::number(logId);
        cells[LogbookGrid::Complete] = complete;
        request.grid.cells << cells;
        // The text is cut after five characters into two stored pieces, so the report has to join
        // them again: "live text" is saved as "live " and "text". An empty continuation stores
        // nothing.
        const QStringList chunks =
            continuation.isEmpty() ? QStringList() : QStringList{continuation.left(5), continuation.mid(5)};
        // Sequence numbers start at 0 in reading order. The table name is joined into the
        // statement because a placeholder can stand only for a value. A failing ASSERT returns
        // from addRow, and the calling test goes on.
        for (int i = 0; i < chunks.size(); ++i)
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO ") + table +
                                      QStringLiteral(" (LogID, Sequence, NoteField) VALUES (?, ?, ?)"),
                                  {logId, i, chunks[i]}));
    }
    std::unique_ptr<frmPrintObj> listPrint() { return printObj(QStringLiteral("PrintLogbookList")); }

    // Names the file in use: "Current" reads the continuation from LogText, "Archive" from
    // LogTextArch.
    QString switchCaption = QStringLiteral("Current");
    // Acts only together with a chosen category; the description is then printed without its
    // continuation.
    bool element = false;
    // -1 means that no category is chosen.
    int categoryIndex = -1;
    QImage checkMark;
};

using LogbookListPrint = LogbookListPrintTest;

TEST_P(LogbookListPrint, BoldHeadingsCheckMarksAndEachEntrysWholeText)
{
    // Puts the line "Our Confirmation Number: " with the entry's log id ahead of each description.
    setOption("PrintMasterID", true);
    // The line break ending the description separates it from the continuation, whose own trailing
    // blanks must disappear.
    addRow(101, QStringLiteral("Smith"), QStringLiteral("True"), QStringLiteral("Dinner for four\r\n"),
           QStringLiteral("Card ") + kCard + QStringLiteral("\r\nwindow table  "));
    // Has no continuation and begins with blanks, which must be gone although the confirmation
    // line comes before them.
    addRow(102, QStringLiteral("Jones"), QStringLiteral("False"), QStringLiteral("  Theatre"));
    const auto window = listPrint();
    const ReportDocument& document = window->vp->document();
    // tables() gives only cell texts, so the table block itself is needed for the fonts and
    // pictures.
    const FlowBlock* table = nullptr;
    for (const FlowBlock& block : document.flow) {
        if (block.kind == FlowBlock::Kind::Table)
            table = &block;
    }
    ASSERT_TRUE(table);
    const auto rows = tables(document)[0];
    // The completion column comes first under the heading "Done" and has no text, because its mark
    // is a picture. The notify column is missing, which leaves nine columns.
    EXPECT_EQ(
        rows,
        (QList<QStringList>{
            {QStringLiteral("Done"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
             QStringLiteral("Room #"), QStringLiteral("Category"), QStringLiteral("Refer Date"), QStringLiteral("Time"),
             QStringLiteral("Who"), QStringLiteral("Description")},
            {QString(), QStringLiteral("Smith"), QStringLiteral("Ann"), QStringLiteral("1204"),
             QStringLiteral("Dinner"), QStringLiteral("2024/03/09"), QStringLiteral("19:30"), QStringLiteral("AD"),
             QStringLiteral("Our Confirmation Number: 101\nDinner for four\nCard xxxxxxxxxxxx1111 TESTCARD\nwindow "
                            "table")},
            {QString(), QStringLiteral("Jones"), QStringLiteral("Ann"), QStringLiteral("1204"),
             QStringLiteral("Dinner"), QStringLiteral("2024/03/09"), QStringLiteral("19:30"), QStringLiteral("AD"),
             QStringLiteral("Our Confirmation Number: 102\nTheatre")}}));
    for (const FlowCell& cell : table->rows[0])
        EXPECT_TRUE(cell.font.bold) << cell.text.toStdString();
    EXPECT_FALSE(table->rows[1][1].font.bold);
    // The check mark stands in the complete entry's row only.
    EXPECT_TRUE(table->rows[0][0].picture.isNull());
    // Smith's row is complete and gets the picture; the heading and Jones's row must stay without
    // one.
    EXPECT_FALSE(table->rows[1][0].picture.isNull());
    EXPECT_TRUE(table->rows[2][0].picture.isNull());
    for (const QString& text : document.texts()) {
        EXPECT_FALSE(text.contains(QStringLiteral("NOTIFY-CELL")));
        EXPECT_FALSE(text.contains(QStringLiteral("4111 1111")));
    }
    EXPECT_TRUE(document.findText(QStringLiteral("Zedodidur Logbook List - Using Current File")));
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[0], QStringLiteral("logbook_list_page1"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(LogbookListPrint, TheSwitchAndTheElementSearchChooseTheDescription)
{
    // The small "true" is accepted as a boolean like "True". The description's final blank
    // separates it from the continuation, giving "Head live text".
    addRow(201, QStringLiteral("Smith"), QStringLiteral("true"), QStringLiteral("Head "), QStringLiteral("live text"));
    // Stored under the same log id as the live text, so only the switch decides which of the two
    // is printed.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogTextArch (LogID, Sequence, NoteField) "
                                               "VALUES (201, 0, 'archived text')")));
    struct Case
    {
        const char* caption;
        bool element;
        int categoryIndex;
        const char* description;
    };
    // The element search needs both the check box and a category index of 0 or more. With only one
    // of them the continuation is printed as usual, as the last two cases show.
    const Case cases[] = {
        {"Current", false, -1, "Head live text"},
        {"Archive", false, -1, "Head archived text"},
        {"Current", true, 2, "Head"},            // the element value alone
        {"Current", true, -1, "Head live text"}, // no category chosen: no element search
        {"Current", false, 2, "Head live text"},
    };
    // One row serves all the cases; only the fields behind the control lookup change, and the list
    // is printed anew each time.
    for (const Case& c : cases) {
        switchCaption = QLatin1String(c.caption);
        element = c.element;
        categoryIndex = c.categoryIndex;
        const auto window = listPrint();
        const ReportDocument& document = window->vp->document();
        // Row 1 is the entry below the heading, and column 8 is the description.
        EXPECT_EQ(tables(document)[0][1][8], QLatin1String(c.description)) << c.caption << c.element;
        EXPECT_TRUE(document.findText(QStringLiteral("Zedodidur Logbook List - Using ") + QLatin1String(c.caption) +
                                      QStringLiteral(" File")));
    }
}

TEST_P(LogbookListPrint, ALongListRunsOnUnderThePageHeadingAndExportsToRtf)
{
    // Enough entries for several pages. Entry 7 alone has a continuation, cut inside " card " so
    // that the number lies wholly in the second piece.
    for (int i = 0; i < 120; ++i)
        addRow(1000 + i, QStringLiteral("Guest%1").arg(i), i % 2 ? QStringLiteral("True") : QStringLiteral("False"),
               QStringLiteral("Dinner request number %1").arg(i),
               i == 7 ? QStringLiteral(" card ") + kCard : QString());
    const auto window = listPrint();
    const ReportDocument& document = window->vp->document();
    // More than two pages are required, which also makes pages[1] below a valid index.
    ASSERT_GT(document.pages.size(), 2);
    // The 120 entries and a single heading row.
    EXPECT_EQ(tables(document)[0].size(), 121);
    for (const Page& page : document.pages) {
        bool heading = false;
        // The title must be an item of its own on each page, not just on the first.
        for (const PageItem& item : page.items)
            heading = heading || item.text == u"Zedodidur Logbook List - Using Current File";
        EXPECT_TRUE(heading);
    }
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[1], QStringLiteral("logbook_list_page2"));
    // The single-space paragraph stands before the table in the RTF run only.
    for (const FlowBlock& block : document.flow)
        EXPECT_FALSE(block.kind == FlowBlock::Kind::Paragraph && !block.runs.isEmpty() && block.runs[0].text == u" ");

    EXPECT_FALSE(window->cmdRTF->isHidden());
    window->cmdRTF_Click();
    const QString path = folder + QStringLiteral("work/Export.rtf");
    ASSERT_TRUE(QFile::exists(path));
    const QString text = UnrtfText(path);
    // Guest119 is the last entry, so finding it shows that the export reached the end of the list.
    // The other part shows the joined and masked text of entry 7.
    for (const QString& part : {QStringLiteral("Guest119"), QStringLiteral("Dinner request number 7 card "
                                                                           "xxxxxxxxxxxx1111 TESTCARD")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Checks the file's own bytes, apart from what the reader made of them.
    EXPECT_FALSE(file.readAll().contains("4111 1111"));
    file.close();
    QFile::remove(path);
}

TEST_P(LogbookListPrint, ACompleteCellThatIsNoBooleanStopsTheReport)
{
    // A sound row comes before the broken one, so the test shows that the report stops as a whole
    // and does not print the rows it could read.
    addRow(301, QStringLiteral("Smith"), QStringLiteral("True"), QStringLiteral("Fine"));
    addRow(302, QStringLiteral("Jones"), QStringLiteral("Done"), QStringLiteral("Broken"));
    // Without a preview a finished list would reach the printer, which must stay empty.
    request.noPreviewOnce = true;
    // The error box needs an answer, so one is supplied before printing.
    prompt.answer(Prompt::Answer::Ok);
    listPrint();
    EXPECT_TRUE(printer.documents.isEmpty());
    // Exactly one box, checked before the first message is read.
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("PrintLogbookList of Form frmPrintObj")))
        << prompt.messages()[0].text.toStdString();
}

// Instantiates the suite under the alias used in the TEST_P lines above; without it none of them
// would run.
QUORVEL_DB_TEST_SUITE(LogbookListPrint);

} // namespace
