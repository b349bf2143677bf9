// The guest and vendor service request forms of one entry, read from the standard window's page
// model and from the RTF file.
#include "LetterFixture.h"

#include <common/TextChunkStore.h>
#include <startup/CardNumbers.h>
#include <startup/Options.h>

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {

// The digits are typed in blank-separated groups and the checks on whole documents look for
// exactly this spelling, so a tracking number printed without blanks does not match it.
const QString kServiceRequestCard = QStringLiteral("4111 1111 1111 1111");
// Masking drops the blanks as well and keeps the last four digits: sixteen digits become twelve x
// and 1111.
const QString kServiceRequestMaskedCard = QStringLiteral("xxxxxxxxxxxx1111");
const QString kGuest = QStringLiteral("PrintGuestServiceRequest");
const QString kVendor = QStringLiteral("PrintVendorServiceRequest");
// These strings hold a row's caption and value joined by "|", the form in which filledRows returns
// them. The row number is left off because the same row stands at different numbers in different
// cases; row() adds it.
const QString kServiceRequestName = QStringLiteral("Guest Name:|Ann Lee");
const QString kRoom = QStringLiteral("Room Number:|1204");
const QString kServiceRequestArrival = QStringLiteral("Arriving:|Friday, March 8, 2024");
const QString kReference = QStringLiteral("Reference Date:|Saturday, March 9, 2024 at 07:30 pm");
const QString kType = QStringLiteral("Type of Request:|Dinner");
// Both signing lines have twelve characters before the underscores, "Signature:" with two blanks
// and "Date:" with seven, and the blanks are part of the compared text.
const QString kSignature = QStringLiteral("Signature:  ") + QString(27, QLatin1Char('_'));
const QString kServiceRequestDateLine = QStringLiteral("Date:       ") + QString(12, QLatin1Char('_'));

// Prints the fixture's entry through printEntry and flattens the finished page model into lines of
// text, so that a test can compare a whole form with a list of strings.
class ServiceRequestTest : public EntryLetterTest
{
public:
    void SetUp() override
    {
        // The base class goes first, since the captions and the entry's id are set on top of what
        // it prepares.
        EntryLetterTest::SetUp();
        const std::pair<int, const char*> captions[] = {
            {9, "Signature:"},        {10, "Date:"},       {14, "Logbook ID:"}, {15, "Reference Date:"},
            {16, "Type of Request:"}, {19, "Guest Name:"},
        };
        for (const auto& [line, text] : captions)
            setCaption(line, QLatin1String(text));
        entry.logBookId = QStringLiteral("55");
    }
    // Brings the options back to a known start between the cases of one test, where a setting
    // would otherwise carry over. A failing ASSERT ends only this helper, not the test that called
    // it.
    void resetOptions()
    {
        setSetting("PrintSpouseName", QStringLiteral("False"));
        for (const char* option : {"PrintLogID", "PrintRoom", "TimeSegments", "NoCreditCards"})
            setOption(option, false);
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM ProfilePI")));
    }
    // "row caption|value" of every filled row of the form, and the row count.
    QStringList rowsOf(const QString& report) { return filledRows(printEntry(report)->vp->document()); }
};

// Builds one expected line: row(3, kRoom) gives "3 Room Number:|1204".
QString row(int number, const QString& cells)
{
    return QString::number(number) + QLatin1Char(' ') + cells;
}

// The flags choose what the entry and the options offer. The expected list names only filled rows
// and ends with the row count, so an empty row shows as a gap in the numbers.
struct HeadCase
{
    const char* name;
    bool logId;
    // False blanks the entry's room number; the PrintRoom option stays on in each case.
    bool room;
    bool arrival;
    bool spouse;
    QStringList rows; // both forms (the vendor's with PrintRoom on)
};

// Row 2 is kept for the spouse and the room's row is kept even when blank, while a missing arrival
// gives up its row. A logbook id takes row 3 and pushes the room to row 4, so the arrival moves
// from row 4 to row 5. The total stays 8 throughout. The strings and row() are used while this
// array is initialised, so they must stay defined above it.
const HeadCase kHeadCases[] = {
    {"room and arrival",
     false,
     true,
     true,
     false,
     {row(1, kServiceRequestName), row(3, kRoom), row(4, kServiceRequestArrival), row(5, kReference), row(6, kType),
      QStringLiteral("rows 8")}},
    {"logbook id, no room: row 4 stays empty",
     true,
     false,
     true,
     false,
     {row(1, kServiceRequestName), row(3, QStringLiteral("Logbook ID:|55")), row(5, kServiceRequestArrival),
      row(6, kReference), row(7, kType), QStringLiteral("rows 8")}},
    {"no arrival: the reference date moves up",
     false,
     true,
     false,
     false,
     {row(1, kServiceRequestName), row(3, kRoom), row(4, kReference), row(5, kType), QStringLiteral("rows 8")}},
    {"no room, no arrival",
     false,
     false,
     false,
     false,
     {row(1, kServiceRequestName), row(4, kReference), row(5, kType), QStringLiteral("rows 8")}},
    {"everything",
     true,
     true,
     true,
     true,
     {row(1, kServiceRequestName), row(2, QStringLiteral("Spouse Name:|Mary Lee")),
      row(3, QStringLiteral("Logbook ID:|55")), row(4, kRoom), row(5, kServiceRequestArrival), row(6, kReference),
      row(7, kType), QStringLiteral("rows 8")}},
};

using ServiceRequest = ServiceRequestTest;

TEST_P(ServiceRequest, TheHeadBlockMovesUpAroundTheRoomRow)
{
    // The cases overwrite fields of the entry, so each one starts from this copy.
    const EntrySnapshot sample = entry;
    for (const HeadCase& c : kHeadCases) {
        entry = sample;
        resetOptions();
        setOption("PrintLogID", c.logId);
        // The vendor form shows the room only with this option, so it must be on for one expected
        // list to fit both forms.
        setOption("PrintRoom", true);
        // A single blank, not an empty string, so the form has to treat a room of blanks as no
        // room.
        if (!c.room)
            entry.roomNumber = QStringLiteral(" ");
        if (!c.arrival)
            entry.arrivalDate.clear();
        if (c.spouse) {
            setSetting("PrintSpouseName", QStringLiteral("True"));
            setSpouse(QStringLiteral("Mary Lee"));
        }
        EXPECT_EQ(rowsOf(kGuest), c.rows) << c.name;
        EXPECT_EQ(rowsOf(kVendor), c.rows) << c.name;
    }
    // None of the ten printouts, five cases on two forms, may have shown a message box.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(ServiceRequest, TheVendorFormDiffersWhereItsPurposeAsks)
{
    // Dates: the print options' formats on the guest form, the long date form on the vendor's.
    setSetting("ReferenceDateFormat", QStringLiteral("Short Date"));
    setSetting("ArrivalDateFormat", QStringLiteral("Short Date"));
    OptionSource settings;
    settings.valueFromKey = &GetValueFromKey;
    SetReportOptionSource(settings);
    // The option source is set through a free function and outlives the test object, so the guard
    // puts an empty one back however the test ends.
    const auto restore = qScopeGuard([] { SetReportOptionSource({}); });
    EXPECT_TRUE(rowsOf(kGuest).contains(row(4, QStringLiteral("Arriving:|3/8/2024"))));
    // Only the date part follows the chosen format; the time is still added as "at 07:30 pm".
    EXPECT_TRUE(rowsOf(kGuest).contains(row(5, QStringLiteral("Reference Date:|3/9/2024 at 07:30 pm"))));
    EXPECT_TRUE(rowsOf(kVendor).contains(row(4, kServiceRequestArrival)));
    EXPECT_TRUE(rowsOf(kVendor).contains(row(5, kReference)));

    // The room: always on the guest form, with PrintRoom only on the vendor's, its row kept.
    setOption("PrintRoom", false);
    EXPECT_TRUE(rowsOf(kGuest).contains(row(3, kRoom)));
    // The rows are joined first because contains() on a list compares whole elements, and each
    // element begins with its row number, which kRoom lacks.
    EXPECT_FALSE(rowsOf(kVendor).join(QLatin1Char('\n')).contains(kRoom));
    EXPECT_TRUE(rowsOf(kVendor).contains(row(4, kServiceRequestArrival)));

    // With the room back, both forms have five filled head rows: name, room, arrival, reference
    // date and type. The mid(5) calls below rely on that count to start at the first panel line.
    setOption("PrintRoom", true);
    // Lines: the vendor's form prints every shown line; the guest's leaves out Do Not Print lines
    // (but those labelled "Credit Card", in those capitals) and empty values.
    entry.lineCount = QStringLiteral("6");
    // One line for each rule: plain, Do Not Print, Do Not Print with the "Credit Card" label, the
    // same label in small letters, an empty value and a line that is not shown. The count above
    // must match the list.
    entry.lines = {panelLine("Restaurant", QStringLiteral("Bistro")),
                   panelLine("Notes", QStringLiteral("quiet table"), true, "DnP"),
                   panelLine("Credit Card Type", QStringLiteral("Visa"), true, "DnP"),
                   panelLine("credit card holder", QStringLiteral("Ann"), true, "DnP"),
                   panelLine("Allergies", QString()),
                   panelLine("Hidden", QStringLiteral("x"), false)};
    // Two of the six lines remain and close up directly under the eight head rows, so the form
    // ends at row 10.
    EXPECT_EQ(rowsOf(kGuest).mid(5),
              (QStringList{row(9, QStringLiteral("Restaurant|Bistro")),
                           row(10, QStringLiteral("Credit Card Type|Visa")), QStringLiteral("rows 10")}));
    // The five shown lines fill rows 9 to 13. The count is 14 because the hidden line still has
    // its row, 8 + 6.
    EXPECT_EQ(rowsOf(kVendor).mid(5),
              (QStringList{row(9, QStringLiteral("Restaurant|Bistro")), row(10, QStringLiteral("Notes|quiet table")),
                           row(11, QStringLiteral("Credit Card Type|Visa")),
                           row(12, QStringLiteral("credit card holder|Ann")), row(13, QStringLiteral("Allergies|")),
                           QStringLiteral("rows 14")}));

    // The category's text: "W" for the guest, "V" for the vendor, under its heading.
    ASSERT_TRUE(InsertECT(31, QStringLiteral("W"), QStringLiteral("Guest text.")));
    ASSERT_TRUE(InsertECT(31, QStringLiteral("V"), QStringLiteral("Vendor text.")));
    // The heading comes with a blank paragraph before it, and both depend on there being a text,
    // as the last check shows.
    const QStringList block = {QString(), QStringLiteral("Additional Information:")};
    EXPECT_EQ(paragraphsAfterTable(printEntry(kGuest)->vp->document()),
              block + QStringList({QStringLiteral("Guest text."), kSignature, kServiceRequestDateLine}));
    EXPECT_EQ(paragraphsAfterTable(printEntry(kVendor)->vp->document()),
              block + QStringList({QStringLiteral("Vendor text."), kSignature, kServiceRequestDateLine}));
    // With the vendor's text gone, its form must drop the heading too and not fall back on the
    // guest's text, which is still stored.
    ASSERT_EQ(DeleteECT(31, QStringLiteral("V")), 0);
    EXPECT_EQ(paragraphsAfterTable(printEntry(kVendor)->vp->document()),
              (QStringList{kSignature, kServiceRequestDateLine}));
}

TEST_P(ServiceRequest, CardNumbersAreMaskedOrLeftOutAndTrackingNumbersPrintAsTyped)
{
    entry.lineCount = QStringLiteral("4");
    entry.lines = {panelLine("Card", kServiceRequestCard), panelLine("Notes", QStringLiteral("window seat")),
                   panelLine("FedEx Tracking Number", QStringLiteral("4111111111111111")),
                   panelLine("Parcel", QStringLiteral("4012888888881881 Tracking Number"))};
    // Both switches are run through all four combinations on both forms. The expected rows depend
    // on NoCreditCards alone, so screening must make no difference here.
    for (const bool screening : {false, true}) {
        gCardScreening = screening;
        for (const bool noCards : {false, true}) {
            setOption("NoCreditCards", noCards);
            for (const QString& report : {kGuest, kVendor}) {
                QStringList panel;
                // With NoCreditCards on, the whole line goes, caption included, instead of being
                // masked.
                if (!noCards)
                    panel << QStringLiteral("Card|") + kServiceRequestMaskedCard;
                panel << QStringLiteral("Notes|window seat");
                if (!noCards)
                    panel << QStringLiteral("FedEx Tracking Number|4111111111111111");
                // The label after it names the parcel's number: no card, so it prints either way.
                panel << QStringLiteral("Parcel|4012888888881881 Tracking Number");
                // Numbers are given only after the list is complete, because left-out lines leave
                // no gap: without cards, the notes stand in row 9 and the parcel in row 10.
                for (qsizetype i = 0; i < panel.size(); ++i)
                    panel[i] = row(9 + int(i), panel[i]);
                // The guest form ends at its last line; the vendor's keeps its 12 rows.
                panel << QStringLiteral("rows ") + QString::number(report == kVendor ? 12 : 8 + panel.size());
                // The window is held in a variable because its document is read again further
                // down.
                const auto window = printEntry(report);
                const QStringList rows = filledRows(window->vp->document());
                // Only the tail is compared, as long as the expected list, so the head rows do not
                // matter here.
                EXPECT_EQ(rows.mid(rows.size() - panel.size()), panel)
                    << report.toStdString() << " screening " << screening << " no cards " << noCards;
                // Looks through all texts of the document, not just the table, for the number as
                // typed.
                for (const QString& text : window->vp->document().texts())
                    EXPECT_FALSE(text.contains(kServiceRequestCard)) << text.toStdString();
            }
        }
    }
    // The switch is global and would reach later tests. A failed EXPECT does not leave the test,
    // so this line still runs after one.
    gCardScreening = false;
}

TEST_P(ServiceRequest, LargeFontSetsTheFormAtTwelvePointsWithBlankLinesAndNoBold)
{
    // Without a stored text there would be no "Additional Information:" heading to measure.
    ASSERT_TRUE(InsertECT(31, QStringLiteral("W"), QStringLiteral("Guest text.")));
    for (const bool large : {false, true}) {
        entry.largeFont = large;
        const auto window = printEntry(kGuest);
        const ReportDocument& document = window->vp->document();
        const PageItem* value = document.findText(QStringLiteral("Ann Lee"));
        const PageItem* heading = document.findText(QStringLiteral("Additional Information:"));
        const PageItem* date = document.findText(kServiceRequestDateLine);
        // findText gives a pointer, so a missing text has to stop the test before the fonts are
        // read.
        ASSERT_TRUE(value && heading && date);
        EXPECT_EQ(value->font.bold, !large);
        EXPECT_EQ(heading->font.bold, !large);
        for (const PageItem* item : {value, heading, date})
            EXPECT_EQ(item->font.size, large ? 12 : 10) << item->text.toStdString();
        const QStringList after = paragraphsAfterTable(document);
        // The large form has two more blank paragraphs here, a second one above the heading and
        // one above the signature.
        const QStringList expected =
            large ? QStringList{QString(),
                                QString(),
                                QStringLiteral("Additional Information:"),
                                QStringLiteral("Guest text."),
                                QString(),
                                kSignature,
                                kServiceRequestDateLine}
                  : QStringList{QString(), QStringLiteral("Additional Information:"), QStringLiteral("Guest text."),
                                kSignature, kServiceRequestDateLine};
        EXPECT_EQ(after, expected);
        // In large print a paragraph comes ahead of the table; in normal print the flow must not
        // begin with one.
        EXPECT_EQ(document.flow.first().kind == FlowBlock::Kind::Paragraph, large);
        EXPECT_EQ(LayoutFaults(document), QStringList());
        SavePageShot(document.pages[0],
                     large ? QStringLiteral("guest_service_request_large") : QStringLiteral("guest_service_request"));
    }
}

TEST_P(ServiceRequest, TheRtfRunWritesAnExportThatUnrtfReadsWithoutAFullCardNumber)
{
    // The exported text is read back with an outside program, so without it the entire test is
    // skipped, including the checks on the raw file.
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    entry.lineCount = QStringLiteral("2");
    entry.lines = {panelLine("Restaurant", QStringLiteral("Bistro")), panelLine("Card", kServiceRequestCard)};
    for (const QString& report : {kGuest, kVendor}) {
        // The list of opened files is global; emptied here, it must hold exactly one path after
        // the click.
        g_openedFiles.clear();
        const auto window = printEntry(report);
        // isHidden() reports whether the button itself was hidden and, unlike isVisible(), does
        // not need its window to be on screen.
        EXPECT_FALSE(window->cmdRTF->isHidden());
        window->cmdRTF_Click();
        const QString path = folder + QStringLiteral("work/Export.rtf");
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(g_openedFiles, QStringList{path});
        const QString text = UnrtfText(path);
        for (const QString& part : {QStringLiteral("Guest Name:"), QStringLiteral("Ann Lee"), QStringLiteral("Bistro"),
                                    kServiceRequestMaskedCard, QStringLiteral("Signature:")})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The raw bytes are searched as well, with and without blanks, since the reader's output
        // need not show everything the file contains.
        const QByteArray rtf = file.readAll();
        EXPECT_FALSE(rtf.contains("4111 1111 1111 1111"));
        EXPECT_FALSE(rtf.contains("4111111111111111"));
        // Once the export is done the builder must no longer hold a file name.
        EXPECT_TRUE(window->vp->builder().ExportFile().isEmpty());
        // Both forms export to the same path, so a file left by the first would let the exists
        // check pass for the second.
        QFile::remove(path);
    }
}

TEST_P(ServiceRequest, ANonBooleanSpouseSwitchShowsTheBoxAndPrintsNothing)
{
    setSetting("PrintSpouseName", QStringLiteral("Yes please"));
    // Without a preview a finished form would go to the printer, which gives the check for an
    // empty printer its meaning.
    request.noPreviewOnce = true;
    for (const QString& report : {kGuest, kVendor}) {
        // Each form raises its own box, so an answer is supplied before each print.
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_TRUE(printEntry(report)->vp->document().pages.isEmpty());
    }
    EXPECT_TRUE(printer.documents.isEmpty());
    // The boxes come in print order, and each names the procedure of its own form.
    EXPECT_EQ(prompt.texts(),
              (QStringList{QStringLiteral("Error: 13\r\nOccurred at:  PrintGuestServiceRequest of Form frmPrintObj"
                                          "\r\nDescription:Type mismatch"),
                           QStringLiteral("Error: 13\r\nOccurred at:  PrintVendorServiceRequest of Form frmPrintObj"
                                          "\r\nDescription:Type mismatch")}));
}

// TEST_P bodies run only once their suite is instantiated with parameters. The name must be the
// alias the tests were declared with.
QUORVEL_DB_TEST_SUITE(ServiceRequest);

} // namespace
