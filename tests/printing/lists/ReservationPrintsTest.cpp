// The reservation window's lists and its sign-up sheet, read from the print windows' page model.
#include "../letters/LetterFixture.h"

#include <printing/lists/ListReports.h>
#include <printing/lists/ReservationPrints.h>
#include <printing/engine/ReportFrame.h>

namespace {

// Fixture for the reservation reports. The window hash stands in for the reservation window's
// controls and request.grid for its list. Tests fill both and then print. The lists go through
// printObj and the sign-up sheet through print.
class ReservationPrintsTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        RegisterListReports();
        request.context.add(QStringLiteral("frmReservation"),
                            [this](const QString& control) { return window.value(control); });
        // A default selection line for the tests that look for one on the page. They compare
        // against this same string, so its double space has to come through unchanged.
        window[QStringLiteral("lblHeader")] = QStringLiteral("Where Reservation Date is between  3/1/2024 and 3/9/2024");
    }
    // No column is hidden here, not even the trailing blank one, so a report that leaves that
    // column out does so without help from the widths.
    void grid(const QList<QStringList>& rows)
    {
        GridSnapshot snapshot;
        snapshot.fixedRows = 1;
        snapshot.cells = rows;
        snapshot.colWidths = QList<double>(rows.value(0).size(), 1200);
        request.grid = snapshot;
    }
    // Builds a row in the column order of heading: the time is fixed at 7:00 PM and the sixth cell
    // is blank.
    static QStringList reservation(const char* date, const char* name, const char* item, const char* price)
    {
        return {QLatin1String(date), QLatin1String(name), QLatin1String(item), QStringLiteral("7:00 PM"),
                QLatin1String(price), QString()};
    }
    // The total line as the grid holds it, with ZZZ in the three cells before the label. The
    // printed line is expected to show those cells blank.
    static QStringList total(const char* sum)
    {
        return {QStringLiteral("ZZZ"), QStringLiteral("ZZZ"), QStringLiteral("ZZZ"), QStringLiteral("TOTAL:"),
                QLatin1String(sum), QString()};
    }
    // Copies the cell texts of a table block row by row, heading included, so a whole table can be
    // compared in one check. The block must not be null.
    static QList<QStringList> texts(const FlowBlock* block)
    {
        QList<QStringList> rows;
        for (const QList<FlowCell>& cells : block->rows) {
            QStringList row;
            for (const FlowCell& cell : cells)
                row << cell.text;
            rows << row;
        }
        return rows;
    }

    const QStringList heading = {QStringLiteral("Date (v)"), QStringLiteral("Reservation For"),
                                 QStringLiteral("List Item"), QStringLiteral("Time/Slot"), QStringLiteral("Price"),
                                 QString()};
    QHash<QString, QVariant> window;
};

using ReservationPrints = ReservationPrintsTest;

