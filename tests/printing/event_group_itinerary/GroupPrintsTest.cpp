// The group printouts: one group's details on letterhead and on plain paper, and the group list.
#include "../letters/LetterFixture.h"

#include <printing/event_group_itinerary/EventGroupItineraryReports.h>

namespace {

using Rows = QList<QStringList>;

// Wraps the cells as a grid whose first row is the fixed heading row. Each cell of that row gets a
// column width of 1000; with no rows at all, value(0) is an empty list and no widths are set.
GridSnapshot snapshot(const Rows& cells)
{
    GridSnapshot grid;
    grid.fixedRows = 1;
    grid.cells = cells;
    grid.colWidths = QList<double>(cells.value(0).size(), 1000);
    return grid;
}

// The last two columns, the unnamed one and "0", are on the grid but are not expected on paper:
// the schedule test looks for five printed columns under headings of its own wording.
const QStringList kScheduleHeadings = {QStringLiteral("Date"), QStringLiteral("Start"), QStringLiteral("End"),
                                       QStringLiteral("What"), QStringLiteral("Where"), QString(),
                                       QStringLiteral("0")};

// Supplies a group window and a grid to the reports. A test changes group, request.grid or
// request.options first and prints afterwards, because each print builds its document from what
// they hold at that moment.
class GroupPrints : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        RegisterEventGroupItineraryReports();
        request.options.reportPaperSize = 1;
        // Keys are the control names the reports ask for. The expected printout ties txtSelect(1)
        // to the arrival date and txtSelect(2) to the departure date.
        group = {
            {QStringLiteral("txtGroupName"), QStringLiteral("Smith Wedding")},
            {QStringLiteral("txtAttendees"), QStringLiteral("120")},
            {QStringLiteral("txtSelect(1)"), QStringLiteral("6/15/2026")},
            {QStringLiteral("txtSelect(2)"), QStringLiteral("6/18/2026")},
            {QStringLiteral("txtGroupContact"), QStringLiteral("Jo Smith")},
            {QStringLiteral("txtMeetingPlanner"), QStringLiteral("Pat Lane")},
            {QStringLiteral("cboGroupManager"), QStringLiteral("Gil")},
            {QStringLiteral("cboSalesManager"), QString()}, // nothing chosen
            {QStringLiteral("txtNotes"), QStringLiteral("Welcome bags\nLate arrivals")},
        };
        // The lookup captures this and reads group on each call, so a value inserted after SetUp
        // still reaches the next print. A control that is not in the table answers with an empty
        // string.
        request.context.add(QStringLiteral("frmGroupsD"),
                            [this](const QString& control) { return QVariant(group.value(control)); });
        // Headings alone mean a group without meetings, so the schedule part stays out unless a
        // test replaces the grid.
        request.grid = snapshot({kScheduleHeadings});
    }
    // The reference points into the window held in lh or obj. A second run on the same paper
    // replaces that window and ends the earlier reference, while a run on the other paper leaves
    // it valid.
    const ReportDocument& run(bool letterhead)
    {
        if (letterhead) {
            lh = print(QStringLiteral("PrintGroupDetails"));
            return lh->vp->document();
        }
        obj = printObj(QStringLiteral("PrintGroupDetails"));
        return obj->vp->document();
    }
    void useLogo()
    {
        QImage logo(192, 72, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        // The explicit "PNG" decides the format written, not the .gif ending; the file name has to
        // be the one the report looks for.
        ASSERT_TRUE(logo.save(folder + QStringLiteral("picQRLogo.gif"), "PNG"));
        request.options.useLHLogo = true;
        request.options.logoLeftMargin = 3.0;
        request.options.logoRightMargin = 0.5;
    }

    QHash<QString, QString> group;
    // The windows are members rather than locals of run so that the documents it returns outlive
    // the call.
    std::unique_ptr<frmPrintLH> lh;
    std::unique_ptr<frmPrintObj> obj;
};

