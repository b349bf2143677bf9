// The guest arrival letters of the Logbook list: which rows get a letter, what each letter reads
// of its entry, and when the printed entries are marked as notified.
#include "LetterFixture.h"
#include "ProgramRace.h"

#include <common/TextChunkStore.h>
#include <logbook/EntryHistory.h>
#include <logbook/LogbookGridRow.h>
#include <logbook/LogbookStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Compared as a whole with what the prompt showed, so the lone \r line breaks and the double blank
// have to match too.
const QString kNoneConfirmable = QStringLiteral("None of the selected Logbook entries is Pending or Complete.\r"
                                                "Confirmations are printed for Pending and Complete entries only.  "
                                                "Thank you.");

// The Logbook list as the search shows these rows, under its header row.
GridSnapshot ArrivalsGrid(const QList<LogbookGridRow>& rows)
{
    // Row 0 is a blank header, so the first entry stands in grid row 1. The tests that ask for a
    // single row count from there.
    GridSnapshot grid;
    grid.fixedRows = 1;
    grid.cells << QStringList(LogbookGrid::kColumnCount);
    for (const LogbookGridRow& row : rows)
        grid.cells << row.cells();
    grid.colWidths = QList<double>(LogbookGrid::kColumnCount, 1000);
    return grid;
}

// Stores entries in the database and lists the same entries in a grid, as the arrivals run needs
// both: the grid names the rows, the stored entry holds the text. It also records what the run
// reports as notified.
class ArrivalsTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        dinner =
            Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Dinner') RETURNING LogTypeID"))
                .value_or(0);
        // Slot 3 is left out here and filled below with a label marked DoNotPrint. The slots give
        // the order in which the labels are looked for in an entry's text.
        const std::pair<int, const char*> labels[] = {{0, "Restaurant"}, {1, "Party Size"}, {2, "Time"}, {4, "Card"}};
        for (const auto& [slot, label] : labels)
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, DoNotPrint) "
                                                 "VALUES (?, ?, ?, 0)"),
                                  {dinner, slot, QLatin1String(label)}));
        // Internal stands between two printed labels, so a run that ignored the mark would show it
        // in the middle of the table.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, DoNotPrint) "
                                             "VALUES (?, 3, 'Internal', 1)"),
                              {dinner}));
        // The caption is read when the run asks for it, not when the context is set up, so a test
        // can switch the list to the archive later.
        request.context.add(QStringLiteral("frmSearch"), [this](const QString& control) {
            return control == u"cmdWhich" ? QVariant(switchCaption) : QVariant();
        });
        // Keeps each call as a pair of its own, so a test sees both which entries were reported
        // and how many times.
        request.entriesNotified = [this](const QList<qint32>& ids, const QString& text) { told.append({ids, text}); };
    }

    // Stores an entry and lists it as the Logbook search would.
    LogbookGridRow addEntry(const QString& lastName, std::function<void(LogbookEntry&)> change = nullptr)
    {
        // The defaults describe an entry that gets a letter: complete, of a known category, not
        // cancelled, not on hold and not yet notified.
        LogbookEntry entry;
        entry.firstName = QStringLiteral("Ann");
        entry.lastName = lastName;
        entry.entryType = QStringLiteral("Dinner");
        entry.referDate = QStringLiteral("2024/03/09");
        entry.referTime = QStringLiteral("19:30");
        entry.arrivalDate = QStringLiteral("2024/03/08");
        entry.roomNumber = QStringLiteral("1204");
        entry.complete = true;
        entry.text = QStringLiteral("Restaurant Bistro\r\nParty Size 4\r\n (AD 2024/03/05 09:00)");
        // Applied before the entry is stored and before the grid row is built, so the change
        // appears in both.
        if (change)
            change(entry);
        const qint32 id = InsertLogBook(
            entry, CardInput::unchanged(),
            {QStringLiteral("Ann Desk"), QStringLiteral("AD"), QDateTime(QDate(2024, 3, 5), QTime(9, 0))});
        EXPECT_GT(id, 0);
        // The row is filled by hand from the same entry. A test that alters the returned row
        // afterwards changes the list alone, not the stored entry.
        LogbookGridRow row;
        row.logId = id;
        row.lastName = lastName;
        row.firstName = entry.firstName;
        row.roomNumber = entry.roomNumber;
        row.category = entry.entryType;
        row.notify = entry.notified;
        row.referDate = entry.referDate;
        row.referTime = entry.referTime;
        // Only the first 40 characters reach the list, so values further on in the text can come
        // from the stored entry only.
        row.description = entry.text.left(40);
        row.enteredBy = QStringLiteral("Ann Desk");
        row.complete = entry.complete;
        row.cancelled = entry.cancelled;
        row.onHold = entry.onHold;
        row.pending = entry.pending;
        // Written as the list shows it and the same for all rows, whatever arrival date the change
        // function set.
        row.arrivalDate = QStringLiteral("3/8/2024");
        return row;
    }
    // The grid takes the cells as they are now; a row changed later has to be listed again.
    void list(const QList<LogbookGridRow>& rows) { request.grid = ArrivalsGrid(rows); }
    // Style 0 or 2 chooses the letter. Row 0 previews the whole list, while a higher row prints
    // that one grid row straight to the printer, so the two modes cannot be mixed up in a test.
    std::unique_ptr<frmPrintLH> arrivals(int style, int row = 0)
    {
        request.options.confirmationStyle = qint16(style);
        request.gridRow = row;
        request.noPreviewOnce = row > 0;
        return print(QStringLiteral("PrintGuestArrivals"));
    }
    // The guest of each letter, in page order, and whether each letter began its own page.
    static QStringList guests(const ReportDocument& document)
    {
        // Each letter has one table with the guest in the second cell of its first row. A table
        // without that cell gives an empty name instead of reading out of range.
        QStringList names;
        for (const auto& table : tables(document))
            names << table.value(0).value(1);
        return names;
    }
    // A null text and an entry that is not found both read as the empty string, which is how the
    // tests write an unmarked entry.
    QStringList notifiedTexts(const QList<LogbookGridRow>& rows)
    {
        QStringList texts;
        for (const LogbookGridRow& row : rows)
            texts << Sql::scalar(db(), QStringLiteral("SELECT Notified FROM Logbook WHERE LogID = ?"), {row.logId})
                         .value_or(QVariant())
                         .toString();
        return texts;
    }

    qint32 dinner = 0;
    QString switchCaption = QStringLiteral("Current");
    // One element for each call of entriesNotified: the ids in the order reported, and the text
    // they were marked with.
    QList<std::pair<QList<qint32>, QString>> told;
};