TEST_P(ReservationPrints, TheReservationListPrintsItsTotalLineWhereverTheSortLeftIt)
{
    // name labels a failure, grid is the input, and printed is the full table expected, heading
    // row first.
    struct Case
    {
        const char* name;
        QList<QStringList> grid;
        QList<QStringList> printed;
    };
    const QStringList ann = reservation("2024/03/02", "Ann Lee", "Wine Tour", "40.00");
    const QStringList bob = reservation("2024/03/01", "Bob Ray 4111 1111 1111 1111", "Cooking", "5.50");
    // The printed row is the grid row without its blank sixth cell.
    const QStringList annPrinted = ann.mid(0, 5);
    const QStringList bobPrinted = {QStringLiteral("2024/03/01"), QStringLiteral("Bob Ray xxxxxxxxxxxx1111"),
                                    QStringLiteral("Cooking"), QStringLiteral("7:00 PM"), QStringLiteral("5.50")};
    // The sum is text taken from the grid. 45.50 is 40.00 plus 5.50, and the case without a total
    // line expects no total to be added.
    const QStringList totalPrinted = {QString(), QString(), QString(), QStringLiteral("TOTAL:"),
                                      QStringLiteral("45.50")};
    // The same rows with the total last, the total first, and no total. In each case the printed
    // order follows the grid order.
    const Case cases[] = {
        {"total last", {heading, ann, bob, total("45.50")}, {heading.mid(0, 5), annPrinted, bobPrinted, totalPrinted}},
        {"total moved up by a sort",
         {heading, total("45.50"), ann, bob},
         {heading.mid(0, 5), totalPrinted, annPrinted, bobPrinted}},
        {"no total", {heading, ann, bob}, {heading.mid(0, 5), annPrinted, bobPrinted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid(c.grid);
        const auto print = printObj(QStringLiteral("PrintReservations"));
        const ReportDocument& document = print->vp->document();
        const FlowBlock* list = table(document);
        // Fatal, because the lines below dereference the pointer.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(texts(list), c.printed);
        // The five widths add up to 7.4 inches, on a page whose orientation is 0.
        EXPECT_EQ(inches(list), (QList<double>{1.4, 2.1, 2.1, 0.8, 1.0}));
        EXPECT_TRUE(list->rows[0][0].font.bold);
        if (list->rows.size() > 1) {
            EXPECT_FALSE(list->rows[1][0].font.bold);
            EXPECT_EQ(list->rows[1][4].align, 2);
        }
        EXPECT_EQ(list->border, 0);
        EXPECT_EQ(document.pages[0].orientation, 0);
        EXPECT_TRUE(document.texts(0).contains(window[QStringLiteral("lblHeader")].toString()));
        EXPECT_EQ(LayoutFaults(document), QStringList());
    }
    // Checked before the empty searches below, since those are expected to raise a box.
    EXPECT_TRUE(prompt.messages().isEmpty());
    // A search that found nothing, its total alone or not even that, has nothing to print.
    for (const QList<QStringList>& empty : {QList<QStringList>{heading, total(".00")}, QList<QStringList>{heading}}) {
        grid(empty);
        // Clearing drops the box of the previous round, so texts() below holds just the one from
        // this run. The answer has to be queued before printing.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        const auto print = printObj(QStringLiteral("PrintReservations"));
        EXPECT_TRUE(print->vp->document().pages.isEmpty());
        EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
    }
}

TEST_P(ReservationPrints, ThePageBreakListStartsAPageForEachItemAndTotalsAtTheEnd)
{
    // The total stands second among the data rows, away from the end, and Cooking comes back after
    // Wine Tour. 45.00 is the sum of 5.00, 10.00, 20.00 and 10.00.
    grid({heading, reservation("2024/03/01", "Ann Lee", "Cooking", "5.00"), total("45.00"),
          reservation("2024/03/02", "Bob Ray", "Cooking", "10.00"),
          reservation("2024/03/02", "Cy Doe", "Wine Tour", "20.00"),
          reservation("2024/03/03", "Di Fox", "Cooking", "10.00")});
    const auto print = printObj(QStringLiteral("PrintReservationsPB"));
    const ReportDocument& document = print->vp->document();
    ASSERT_EQ(document.pages.size(), 3);
    QStringList names;
    // One table per page part. Each starts with the heading row again, so the row loop begins at 1
    // and joins name and time as "Ann Lee/7:00 PM".
    for (int t = 0; t < 3; ++t) {
        const FlowBlock* part = table(document, t);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->rows[0][1].text, QStringLiteral("Reservation For"));
        QStringList rows;
        for (qsizetype r = 1; r < part->rows.size(); ++r)
            rows << part->rows[r][1].text + QLatin1Char('/') + part->rows[r][3].text;
        names << rows.join(QLatin1Char(','));
    }
    // The grid's order decides: Cooking, then Wine Tour, then Cooking again.
    EXPECT_EQ(names, TextList({"Ann Lee/7:00 PM,Bob Ray/7:00 PM", "Cy Doe/7:00 PM", "Di Fox/7:00 PM,/TOTAL:"}));
    // Title and selection line must be on each of the three pages, not just the first.
    for (int page = 0; page < 3; ++page) {
        const QStringList onPage = document.texts(page);
        EXPECT_TRUE(onPage.contains(QStringLiteral("Reservations"))) << page;
        EXPECT_TRUE(onPage.contains(window[QStringLiteral("lblHeader")].toString())) << page;
    }
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[0], QStringLiteral("reservations_pb_page1"));
}

TEST_P(ReservationPrints, ByNameIsLandscapeWithSixColumnsAndEveryRowWhole)
{
    // This report takes its selection line from lblHeaderN. The fixture's lblHeader is set as
    // well, with other text, so reading the wrong label would show.
    window[QStringLiteral("lblHeaderN")] = QStringLiteral("Where Reservation For begins with Lee");
    const QStringList titles = {QStringLiteral("Date"),      QStringLiteral("Reservation For"),
                                QStringLiteral("Category"),  QStringLiteral("List Item"),
                                QStringLiteral("Time/Slot"), QStringLiteral("Price"),
                                QString()};
    const QStringList row = {QStringLiteral("2024/03/02"), QStringLiteral("Ann Lee"),   QStringLiteral("Tours"),
                             QStringLiteral("Wine Tour"),  QStringLiteral("10:00 AM"), QStringLiteral("40.00"),
                             QString()};
    const QList<QStringList> rows = {titles, row};
    grid(rows);
    const auto print = printObj(QStringLiteral("PrintReservationsByName"));
    const ReportDocument& document = print->vp->document();
    const FlowBlock* list = table(document);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows.size(), rows.size());
    // Six of the seven columns are expected; the blank last one is dropped.
    EXPECT_EQ(texts(list).last(), rows.last().mid(0, 6));
    // Six widths adding up to 10.0 inches, which is why this list needs orientation 1 where the
    // five-column list has 0.
    EXPECT_EQ(inches(list), (QList<double>{1.4, 1.9, 1.9, 1.9, 1.9, 1.0}));
    EXPECT_EQ(list->rows.last()[5].align, 2);
    EXPECT_EQ(document.pages[0].orientation, 1);
    EXPECT_TRUE(document.texts(0).contains(QStringLiteral("Where Reservation For begins with Lee")));
}