// A date box's text and what the date row should show for it.
struct DateCase
{
    const char* typed;
    const char* printed;
};

TEST_P(GroupPrints, BothPapersPrintTheFieldsWithDatesReadAsDates)
{
    // Three ways through the date formatting: a readable date is written out with its weekday, an
    // empty box stays empty, and text that is no date is printed as typed.
    const DateCase dates[] = {{"6/15/2026", "Monday, June 15, 2026"}, {"", ""}, {"next spring", "next spring"}};
    for (const bool letterhead : {true, false}) {
        for (const DateCase& date : dates) {
            SCOPED_TRACE(std::string(letterhead ? "letterhead, " : "plain, ") + date.typed);
            group.insert(QStringLiteral("txtSelect(1)"), QLatin1String(date.typed));
            const ReportDocument& document = run(letterhead);
            // Each expected string is a row number and its two cells, and the last one is the row
            // count. Row 8 is listed although no sales manager is chosen, since its label still
            // prints, and the line break in the notes stays inside one cell.
            EXPECT_EQ(
                filledRows(document),
                (QStringList{QStringLiteral("1 Group Name:|Smith Wedding"), QStringLiteral("2 Attendees:|120"),
                             QStringLiteral("3 Arrival Date:|") + QLatin1String(date.printed),
                             QStringLiteral("4 Departure Date:|Thursday, June 18, 2026"),
                             QStringLiteral("5 Group Contact:|Jo Smith"), QStringLiteral("6 Meeting Planner:|Pat Lane"),
                             QStringLiteral("7 Group Manager:|Gil"), QStringLiteral("8 Sales Manager:|"),
                             QStringLiteral("9 Notes:|Welcome bags\nLate arrivals"), QStringLiteral("rows 9")}));
            // Without meetings the letter ends with the table.
            EXPECT_FALSE(document.texts().contains(QStringLiteral("Individual Events Meeting Schedule:")));
            EXPECT_EQ(tables(document).size(), 1);
            // The two papers word the title differently, so each run must show its own wording and
            // must not show the other one.
            const QStringList page1 = document.texts(0);
            EXPECT_EQ(page1.contains(QStringLiteral("Group\\Convention Details")), letterhead);
            EXPECT_EQ(page1.contains(QStringLiteral("Group or Convention Details")), !letterhead);
        }
    }
}