using ArrivalLettersTest = ArrivalsTest;

TEST_P(ArrivalLettersTest, PendingAndCompleteEntriesGetALetterEachOnItsOwnPage)
{
    QList<LogbookGridRow> rows;
    // The rows take grid numbers 1 to 8 in the order added: 1 is Cancelled, 6 is Told. The
    // single-row requests below rely on these places.
    rows << addEntry(QStringLiteral("Cancelled"), [](LogbookEntry& e) { e.cancelled = true; });
    rows << addEntry(QStringLiteral("Held"), [](LogbookEntry& e) {
        e.complete = false;
        e.onHold = true;
    });
    // Neither complete, pending, held nor cancelled. Such an entry gets no letter either.
    rows << addEntry(QStringLiteral("Open"), [](LogbookEntry& e) { e.complete = false; });
    rows << addEntry(QStringLiteral("Pending"), [](LogbookEntry& e) {
        e.complete = false;
        e.pending = true;
    });
    rows << addEntry(QStringLiteral("Done"));
    rows << addEntry(QStringLiteral("Told"), [](LogbookEntry& e) { e.notified = QStringLiteral("Called"); });
    // The entry is complete, but its category is not in LogType, and that alone keeps it out.
    rows << addEntry(QStringLiteral("Gone"), [](LogbookEntry& e) { e.entryType = QStringLiteral("Closed Category"); });
    // The last name holds the letters CXL while the entry itself is complete. It has to get its
    // letter like any other.
    rows << addEntry(QStringLiteral("McCXL"));
    list(rows);
    const QStringList everyone = {QStringLiteral("Ann Pending"), QStringLiteral("Ann Done"), QStringLiteral("Ann Told"),
                                  QStringLiteral("Ann McCXL")};
    for (const int style : {0, 2}) {
        setOption("UnNotifiedOnly", false);
        const auto bulk = arrivals(style);
        const ReportDocument& document = bulk->vp->document();
        EXPECT_EQ(guests(document), everyone) << style;
        EXPECT_EQ(document.pages.size(), everyone.size());
        // Four letters need three new pages, since the first begins on the page the document opens
        // with.
        EXPECT_EQ(document.pageStarts.count(PageStartReason::NewPage), everyone.size() - 1);

        setOption("UnNotifiedOnly", true);
        // Told is left out because its Notified text is already filled; the other three have none.
        EXPECT_EQ(
            guests(arrivals(style)->vp->document()),
            (QStringList{QStringLiteral("Ann Pending"), QStringLiteral("Ann Done"), QStringLiteral("Ann McCXL")}));
        // The single-row request prints its row whatever UnNotifiedOnly says, and only a qualifying
        // one: of a cancelled entry it says why it prints nothing.
        printer.documents.clear();
        // Row 6 is the entry already notified, row 1 the cancelled one. The answer is queued in
        // between because only the second request shows a message.
        arrivals(style, 6);
        prompt.answer(Prompt::Answer::Ok);
        arrivals(style, 1);
        // Two requests, one document: the cancelled row sent nothing to the printer. ASSERT guards
        // the access to the first document that follows.
        ASSERT_EQ(printer.documents.size(), 1) << style;
        EXPECT_EQ(guests(printer.documents[0]), QStringList{QStringLiteral("Ann Told")});
    }
    // One message for each of the two styles, both from the cancelled row; the bulk runs stayed
    // silent.
    EXPECT_EQ(prompt.texts(), (QStringList{kNoneConfirmable, kNoneConfirmable}));
}

TEST_P(ArrivalLettersTest, ChosenEntriesNoneOfWhichIsPendingOrCompleteAreNamedInsteadOfAnEmptyPreview)
{
    // Each of the three fails for another reason: cancelled, on hold, or simply neither pending
    // nor complete.
    const QList<LogbookGridRow> rows = {
        addEntry(QStringLiteral("Cancelled"), [](LogbookEntry& e) { e.cancelled = true; }),
        addEntry(QStringLiteral("Held"),
                 [](LogbookEntry& e) {
                     e.complete = false;
                     e.onHold = true;
                 }),
        addEntry(QStringLiteral("Open"), [](LogbookEntry& e) { e.complete = false; })};
    list(rows);
    for (const int style : {0, 2}) {
        // Queued before the run, because the message appears while the window is being loaded.
        prompt.answer(Prompt::Answer::Ok);
        const auto window = arrivals(style);
        // The window ends itself after the message and holds no page, so the user is not left in
        // front of an empty preview.
        EXPECT_TRUE(window->closedByItself()) << style;
        EXPECT_TRUE(window->vp->document().pages.isEmpty()) << style;
    }
    EXPECT_EQ(prompt.texts(), (QStringList{kNoneConfirmable, kNoneConfirmable}));

    // One that can be confirmed among them prints without a word.
    list(rows + QList<LogbookGridRow>{addEntry(QStringLiteral("Done"))});
    // Drops the two messages checked above, so the last check sees only what this run says.
    prompt.clear();
    const auto window = arrivals(0);
    EXPECT_FALSE(window->closedByItself());
    EXPECT_EQ(guests(window->vp->document()), QStringList{QStringLiteral("Ann Done")});
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(ArrivalLettersTest, WithoutAPrinterTheLetterWithoutPreviewSaysSoAndMarksNothing)
{
    // With the option on and a text given, a printed letter would mark its entry. The empty
    // Notified at the end therefore comes from the missing printer alone.
    setOption("BulkPrint", true);
    setString("BulkPrintNotify", QStringLiteral("Letter sent"));
    const QList<LogbookGridRow> rows = {addEntry(QStringLiteral("Done"))};
    list(rows);
    // An empty QPrinterInfo is how Qt describes having no printer.
    DefaultPrinterSink noPrinter([] { return QPrinterInfo(); });
    setDefaultPrinterSink(&noPrinter);
    prompt.answer(Prompt::Answer::Ok);
    const auto window = arrivals(0, 1);
    // The fixture's printer goes back in before noPrinter leaves scope, as the default sink is
    // held by address.
    setDefaultPrinterSink(&printer);
    EXPECT_TRUE(window->closedByItself());
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("No printer is set up on this workstation, so the document was not printed.  "
                                         "Please ask your System Administrator to set one up.")});
    EXPECT_EQ(notifiedTexts(rows), QStringList{QString()});
    EXPECT_TRUE(told.isEmpty());
}

