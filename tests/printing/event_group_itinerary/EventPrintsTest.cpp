// The event printouts: the entertainment lists of the Events tab on letterhead and on plain
// paper, one event's details sheet and the Events tab's search list.
#include "../letters/LetterFixture.h"

#include <printing/event_group_itinerary/EventGroupItineraryReports.h>
#include <printing/event_group_itinerary/EventPrints.h>

#include <QFile>

namespace {

// A row of the entertainment-list grid, as the event lists fill it.
QStringList event(const QString& location, const QString& name, const QString& telephone, const QString& dark,
                  const QString& low, const QString& high, const QString& notes = {}, const QString& start = {},
                  const QString& through = {}, const QString& time = {})
{
    // Columns 0 to 9 of the entertainment lists: prices in 4 and 5, notes in 6, dates in 7 and 8,
    // time in 9. Arguments left out become null strings, so a short call still gives ten cells.
    return {location, name, telephone, dark, low, high, notes, start, through, time};
}

const QStringList kJazz = event(QStringLiteral("Blue Room"), QStringLiteral("Jazz Nights"), QStringLiteral("555-0100"),
                                QStringLiteral("Mondays"), QStringLiteral("25.00"), QStringLiteral("25.00"), {},
                                QStringLiteral("3/9/2024"), QStringLiteral("3/12/2024"), QStringLiteral("8 pm"));
// Both prices are .00, which prints no price part at all, and both dates are the same, so the
// headliner list writes 'Event Date:' with one date.
const QStringList kBare =
    event(QStringLiteral("Blue Room"), QStringLiteral("Jazz Nights"), {}, {}, QStringLiteral(".00"),
          QStringLiteral(".00"), {}, QStringLiteral("3/9/2024"), QStringLiteral("3/9/2024"));
// A low price of .00 under a high one of 40.00 still prints as a range. The notes carry blanks at
// both ends and a CR LF, and are expected back trimmed with a bare line feed.
const QStringList kRange =
    event(QStringLiteral("Blue Room"), QStringLiteral("Jazz Nights"), QStringLiteral("555-0100"), {},
          QStringLiteral(".00"), QStringLiteral("40.00"), QStringLiteral("  Doors at 7\r\nNo minors  "),
          QStringLiteral("3/9/2024"), QStringLiteral("3/12/2024"), QStringLiteral("8 pm"));

// The Events tab's grid headings, as the tab hands them with its list.
const QStringList kSearchListHeadings = {QStringLiteral("Event Name"),
                                         QStringLiteral("Telephone"),
                                         QStringLiteral("Start Date"),
                                         QStringLiteral("Through Date"),
                                         QStringLiteral("Time"),
                                         QStringLiteral("Low "),
                                         QStringLiteral("High "),
                                         QStringLiteral("Location"),
                                         QStringLiteral("Dark"),
                                         QStringLiteral("Type"),
                                         {},
                                         QStringLiteral("0"),
                                         QStringLiteral("Sort Date")};

// Takes the row by value, so kJazz and kBare stay as they are and calls can be nested to change
// two cells. The column has to exist already, since this assigns and does not append.
QStringList with(QStringList row, int column, const QString& text)
{
    row[column] = text;
    return row;
}

// Drives the event reports from three sources: the grid in request.grid, the style stored in the
// database, and the named window controls that are looked up through request.context. A test sets
// what its report needs and then opens the report, whose document is ready at once. The
// entertainment lists go through runList, which picks letterhead or plain paper, while the search
// list and the details sheet open straight on the plain window. paragraphs and tables then give
// the text to compare.
class EventPrintsTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        RegisterEventGroupItineraryReports();
        request.options.reportPaperSize = 1;
        // The lookup reads the hash at the time of the call, so a test may change search between
        // two prints without registering again. A control that is not in the hash gives an invalid
        // QVariant.
        request.context.add(QStringLiteral("frmSearch"),
                            [this](const QString& control) { return search.value(control); });
        request.context.add(QStringLiteral("frmEvent"),
                            [this](const QString& control) { return eventWindow.value(control); });
    }

    void eventStyle(int style)
    {
        // The column name is joined into the statement because SQL binds values and not
        // identifiers; the style itself is bound. There is no WHERE, so the style goes into all
        // rows of GlobalValues.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") +
                                  NumberOptionColumn(QStringLiteral("EventStyle")) + QStringLiteral(" = ?"),
                              {style}));
    }
    // The grid's heading row (empty, as the main window leaves it) and the events.
    void events(const QList<QStringList>& rows, int cols = 10)
    {
        GridSnapshot grid;
        grid.fixedRows = 1;
        // One row of empty strings, as wide as cols. The search-list tests put their own headings
        // in cells[0] afterwards, because a call to events builds the grid afresh.
        grid.cells = {QStringList(cols)};
        grid.cells += rows;
        grid.colWidths = QList<double>(cols, 1000);
        request.grid = grid;
    }
    // Runs a list on the window of its paper.
    const ReportDocument& runList(const QString& report, bool letterhead)
    {
        // Each paper keeps its window in its own member, so a caller that wants the buttons or the
        // state has to look at lh after a letterhead run and at obj after the other. The returned
        // document lives until the next run on the same paper.
        if (letterhead) {
            lh = print(report);
            return lh->vp->document();
        }
        obj = printObj(report);
        return obj->vp->document();
    }
    // Every paragraph of the flow, its runs joined, page breaks left out.
    static QStringList paragraphs(const ReportDocument& document)
    {
        // A paragraph without text still adds an empty string, so positions stay countable: in the
        // entertainment lists 0 to 2 are the heading and the events begin at 3. Tables are skipped
        // like page breaks.
        QStringList texts;
        for (const FlowBlock& block : document.flow) {
            if (block.kind != FlowBlock::Kind::Paragraph)
                continue;
            QString text;
            for (const FlowRun& run : block.runs)
                text += run.text;
            texts << text;
        }
        return texts;
    }

    QHash<QString, QVariant> search;
    QHash<QString, QVariant> eventWindow;
    std::unique_ptr<frmPrintLH> lh;
    std::unique_ptr<frmPrintObj> obj;
};