TEST_P(GroupPrints, TheScheduleFollowsInGridOrderWithWeekdayDatesAndItsPapersStartHeading)
{
    // Neither the dates nor the last column (4, 2, 9) would give this order if sorted as a whole:
    // the row without a date stands last and 4 comes before 2. The expected table therefore shows
    // that rows keep the grid's order.
    request.grid = snapshot({kScheduleHeadings,
                             {QStringLiteral("1/9/2026"), QStringLiteral("09:00 AM"), QStringLiteral("10:30 AM"),
                              QStringLiteral("Breakfast"), QStringLiteral("Terrace"), QString(), QStringLiteral("4")},
                             {QStringLiteral("1/10/2026"), QStringLiteral("07:00 PM"), QString(),
                              QStringLiteral("Reception"), QStringLiteral("Ballroom"), QString(), QStringLiteral("2")},
                             {QString(), QStringLiteral("08:00 AM"), QString(), QStringLiteral("Golf"),
                              QStringLiteral("Links"), QString(), QStringLiteral("9")}});
    for (const bool letterhead : {true, false}) {
        SCOPED_TRACE(letterhead ? "letterhead" : "plain");
        const ReportDocument& document = run(letterhead);
        EXPECT_TRUE(document.texts().contains(QStringLiteral("Individual Events Meeting Schedule:")));
        const auto all = tables(document);
        ASSERT_EQ(all.size(), 2);
        // The day is padded to two digits and the month is not, so 1/9/2026 becomes "Fri, 1/09".
        // An empty date or end time stays an empty cell. Only the second heading depends on the
        // paper.
        EXPECT_EQ(all[1],
                  (Rows{{QStringLiteral("Date:"), letterhead ? QStringLiteral("Start:") : QStringLiteral("Time:"),
                         QStringLiteral("End:"), QStringLiteral("What:"), QStringLiteral("Where:")},
                        {QStringLiteral("Fri, 1/09"), QStringLiteral("09:00 AM"), QStringLiteral("10:30 AM"),
                         QStringLiteral("Breakfast"), QStringLiteral("Terrace")},
                        {QStringLiteral("Sat, 1/10"), QStringLiteral("07:00 PM"), QString(),
                         QStringLiteral("Reception"), QStringLiteral("Ballroom")},
                        {QString(), QStringLiteral("08:00 AM"), QString(), QStringLiteral("Golf"),
                         QStringLiteral("Links")}}));
        // The loop keeps the last table of the flow, which is the schedule, as the details table
        // comes first. The earlier check for two tables guarantees that the pointer is set before
        // it is used.
        const FlowBlock* schedule = nullptr;
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Table)
                schedule = &block;
        }
        // Widths are in inches and the document counts 1440 units to the inch, so .8 must come out
        // as 1152, give or take one unit for rounding.
        const QList<double> widths = {1, .8, .8, 2.4, 2.4};
        ASSERT_EQ(schedule->widths.size(), widths.size());
        for (int col = 0; col < widths.size(); ++col)
            EXPECT_NEAR(schedule->widths[col], widths[col] * 1440, 1) << col;
        EXPECT_TRUE(schedule->rows[0][4].font.bold);
        EXPECT_FALSE(schedule->rows[1][0].font.bold);
        EXPECT_TRUE(LayoutFaults(document).isEmpty()) << LayoutFaults(document).join(u'|').toStdString();
        SavePageShot(document.pages[0],
                     letterhead ? QStringLiteral("PrintGroupDetails_LH") : QStringLiteral("PrintGroupDetails_Obj"));
    }
}

TEST_P(GroupPrints, TheLetterheadLogoStandsOnPageOneOnlyAndThePlainHeadingOnEveryPage)
{
    useLogo();
    request.options.lhTopMargin = 2.0;
    // Forty-five lines in a single cell make the notes row too tall for the space left under the
    // other rows on page one, which forces the second page this test needs.
    QStringList notes;
    for (int line = 0; line < 45; ++line)
        notes << QStringLiteral("Arrangement line %1").arg(line);
    group.insert(QStringLiteral("txtNotes"), notes.join(u'\n'));

    const ReportDocument& letter = run(true);
    ASSERT_GE(letter.pages.size(), 2);
    // Each entry pairs a page index with the picture's box, so one entry with index 0 means the
    // logo is on the first page and nowhere else.
    const auto pictures = PlacedPictures(letter);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].first, 0);
    // Half an inch is 720 units, well above the title, which the next loop expects at the 2 inch
    // top margin, 2880 units.
    EXPECT_NEAR(pictures[0].second.top(), 0.5 * 1440, 1);
    // The logo leaves the title at the top margin; page 2 carries neither logo nor title.
    for (const PageItem& item : letter.pages[0].items) {
        if (item.kind == ItemKind::Text && item.text == u"Group\\Convention Details")
            EXPECT_NEAR(item.box.top(), 2.0 * 1440, 30);
    }
    EXPECT_FALSE(letter.texts(1).contains(QStringLiteral("Group\\Convention Details")));
    // The notes row moves whole to page 2, under no heading.
    EXPECT_EQ(letter.texts(1).mid(0, 2), (QStringList{QStringLiteral("Notes:"), notes.first()}));
    EXPECT_TRUE(letter.texts(1).contains(notes.last()));
    SavePageShot(letter.pages[0], QStringLiteral("PrintGroupDetails_LH_page1"));
    SavePageShot(letter.pages[1], QStringLiteral("PrintGroupDetails_LH_page2"));

    // The letter document is still valid here, because the plain run fills obj and leaves lh
    // alone.
    const ReportDocument& plain = run(false);
    ASSERT_GE(plain.pages.size(), 2);
    EXPECT_TRUE(PlacedPictures(plain).isEmpty());
    for (int page = 0; page < plain.pages.size(); ++page)
        EXPECT_TRUE(plain.texts(page).contains(QStringLiteral("Group or Convention Details"))) << page;
    SavePageShot(plain.pages[1], QStringLiteral("PrintGroupDetails_Obj_page2"));
}

