// The standard-report guest confirmation of one entry, read from the standard window's page model.
#include "LetterFixture.h"

#include <common/TextChunkStore.h>
#include <startup/CardNumbers.h>
#include <startup/Options.h>

#include <QImage>

namespace {

// Card number as a guest might type it, with blanks. The masked form below drops the blanks and
// keeps the last four of the sixteen digits behind twelve x.
const QString kCard = QStringLiteral("4111 1111 1111 1111");
const QString kMaskedCard = QStringLiteral("xxxxxxxxxxxx1111");
// Expected rows are written as row number, caption, a bar and value. The number is the row's place
// in the table, not a running count, so 2 and 4 are missing here because the spouse and room rows
// stay empty by default.
const QString kName = QStringLiteral("1 Confirmation for:|Ann Lee");
const QString kArrival = QStringLiteral("3 Arriving:|Friday, March 8, 2024");
const QString kRequest = QStringLiteral("5 Your Request:|Dinner");
const QString kDate = QStringLiteral("6 For This Date:|Saturday, March 9, 2024 at 07:30 pm is Confirmed as:");

// Fixture for the tests below. A test changes the entry, settings or options first and then calls
// confirm(), because the page model is read from the window that call returns.
class ConfirmationReportTest : public EntryLetterTest
{
public:
    // The caller owns the window. A test that keeps a reference or pointer into its document must
    // hold the window in a variable for as long as it uses them.
    std::unique_ptr<frmPrintObj> confirm() { return printEntry(QStringLiteral("PrintConfirmationReport")); }
    // Puts the switches these tests vary back to off and empties ProfilePI, so that cases run in
    // one loop do not affect each other. A failed ASSERT leaves this helper only; the calling test
    // goes on, marked as failed.
    void resetOptions()
    {
        setSetting("PrintSpouseName", QStringLiteral("False"));
        setSetting("NoReferTime", QStringLiteral("False"));
        for (const char* option :
             {"PrintRoom", "PrintRmNO", "TimeSegments", "NoCreditCards", "PrintTeam", "SignatureSpacing"})
            setOption(option, false);
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM ProfilePI")));
    }
};

// One variation of the sample entry with the table it should give. The rows stand in table order
// and end with the total, which also counts empty rows.
struct RowCase
{
    const char* name;
    // Runs after the reset and may change both the stored settings and the entry. A null function
    // means the plain sample entry.
    std::function<void(ConfirmationReportTest&, EntrySnapshot&)> setUp;
    QStringList rows; // filled rows and the row count
};

// Panel lines start at row 8 and one more row follows them, so n printed lines give 8 + n + 1
// rows: 9 with none, 11 with two. The array is built at start-up from the constants above, which
// must stay defined before it.
const RowCase kRowCases[] = {
    {"plain: rows 7 to 9 stay empty", nullptr, {kName, kArrival, kRequest, kDate, QStringLiteral("rows 9")}},
    {"spouse printed",
     [](ConfirmationReportTest& t, EntrySnapshot&) {
         t.setSetting("PrintSpouseName", QStringLiteral("True"));
         // The next case expects no spouse row although this one stores a name, so it depends on
         // the clean-up between cases.
         t.setSpouse(QStringLiteral("Mary Lee"));
     },
     {kName, r(2, QStringLiteral("Spouse Name:"), QStringLiteral("Mary Lee")), kArrival, kRequest, kDate,
      QStringLiteral("rows 9")}},
    {"spouse option on, none stored",
     [](ConfirmationReportTest& t, EntrySnapshot&) { t.setSetting("PrintSpouseName", QStringLiteral("-1")); },
     {kName, kArrival, kRequest, kDate, QStringLiteral("rows 9")}},
    {"spouse stored, option off",
     [](ConfirmationReportTest& t, EntrySnapshot&) { t.setSpouse(QStringLiteral("Mary")); },
     {kName, kArrival, kRequest, kDate, QStringLiteral("rows 9")}},
    {"blank arrival keeps row 3 empty",
     [](ConfirmationReportTest&, EntrySnapshot& e) { e.arrivalDate = QStringLiteral("  "); },
     {kName, kRequest, kDate, QStringLiteral("rows 9")}},
    {"PrintRoom",
     [](ConfirmationReportTest& t, EntrySnapshot&) { t.setOption("PrintRoom", true); },
     {kName, kArrival, r(4, QStringLiteral("Room Number:"), QStringLiteral("1204")), kRequest, kDate,
      QStringLiteral("rows 9")}},
    {"PrintRoom and PrintRmNO, numeric room",
     [](ConfirmationReportTest& t, EntrySnapshot&) {
         t.setOption("PrintRoom", true);
         t.setOption("PrintRmNO", true);
     },
     {kName, kArrival, r(4, QStringLiteral("Room Number:"), QStringLiteral("1204")), kRequest, kDate,
      QStringLiteral("rows 9")}},
    {"PrintRoom and PrintRmNO, room 12B",
     [](ConfirmationReportTest& t, EntrySnapshot& e) {
         // With both options on, a room that is not a plain number leaves row 4 empty, while 1204
         // in the case before is printed. With PrintRoom alone, 12B is printed too.
         t.setOption("PrintRoom", true);
         t.setOption("PrintRmNO", true);
         e.roomNumber = QStringLiteral("12B");
     },
     {kName, kArrival, kRequest, kDate, QStringLiteral("rows 9")}},
    {"PrintRoom alone, room 12B",
     [](ConfirmationReportTest& t, EntrySnapshot& e) {
         t.setOption("PrintRoom", true);
         e.roomNumber = QStringLiteral("12B");
     },
     {kName, kArrival, r(4, QStringLiteral("Room Number:"), QStringLiteral("12B")), kRequest, kDate,
      QStringLiteral("rows 9")}},
    {"panel lines: hidden, DnP and blank lines print nothing",
     [](ConfirmationReportTest&, EntrySnapshot& e) {
         // The count is set as text beside the list and matches its five lines. Three of them
         // print nothing and take up no row, so Bistro lands in row 8 and the last line in row 9.
         // The doubled ampersand in its caption comes out as a single one.
         e.lineCount = QStringLiteral("5");
         e.lines = {panelLine("Restaurant", QStringLiteral("Bistro")),
                    panelLine("Notes", QStringLiteral("Quiet"), true, "DnP"),
                    panelLine("Hidden", QStringLiteral("secret"), false), panelLine("Blank", QStringLiteral("   ")),
                    panelLine("B&&B", QStringLiteral("4 guests"))};
     },
     {kName, kArrival, kRequest, kDate, r(8, QStringLiteral("Restaurant"), QStringLiteral("Bistro")),
      r(9, QStringLiteral("B&B"), QStringLiteral("4 guests")), QStringLiteral("rows 11")}},
};

using ConfirmationReport = ConfirmationReportTest;

TEST_P(ConfirmationReport, RowsKeepTheirNumbersWhateverIsLeftOut)
{
    // Copied before the first case, since the set-up functions change the fixture's own entry.
    const EntrySnapshot sample = entry;
    for (const RowCase& c : kRowCases) {
        entry = sample;
        resetOptions();
        if (c.setUp)
            c.setUp(*this, entry);
        EXPECT_EQ(filledRows(confirm()->vp->document()), c.rows) << c.name;
    }
    // Checked once after the loop, so a message shown by any of the cases fails the test.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The time is added to the date unless NoReferTime is on or the time is blank. Without
// TimeSegments 19:30 becomes 07:30 pm; with it the text is printed as stored, be it 19:30 or
// Evening. Both True and 1 switch the time off, and both 0 and false leave it on.
TEST_P(ConfirmationReport, TheDateLineFollowsTimeNoReferTimeAndTimeSegments)
{
    struct Case
    {
        const char* time;
        const char* noReferTime;
        bool timeSegments;
        const char* expected;
    };
    const Case cases[] = {
        {"19:30", "False", false, "Saturday, March 9, 2024 at 07:30 pm is Confirmed as:"},
        {"19:30", "True", false, "Saturday, March 9, 2024 is Confirmed as:"},
        {"19:30", "1", false, "Saturday, March 9, 2024 is Confirmed as:"},
        {"19:30", "0", true, "Saturday, March 9, 2024 at 19:30 is Confirmed as:"},
        {"Evening", "false", true, "Saturday, March 9, 2024 at Evening is Confirmed as:"},
        {"  ", "False", false, "Saturday, March 9, 2024 is Confirmed as:"},
    };
    for (const Case& c : cases) {
        // All three inputs are set in every round, so nothing carries over from the case before.
        entry.referTime = QLatin1String(c.time);
        setSetting("NoReferTime", QLatin1String(c.noReferTime));
        setOption("TimeSegments", c.timeSegments);
        const QStringList rows = filledRows(confirm()->vp->document());
        EXPECT_TRUE(rows.contains(QStringLiteral("6 For This Date:|") + QLatin1String(c.expected)))
            << c.time << " " << c.noReferTime << "\n"
            << rows.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_P(ConfirmationReport, NoFullCardNumberIsPrintedWhateverTheScreening)
{
    // The tracking number has the same sixteen digits as the card. It shows that a line under that
    // caption keeps its digits unmasked, yet is left out together with the card when NoCreditCards
    // is on.
    entry.lineCount = QStringLiteral("3");
    entry.lines = {panelLine("Card", kCard), panelLine("Notes", QStringLiteral("window seat")),
                   panelLine("FedEx Tracking Number", QStringLiteral("4111111111111111"))};
    for (const bool screening : {false, true}) {
        // The expected rows below do not depend on this global: the card is masked with screening
        // on or off.
        gCardScreening = screening;
        for (const bool noCards : {false, true}) {
            setOption("NoCreditCards", noCards);
            const auto window = confirm();
            QStringList panel;
            if (!noCards)
                panel << r(8, QStringLiteral("Card"), kMaskedCard);
            // The row number follows from what is already listed: Notes is row 9 after a printed
            // card and moves up to row 8 when the card is left out.
            panel << r(8 + int(panel.size()), QStringLiteral("Notes"), QStringLiteral("window seat"));
            if (!noCards)
                panel << r(8 + int(panel.size()), QStringLiteral("FedEx Tracking Number"),
                           QStringLiteral("4111111111111111"));
            // Evaluated before the total itself is appended: three lines give rows 12, one line
            // gives rows 10.
            panel << QStringLiteral("rows ") + QString::number(8 + panel.size() + 1);
            const QStringList rows = filledRows(window->vp->document());
            // Compares just the tail of the table, from row 8 to the total.
            EXPECT_EQ(rows.mid(rows.size() - panel.size()), panel)
                << "screening " << screening << " no cards " << noCards;
            // Looks through all texts of the document, not just the table. The search is for the
            // number with blanks, so the tracking number does not match.
            for (const QString& text : window->vp->document().texts())
                EXPECT_FALSE(text.contains(kCard)) << text.toStdString();
        }
    }
    // The global outlives this test, so it is put back for the tests that run after it.
    gCardScreening = false;
}

TEST_P(ConfirmationReport, LargeFontSetsTheWholeFormAtTwelvePointsWithoutBold)
{
    ASSERT_TRUE(InsertECT(31, QStringLiteral("W"), QStringLiteral("Enjoy your dinner.")));
    for (const bool large : {false, true}) {
        entry.largeFont = large;
        const auto window = confirm();
        const ReportDocument& document = window->vp->document();
        const PageItem* caption = document.findText(QStringLiteral("Confirmation for:"));
        const PageItem* value = document.findText(QStringLiteral("Ann Lee"));
        const PageItem* heading = document.findText(QStringLiteral("Additional Information:  "));
        const PageItem* text = document.findText(QStringLiteral("Enjoy your dinner."));
        // Stops here if a text was not found, because the pointers are dereferenced below.
        ASSERT_TRUE(caption && value && heading && text);
        EXPECT_FALSE(caption->font.bold);
        // Value and heading are bold at 10 points and lose it at 12; the caption is not bold in
        // either size.
        EXPECT_EQ(value->font.bold, !large);
        EXPECT_EQ(heading->font.bold, !large);
        for (const PageItem* item : {caption, value, heading, text})
            EXPECT_EQ(item->font.size, large ? 12 : 10) << item->text.toStdString();
        // An empty line stands before the table and before the text after it.
        EXPECT_EQ(paragraphsAfterTable(document).value(0).isEmpty(), true);
        // With the large font the flow opens with a paragraph ahead of the table; with the normal
        // font it does not.
        EXPECT_EQ(document.flow.first().kind == FlowBlock::Kind::Paragraph, large);
    }
}

TEST_P(ConfirmationReport, TheClosingSignsForTheAuthorOrTheTeam)
{
    addStaff(QStringLiteral("Ann Desk"), QStringLiteral("Head Concierge"));
    addStaff(QStringLiteral("Bob Night"), QString());
    ASSERT_TRUE(InsertECT(31, QStringLiteral("W"), QStringLiteral("Enjoy your dinner.")));
    ASSERT_TRUE(InsertECT(0, QStringLiteral("S0"), QStringLiteral("Warm wishes from the desk.")));
    // Paragraphs common to all cases, empty ones included, up to the signature. The cases differ
    // only in what follows.
    const QStringList body = {QString(),
                              QStringLiteral("Additional Information:  "),
                              QString(),
                              QStringLiteral("Enjoy your dinner."),
                              QString(),
                              QString(),
                              QStringLiteral("Warm wishes from the desk."),
                              QString(),
                              QStringLiteral("Kind regards, "),
                              QString()};
    struct Case
    {
        bool team;
        bool spacing;
        const char* author;
        QStringList ending;
    };
    // SignatureSpacing puts three empty paragraphs between the valediction and the signature.
    const QStringList spacing = {QString(), QString(), QString()};
    // The signature is a single paragraph of two lines. Ann Desk signs with her stored title, Bob
    // Night has none and gets Concierge Services, and the team signs with the hotel name whoever
    // the author is.
    const Case cases[] = {
        {false, false, "Ann Desk", {QStringLiteral("Ann Desk\nHead Concierge")}},
        {false, true, "Bob Night", spacing + QStringList{QStringLiteral("Bob Night\nConcierge Services")}},
        {true, false, "Ann Desk", {QStringLiteral("The Concierge Team\nHarbor Hotel")}},
        {true, true, "Ann Desk", spacing + QStringList{QStringLiteral("The Concierge Team\nHarbor Hotel")}},
    };
    for (const Case& c : cases) {
        setOption("PrintTeam", c.team);
        setOption("SignatureSpacing", c.spacing);
        entry.author = QLatin1String(c.author);
        EXPECT_EQ(paragraphsAfterTable(confirm()->vp->document()), body + c.ending) << c.author << c.team << c.spacing;
    }
}

TEST_P(ConfirmationReport, TheContactPictureComesOnlyFromTheImagesFolderAndMovesOnPastTheThreshold)
{
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("Images/guest.png"), "PNG"));
    // Saved one level above Images, so that ../outside.png names a picture that does exist. Its
    // absence from the page then comes from where it lies, not from a missing file.
    ASSERT_TRUE(picture.save(folder + QStringLiteral("outside.png"), "PNG"));
    setContact(QStringLiteral("guest.png"));
    const auto shown = confirm();
    const auto placed = PlacedPictures(shown->vp->document());
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(placed[0].first, 0);
    // Positions are in twips, 1440 to the inch, so the left edge is at 2160.
    EXPECT_EQ(placed[0].second.left(), 1.5 * 1440);
    const PageItem* valediction = shown->vp->document().findText(QStringLiteral("Kind regards, "));
    ASSERT_TRUE(valediction);
    // The closing text has to start at or below the lower edge of the picture.
    EXPECT_GE(valediction->box.top(), placed[0].second.bottom());

    for (const QString& name : {QStringLiteral("missing.png"), QStringLiteral("../outside.png"), QString()}) {
        setContact(name);
        EXPECT_TRUE(PlacedPictures(confirm()->vp->document()).isEmpty()) << name.toStdString();
    }

    // A table that ends beyond 10000 twips puts the picture on a new page.
    setContact(QStringLiteral("guest.png"));
    entry.lineCount = QStringLiteral("15");
    // Values of two lines make the rows taller, which helps fifteen of them push the end of the
    // table past the threshold.
    for (int i = 0; i < 15; ++i)
        entry.lines.append(panelLine("Line", QStringLiteral("one\ntwo")));
    const auto low = confirm();
    const auto moved = PlacedPictures(low->vp->document());
    ASSERT_EQ(moved.size(), 1);
    // Pages count from 0, so this is the second page.
    EXPECT_EQ(moved[0].first, 1);
    EXPECT_EQ(low->vp->document().pageStarts.value(1), PageStartReason::NewPage);
}

TEST_P(ConfirmationReport, ANonBooleanSwitchShowsTheBoxAndPrintsNothingAndWithoutPreviewTheFormIsPrinted)
{
    request.noPreviewOnce = true;
    const auto printed = confirm();
    EXPECT_TRUE(printed->closedByItself());
    EXPECT_TRUE(printed->isHidden());
    EXPECT_TRUE(printed->cmdRTF->isHidden());
    ASSERT_EQ(printer.documents.size(), 1);
    EXPECT_TRUE(printer.documents[0].findText(QStringLiteral("Ann Lee")));

    for (const char* key : {"PrintSpouseName", "NoReferTime"}) {
        // Resets both switches, so that just the one under test holds a value that is not a
        // boolean.
        resetOptions();
        setSetting(key, QStringLiteral("Maybe"));
        // Given before confirm(), because the box comes up while that call is running.
        prompt.answer(Prompt::Answer::Ok);
        const auto window = confirm();
        EXPECT_TRUE(window->vp->document().pages.isEmpty()) << key;
    }
    // Still the one document from the start of the test: the two failed runs sent nothing to the
    // printer.
    EXPECT_EQ(printer.documents.size(), 1);
    const QString box = QStringLiteral("Error: 13\r\nOccurred at:  PrintConfirmationReport of Form frmPrintObj"
                                       "\r\nDescription:Type mismatch");
    // Both switches end in the same error text, one box per run.
    EXPECT_EQ(prompt.texts(), (QStringList{box, box}));
}

TEST_P(ConfirmationReport, TheFormLiesOnThePaperWithoutCutOrCrowdedTexts)
{
    QImage photo(160, 110, QImage::Format_RGB32);
    photo.fill(QColor(200, 170, 90));
    ASSERT_TRUE(photo.save(folder + QStringLiteral("Images/spa.png"), "PNG"));
    setContact(QStringLiteral("spa.png"));
    fillWholeConfirmation();
    for (const bool large : {false, true}) {
        entry.largeFont = large;
        const auto window = confirm();
        const ReportDocument& document = window->vp->document();
        // Has to hold before pages[0] is read below.
        ASSERT_EQ(document.pages.size(), 1) << large;
        // Comparing with an empty list makes a failure print the faults that were found.
        EXPECT_EQ(LayoutFaults(document), QStringList()) << large;
        SavePageShot(document.pages[0],
                     large ? QStringLiteral("confirmation_report_large") : QStringLiteral("confirmation_report"));
    }
}

// TEST_P bodies run only for a suite that is instantiated, so the name here has to match the one
// used in the tests above.
QUORVEL_DB_TEST_SUITE(ConfirmationReport);

} // namespace