using EventPrints = EventPrintsTest;

struct ListCase
{
    const char* name;
    const char* report;
    bool letterhead;
    int style;
    // Column meaning depends on the report: the future list has its two dates in columns 2 and 3,
    // where the others have telephone and dark days.
    QStringList row;
    QStringList lines; // the event's paragraphs
};

const QString kContinuous = QStringLiteral("PrintEventContinuous");
const QString kHeadliner = QStringLiteral("PrintEventHeadliner");
const QString kFuture = QStringLiteral("PrintEventFuture");

// Kept below kJazz, kBare and kRange, because the table copies them, partly through with, while
// the program starts, and objects in one source file are initialised from top to bottom. Paper
// alone can change a line: kBare in the continuous list ends at 'Telephone: ' on letterhead, but
// on plain paper the empty time and dark parts follow it.
const ListCase kListCases[] = {
    {"continuous on letterhead: the time, the dark days and the one price on the telephone line",
     "PrintEventContinuous",
     true,
     0,
     kJazz,
     {QStringLiteral("Blue Room  -  Jazz Nights"),
      QStringLiteral("Telephone: 555-0100;  Time: 8 pm;  Dark: Mondays;  Price: 25.00")}},
    {"continuous on plain paper, the same event",
     "PrintEventContinuous",
     false,
     0,
     kJazz,
     {QStringLiteral("Blue Room  -  Jazz Nights"),
      QStringLiteral("Telephone: 555-0100;  Time: 8 pm;  Dark: Mondays;  Price: 25.00")}},
    {"continuous on letterhead, nothing but the names and zero prices",
     "PrintEventContinuous",
     true,
     1,
     kBare,
     {QStringLiteral("Jazz Nights  at  Blue Room"), QStringLiteral("Telephone: ")}},
    {"continuous on plain paper: the time and dark parts stand empty",
     "PrintEventContinuous",
     false,
     0,
     kBare,
     {QStringLiteral("Blue Room  -  Jazz Nights"), QStringLiteral("Telephone: ;  Time: ;  Dark: ")}},
    {"headliner on plain paper, one date: the line ends after the empty time",
     "PrintEventHeadliner",
     false,
     1,
     kBare,
     {QStringLiteral("Jazz Nights  at  Blue Room"), QStringLiteral("Event Date:    3/9/2024"),
      QStringLiteral("Telephone: ;  Time: ")}},
    {"headliner on letterhead, style 2 names the event first: the time on the date line",
     "PrintEventHeadliner",
     true,
     2,
     kRange,
     {QStringLiteral("Jazz Nights  at  Blue Room"),
      QStringLiteral("Event Dates:   3/9/2024 through 3/12/2024;  Time: 8 pm"),
      QStringLiteral("Telephone: 555-0100;  Prices Range from .00  through 40.00"),
      QStringLiteral("Doors at 7\nNo minors")}},
    {"headliner on plain paper, style 3: the dark part beside a price range",
     "PrintEventHeadliner",
     false,
     3,
     kRange,
     {QStringLiteral("Jazz Nights  at  Blue Room"), QStringLiteral("Event Dates:   3/9/2024 through 3/12/2024"),
      QStringLiteral("Telephone: 555-0100;  Time: 8 pm;  Dark: ;  Prices Range from .00  through 40.00"),
      QStringLiteral("Doors at 7\nNo minors")}},
    {"headliner on plain paper: dark days of two blanks sort after one",
     "PrintEventHeadliner",
     false,
     0,
     with(kBare, 3, QStringLiteral("  ")),
     {QStringLiteral("Blue Room  -  Jazz Nights"), QStringLiteral("Event Date:    3/9/2024"),
      QStringLiteral("Telephone: ;  Time: ;  Dark:   ")}},
    {"headliner on letterhead: blank dark days are left out",
     "PrintEventHeadliner",
     true,
     0,
     with(kBare, 3, QStringLiteral("  ")),
     {QStringLiteral("Blue Room  -  Jazz Nights"), QStringLiteral("Event Date:    3/9/2024"),
      QStringLiteral("Telephone: ")}},
    {"headliner on plain paper: a single price brings the empty dark part",
     "PrintEventHeadliner",
     false,
     0,
     with(with(kBare, 4, QStringLiteral("15.00")), 5, QStringLiteral("15.00")),
     {QStringLiteral("Blue Room  -  Jazz Nights"), QStringLiteral("Event Date:    3/9/2024"),
      QStringLiteral("Telephone: ;  Time: ;  Dark: ;  Price: 15.00")}},
    {"equal prices that are no numbers carry no price",
     "PrintEventContinuous",
     true,
     0,
     with(with(kJazz, 4, QStringLiteral("n/a")), 5, QStringLiteral("n/a")),
     {QStringLiteral("Blue Room  -  Jazz Nights"), QStringLiteral("Telephone: 555-0100;  Time: 8 pm;  Dark: Mondays")}},
    {"notes of blanks make no paragraph; a card number in the notes leaves masked",
     "PrintEventContinuous",
     false,
     0,
     with(kBare, 6, QStringLiteral("   ")),
     {QStringLiteral("Blue Room  -  Jazz Nights"), QStringLiteral("Telephone: ;  Time: ;  Dark: ")}},
    {"a card number in the notes leaves masked",
     "PrintEventContinuous",
     true,
     0,
     with(kBare, 6, QStringLiteral("Hold on card 4111 1111 1111 1111")),
     {QStringLiteral("Blue Room  -  Jazz Nights"), QStringLiteral("Telephone: "),
      QStringLiteral("Hold on card xxxxxxxxxxxx1111")}},
    {"future on letterhead, location first",
     "PrintEventFuture",
     true,
     0,
     {QStringLiteral("Blue Room"),
      QStringLiteral("Jazz Nights"),
      QStringLiteral("4/1/2024"),
      QStringLiteral("4/3/2024"),
      {},
      {},
      {},
      {},
      {},
      {}},
     {QStringLiteral("4/1/2024  -  4/3/2024    Blue Room - Jazz Nights")}},
    {"future on plain paper, the event first",
     "PrintEventFuture",
     false,
     2,
     {QStringLiteral("Blue Room"),
      QStringLiteral("Jazz Nights"),
      QStringLiteral("4/1/2024"),
      QStringLiteral("4/1/2024"),
      {},
      {},
      {},
      {},
      {},
      {}},
     {QStringLiteral("4/1/2024  -  4/1/2024    Jazz Nights at Blue Room")}},
};