TEST_P(GroupPrints, TheGroupListPrintsSevenColumnsUnderTheSelectionLine)
{
    // Of these twelve columns the report prints the first seven, with the heading texts taken from
    // the grid itself.
    const QStringList headings = {QStringLiteral("Group Name"),
                                  QStringLiteral("Atttendees"),
                                  QStringLiteral("Arrival Date"),
                                  QStringLiteral("Departure Date"),
                                  QStringLiteral("Group Contact"),
                                  QStringLiteral("Group Manager"),
                                  QStringLiteral("Notes"),
                                  QString(),
                                  QStringLiteral("0"),
                                  QStringLiteral("Sales"),
                                  QStringLiteral("Planner"),
                                  QString()};
    // The values beyond the seventh column differ from the printed ones, so a hidden column that
    // slipped into the printout would be found by its text.
    const QStringList smith = {QStringLiteral("Smith Wedding"),
                               QStringLiteral("120"),
                               QStringLiteral("6/15/2026"),
                               QStringLiteral("6/18/2026"),
                               QStringLiteral("Jo Smith"),
                               QStringLiteral("Gil"),
                               QStringLiteral("Welcome bags"),
                               QString(),
                               QStringLiteral("41"),
                               QStringLiteral("Sue Sales"),
                               QStringLiteral("Pat Planner"),
                               QString()};
    request.grid = snapshot({headings, smith});
    request.selection = QStringLiteral("Groups in-house as of 6/15/2010");
    obj = printObj(QStringLiteral("PrintGroupList"));
    const ReportDocument& document = obj->vp->document();
    // The nested braces stand for one table with two rows, the heading row and the single group.
    EXPECT_EQ(tables(document), (QList<Rows>{{headings.mid(0, 7), smith.mid(0, 7)}}));
    for (const char* hidden : {"41", "Sue Sales", "Pat Planner"})
        EXPECT_FALSE(document.texts().contains(QLatin1String(hidden))) << hidden;
    // The selection text comes straight after the title, as the second text on the page.
    EXPECT_EQ(document.texts(0).mid(0, 2), (QStringList{QStringLiteral("Groups and Conventions List"),
                                                        QStringLiteral("Groups in-house as of 6/15/2010")}));
    const FlowBlock* table = nullptr;
    for (const FlowBlock& block : document.flow) {
        if (block.kind == FlowBlock::Kind::Table)
            table = &block;
    }
    ASSERT_NE(table, nullptr);
    // In inches again. The columns add up to 9.9 inches, which is why the page orientation is
    // checked along with them.
    const QList<double> widths = {1.9, 1.0, 1.0, 1.2, 1.4, 1.4, 2.0};
    ASSERT_EQ(table->widths.size(), widths.size());
    for (int col = 0; col < widths.size(); ++col)
        EXPECT_NEAR(table->widths[col], widths[col] * 1440, 1) << col;
    for (int col = 0; col < 7; ++col)
        EXPECT_TRUE(table->rows[0][col].font.bold) << col;
    EXPECT_FALSE(table->rows[1][0].font.bold);
    EXPECT_EQ(table->border, 0);
    EXPECT_EQ(document.pages[0].orientation, 1);
    EXPECT_TRUE(LayoutFaults(document).isEmpty()) << LayoutFaults(document).join(u'|').toStdString();
    SavePageShot(document.pages[0], QStringLiteral("PrintGroupList"));
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated, so the fixture needs
// this line after its tests.
QUORVEL_DB_TEST_SUITE(GroupPrints);

} // namespace