TEST_P(ReservationPrints, UnavailabilityAndWaitListPrintUnderTheirSelectionLine)
{
    window[QStringLiteral("cboCategoryU")] = QStringLiteral("Tours");
    // widths and alignment describe the printed table, alignment being that of the third column.
    // from and through go into the two date controls, and line is the sentence the page must then
    // contain.
    struct Case
    {
        const char* report;
        QList<QStringList> grid;
        QList<double> widths;
        int alignment;
        const char* from;
        const char* through;
        const char* line;
    };
    // The two wait-list cases differ in their end date. A range prints "on 3/2/2024 through
    // 3/9/2024", while equal dates shorten to "on 3/2/2024".
    const Case cases[] = {
        {"PrintUnavailability",
         {TextList({"Date", "Day of Week", "Requests", ""}), TextList({"2024/03/02", "Saturday", "3", ""})},
         {1.4, 1.4, 1.4},
         2,
         "3/2/2024",
         "3/2/2024",
         "Unavailability for Tours on 3/2/2024"},
        {"PrintWaitList",
         {TextList({"Date", "Name", "How to Contact", "", ""}),
          TextList({"2024/03/02", "Ann Lee", "Room 1204", "", "17"})},
         {1.4, 2.4, 3.4},
         0,
         "3/2/2024",
         "3/9/2024",
         "Requests for Tours on 3/2/2024 through 3/9/2024"},
        {"PrintWaitList",
         {TextList({"Date", "Name", "How to Contact", "", ""}),
          TextList({"2024/03/02", "Bo Diaz", "Room 7", "", "18"})},
         {1.4, 2.4, 3.4},
         0,
         "3/2/2024",
         "3/2/2024",
         "Requests for Tours on 3/2/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        grid(c.grid);
        // The dates are replaced on each round before printing, because the report reads them
        // through the hash while it runs.
        window[QStringLiteral("txtSelect(3)")] = QLatin1String(c.from);
        window[QStringLiteral("txtSelect(4)")] = QLatin1String(c.through);
        const auto print = printObj(QLatin1String(c.report));
        const ReportDocument& document = print->vp->document();
        const FlowBlock* list = table(document);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rows.size(), c.grid.size());
        // Three columns are expected from grids of four or five, so the trailing id such as 17
        // must not appear in the row.
        EXPECT_EQ(texts(list).last(), c.grid.last().mid(0, 3));
        EXPECT_EQ(inches(list), c.widths);
        EXPECT_TRUE(list->rows[0][2].font.bold);
        EXPECT_EQ(list->rows.last()[2].align, c.alignment);
        EXPECT_TRUE(document.texts(0).contains(QLatin1String(c.line)));
    }
}

TEST(SignUpSheetLines, FollowTheAttendeeBoxAndTheBookedNames)
{
    // lines is empty where the attendee text gives no usable line count.
    struct Case
    {
        const char* attendees;
        int booked;
        std::optional<int> lines;
    };
    // A blank box gives 20 lines even with 3 names booked. Otherwise the larger of count and names
    // wins: "2" with 5 booked gives 5, and "-4" with none gives 0. Halves go to the even number,
    // so 2.5 gives 2 and 3.5 gives 4. 32766 is accepted and 32767 is not. Text such as "ten" gives
    // no count, even with 4 names booked.
    const Case cases[] = {
        {"", 0, 20},       {"  ", 3, 20},     {"12", 0, 12},          {"12", 5, 12},   {"2", 5, 5},
        {"0", 0, 0},       {"0", 2, 2},       {"-4", 0, 0},           {"2.5", 0, 2},   {"3.5", 0, 4},
        {"1,200", 0, 1200}, {"32766", 0, 32766}, {"32767", 0, std::nullopt}, {"-", 0, std::nullopt},
        {"ten", 4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attendees) + " / " + std::to_string(c.booked));
        EXPECT_EQ(SignUpSheetLines(QLatin1String(c.attendees), c.booked), c.lines);
    }
}