TEST_P(ArrivalLettersTest, EachLetterReadsItsValuesFromTheEntryTextInPanelOrder)
{
    setOption("PrintRoom", true);
    ASSERT_TRUE(InsertECT(dinner, QStringLiteral("W"), QStringLiteral("Enjoy your dinner.")));
    // The words after the number must survive the masking: the table shows xxxxxxxxxxxx1111
    // TESTCARD.
    const QString card = QStringLiteral("4111 1111 1111 1111 TESTCARD");
    // Restaurant is found although the text writes it in small letters, and the label keeps the
    // spelling of the category. The card's value stops at its line end, so neither the signature
    // nor the row of dots after it gets into the table.
    LogbookGridRow row = addEntry(QStringLiteral("Smith"), [&card](LogbookEntry& e) {
        // "Party Size" stands before the restaurant: met only behind the search position, it is not read.
        e.text = QStringLiteral("Party Size 4\r\nrestaurant Bistro\r\nTime 19:00\r\nInternal staff only\r\nCard ") +
                 card + QStringLiteral("\r\n (AD 2024/03/05 09:00)") + QString(300, QLatin1Char('.'));
    });
    // The marker belongs to the list only; the letter has to name the guest as Ann Smith without
    // it.
    row.profileMarker = QStringLiteral("(VIP)");
    list({row});
    // The time here is the entry's refer time, 19:30, turned into 07:30 pm. The 19:00 in the
    // entry's text is a panel value and is printed as typed.
    const QString date = QStringLiteral("For This Date:|Saturday, March 9, 2024 at 07:30 pm is Confirmed as:");
    for (const int style : {0, 2}) {
        const auto window = arrivals(style);
        const auto all = tables(window->vp->document());
        ASSERT_EQ(all.size(), 1);
        QStringList filled;
        // Collects the rows that hold any text, each led by its number counted from 1, so the
        // blank rows between them show as gaps in the numbers.
        for (qsizetype i = 0; i < all[0].size(); ++i) {
            if (!all[0][i].join(QString()).isEmpty())
                filled << QString::number(i + 1) + QLatin1Char(' ') + all[0][i].join(QLatin1Char('|'));
        }
        // Hides the fixture's print request of the same name inside this loop. The request line is
        // table row 5 in style 0 and row 6 in style 2.
        const int request = style == 0 ? 5 : 6;
        // The panel values begin four rows below the request line: row 9 in style 0, row 10 in
        // style 2.
        const int panel = request + 4;
        EXPECT_EQ(filled, (QStringList{QStringLiteral("1 Confirmation for:|Ann Smith"),
                                       QStringLiteral("2 Arriving:|Friday, March 8, 2024"),
                                       QStringLiteral("3 Room Number:|1204"),
                                       QString::number(request) + QStringLiteral(" Your Request:|Dinner"),
                                       QString::number(request + 1) + QLatin1Char(' ') + date,
                                       QString::number(panel) + QStringLiteral(" Restaurant|Bistro"),
                                       QString::number(panel + 1) + QStringLiteral(" Time|19:00"),
                                       QString::number(panel + 2) + QStringLiteral(" Card|xxxxxxxxxxxx1111 TESTCARD")}))
            << style;
        // Three values are printed, so the table ends with the third: 11 rows in style 0 and 12 in
        // style 2, with no blank row left for Party Size.
        EXPECT_EQ(all[0].size(), panel + 2);
        // The category's text runs on after its bold heading.
        const QStringList after = paragraphsAfterTable(window->vp->document());
        // Must hold before the first four paragraphs are compared.
        ASSERT_GE(after.size(), 4);
        EXPECT_EQ(after.mid(0, 4),
                  (QStringList{QString(), QString(), QStringLiteral("  Additional Information:Enjoy your dinner."),
                               QString()}));
        // The heading is found as an item of its own because it is set in another font than the
        // text that follows it.
        const PageItem* heading = window->vp->document().findText(QStringLiteral("  Additional Information:"));
        ASSERT_TRUE(heading);
        EXPECT_TRUE(heading->font.bold);
        // Looks through all texts of the document, so the number may not show up outside the table
        // either.
        for (const QString& text : window->vp->document().texts())
            EXPECT_FALSE(text.contains(QStringLiteral("4111 1111"))) << text.toStdString();
    }
}