TEST_P(EventPrints, EachListPrintsItsLinesPerEventStyleAndPaper)
{
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.name);
        eventStyle(c.style);
        events({c.row});
        // Messages of an earlier case would otherwise be counted against this one.
        prompt.clear();
        const ReportDocument& document = runList(QLatin1String(c.report), c.letterhead);
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
        const QStringList texts = paragraphs(document);
        ASSERT_GE(texts.size(), 3);
        // The three paragraphs skipped are the heading. The rest is compared as a whole list, so a
        // paragraph too many fails as well; notes of three blanks, for instance, must add none.
        EXPECT_EQ(texts.mid(3), c.lines);
        // Only the name line of the dated lists is bold.
        const bool future = QLatin1String(c.report) == kFuture;
        int bold = 0;
        for (const FlowBlock& block : document.flow.mid(3)) {
            if (block.kind == FlowBlock::Kind::Paragraph && !block.runs.isEmpty() && block.runs.first().font.bold)
                ++bold;
        }
        EXPECT_EQ(bold, future ? 0 : 1);
        // Only the window of the case's own paper may be read: the first case runs on letterhead,
        // when obj is still null.
        EXPECT_FALSE(c.letterhead ? lh->state().mPageFlag : obj->state().mPageFlag);
    }
}

TEST_P(EventPrints, OnlyStyleZeroPutsTheLocationFirstInEveryListOnEitherPaper)
{
    events({kJazz});
    for (int style = 0; style <= 3; ++style) {
        eventStyle(style);
        for (const QString& report : {kContinuous, kHeadliner, kFuture}) {
            for (bool letterhead : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(style).arg(report).arg(letterhead).toStdString());
                const QString name = paragraphs(runList(report, letterhead)).value(3);
                const bool future = report == kFuture;
                const QString gap = future ? QStringLiteral(" ") : QStringLiteral("  ");
                // arg replaces both %1 marks with the same gap, giving 'Blue Room  -  Jazz Nights'
                // with two blanks on each side, or one blank in the future list.
                const QString expected = style == 0 ? QStringLiteral("Blue Room%1-%1Jazz Nights").arg(gap)
                                                    : QStringLiteral("Jazz Nights%1at%1Blue Room").arg(gap);
                // The future list takes columns 2 and 3 as its dates, and in kJazz these hold the
                // telephone and the dark days, hence '555-0100  -  Mondays' in front of the names.
                EXPECT_EQ(name, future ? QStringLiteral("555-0100  -  Mondays    ") + expected : expected);
            }
        }
    }
}