TEST_P(ReservationPrints, TheSignUpSheetNumbersItsLinesAndFillsTheBookedNames)
{
    window[QStringLiteral("txtCorrespondenceName")] = QStringLiteral("Wine Tour");
    window[QStringLiteral("txtSelect(10)")] = QStringLiteral("3/9/2024");
    window[QStringLiteral("txtCorrespondence")] = QStringLiteral("Meet in the lobby at ten.");
    // rows counts table rows including the heading, so it is one more than the number of lines.
    struct Case
    {
        const char* attendees;
        QStringList booked;
        int rows;
    };
    const QStringList three = {QStringLiteral("Ann Lee"), QStringLiteral("Bob Ray 4111 1111 1111 1111"),
                               QStringLiteral("Cy Doe")};
    // Blank gives 20 lines and so 21 rows. "5" with three names gives 6, and "2" with three names
    // gives 4, because a booked name is not cut off. "0" and "-3" leave the heading alone.
    const Case cases[] = {{"", {}, 21}, {"5", three, 6}, {"2", three, 4}, {"0", {}, 1}, {"-3", {}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attendees);
        window[QStringLiteral("txtAttendees")] = QLatin1String(c.attendees);
        // The booked names come through the same lookup as the controls, stored as a string list
        // under this key.
        window[QStringLiteral("GetReservationForList")] = c.booked;
        // this-> is needed: within its own initializer the name print already means the new
        // variable, which hides the fixture's method.
        const auto print = this->print(QStringLiteral("PrintSignUpSheet"));
        const ReportDocument& document = print->vp->document();
        const FlowBlock* sheet = table(document);
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->rows.size(), c.rows);
        EXPECT_EQ(texts(sheet)[0], TextList({"#", "Registered Guest", "Room #", "Signature"}));
        EXPECT_EQ(inches(sheet), (QList<double>{0.4, 2.5, 0.8, 2.5}));
        EXPECT_EQ(sheet->border, 7);
        // Row 0 is the heading, so the row index is also the line number printed in the first
        // column.
        for (qsizetype row = 1; row < sheet->rows.size(); ++row) {
            EXPECT_EQ(sheet->rows[row][0].text, QString::number(row));
            const QString name = row - 1 < c.booked.size() ? c.booked.at(row - 1) : QString();
            EXPECT_EQ(sheet->rows[row][1].text, name.contains(u"4111") ? QStringLiteral("Bob Ray xxxxxxxxxxxx1111") : name);
            EXPECT_TRUE(sheet->rows[row][2].text.isEmpty());
            EXPECT_TRUE(sheet->rows[row][3].text.isEmpty());
            EXPECT_EQ(sheet->rows[row][1].align, 6);
        }
        EXPECT_TRUE(document.texts(0).contains(QStringLiteral("Wine Tour")));
        // The control holds 3/9/2024; the sheet spells it out with the weekday and month name.
        EXPECT_TRUE(document.texts(0).contains(QStringLiteral("Saturday, March 9, 2024")));
        EXPECT_EQ(LayoutFaults(document), QStringList());
    }
    // A long sheet repeats its heading on every page.
    window[QStringLiteral("txtAttendees")] = QStringLiteral("60");
    window[QStringLiteral("GetReservationForList")] = three;
    const auto long_ = print(QStringLiteral("PrintSignUpSheet"));
    const ReportDocument& document = long_->vp->document();
    ASSERT_GT(document.pages.size(), 1);
    EXPECT_TRUE(document.texts(1).contains(QStringLiteral("Meet in the lobby at ten.")));
    // Half an inch from the top on every page, whatever the letterhead's own top margin.
    for (int page = 0; page < 2; ++page) {
        // Finds the topmost text item that is not part of the page header. The items have no
        // assumed order, so the whole page is scanned. The pointer refers into the document, which
        // long_ keeps alive.
        const PageItem* first = nullptr;
        for (const PageItem& item : document.pages[page].items) {
            if (!item.header && item.kind == ItemKind::Text && (!first || item.box.top() < first->box.top()))
                first = &item;
        }
        ASSERT_NE(first, nullptr);
        EXPECT_LT(first->box.top(), 1440) << page;
    }
    SavePageShot(document.pages[0], QStringLiteral("signup_sheet_page1"));
    // None of the sheets so far may have raised a box; the failing count comes after this check.
    EXPECT_TRUE(prompt.messages().isEmpty());

    // A count that is no number stops with the frame's box.
    window[QStringLiteral("txtAttendees")] = QStringLiteral("ten");
    // No answer is queued for the box this time. The prompt is told beforehand to accept one it
    // was not set up for.
    prompt.allowUnexpected();
    // The returned window is ignored because the box is what matters here. "ten" is one of the
    // texts for which SignUpSheetLines gives no count.
    print(QStringLiteral("PrintSignUpSheet"));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("PrintSignUpSheet")));
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("frmPrintLH")));
}

} // namespace

// The alias is declared in the unnamed namespace above, and its name can still be used here
// because such members are visible in the enclosing scope.
QUORVEL_DB_TEST_SUITE(ReservationPrints);
