// The Messages tab's two lists and the delivered message, read from the standard window's page
// model.
#include "../letters/LetterFixture.h"

#include <printing/lists/ListReports.h>

namespace {

// Fixture for the message reports. A test puts its input into request.grid or the popUp hash, runs
// a report by name through printObj, and then checks the document held by the returned window. The
// base SetUp has to run before this class touches request.
class MessagePrintsTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        RegisterListReports();
        // The lambda looks popUp up at call time, so values a test stores after SetUp are still
        // seen. A control that is not in the hash yields an invalid QVariant instead of an error.
        request.context.add(QStringLiteral("frmPresentMsg"),
                            [this](const QString& control) { return popUp.value(control); });
    }
    // A grid whose heading row and data rows are given; the last columns hidden.
    void grid(const QList<QStringList>& rows, int hiddenColumns)
    {
        GridSnapshot snapshot;
        snapshot.fixedRows = 1;
        snapshot.cells = rows;
        // value(0) gives an empty list when there are no rows, so the column count becomes 0
        // instead of an index running out of range.
        const int cols = int(rows.value(0).size());
        snapshot.colWidths = QList<double>(cols, 1200);
        // A width of 0 stands for a hidden column. With 11 columns and 2 hidden, columns 9 and 10
        // are zeroed and the others keep 1200. hiddenColumns must not exceed the column count, or
        // the loop would start at a negative index.
        for (int col = cols - hiddenColumns; col < cols; ++col)
            snapshot.colWidths[col] = 0;
        request.grid = snapshot;
    }
    // Takes the text of the first run in each paragraph block and skips tables. A paragraph
    // without runs is kept as an empty string, so the result also shows how many paragraphs there
    // are.
    static QStringList paragraphs(const ReportDocument& document)
    {
        QStringList texts;
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Paragraph)
                texts << (block.runs.isEmpty() ? QString() : block.runs.first().text);
        }
        return texts;
    }
    QHash<QString, QVariant> popUp;
};

using MessagePrints = MessagePrintsTest;