TEST_P(EventPrints, TheHeadingNamesTheListAndItsPeriod)
{
    events({kJazz});
    // The line feed lies inside one paragraph, so the heading is three paragraphs though it takes
    // four lines.
    const QString asOf = QStringLiteral("Event prices and times are subject to change\nAs of: Tuesday, March 5, 2024");
    // mid copies the strings, so the result stays good after the next run has replaced the window.
    const auto heading = [this](const QString& report, bool letterhead) {
        return paragraphs(runList(report, letterhead)).mid(0, 3);
    };
    for (bool letterhead : {true, false}) {
        SCOPED_TRACE(letterhead);
        EXPECT_EQ(heading(kContinuous, letterhead), (QStringList{QStringLiteral("EVENTS and ENTERTAINMENT"), asOf,
                                                                 QStringLiteral("Continuous Entertainment List")}));
        // The limit is the 'As of' date, March 5, plus 21 days. On the second pass search still
        // holds the April dates of the first, and this heading must not pick them up.
        EXPECT_EQ(heading(kFuture, letterhead),
                  (QStringList{QStringLiteral("EVENTS and ENTERTAINMENT"),
                               asOf + QStringLiteral("   -  Events Occurring After: 3/26/2024"),
                               QStringLiteral("Future Entertainment List")}));
        // Without the date pickers on show: the default window around today.
        search = {{QStringLiteral("datepickEventsFrom.Visible"), false},
                  {QStringLiteral("datepickEventsFrom"), QStringLiteral("4/1/2024")},
                  {QStringLiteral("datepickEventsTo"), QStringLiteral("4/30/2024")}};
        // Seven days back and 21 ahead: March 5, 2024 gives 2/27, counted through the leap day,
        // and 3/26. The picker dates are filled in but do not count while the picker is hidden.
        EXPECT_EQ(heading(kHeadliner, letterhead).value(1),
                  asOf + QStringLiteral("   -  Events Occurring Between 2/27/2024 and 3/26/2024"));
        search[QStringLiteral("datepickEventsFrom.Visible")] = true;
        EXPECT_EQ(heading(kHeadliner, letterhead),
                  (QStringList{QStringLiteral("EVENTS and ENTERTAINMENT"),
                               asOf + QStringLiteral("   -  Events Occurring Between 4/1/2024 and 4/30/2024"),
                               QStringLiteral("Limited Engagement Entertainment List")}));
    }
}