TEST_P(ArrivalLettersTest, EntriesAreMarkedOnlyOnceTheLettersLeftTheDesk)
{
    setOption("BulkPrint", true);
    setString("BulkPrintNotify", QStringLiteral("Guest's letter sent"));
    // The held entry stands between two that qualify, which shows that the marks follow the
    // entries printed and not merely the first ones listed.
    QList<LogbookGridRow> rows = {addEntry(QStringLiteral("Done")),
                                  addEntry(QStringLiteral("Held"),
                                           [](LogbookEntry& e) {
                                               e.complete = false;
                                               e.onHold = true;
                                           }),
                                  addEntry(QStringLiteral("Also"))};
    list(rows);
    const QString mark = QStringLiteral("Guest's letter sent");
    const QStringList unmarked = {QString(), QString(), QString()};

    // A preview closed without output marks nothing.
    arrivals(0)->cmdExit_Click();
    EXPECT_EQ(notifiedTexts(rows), unmarked);
    EXPECT_TRUE(told.isEmpty());

    // "Create PDF" from the preview marks the printed entries, once.
    const auto preview = arrivals(2);
    // The letters are laid out by now, yet laying them out is not output.
    EXPECT_EQ(notifiedTexts(rows), unmarked);
    preview->cmdPDF_Click(0);
    EXPECT_EQ(notifiedTexts(rows), (QStringList{mark, QString(), mark}));
    ASSERT_EQ(told.size(), 1);
    // The ids come in list order and without the held entry.
    EXPECT_EQ(told[0].first, (QList<qint32>{rows[0].logId, rows[2].logId}));
    EXPECT_EQ(told[0].second, mark);
    // A second PDF of the same preview must not report the entries again, so the count stays at
    // one.
    preview->cmdPDF_Click(0);
    EXPECT_EQ(told.size(), 1);

    // Printed from the preview: a cancelled print dialog marks nothing, a printed document marks.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET Notified = ''")));
    // Starts the count anew for the preview that is printed through the dialog.
    told.clear();
    const auto printedPreview = arrivals(2);
    // Answers the next dialog as if the user had cancelled it.
    prompt.onModal([](QObject*) { return int(QDialog::Rejected); });
    printedPreview->vp->cmdPrint_Click();
    EXPECT_EQ(notifiedTexts(rows), unmarked);
    const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("arrivals-printed.pdf"));
    // Accepts the print dialog after turning its printer to a PDF file, so the print goes through
    // without a device. Any other dialog is rejected, which would leave the entries unmarked and
    // fail the check below.
    prompt.onModal([pdf](QObject* shown) {
        auto* dialog = qobject_cast<QPrintDialog*>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    printedPreview->vp->cmdPrint_Click();
    QFile::remove(pdf);
    EXPECT_EQ(notifiedTexts(rows), (QStringList{mark, QString(), mark}));
    // One report for this preview: the cancelled dialog added none.
    EXPECT_EQ(told.size(), 1);

    // Without preview they are marked at once.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET Notified = ''")));
    // Stays set for the runs in the loop below, which therefore also go straight to the printer.
    request.noPreviewOnce = true;
    request.options.confirmationStyle = 0;
    print(QStringLiteral("PrintGuestArrivals"));
    // The print through the dialog did not pass through this recording printer, so this is its
    // first document.
    EXPECT_EQ(printer.documents.size(), 1);
    EXPECT_EQ(notifiedTexts(rows), (QStringList{mark, QString(), mark}));

    // BulkPrint off, a blank text or an archived list print the letters and mark nothing.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("INSERT INTO LogbookArch (LogID, FirstName, LastName, EntryType, Complete, "
                                       "OnHold, Notified, NoteField, ReferDate, ReferTime) SELECT LogID, "
                                       "FirstName, LastName, EntryType, Complete, OnHold, '', NoteField, "
                                       "ReferDate, ReferTime FROM Logbook")));
    // 0 turns BulkPrint off, 1 leaves it on with a blank text, 2 has a proper text but reads the
    // archived list. Each one alone has to stop the marking.
    for (const int variant : {0, 1, 2}) {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET Notified = ''")));
        setOption("BulkPrint", variant != 0);
        setString("BulkPrintNotify", variant == 1 ? QStringLiteral("  ") : mark);
        switchCaption = variant == 2 ? QStringLiteral("Archive") : QStringLiteral("Current");
        printer.documents.clear();
        print(QStringLiteral("PrintGuestArrivals"));
        ASSERT_EQ(printer.documents.size(), 1) << variant;
        // The letters for Done and Also are printed all the same; only the marking falls away.
        EXPECT_EQ(printer.documents[0].pages.size(), 2) << variant;
        EXPECT_EQ(notifiedTexts(rows), unmarked) << variant;
        // The archive holds the entries under the same ids, so a mark written to the archived
        // copies would be counted here.
        EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogbookArch WHERE Notified <> ''"))
                      .value_or(-1)
                      .toInt(),
                  0);
    }
    // One report from the printed preview and one from the run without preview; the three variants
    // added none.
    EXPECT_EQ(told.size(), 2);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(ArrivalLettersTest, EveryLetterLiesOnItsPageWithoutCutOrCrowdedTexts)
{
    QImage logo(240, 80, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 120));
    ASSERT_TRUE(logo.save(folder + QStringLiteral("picQRLogo.gif"), "PNG"));
    // The letters carry the logo only with this option on, so it is set for the crowding check,
    // where the picture takes up room at the head of the page.
    request.options.useLHLogo = true;
    request.options.logoLeftMargin = 3.0;
    setOption("PrintRoom", true);
    addStaff(QStringLiteral("Ann Desk"), QStringLiteral("Head Concierge"));
    ASSERT_TRUE(InsertECT(dinner, QStringLiteral("W"),
                          QStringLiteral("Please arrive ten minutes early; the table is held for fifteen minutes.")));
    LogbookGridRow first = addEntry(QStringLiteral("Smith"));
    first.profileMarker = QStringLiteral("(VIP)");
    list({first, addEntry(QStringLiteral("Jones"), [](LogbookEntry& e) {
              // A longer restaurant name, with a comma inside the value, tests the width of the
              // value column.
              e.text = QStringLiteral("Restaurant Harbour Grill, window table\r\nParty Size 2\r\nTime 20:15\r\n");
          })});
    for (const int style : {0, 2}) {
        const auto window = arrivals(style);
        const ReportDocument& document = window->vp->document();
        // Two entries, two pages. The loop over the pages below indexes both, so the test has to
        // stop here if one is missing.
        ASSERT_EQ(document.pages.size(), 2) << style;
        EXPECT_EQ(LayoutFaults(document), QStringList()) << style;
        // Each letter carries the logo at the head of its page.
        for (const Page& page : document.pages)
            EXPECT_EQ(std::count_if(page.items.cbegin(), page.items.cend(),
                                    [](const PageItem& item) { return item.kind == ItemKind::Picture; }),
                      1);
        for (int page = 0; page < 2; ++page)
            SavePageShot(document.pages[page],
                         QStringLiteral("letter_arrivals_style%1_page%2").arg(style).arg(page + 1));
    }
}