TEST_P(MessagePrints, LogbookMessagesPrintNineColumnsUnderTheirHeadingOnce)
{
    // Eleven headings: the nine that should print, then the two id columns that the grid hides.
    QList<QStringList> rows = {{QStringLiteral("Message Date and Time"), QStringLiteral("Sent to"),
                                QStringLiteral("Sent from"), QStringLiteral("Logbook Name"),
                                QStringLiteral("Room Number"), QStringLiteral("Category"), QStringLiteral("Refer Date"),
                                QStringLiteral("Who"), QStringLiteral("Description"), QStringLiteral("LogID"),
                                QStringLiteral("MsgID")}};
    // 150 rows are enough to run past one page. Each description has outer spaces, a CR LF break
    // and a card number, so one cell exercises trimming, line endings and masking together. The
    // minutes are padded to two digits and wrap at 60.
    for (int i = 0; i < 150; ++i)
        rows << QStringList{QStringLiteral("03/05/2024 09:%1 am").arg(i % 60, 2, 10, QLatin1Char('0')),
                            QStringLiteral("Front Desk"),
                            QStringLiteral("Night Manager"),
                            QStringLiteral("Ann Guest%1").arg(i),
                            QStringLiteral("1204"),
                            QStringLiteral("Dinner"),
                            QStringLiteral("2024/03/09"),
                            QStringLiteral("AD"),
                            QStringLiteral("  Call back\r\nCard ") + QStringLiteral("4111 1111 1111 1111  "),
                            QStringLiteral("HIDDEN-LOG-%1").arg(i),
                            QStringLiteral("HIDDEN-MSG-%1").arg(i)};
    grid(rows, 2);
    const auto window = printObj(QStringLiteral("PrintLogbookMessages"));
    const ReportDocument& document = window->vp->document();
    const auto all = tables(document);
    // Fatal checks come first here because the lines below index into the table and would read out
    // of range if it were missing or short.
    ASSERT_EQ(all.size(), 1);
    // The heading row plus 150 data rows.
    ASSERT_EQ(all[0].size(), 151);
    EXPECT_EQ(all[0][0], rows[0].mid(0, 9));
    EXPECT_EQ(all[0][1].mid(0, 8), rows[1].mid(0, 8));
    // The expected cell has lost its outer spaces, has LF where the grid had CR LF, and shows
    // twelve x characters before the last four card digits.
    EXPECT_EQ(all[0][1][8], QStringLiteral("Call back\nCard xxxxxxxxxxxx1111"));
    const FlowBlock* table = LetterTest::table(document);
    for (const FlowCell& cell : table->rows[0])
        EXPECT_TRUE(cell.font.bold);
    EXPECT_FALSE(table->rows[1][0].font.bold);
    // The list has to reach a second page, otherwise finding the title once would not show that
    // later pages leave it out.
    ASSERT_GT(document.pages.size(), 1);
    // The count runs over the texts of the whole document. Each comparison adds 0 or 1, so a title
    // repeated on page 2 would give 2.
    int headings = 0;
    for (const QString& text : document.texts()) {
        headings += text == u"Logbook Type Definitions";
        EXPECT_FALSE(text.contains(QStringLiteral("HIDDEN-")));
        EXPECT_FALSE(text.contains(QStringLiteral("4111 1111")));
    }
    EXPECT_EQ(headings, 1);
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[0], QStringLiteral("logbook_messages_page1"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(MessagePrints, AFailedLogbookMessagesPrintShowsTheProcedureBoxWithoutIcon)
{
    // The printer fails as the list is sent to it.
    struct FailingPrinter : PrinterSink
    {
        void print(const ReportDocument&) override { throw ReportError{482, QStringLiteral("Printer error")}; }
    } failing;
    // The sink is a local object handed over by address, so the fixture's own printer has to be
    // put back before this test returns.
    setDefaultPrinterSink(&failing);
    grid({{QStringLiteral("Message Date and Time")}, {QStringLiteral("03/05/2024")}}, 0);
    // The error is thrown inside print(), so the run has to get as far as the printer sink for the
    // box to appear.
    request.noPreviewOnce = true;
    // The answer is queued before the run because the box comes up during the printObj call.
    prompt.answer(Prompt::Answer::Ok);
    printObj(QStringLiteral("PrintLogbookMessages"));
    setDefaultPrinterSink(&printer);
    ASSERT_EQ(prompt.messages().size(), 1);
    const Prompt::Message& box = prompt.messages()[0];
    EXPECT_EQ(box.text,
              QStringLiteral("Error 482 (Printer error)\r\nProcedure: PrintLogbookMessages of Form frmPrintObj"));
    EXPECT_EQ(box.icon, Prompt::Icon::None);
    // The fixture's printer was swapped out during the run, so it must have received no document.
    EXPECT_TRUE(printer.documents.isEmpty());
}

TEST_P(MessagePrints, TheMessageListPrintsFourColumnsInTheGridsOrder)
{
    // The last argument hides the MsgID column alone. The fifth column has a blank heading but
    // keeps its width of 1200, yet four columns are expected, so a visible width is not enough for
    // a column to print.
    grid({{QStringLiteral("Message Date and Time"), QStringLiteral("Sent to"), QStringLiteral("Sent from"),
           QStringLiteral("Message Text"), QString(), QStringLiteral("MsgID")},
          {QStringLiteral("03/06/2024 10:00 am"), QStringLiteral("Front Desk"), QStringLiteral("Bell Stand"),
           QStringLiteral("Taxi at 11"), QString(), QStringLiteral("HIDDEN-9")},
          {QStringLiteral("03/05/2024 09:00 am"), QStringLiteral("Front Desk"), QStringLiteral("Manager"),
           QStringLiteral("Card 4111 1111 1111 1111 on file"), QString(), QStringLiteral("HIDDEN-8")}},
         1);
    const auto window = printObj(QStringLiteral("PrintMessageList"));
    const ReportDocument& document = window->vp->document();
    // The later message stands first in the grid and must stay first. Card masking applies inside
    // running text too: the words around the number are kept.
    EXPECT_EQ(tables(document)[0],
              (QList<QStringList>{{QStringLiteral("Message Date and Time"), QStringLiteral("Sent to"),
                                   QStringLiteral("Sent from"), QStringLiteral("Message Text")},
                                  {QStringLiteral("03/06/2024 10:00 am"), QStringLiteral("Front Desk"),
                                   QStringLiteral("Bell Stand"), QStringLiteral("Taxi at 11")},
                                  {QStringLiteral("03/05/2024 09:00 am"), QStringLiteral("Front Desk"),
                                   QStringLiteral("Manager"), QStringLiteral("Card xxxxxxxxxxxx1111 on file")}}));
    const FlowBlock* table = LetterTest::table(document);
    EXPECT_TRUE(table->rows[0][3].font.bold);
    EXPECT_FALSE(table->rows[1][3].font.bold);
    EXPECT_EQ(paragraphs(document).count(QStringLiteral("Zedodidur Message List")), 1);
    for (const QString& text : document.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("HIDDEN")));
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[0], QStringLiteral("message_list_page1"));
}