// Events with notes of one to four lines, so their blocks end at many heights down the page.
QList<QStringList> manyEvents(int count)
{
    QList<QStringList> rows;
    for (int i = 0; i < count; ++i) {
        QStringList notes;
        // Event i gets i % 4 + 1 lines: event 0 one, event 3 four, event 4 one again.
        for (int line = 0; line <= i % 4; ++line)
            notes << QStringLiteral("Note %1.%2").arg(i).arg(line);
        rows << event(QStringLiteral("Room %1").arg(i), QStringLiteral("Show %1").arg(i),
                      QStringLiteral("555-01%1").arg(i), {}, QStringLiteral("10.00"), QStringLiteral("20.00"),
                      notes.join(QStringLiteral("\r\n")), QStringLiteral("3/9/2024"), QStringLiteral("3/9/2024"));
    }
    return rows;
}

TEST_P(EventPrints, EventBlocksStartANewPageOnlyBelowTheLastStartLine)
{
    // With the location first, a block's opening line starts with 'Room ', which is how the page
    // walk below recognises it. Another style would put 'Show ' there and leave the checks without
    // a match.
    eventStyle(0);
    events(manyEvents(60));
    for (bool letterhead : {true, false}) {
        SCOPED_TRACE(letterhead);
        const ReportDocument& document = runList(kHeadliner, letterhead);
        ASSERT_GE(document.pages.size(), 3);
        int broken = 0;
        double previousPageEnd = -1;
        for (int page = 0; page < document.pages.size(); ++page) {
            const QStringList texts = document.texts(page);
            // The heading once at the top of every page: by the list on page 1, by the page start after.
            EXPECT_EQ(texts.mid(0, 2), (QStringList{QStringLiteral("EVENTS and ENTERTAINMENT"),
                                                    QStringLiteral("Event prices and times are subject to change")}))
                << page;
            EXPECT_EQ(texts.count(QStringLiteral("EVENTS and ENTERTAINMENT")), 1) << page;
            // Where each block begins: on the page while the one before ended at 13800 twips or above,
            // on a new page once it ended below.
            double lastBottom = -1;
            for (const PageItem& item : document.pages[page].items) {
                // Items that are not text, and those marked as header, are no part of an event's
                // block and would spoil the measured bottom.
                if (item.kind != ItemKind::Text || item.header)
                    continue;
                const bool nameLine = item.text.startsWith(QStringLiteral("Room "));
                // A bottom of -1 means that no block has been met on this page yet. If the block
                // before ended at 13700, this one may stay on the page; if it ended at 13801, this
                // one belongs on the next.
                if (nameLine && lastBottom >= 0) {
                    EXPECT_LE(lastBottom, 13800) << item.text.toStdString();
                } else if (nameLine && document.pageStarts[page] == PageStartReason::NewPage) {
                    // The first block on a page begun with NewPage must have been sent there by
                    // the end of the page before. Pages begun by overflow are left out, because
                    // there the text ran on by itself.
                    EXPECT_GT(previousPageEnd, 13800) << item.text.toStdString();
                    ++broken;
                }
                // Heading lines come before the first name line and are passed over while
                // lastBottom is still -1; from there on the bottom follows the lines of the
                // blocks.
                if (nameLine || lastBottom >= 0)
                    lastBottom = item.box.bottom();
            }
            previousPageEnd = lastBottom;
        }
        // Without at least one forced page start the branch above would have checked nothing.
        EXPECT_GT(broken, 0);
        EXPECT_TRUE(document.pageStarts.contains(PageStartReason::NewPage));
        EXPECT_TRUE(LayoutFaults(document).isEmpty()) << LayoutFaults(document).join(QLatin1Char('|')).toStdString();
        if (letterhead)
            SavePageShot(document.pages[0], QStringLiteral("PrintEventHeadliner_LH_page1"));
        else
            SavePageShot(document.pages[1], QStringLiteral("PrintEventHeadliner_Obj_page2"));
    }
}