// The standard report (style 1) of the same run: one confirmation table a page on the report
// paper, and the marking after output.
class ArrivalsReportTest : public ArrivalsTest
{
public:
    // The counterpart of arrivals() for style 1, which uses the other window class. Again row 0
    // previews the list, and a higher row prints that grid row at once.
    std::unique_ptr<frmPrintObj> report(int row = 0)
    {
        request.options.confirmationStyle = 1;
        request.gridRow = row;
        request.noPreviewOnce = row > 0;
        return printObj(QStringLiteral("PrintGuestArrivals"));
    }
    // The name row of each confirmation, in page order.
    static QStringList reportGuests(const ReportDocument& document)
    {
        // In this report the guest stands in the third row of the table, not in the first as in
        // the letters.
        QStringList names;
        for (const auto& table : tables(document))
            names << table.value(2).value(1);
        return names;
    }
    // The last paragraph of the document, its runs joined, and whether all of it is bold.
    static std::pair<QString, bool> closing(const ReportDocument& document)
    {
        // Walks back from the end past tables and paragraphs without text. The bold flag holds
        // only if every run of the paragraph found is bold; without any such paragraph the result
        // is an empty text and false.
        for (auto block = document.flow.crbegin(); block != document.flow.crend(); ++block) {
            if (block->kind != FlowBlock::Kind::Paragraph || block->runs.isEmpty())
                continue;
            QString text;
            bool bold = true;
            for (const FlowRun& run : block->runs) {
                text += run.text;
                bold = bold && run.font.bold;
            }
            if (!text.isEmpty())
                return {text, bold};
        }
        return {};
    }
};

using ArrivalReport = ArrivalsReportTest;

TEST_P(ArrivalReport, PendingAndCompleteRowsPrintOnePageEachWithoutTheProfileMarkers)
{
    QList<LogbookGridRow> rows;
    rows << addEntry(QStringLiteral("Cancelled"), [](LogbookEntry& e) { e.cancelled = true; });
    rows << addEntry(QStringLiteral("Held"), [](LogbookEntry& e) {
        e.complete = false;
        e.onHold = true;
    });
    rows << addEntry(QStringLiteral("Open"), [](LogbookEntry& e) { e.complete = false; });
    rows << addEntry(QStringLiteral("Pending"), [](LogbookEntry& e) {
        e.complete = false;
        e.pending = true;
    });
    rows << addEntry(QStringLiteral("Done"));
    // Markers are set on the rows after storing, so only the list knows them, and the name rows
    // below must come out without them.
    rows.last().profileMarker = QStringLiteral("(P)");
    rows << addEntry(QStringLiteral("Told"), [](LogbookEntry& e) { e.notified = QStringLiteral("Called"); });
    rows.last().profileMarker = QStringLiteral("(VIP)");
    rows << addEntry(QStringLiteral("Gone"), [](LogbookEntry& e) { e.entryType = QStringLiteral("Closed Category"); });
    rows << addEntry(QStringLiteral("McCXL"));
    list(rows);
    // Already notified entries print too: the standard report knows no UnNotifiedOnly.
    setOption("UnNotifiedOnly", true);
    // Four of the eight rows print: Told is in although it was notified, and Gone is out for its
    // unknown category.
    const auto window = report();
    const ReportDocument& document = window->vp->document();
    EXPECT_EQ(reportGuests(document), (QStringList{QStringLiteral("Ann Pending"), QStringLiteral("Ann Done"),
                                                   QStringLiteral("Ann Told"), QStringLiteral("Ann McCXL")}));
    EXPECT_EQ(document.pages.size(), 4);
    EXPECT_EQ(document.pageStarts.count(PageStartReason::NewPage), 3);
    // The table's last entry gives its length: nine rows plus one for each label found in the
    // text. Restaurant and Party Size make 9 + 2 = 11, while Time and Card do not occur and take
    // no row.
    EXPECT_EQ(filledRows(document),
              (QStringList{r(3, QStringLiteral("Confirmation for:"), QStringLiteral("Ann Pending")),
                           r(4, QStringLiteral("Arriving:"), QStringLiteral("Friday, March 8, 2024")),
                           r(6, QStringLiteral("Your Request:"), QStringLiteral("Dinner")),
                           r(7, QStringLiteral("For This Date:"),
                             QStringLiteral("Saturday, March 9, 2024 at 07:30 pm is Confirmed as:")),
                           r(9, QStringLiteral("Restaurant"), QStringLiteral("Bistro")),
                           r(10, QStringLiteral("Party Size"), QStringLiteral("4")), QStringLiteral("rows 11")}));
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[0], QStringLiteral("arrivals_report_page1"));

    // Single-row mode: the current row alone, straight to the printer; a row that cannot be
    // confirmed prints nothing and says why.
    printer.documents.clear();
    // One answer is enough: row 2 is the held entry and shows the message, row 6 is Told and
    // prints.
    prompt.answer(Prompt::Answer::Ok);
    report(2);
    report(6);
    ASSERT_EQ(printer.documents.size(), 1);
    EXPECT_EQ(reportGuests(printer.documents[0]), QStringList{QStringLiteral("Ann Told")});
    EXPECT_EQ(prompt.texts(), QStringList{kNoneConfirmable});

    // The whole list of such entries: the window closes unseen after saying so.
    list(rows.mid(0, 3));
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_TRUE(report()->closedByItself());
    EXPECT_EQ(prompt.texts(), QStringList{kNoneConfirmable});
}

TEST_P(ArrivalReport, ValuesAreReadInPanelOrderAndTheTableKeepsTheRowsItCounted)
{
    // The label holds an ampersand and the entry writes it in capitals. The value is still found,
    // and the report prints the label as the category spells it.
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, DoNotPrint) "
                                         "VALUES (?, 5, 'Wine & Food', 0)"),
                          {dinner}));
    ASSERT_TRUE(InsertECT(dinner, QStringLiteral("W"), QStringLiteral("Enjoy your dinner.")));
    // "Party Size" and the "card" in the clear-card marker stand before the restaurant's line:
    // counted, not printed. The last value has no line end: it runs to the end of the text.
    list({addEntry(QStringLiteral("Smith"), [](LogbookEntry& e) {
        // Five labels occur somewhere in this text, so the table has 9 + 5 = 14 rows. Only
        // Restaurant, Time and Wine & Food are met in panel order and fill theirs; the rows
        // counted for Party Size and Card stay blank.
        e.text = QStringLiteral("Party Size 4\r\nTESTCARD\r\nrestaurant Bistro\r\nTime 19:00\r\nWINE & FOOD Red, ") +
                 QStringLiteral("no. 4111 1111 1111 1111");
    })});
    const auto window = report();
    const ReportDocument& document = window->vp->document();
    const QStringList filled = filledRows(document);
    // Skips the four heading rows for guest, arrival, request and date, which the test before this
    // one compares.
    EXPECT_EQ(filled.mid(4),
              (QStringList{r(9, QStringLiteral("Restaurant"), QStringLiteral("Bistro")),
                           r(10, QStringLiteral("Time"), QStringLiteral("19:00")),
                           r(11, QStringLiteral("Wine & Food"), QStringLiteral("Red, no. xxxxxxxxxxxx1111")),
                           QStringLiteral("rows 14")}));
    // The category's text runs on after its bold heading.
    const QStringList after = paragraphsAfterTable(document);
    ASSERT_GE(after.size(), 3);
    EXPECT_EQ(after.mid(0, 3),
              (QStringList{QString(), QString(), QStringLiteral("Additional Information:  Enjoy your dinner.")}));
    const PageItem* heading = document.findText(QStringLiteral("Additional Information:  "));
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->font.bold);
    for (const QString& text : document.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("4111 1111"))) << text.toStdString();
}