TEST_P(MessagePrints, TheDeliveredMessagePrintsThePopUpsLayout)
{
    // The keys are the control names the report asks for. Note and description differ in text, so
    // the checks can tell which of the two was printed.
    popUp = {{QStringLiteral("lblTarget"), QStringLiteral("Front Desk")},
             {QStringLiteral("lblSender"), QStringLiteral("Night Manager")},
             {QStringLiteral("lblDateTime"), QStringLiteral("03/05/2024 09:00 am")},
             {QStringLiteral("lblCrtDateTime"), QStringLiteral("03/04/2024 11:15 pm")},
             {QStringLiteral("txtNote"), QStringLiteral("  Please call the guest\r\nabout card 4111 1111 1111 1111 ")},
             {QStringLiteral("txtName"), QStringLiteral("Ann Lee")},
             {QStringLiteral("txtRoomNumber"), QStringLiteral("1204")},
             {QStringLiteral("txtType"), QStringLiteral("Dinner")},
             {QStringLiteral("txtRefDate"), QStringLiteral("2024/03/09")},
             {QStringLiteral("txtDescription"), QStringLiteral(" Table for four\r\nwindow seat ")}};
    // The rows shared by both layouts. The empty pair at the end is a real table row and has to be
    // matched as one.
    const QList<QStringList> head = {{QStringLiteral("Message Sent To:"), QStringLiteral("Front Desk")},
                                     {QStringLiteral("Message Sent From:"), QStringLiteral("Night Manager")},
                                     {QStringLiteral("Time and Date:"), QStringLiteral("03/05/2024 09:00 am")},
                                     {QStringLiteral("Message Created:"), QStringLiteral("03/04/2024 11:15 pm")},
                                     {QString(), QString()}};
    // One run of the report: plain chooses the layout through picFrame.Visible, rest holds the
    // table rows expected after head, and text is the paragraph expected besides the title.
    struct Case
    {
        bool plain;
        int complete; // the box's value: 2 is greyed
        QList<QStringList> rest;
        const char* text;
    };
    // The plain layout prints the note and has no completion row, so its 0 does not show up in the
    // output. In the logbook layout 1 prints Yes, while 2 prints No, so a test for non-zero would
    // be wrong.
    const Case cases[] = {
        {true,
         0,
         {{QStringLiteral("Text of Message:"), QString()}},
         "Please call the guest\nabout card xxxxxxxxxxxx1111"},
        {false,
         1,
         {{QStringLiteral("Guest Name:"), QStringLiteral("Ann Lee")},
          {QStringLiteral("Room Number:"), QStringLiteral("1204")},
          {QStringLiteral("Type of Entry:"), QStringLiteral("Dinner")},
          {QStringLiteral("Is Entry Complete?:"), QStringLiteral("Yes")},
          {QStringLiteral("Reference Date:"), QStringLiteral("2024/03/09")},
          {QStringLiteral("Additional Details:"), QString()}},
         "Table for four\nwindow seat"},
        {false,
         2,
         {{QStringLiteral("Guest Name:"), QStringLiteral("Ann Lee")},
          {QStringLiteral("Room Number:"), QStringLiteral("1204")},
          {QStringLiteral("Type of Entry:"), QStringLiteral("Dinner")},
          {QStringLiteral("Is Entry Complete?:"), QStringLiteral("No")},
          {QStringLiteral("Reference Date:"), QStringLiteral("2024/03/09")},
          {QStringLiteral("Additional Details:"), QString()}},
         "Table for four\nwindow seat"},
    };
    for (const Case& c : cases) {
        // Two controls change between the runs; the others keep the values set above, so
        // differences in the output come from these two.
        popUp[QStringLiteral("picFrame.Visible")] = c.plain;
        popUp[QStringLiteral("chkComplete")] = c.complete;
        const auto window = printObj(QStringLiteral("PrintMessage"));
        const ReportDocument& document = window->vp->document();
        EXPECT_EQ(tables(document)[0], head + c.rest) << c.plain;
        // Exactly two paragraphs are expected, the title and the message body. The body therefore
        // stands outside the table, below the caption in its last row.
        EXPECT_EQ(paragraphs(document), (QStringList{QStringLiteral("The Quorvel Messenger"), QLatin1String(c.text)}));
        const FlowBlock* table = LetterTest::table(document);
        // The last row holds the caption of the body text and is bold. In the head rows it is the
        // other way round: the caption is plain and the value beside it is bold.
        EXPECT_TRUE(table->rows.last()[0].font.bold);
        EXPECT_FALSE(table->rows[0][0].font.bold);
        EXPECT_TRUE(table->rows[0][1].font.bold);
        EXPECT_EQ(LayoutFaults(document), QStringList());
        SavePageShot(document.pages[0], c.plain ? QStringLiteral("message_plain") : QStringLiteral("message_logbook"));
    }
}

// TEST_P bodies run for an instantiated suite, so the name given here has to be the same alias
// that the tests above use.
QUORVEL_DB_TEST_SUITE(MessagePrints);

} // namespace