TEST_P(EventPrints, ALongNoteBreaksByItselfUnderTheRepeatedHeadingAndTheLetterheadLogo)
{
    eventStyle(1);
    QStringList notes;
    // Ninety lines in one event are more than a page holds, so the break has to fall inside the
    // note.
    for (int line = 0; line < 90; ++line)
        notes << QStringLiteral("Programme line %1").arg(line);
    events({event(QStringLiteral("Hall"), QStringLiteral("Festival"), {}, {}, QStringLiteral(".00"),
                  QStringLiteral(".00"), notes.join(QStringLiteral("\r\n")))});
    QImage logo(192, 72, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // The format is named because Qt would otherwise choose it from the file ending, and it has no
    // writer for GIF; the content is PNG under a .gif name.
    ASSERT_TRUE(logo.save(folder + QStringLiteral("picQRLogo.gif"), "PNG"));
    request.options.useLHLogo = true;
    request.options.logoLeftMargin = 3.0;
    request.options.logoRightMargin = 0.5;
    request.options.lhLeftMargin = 1.25;
    request.options.lhTopMargin = 2.0;
    const ReportDocument& document = runList(kContinuous, true);
    ASSERT_GE(document.pages.size(), 2);
    // Overflow, not NewPage: the text ran out of room and no break was asked for.
    EXPECT_EQ(document.pageStarts[1], PageStartReason::Overflow);
    for (int page = 0; page < document.pages.size(); ++page) {
        const Page& sheet = document.pages[page];
        ASSERT_FALSE(sheet.items.isEmpty());
        // First in the item list on all pages, so the logo is repeated along with the heading.
        EXPECT_EQ(sheet.items.first().kind, ItemKind::Picture) << page;
        // Index 3 and not 2, because texts gives lines: title, price notice, 'As of', list name.
        // paragraphs counts the middle two as one.
        EXPECT_EQ(document.texts(page).value(3), QStringLiteral("Continuous Entertainment List")) << page;
        for (const PageItem& item : sheet.items) {
            if (item.kind == ItemKind::Text && item.text.startsWith(QStringLiteral("Programme line"))) {
                EXPECT_NEAR(item.box.left(), 1.3 * 1440, 1) << page; // 1.25 inch is given as "1.3in"
                EXPECT_GE(item.box.top(), 2.0 * 1440 - 1) << page;
            }
        }
    }
    SavePageShot(document.pages[1], QStringLiteral("PrintEventContinuous_LH_page2"));
}

TEST_P(EventPrints, TheListsWriteExportRtfAndTheSearchListItsBlankLineOnlyThere)
{
    eventStyle(0);
    events({kJazz});
    const QString exported = request.options.workAreaPath + QStringLiteral("Export.rtf");
    for (bool letterhead : {true, false}) {
        for (const QString& report : {kContinuous, kHeadliner, kFuture}) {
            SCOPED_TRACE(report.toStdString() + (letterhead ? " LH" : " Obj"));
            // A file left by the previous round would make both existence checks meaningless: the
            // print alone must not write it, the click must.
            QFile::remove(exported);
            // The list outlives a round, and the comparison below wants exactly the one file.
            g_openedFiles.clear();
            runList(report, letterhead);
            EXPECT_FALSE(QFile::exists(exported));
            // The button belongs to the window that runList has just filled, so the pointer
            // follows the paper.
            if (letterhead)
                lh->cmdRTF_Click();
            else
                obj->cmdRTF_Click();
            EXPECT_TRUE(QFile::exists(exported));
            EXPECT_EQ(g_openedFiles, QStringList{exported});
        }
    }

    // The search list: a blank line above the table only in the RTF copy.
    request.grid = {};
    events({{QStringLiteral("Jazz Nights"),
             QStringLiteral("555-0100"),
             {},
             {},
             QStringLiteral("8 pm"),
             QStringLiteral("25.00"),
             QStringLiteral("25.00"),
             QStringLiteral("Blue Room"),
             QStringLiteral("Mondays"),
             QStringLiteral("Music"),
             {},
             QStringLiteral("7"),
             {}}},
           13);
    // Has to come after events, which has just put an empty heading row there.
    request.grid.cells[0] = kSearchListHeadings;
    QFile::remove(exported);
    obj = printObj(QStringLiteral("PrintEventList"));
    EXPECT_FALSE(paragraphs(obj->vp->document()).contains(QStringLiteral(" ")));
    obj->cmdRTF_Click();
    EXPECT_TRUE(QFile::exists(exported));
    // Right above the table, after the page's heading.
    const QList<FlowBlock>& flow = obj->vp->document().flow;
    qsizetype table = 0;
    while (table < flow.size() && flow[table].kind != FlowBlock::Kind::Table)
        ++table;
    // Both bounds matter: table equal to the size means none was found, and 0 would make
    // flow[table - 1] reach before the start.
    ASSERT_TRUE(table > 0 && table < flow.size());
    EXPECT_EQ(flow[table - 1].runs.value(0).text, QStringLiteral(" "));
    EXPECT_EQ(flow[table].rows.size(), 2);
}

TEST_P(EventPrints, TheSearchListPrintsNineColumnsWithoutTheDarkDaysUnderItsHeadingOnEveryPage)
{
    QList<QStringList> rows;
    // Show 0 has no starting date, which has to print as an empty cell and not shift the cells
    // behind it.
    for (int i = 0; i < 120; ++i)
        rows << QStringList{QStringLiteral("Show %1").arg(i),
                            QStringLiteral("555-0100"),
                            i == 0 ? QString() : QStringLiteral("3/9/2024"),
                            QStringLiteral("3/12/2024"),
                            QStringLiteral("8 pm"),
                            QStringLiteral(".00"),
                            QStringLiteral("40.00"),
                            QStringLiteral("Blue Room"),
                            QStringLiteral("Mondays"),
                            QStringLiteral("Music"),
                            {},
                            QString::number(i + 1),
                            QStringLiteral("2024/03/09")};
    events(rows, 13);
    request.grid.cells[0] = kSearchListHeadings;
    request.selection = QStringLiteral("Where All Events Have Been Selected");
    obj = printObj(QStringLiteral("PrintEventList"));
    const ReportDocument& document = obj->vp->document();
    const auto all = tables(document);
    ASSERT_EQ(all.size(), 1);
    ASSERT_EQ(all[0].size(), 121);
    // Grid columns 0 to 7 and 9. Column 8, the dark days, is skipped, so 'Type' moves up beside
    // 'Location'; columns 10 to 12 are not printed either.
    EXPECT_EQ(all[0][0],
              (QStringList{QStringLiteral("Event Name"), QStringLiteral("Telephone"), QStringLiteral("Start Date"),
                           QStringLiteral("Through Date"), QStringLiteral("Time"), QStringLiteral("Low "),
                           QStringLiteral("High "), QStringLiteral("Location"), QStringLiteral("Type")}));
    EXPECT_EQ(all[0][1], (QStringList{QStringLiteral("Show 0"), QStringLiteral("555-0100"), QString(),
                                      QStringLiteral("3/12/2024"), QStringLiteral("8 pm"), QStringLiteral(".00"),
                                      QStringLiteral("40.00"), QStringLiteral("Blue Room"), QStringLiteral("Music")}));
    EXPECT_EQ(all[0][120].first(), QStringLiteral("Show 119"));
    // All 120 rows hold 'Mondays' in the grid, so one hit here would mean the column got through.
    EXPECT_FALSE(document.texts().contains(QStringLiteral("Mondays")));
    // The loop keeps the last table it meets; the size check above has already shown that there is
    // just one.
    const FlowBlock* table = nullptr;
    for (const FlowBlock& block : document.flow) {
        if (block.kind == FlowBlock::Kind::Table)
            table = &block;
    }
    ASSERT_NE(table, nullptr);
    // Inches, 9.8 in all, compared in twips: 1.6 becomes 2304.
    const QList<double> widths = {1.6, 1.4, 1, 1, 1.3, .6, .6, 1.4, .9};
    ASSERT_EQ(table->widths.size(), widths.size());
    for (int col = 0; col < widths.size(); ++col)
        EXPECT_NEAR(table->widths[col], widths[col] * 1440, 1) << col;
    EXPECT_TRUE(table->rows[0][0].font.bold);
    EXPECT_FALSE(table->rows[1][0].font.bold);
    ASSERT_GE(document.pages.size(), 3);
    for (int page = 0; page < document.pages.size(); ++page) {
        EXPECT_EQ(document.pages[page].orientation, 1);
        EXPECT_EQ(document.texts(page).mid(0, 2),
                  (QStringList{QStringLiteral("Zedodidur Event List"), request.selection}))
            << page;
    }
    EXPECT_TRUE(LayoutFaults(document).isEmpty()) << LayoutFaults(document).join(QLatin1Char('|')).toStdString();
    SavePageShot(document.pages[1], QStringLiteral("PrintEventList_page2"));
}

struct PriceCase
{
    const char* typed;
    const char* printed;
};

// A text that reads as a number prints with two decimals, no thousands separator and no zero
// before the point: 1,250.00 gives 1250.00, 0 gives .00 and 7.456 is rounded to 7.46. The other
// two, 'call' and the empty text, print as typed.
const PriceCase kPriceCases[] = {
    {"1,250.00", "1250.00"}, {"12.5", "12.50"}, {"0", ".00"}, {"", ""}, {"call", "call"}, {"7.456", "7.46"},
};

TEST_P(EventPrints, TheDetailsSheetPrintsTwelveRowsAsTheWindowHoldsThem)
{
    // The telephone and the notes both have blanks around them; the sheet keeps those of the
    // telephone and trims those of the notes. An empty starting date or event type still gets its
    // row.
    eventWindow = {{QStringLiteral("txtName"), QStringLiteral("Jazz & Blues")},
                   {QStringLiteral("txtLocation"), QStringLiteral("Blue Room")},
                   {QStringLiteral("txtTelephone"), QStringLiteral(" 555-0100 ")},
                   {QStringLiteral("txtSelect(0)"), QString()},
                   {QStringLiteral("txtSelect(1)"), QStringLiteral("7/4/2026")},
                   {QStringLiteral("txtTime"), QStringLiteral("8 pm")},
                   {QStringLiteral("txtDark"), QStringLiteral("Mondays")},
                   {QStringLiteral("chkOnList"), 1},
                   {QStringLiteral("cboEventType"), QString()},
                   {QStringLiteral("txtNotes"), QStringLiteral("  Doors at 7\r\nCard 4111 1111 1111 1111  ")}};
    // The sheet is printed anew for every price, because its document is made from the values the
    // window holds at that moment. obj therefore ends up with the 7.456 sheet, which the checks
    // after the loop read.
    for (const PriceCase& c : kPriceCases) {
        SCOPED_TRACE(c.typed);
        eventWindow[QStringLiteral("txtLowPrice")] = QLatin1String(c.typed);
        eventWindow[QStringLiteral("txtHighPrice")] = QStringLiteral("40");
        obj = printObj(QStringLiteral("PrintEventEntry"));
        const ReportDocument& document = obj->vp->document();
        EXPECT_TRUE(prompt.texts().isEmpty());
        const auto all = tables(document);
        ASSERT_EQ(all.size(), 1);
        EXPECT_EQ(all[0][9], (QStringList{QStringLiteral("Low Price:"), QLatin1String(c.printed)}));
        EXPECT_EQ(all[0][10], (QStringList{QStringLiteral("High Price:"), QStringLiteral("40.00")}));
    }
    const ReportDocument& document = obj->vp->document();
    const QList<QStringList> rows = tables(document).value(0);
    EXPECT_EQ(rows.mid(0, 9), (QList<QStringList>{{QStringLiteral("Event Name:"), QStringLiteral("Jazz & Blues")},
                                                  {QStringLiteral("Location:"), QStringLiteral("Blue Room")},
                                                  {QStringLiteral("Telephone:"), QStringLiteral(" 555-0100 ")},
                                                  {QStringLiteral("Starting Date:"), QString()},
                                                  {QStringLiteral("Through Date:"), QStringLiteral("7/4/2026")},
                                                  {QStringLiteral("Time:"), QStringLiteral("8 pm")},
                                                  {QStringLiteral("Dark:"), QStringLiteral("Mondays")},
                                                  {QStringLiteral("Print on Guest List?:"), QStringLiteral("Yes")},
                                                  {QStringLiteral("Type of Event:"), QString()}}));
    // This row is only a label. The notes themselves are printed as a paragraph outside the table,
    // checked below.
    EXPECT_EQ(rows.value(11), (QStringList{QStringLiteral("Additional Details:"), QString()}));
    EXPECT_EQ(rows.size(), 12);
    const FlowBlock* table = nullptr;
    for (const FlowBlock& block : document.flow) {
        if (block.kind == FlowBlock::Kind::Table)
            table = &block;
    }
    ASSERT_NE(table, nullptr);
    for (int row = 0; row < 12; ++row) {
        // Of the labels only the last is bold, whereas the second column is bold throughout.
        EXPECT_EQ(table->rows[row][0].font.bold, row == 11) << row;
        EXPECT_TRUE(table->rows[row][1].font.bold) << row;
    }
    // The sixteen digits lose their blanks and all but the last four become x: twelve x and 1111.
    // The CR LF turns into a line feed and the outer blanks go.
    EXPECT_EQ(paragraphs(document), (QStringList{QStringLiteral("Event Detail Information"),
                                                 QStringLiteral("Doors at 7\nCard xxxxxxxxxxxx1111")}));
    EXPECT_TRUE(LayoutFaults(document).isEmpty());
    SavePageShot(document.pages[0], QStringLiteral("PrintEventEntry"));

    // A box left unticked prints "No".
    eventWindow[QStringLiteral("chkOnList")] = 0;
    // A new window is needed, as the finished document does not follow later changes of
    // eventWindow.
    obj = printObj(QStringLiteral("PrintEventEntry"));
    EXPECT_EQ(tables(obj->vp->document()).value(0).value(7).value(1), QStringLiteral("No"));
}

// Takes the alias EventPrints, the suite name used by the TEST_P lines above, and not the class
// name behind it.
QUORVEL_DB_TEST_SUITE(EventPrints);

} // namespace