TEST_P(ArrivalReport, TheDateLineAndTheClosingFollowTheOptions)
{
    addStaff(QStringLiteral("Ann Desk"), QStringLiteral("Head Concierge"));
    struct Case
    {
        const char* time;
        const char* noReferTime;
        bool segments;
        const char* date;
    };
    // The time is left out when it is empty or when NoReferTime is True. With TimeSegments on,
    // Evening is printed as it stands; otherwise 19:30 becomes 07:30 pm.
    const Case dates[] = {
        {"", "False", false, "Saturday, March 9, 2024 is Confirmed as:"},
        {"19:30", "True", false, "Saturday, March 9, 2024 is Confirmed as:"},
        {"Evening", "False", true, "Saturday, March 9, 2024 at Evening is Confirmed as:"},
        {"19:30", "False", false, "Saturday, March 9, 2024 at 07:30 pm is Confirmed as:"},
    };
    for (const Case& c : dates) {
        LogbookGridRow row = addEntry(QStringLiteral("Smith"));
        // Only the list row is changed while the stored entry keeps 19:30, so the date line has to
        // take its time from the list.
        row.referTime = QLatin1String(c.time);
        list({row});
        // Both settings are written in each round, so none is left over from the case before. The
        // last case leaves NoReferTime at False for the closings below.
        setSetting("NoReferTime", QLatin1String(c.noReferTime));
        setOption("TimeSegments", c.segments);
        const QStringList filled = filledRows(report()->vp->document());
        EXPECT_TRUE(filled.contains(r(7, QStringLiteral("For This Date:"), QLatin1String(c.date)))) << c.date;
    }
    // Without panel values the table holds only its heading rows, and the closing is still the
    // last paragraph.
    list({addEntry(QStringLiteral("Smith"), [](LogbookEntry& e) { e.text.clear(); })});
    const QString team = QStringLiteral("Kind regards, \nThe Concierge Team\nHarbor Hotel");
    const QString author = QStringLiteral("Kind regards, \nAnn Desk\nHead Concierge");
    // With the option on the team signs; with it off the person who entered the entry signs, with
    // the job title from the staff list.
    setOption("PrintTeam", true);
    EXPECT_EQ(closing(report()->vp->document()), std::make_pair(team, true));
    setOption("PrintTeam", false);
    EXPECT_EQ(closing(report()->vp->document()), std::make_pair(author, true));
    // An empty job title falls back to Concierge Services instead of leaving a blank last line.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET JobTitle = ''")));
    EXPECT_EQ(closing(report()->vp->document()),
              std::make_pair(QStringLiteral("Kind regards, \nAnn Desk\nConcierge Services"), true));
    // A NoReferTime that is no Boolean ends the run in the procedure's box, with nothing printed.
    setSetting("NoReferTime", QStringLiteral("Maybe"));
    prompt.answer(Prompt::Answer::Ok);
    const auto failed = report();
    // Not even the table of the first confirmation is there, so the setting is read before
    // anything is laid out.
    EXPECT_TRUE(tables(failed->vp->document()).isEmpty());
    // The message list must not be empty when its last element is read.
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.messages().last().text.contains(QStringLiteral("PrintGuestArrivals of Form frmPrintObj")));
}

TEST_P(ArrivalReport, PrintedEntriesAreMarkedOnlyOnceTheReportLeftTheDesk)
{
    setOption("BulkPrint", true);
    const QString mark = QStringLiteral("Guest's confirmation sent");
    setString("BulkPrintNotify", mark);
    QList<LogbookGridRow> rows = {addEntry(QStringLiteral("Done")),
                                  addEntry(QStringLiteral("Held"),
                                           [](LogbookEntry& e) {
                                               e.complete = false;
                                               e.onHold = true;
                                           }),
                                  addEntry(QStringLiteral("Also"))};
    list(rows);
    const QStringList unmarked = {QString(), QString(), QString()};
    const QStringList marked = {mark, QString(), mark};

    // Leaves the preview without any output, which marks nothing.
    report()->cmdExit_Click();
    EXPECT_EQ(notifiedTexts(rows), unmarked);
    const auto preview = report();
    EXPECT_EQ(notifiedTexts(rows), unmarked);
    preview->cmdPDF_Click(0);
    EXPECT_EQ(notifiedTexts(rows), marked);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].first, (QList<qint32>{rows[0].logId, rows[2].logId}));
    EXPECT_EQ(told[0].second, mark);

    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET Notified = ''")));
    // Stays set for the runs that follow, so each of them prints without a preview.
    request.noPreviewOnce = true;
    request.options.confirmationStyle = 1;
    printObj(QStringLiteral("PrintGuestArrivals"));
    EXPECT_EQ(notifiedTexts(rows), marked);

    // BulkPrint off, a blank text or a run stopped by an error mark nothing.
    for (const int variant : {0, 1, 2}) {
        // Clears the marks first, so a mark found afterwards can only come from this variant.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET Notified = ''")));
        setOption("BulkPrint", variant != 0);
        setString("BulkPrintNotify", variant == 1 ? QStringLiteral("  ") : mark);
        // "Maybe" is no Boolean and stops variant 2 with a message, for which alone an answer is
        // queued.
        setSetting("NoReferTime", variant == 2 ? QStringLiteral("Maybe") : QStringLiteral("False"));
        if (variant == 2)
            prompt.answer(Prompt::Answer::Ok);
        printObj(QStringLiteral("PrintGuestArrivals"));
        EXPECT_EQ(notifiedTexts(rows), unmarked) << variant;
    }
    // A printer that fails as the confirmations are sent leaves them unmarked too.
    struct FailingPrinter : PrinterSink
    {
        void print(const ReportDocument&) override { throw ReportError{482, QStringLiteral("Printer error")}; }
    } failing;
    // Takes back the setting that stopped variant 2; otherwise the run would end before it reached
    // the printer.
    setSetting("NoReferTime", QStringLiteral("False"));
    setOption("BulkPrint", true);
    setString("BulkPrintNotify", mark);
    setDefaultPrinterSink(&failing);
    prompt.answer(Prompt::Answer::Ok);
    printObj(QStringLiteral("PrintGuestArrivals"));
    // The failing printer is a local of this test and must not stay behind as the default sink.
    setDefaultPrinterSink(&printer);
    EXPECT_EQ(notifiedTexts(rows), unmarked);
    // The PDF and the first run without preview made the two reports; neither the variants nor the
    // failing printer added one.
    EXPECT_EQ(told.size(), 2);
}

// A failure that strikes as the third confirmation's page begins, two of them already laid
// out, ends the run in the procedure's box: nothing goes to the printer, and no entry is marked,
// not even those whose pages were laid out, neither at once nor from the preview afterwards.
template <class Window> void RunFailingPartWay(ArrivalsTest& test, std::unique_ptr<Window>& window, int& pageStarts)
{
    // Built by hand instead of through print(), because the handler has to be in place before
    // Form_Load starts the layout. The caller owns the window, so it can still use the preview
    // after the failure.
    window = std::make_unique<Window>(test.request);
    window->vp->builder().setPageStartHandler([&pageStarts, shown = window.get()] {
        // The new handler takes the place of the window's own, so it calls that one itself;
        // without this the pages would lack what the window does at each page start.
        shown->vp_PageStart();
        // Counts one to three. The third page start throws, with two confirmations already laid
        // out and the fourth never begun.
        if (++pageStarts == 3)
            throw std::runtime_error("Out of memory");
    });
    window->Form_Load();
}

TEST_P(ArrivalReport, AFailurePartWayThroughTheLayoutMarksNoEntry)
{
    setOption("BulkPrint", true);
    setString("BulkPrintNotify", QStringLiteral("Guest's confirmation sent"));
    QList<LogbookGridRow> rows;
    for (const char* name : {"First", "Second", "Third", "Fourth"})
        rows << addEntry(QLatin1String(name));
    list(rows);
    request.reportName = QStringLiteral("PrintGuestArrivals");
    // Style 1 runs in the report window and style 2 in the letter window, so both have to pass the
    // same test.
    for (const int style : {1, 2}) {
        for (const bool preview : {false, true}) {
            SCOPED_TRACE(testing::Message() << "style " << style << (preview ? " preview" : " printed"));
            request.options.confirmationStyle = qint16(style);
            request.noPreviewOnce = !preview;
            printer.documents.clear();
            // The run ends in a message box, which needs its answer ready beforehand.
            prompt.answer(Prompt::Answer::Ok);
            int pageStarts = 0;
            // Only one of the two is filled, depending on the style; the other stays null, and the
            // preview step below goes by that.
            std::unique_ptr<frmPrintObj> report;
            std::unique_ptr<frmPrintLH> letters;
            if (style == 1)
                RunFailingPartWay(*this, report, pageStarts);
            else
                RunFailingPartWay(*this, letters, pageStarts);
            // Exactly three: the run did not carry on with the fourth entry after the failure.
            EXPECT_EQ(pageStarts, 3);
            ASSERT_EQ(prompt.messages().size(), 1);
            const QString form = style == 1 ? QStringLiteral("frmPrintObj") : QStringLiteral("frmPrintLH");
            EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Error: 5\r\nOccurred at:  PrintGuestArrivals of Form ") +
                                                     form + QStringLiteral("\r\nDescription:Out of memory"));
            // Clears the messages so that the next round again finds exactly one.
            prompt.clear();
            // A user could still ask for a PDF of the broken preview. That output must not mark
            // the two entries that were laid out.
            if (preview) {
                if (report)
                    report->cmdPDF_Click(0);
                else
                    letters->cmdPDF_Click(0);
            }
            EXPECT_TRUE(printer.documents.isEmpty());
            // As many empty texts as there are rows: all four entries are unmarked.
            EXPECT_EQ(notifiedTexts(rows), QStringList(rows.size(), QString()));
            EXPECT_TRUE(told.isEmpty());
        }
    }
}

QUORVEL_DB_TEST_SUITE(ArrivalReport);

// The environment carries what a started program has to know: the database, the folder where the
// two meet, and its own tag. An empty database name also tells the program test that it runs in
// the ordinary suite and should skip.
const char* const kRaceDatabase = "QUORVEL_NOTIFY_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_NOTIFY_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_NOTIFY_RACE_TAG";
// 15 rounds of 30 entries need 450 entries, which the starting test stores beforehand.
constexpr int kRounds = 15;
constexpr int kEntriesPerRound = 30;

// Each round both programs mark twenty of the round's thirty entries, ten of them the same,
// the one program's list in the other order.
TEST(NotifyRaceProgram, MarksOverlappingEntriesWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the notification race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    // Tag A works from the start of each block in rising order; the other program begins ten
    // entries later and goes backwards.
    const bool first = qEnvironmentVariable(kRaceTag) == QLatin1String("A");
    const qint32 firstId = qEnvironmentVariableIntValue("QUORVEL_NOTIFY_RACE_FIRST");
    for (int round = 0; round < kRounds; ++round) {
        QList<qint32> ids;
        // In round 2 the block begins at firstId + 60. Program A marks +60 to +79 and the other
        // +70 to +89, so +70 to +79 are marked by both and the whole block of thirty is covered.
        const qint32 base = firstId + round * kEntriesPerRound + (first ? 0 : 10);
        for (qint32 id = base; id < base + 20; ++id)
            ids << id;
        // Opposite orders make the two programs reach their shared rows from different ends, the
        // case in which updates that lock row by row could wait for each other.
        if (!first)
            std::reverse(ids.begin(), ids.end());
        // Called just before the update, so both programs start each round's marking together;
        // without meeting, one could be finished before the other began.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRaceFolder), round, qEnvironmentVariable(kRaceTag)));
        // Has to succeed in both programs, also for entries the other one is marking at the same
        // time.
        EXPECT_TRUE(UpdateBulkNotify(ids, QStringLiteral("Letter sent")));
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
    Db::close(Db::kMain);
}

TEST_P(ArrivalLettersTest, TwoProgramsMarkingOverlappingEntriesMarkEveryOne)
{
    qint32 firstId = 0;
    for (int i = 0; i < kRounds * kEntriesPerRound; ++i) {
        const qint32 id = addEntry(QStringLiteral("Guest")).logId;
        if (i == 0)
            firstId = id;
        // The programs work out the ids from the first one by adding, so the ids must follow each
        // other without a gap.
        ASSERT_EQ(id, firstId + i);
    }
    // Set before the programs start, since each inherits the environment as it is at that moment;
    // it is removed again once both have ended.
    qputenv("QUORVEL_NOTIFY_RACE_FIRST", QByteArray::number(firstId));
    RunTwoRacePrograms(QStringLiteral("NotifyRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder,
                       TestScratchFolder(QStringLiteral("notify-race")), kRaceTag);
    qunsetenv("QUORVEL_NOTIFY_RACE_FIRST");
    // An entry that either program lost would make the count fall short of 450.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE Notified = 'Letter sent'"))
                  .value_or(-1)
                  .toInt(),
              kRounds * kEntriesPerRound);
}

const char* const kRunRaceDatabase = "QUORVEL_ARRIVALS_RACE_DATABASE";
const char* const kRunRaceFolder = "QUORVEL_ARRIVALS_RACE_FOLDER";
const char* const kRunRaceTag = "QUORVEL_ARRIVALS_RACE_TAG";
// 4 rounds of 40 entries, so 160 are stored. The rounds are fewer than in the race above because
// each one lays out and prints a whole report.
constexpr int kRunRounds = 4;
constexpr int kRunEntries = 40;

// Each round both programs print the arrivals report of thirty of the round's forty entries
// without preview, twenty of them the same, the one program's list in the other order.
TEST(ArrivalsRaceProgram, PrintsOverlappingArrivalsWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRunRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the arrivals race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    // This program runs without the letter fixture, so it registers the reports and puts in its
    // recording printer itself.
    RegisterLetterReports();
    RecordingPrinter printer;
    PrinterSink* const previous = setDefaultPrinterSink(&printer);
    const QString tag = qEnvironmentVariable(kRunRaceTag);
    const bool first = tag == QLatin1String("A");
    const qint32 firstId = qEnvironmentVariableIntValue("QUORVEL_ARRIVALS_RACE_FIRST");
    PrintRequest request;
    request.reportName = QStringLiteral("PrintGuestArrivals");
    request.noPreviewOnce = true;
    request.options.confirmationStyle = 1;
    request.context.add(QStringLiteral("frmSearch"), [](const QString& control) {
        return control == u"cmdWhich" ? QVariant(QStringLiteral("Current")) : QVariant();
    });
    for (int round = 0; round < kRunRounds; ++round) {
        QList<LogbookGridRow> rows;
        // In round 1 the block begins at firstId + 40. Program A prints +40 to +69 and the other
        // +50 to +79; they share the twenty from +50 to +69 and together cover all forty.
        const qint32 base = firstId + round * kRunEntries + (first ? 0 : 10);
        for (qint32 id = base; id < base + 30; ++id) {
            // The row is built from the id alone, without reading the stored entry, and holds just
            // enough to qualify: a known category and the complete mark.
            LogbookGridRow row;
            row.logId = id;
            row.firstName = QStringLiteral("Ann");
            row.lastName = QStringLiteral("Guest");
            row.category = QStringLiteral("Dinner");
            row.referDate = QStringLiteral("2024/03/09");
            row.complete = true;
            rows << row;
        }
        if (!first)
            std::reverse(rows.begin(), rows.end());
        request.grid = ArrivalsGrid(rows);
        // Emptied in each round, so the one document expected below is this round's.
        printer.documents.clear();
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRunRaceFolder), round, tag));
        // A new window for each round; loading it lays out, prints and marks in one go, as no
        // preview is asked for.
        frmPrintObj window(request);
        window.Form_Load();
        ASSERT_EQ(printer.documents.size(), 1) << round;
        // One page for each of the thirty rows, including those the other program may have marked
        // already: the standard report prints notified entries too.
        EXPECT_EQ(printer.documents[0].pages.size(), 30);
    }
    // No message in any round: neither the printing nor the marking ran into an error that was
    // shown.
    EXPECT_EQ(prompt.texts(), QStringList());
    // Put back while the recording printer still exists, because it is a local of this test.
    setDefaultPrinterSink(previous);
    Db::close(Db::kMain);
}

TEST_P(ArrivalLettersTest, TwoDesksPrintingOverlappingArrivalsMarkEveryPrintedEntry)
{
    // The started programs set neither of these two themselves, so both have to be in place before
    // the programs run.
    setOption("BulkPrint", true);
    setString("BulkPrintNotify", QStringLiteral("Guest's confirmation sent"));
    qint32 firstId = 0;
    for (int i = 0; i < kRunRounds * kRunEntries; ++i) {
        const qint32 id = addEntry(QStringLiteral("Guest")).logId;
        if (i == 0)
            firstId = id;
        // The same condition as in the first race: the programs reach the entries by counting on
        // from the first id.
        ASSERT_EQ(id, firstId + i);
    }
    qputenv("QUORVEL_ARRIVALS_RACE_FIRST", QByteArray::number(firstId));
    RunTwoRacePrograms(QStringLiteral("ArrivalsRaceProgram.*"), kRunRaceDatabase, gConnectString, kRunRaceFolder,
                       TestScratchFolder(QStringLiteral("arrivals-race")), kRunRaceTag);
    // Runs after both programs have ended. The check below then expects 4 × 40 = 160 marked
    // entries, and compares the whole text, so one that had been added twice would not count.
    qunsetenv("QUORVEL_ARRIVALS_RACE_FIRST");
    // Each round's forty entries were all printed by one desk or both, and each holds the text once.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE Notified = ?"),
                          {QStringLiteral("Guest's confirmation sent")})
                  .value_or(-1)
                  .toInt(),
              kRunRounds * kRunEntries);
}

QUORVEL_DB_TEST_SUITE(ArrivalLettersTest);

} // namespace
