// Times the report engine on two typical jobs and prints the figures (not a test):
//   - a list of 1,000 rows and eight columns through frmPrintObj's frame (styles, page header,
//     the page set-up on every page), laid out and written as a PDF;
//   - twenty one-page letterhead letters (logo, styles, paragraphs, a small table), each laid out
//     through frmPrintLH and written as a PDF;
//   - with --guests N (N > 0), the itineraries of a group of N guests with three entries each
//     (PrintGroupItineraries, from a database of its own: SQLite in the output folder, or the
//     PostgreSQL database of QUORVEL_TEST_PG in a schema of its own), written as a PDF.
//   - with --documents N (N > 0), who read which of N documents by document and by user, for N
//     active users (PrintDocsRead, PrintDocsByConcierge), in a database of its own as above.
//   - with --preview N (N > 0), the preview of a Logbook list of N rows in the print window of the desk
//     beside the same list laid out whole (see ReportBenchmarkPreview.h), in a database of its own.
// With a database filled by quorvel_datagen (--db, or the variable QUORVEL_DB), also the Logbook
// list and the arrivals run (see ReportBenchmarkLogbook.h).
// Usage: report_benchmark [--rows N] [--letters N] [--guests N] [--documents N] [--preview N] [--runs N] [--out FOLDER]
//                         [--db CONNECTION]

#include "ReportBenchmarkLogbook.h"
#include "ReportBenchmarkPreview.h"

#include <printing/engine/PagePainter.h>
#include <printing/engine/PrintOptions.h>
#include <printing/engine/ReportDispatch.h>
#include <printing/engine/ReportFrame.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>

#include <printing/event_group_itinerary/EventGroupItineraryReports.h>
#include <printing/lists/ListReports.h>

#include <common/TextChunkStore.h>
#include <itineraries/ItineraryQueries.h>
#include <logbook/LogbookEntry.h>
#include <logbook/LogbookStore.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <schema/AllSchemas.h>
#include <toolkit/ToolDatabase.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Returns what follows the first occurrence of the name, or the fallback when the name is missing
// or stands last. Text that is no number gives 0, not the fallback, because toInt reports failure
// that way.
int argument(const QStringList& arguments, const QString& name, int fallback)
{
    const int at = static_cast<int>(arguments.indexOf(name));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : fallback;
}

// Works on a copy, so the caller's measurements keep their order. With an even count it takes the
// upper of the two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4, and index 4 / 2 gives 3. An
// empty list gives 0 instead of an out-of-range index.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Registers the list and the letter under the names that main puts into its requests, so it has to
// run before the first print window loads. The bodies run after this function has returned, which
// is why the list body captures the row count by value.
void registerReports(int rows)
{
    FrameOptions list;
    list.procedure = QStringLiteral("PrintContactList");
    list.landscape = true;
    list.firstStyle = QStringLiteral("LandHeader");
    RegisterReport(PrintWindow::Obj, list.procedure,
                   {list.procedure, true, Framed(list, [rows](ReportJob& job) {
                        ReportBuilder& vp = job.vp;
                        vp.BeginTable();
                        vp.TableCell(Tc::Cols, 8);
                        // One row more than asked for, because row 1 holds the headings: 1,000
                        // contacts make 1,001 table rows.
                        vp.TableCell(Tc::Rows, rows + 1);
                        vp.TableCell(Tc::FontBold, 1, 1, 1, 8, true);
                        vp.TableCell(Tc::CellAlign, vpAll, 8, 2);
                        for (int col = 1; col <= 8; ++col)
                            vp.TableCell(Tc::Text, 1, col, QStringLiteral("Column %1").arg(col));
                        // Data starts in row 2 and the row number goes straight into the texts, so
                        // the first contact reads "Contact number 2" and, with 1,000 rows, the
                        // last reads "Contact number 1001" with 3003 in column 8.
                        for (int row = 2; row <= rows + 1; ++row) {
                            vp.TableCell(Tc::Text, row, 1, QStringLiteral("Contact number %1").arg(row));
                            vp.TableCell(Tc::Text, row, 2, QStringLiteral("Restaurant"));
                            vp.TableCell(Tc::Text, row, 3, QStringLiteral("%1 Main Street").arg(row));
                            vp.TableCell(Tc::Text, row, 4, QStringLiteral("Springfield"));
                            vp.TableCell(Tc::Text, row, 5, QStringLiteral("555-0100"));
                            vp.TableCell(Tc::Text, row, 6, QStringLiteral("555-0199"));
                            vp.TableCell(Tc::Text, row, 7, QStringLiteral("Open late, ask for the chef's table"));
                            vp.TableCell(Tc::Text, row, 8, QString::number(row * 3));
                        }
                        vp.EndTable();
                    })});

    FrameOptions letter;
    letter.procedure = QStringLiteral("PrintLetter");
    letter.letterheadMargins = true;
    letter.logoBlock = true;
    RegisterReport(PrintWindow::LH, letter.procedure,
                   {letter.procedure, true, Framed(letter, [](ReportJob& job) {
                        ReportBuilder& vp = job.vp;
                        vp.ApplyStyle(QStringLiteral("Normal"));
                        vp.WriteParagraph(QStringLiteral("March 5, 2024"));
                        vp.WriteParagraph(QString());
                        vp.WriteParagraph(QStringLiteral("Dear Mr. and Mrs. Smith,"));
                        vp.WriteParagraph(QString());
                        for (int i = 0; i < 3; ++i)
                            vp.WriteParagraph(QStringLiteral("Thank you for choosing our hotel. We are delighted "
                                                             "to confirm the arrangements below and look forward "
                                                             "to welcoming you; please call the concierge desk "
                                                             "should anything change."));
                        vp.ApplyStyle(QStringLiteral("Table"));
                        vp.BeginTable();
                        vp.TableCell(Tc::Cols, 3);
                        for (int row = 1; row <= 4; ++row) {
                            // Rows 1 to 4 give 3/5/2024 to 3/8/2024, so the first dinner falls on
                            // the date of the letter.
                            vp.TableCell(Tc::Text, row, 1, QStringLiteral("3/%1/2024").arg(row + 4));
                            vp.TableCell(Tc::Text, row, 2, QStringLiteral("8:00 pm"));
                            vp.TableCell(Tc::Text, row, 3, QStringLiteral("Dinner at Le Cirque"));
                        }
                        vp.EndTable();
                        vp.ApplyStyle(QStringLiteral("NormalRight"));
                        vp.WriteParagraph(QStringLiteral("The Concierge Team"));
                    })});
}

// Opens a database of the benchmark's own with the whole schema as the main connection: SQLite in
// the output folder, or a schema of its own in the PostgreSQL database of QUORVEL_TEST_PG.
QSqlDatabase openOwnDatabase(const QString& out, const QString& name)
{
    QString connect;
    const QString pg = qEnvironmentVariable("QUORVEL_TEST_PG");
    if (pg.isEmpty()) {
        const QString file = out + QLatin1Char('/') + name + QStringLiteral(".db");
        // A file left by an earlier run would bring its rows into this one and change the amount
        // of data measured. On a first run there is nothing to remove, and the result is not
        // looked at.
        QFile::remove(file);
        connect = QStringLiteral("Provider=SQLite;Data Source=") + file;
    } else {
        // The process id keeps benchmarks that run side by side out of each other's schema.
        // dropGroup builds the same name again, so the two expressions must change together.
        // Within one process the name stays the same, so one database has to be dropped before the
        // next is opened.
        connect = pg + QStringLiteral(";Schema=bench") + QString::number(QCoreApplication::applicationPid());
    }
    QString error;
    // Has to come before the schema step below, which fetches the catalogue through
    // Schema::catalogue().
    Schema::setCatalogue(&QuorvelSchema);
    // Stays a default, closed connection unless the open succeeds, so the one isOpen test below
    // catches a failed open, and its short-circuit keeps Schema::ensure from running without a
    // connection. Callers recognise failure by the closed connection they get back.
    QSqlDatabase db;
    if (Db::open(connect, Db::kMain, &error))
        db = Db::main();
    if (!db.isOpen() || !Schema::ensure(db, Schema::catalogue(), &error)) {
        std::fprintf(stderr, "database: %s\n", qPrintable(error));
        return {};
    }
    return db;
}

// 'count' active users and 'count' documents, every other document read by every user; the
// documents list as the quick viewer's grid holds it. Nothing after a failure.
std::optional<GridSnapshot> makeDocumentReads(const QString& out, int count)
{
    const QSqlDatabase db = openOwnDatabase(out, QStringLiteral("documents"));
    if (!db.isOpen())
        return std::nullopt;
    GridSnapshot documents;
    documents.fixedRows = 1;
    documents.cells << QStringList{QStringLiteral("Effective"), QStringLiteral("Expires"),
                                   QStringLiteral("Document Description"), QString(), QStringLiteral("FileName"),
                                   QStringLiteral("KeyField")};
    // The same count sets users and documents, so the read marks grow with its square: 100 gives
    // 100 users, 100 documents and 50 x 100 = 5,000 rows in DocsRead. An odd count rounds up: with
    // 5, documents 0, 2 and 4 are read, which makes 15 rows.
    for (int user = 0; user < count; ++user)
        Sql::exec(db, QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, Status) VALUES (?, ?, ?, 'A')"),
                  {QStringLiteral("U%1").arg(user), QStringLiteral("U%1").arg(user), QStringLiteral("Staff Member %1").arg(user, 3, 10, QLatin1Char('0'))});
    for (int document = 0; document < count; ++document) {
        const qint64 key = Sql::insertId(db,
                                         QStringLiteral("INSERT INTO Documents (Description, Effective, FileName) VALUES "
                                                        "(?, '2024/01/01', 'memo.pdf') RETURNING DocumentID"),
                                         {QStringLiteral("House memo %1").arg(document)})
                               .value_or(0);
        documents.cells << QStringList{QStringLiteral("2024/01/01"), QString(), QStringLiteral("House memo %1").arg(document),
                                       QString(), QStringLiteral("memo.pdf"), QString::number(key)};
        if (document % 2 != 0)
            continue;
        for (int user = 0; user < count; ++user)
            Sql::exec(db, QStringLiteral("INSERT INTO DocsRead (DocumentID, Initials, DateRead) VALUES (?, ?, '2024/03/04')"),
                      {key, QStringLiteral("U%1").arg(user)});
    }
    documents.colWidths = QList<double>(6, 1200);
    return documents;
}

// A group of 'guests' guests with three entries each (text past the first part, so each entry
// has a continuation), in a database of its own; the group window's grid as the request holds it.
// Nothing after a failure.
std::optional<GridSnapshot> makeGroup(const QString& out, int guests)
{
    const QSqlDatabase db = openOwnDatabase(out, QStringLiteral("group"));
    if (!db.isOpen())
        return std::nullopt;
    // The id ties the panel labels and the dining room text below to this entry type, while the
    // entries themselves name the type by its text, "Dinner".
    const qint32 dinner = Sql::insertId(db, QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Dinner') RETURNING LogTypeID"))
                              .value_or(0);
    // The entry texts below start their lines with these same three labels in this order, so a
    // changed label has to be changed in both places.
    const char* labels[] = {"Restaurant", "Party Size", "Special Requests"};
    for (int slot = 0; slot < 3; ++slot)
        Sql::exec(db, QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, DoNotPrint) VALUES (?, ?, ?, 0)"),
                  {dinner, slot, QLatin1String(labels[slot])});
    InsertECT(dinner, QStringLiteral("W"), QStringLiteral("Jackets are required in the main dining room."));
    InsertECT(0, QStringLiteral("H0"), QStringLiteral("Welcome to the Harbor Hotel."));
    InsertECT(0, QStringLiteral("F0"), QStringLiteral("The concierge desk is open around the clock."));
    for (int guest = 0; guest < guests; ++guest) {
        for (int day = 0; day < 3; ++day) {
            LogbookEntry entry;
            entry.firstName = QStringLiteral("Guest");
            entry.lastName = QStringLiteral("Number %1").arg(guest, 3, 10, QLatin1Char('0'));
            entry.profileId = guest + 1;
            entry.groupId = 1;
            entry.entryType = QStringLiteral("Dinner");
            // Days 0, 1 and 2 become 2024/03/09, 2024/03/10 and 2024/03/11, following the arrival
            // on the 8th; the padding keeps the day at two digits.
            entry.referDate = QStringLiteral("2024/03/%1").arg(9 + day, 2, 10, QLatin1Char('0'));
            entry.referTime = QStringLiteral("19:30");
            entry.arrivalDate = QStringLiteral("2024/03/08");
            // Comes to 359 characters, 300 of them one unbroken filler word, which carries the
            // text past its first part.
            entry.text = QStringLiteral("Restaurant Harbor Bistro\r\nParty Size 4\r\nSpecial Requests ") +
                         QString(300, u'x') + QStringLiteral("\r\n");
            // Zero or less counts as a failure. One failed entry ends the whole build, so no
            // figures are taken from a smaller group than the one asked for.
            if (InsertLogBook(entry, CardInput::unchanged()) <= 0) {
                std::fprintf(stderr, "could not store an entry\n");
                return std::nullopt;
            }
        }
    }
    GridSnapshot grid;
    grid.fixedRows = 1;
    grid.cells << QStringList(10);
    for (const ItineraryEntryRow& row : GetGroupItineraries(1).rows)
        grid.cells << ItineraryEntryCells(row, ItineraryGrid::Group);
    return grid;
}

// Ends a database from openOwnDatabase, not just the group's: main calls it after the documents
// and the preview too. They share the main connection, so this must run before the next one is
// opened.
void dropGroup()
{
    const bool pg = !qEnvironmentVariableIsEmpty("QUORVEL_TEST_PG");
    if (pg) // our own schema, named by this process
        QSqlQuery(Db::main()).exec(QStringLiteral("DROP SCHEMA bench") + QString::number(QCoreApplication::applicationPid()) +
                                   QStringLiteral(" CASCADE"));
    // The drop needs the connection, so closing comes last. With SQLite nothing but the close
    // happens, and the file stays in the output folder until the next database of the same name
    // replaces it.
    Db::close(Db::kMain);
}

} // namespace

// Settings, logo and registration come first because the print windows depend on them. The list
// and the letters are measured next, then the parts switched on by options; the figures for list
// and letters are printed after those of the guest, document and preview parts. Returns 1 as soon
// as a checked step fails.
int main(int argc, char* argv[])
{
    // Qt reads the variable while QApplication is constructed, so it has to be set before that. A
    // platform already chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Swallows what Qt itself reports. The benchmark's own errors go straight to standard error
    // and still show.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}); // quiet figures
    const QStringList arguments = QApplication::arguments();
    const int rows = argument(arguments, QStringLiteral("--rows"), 1000);
    const int letters = argument(arguments, QStringLiteral("--letters"), 20);
    // At least one run is made, even for --runs 0, so the medians rest on a measurement.
    const int runs = qMax(1, argument(arguments, QStringLiteral("--runs"), 5));
    const int guests = argument(arguments, QStringLiteral("--guests"), 0);
    const int documentCount = argument(arguments, QStringLiteral("--documents"), 0);
    const int at = static_cast<int>(arguments.indexOf(QStringLiteral("--out")));
    const QString out = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QDir::tempPath();
    // Has to precede the logo below, which is saved into this folder. An existing folder counts as
    // success.
    QDir().mkpath(out);

    // These print settings are process-wide, so they must be in place before the first request is
    // made. The group part below raises the top margin for itself and puts it back.
    gReportFontName = QStringLiteral("Arial");
    gReportFontSize = QStringLiteral("10");
    gLHPaperSize = gReportPaperSize = 1;
    gLHLeftMargin = gLHRightMargin = gLHTopMargin = gLHBottomMargin = 1;
    gLogoLeftMargin = 3;
    gLogoRightMargin = 0.5;
    gLogoAspect = 1;
    gUseLHLogo = true;
    // The closing slash matters: the logo's path is made by plain concatenation.
    gNetworkPath = out + QLatin1Char('/');
    QImage logo(240, 90, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x40, 0x80));
    // The format argument decides what is written, so the file holds PNG data in spite of its
    // name. Without it Qt would go by the ending, and it has no GIF writer.
    logo.save(gNetworkPath + QStringLiteral("picQRLogo.gif"), "PNG");
    registerReports(rows);

    QList<double> listLayout, listRender, letterLayout, letterRender;
    int listPages = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        frmPrintObj list(MakePrintRequest({.reportName = QStringLiteral("PrintContactList")}));
        list.Form_Load();
        // Covers the construction of the window as well as its load. Nanoseconds over 1e6 are
        // milliseconds: 12,500,000 gives 12.5.
        listLayout << timer.nsecsElapsed() / 1e6;
        listPages = static_cast<int>(list.vp->document().pages.size());
        timer.restart();
        QString error;
        if (!PdfOutput::write(list.vp->document(), out + QStringLiteral("/list.pdf"), &error)) {
            std::fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
            return 1;
        }
        listRender << timer.nsecsElapsed() / 1e6;

        // Totals over the letters of one run, so the medians compare whole batches: 20 letters at
        // 5 ms enter as one value of 100.
        double layout = 0, render = 0;
        for (int index = 0; index < letters; ++index) {
            timer.restart();
            frmPrintLH letter(MakePrintRequest({.reportName = QStringLiteral("PrintLetter")}));
            letter.Form_Load();
            layout += timer.nsecsElapsed() / 1e6;
            // The figures stand for one-page letters, so another page count ends the benchmark.
            // The check lies between the two timed spans and is not measured.
            if (letter.vp->document().pages.size() != 1) {
                std::fprintf(stderr, "a letter took %lld pages\n",
                             static_cast<long long>(letter.vp->document().pages.size()));
                return 1;
            }
            timer.restart();
            PdfOutput::write(letter.vp->document(), out + QStringLiteral("/letter%1.pdf").arg(index), &error);
            render += timer.nsecsElapsed() / 1e6;
        }
        letterLayout << layout;
        letterRender << render;
    }
    if (guests > 0) {
        const std::optional<GridSnapshot> grid = makeGroup(out, guests);
        if (!grid)
            return 1;
        RegisterEventGroupItineraryReports();
        gLHTopMargin = 2; // letterhead paper: the text starts below the logo
        QList<double> groupLayout, groupRender;
        int groupPages = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            PrintRequest request = MakePrintRequest({.reportName = QStringLiteral("PrintGroupItineraries")});
            request.grid = *grid;
            // Starts after the grid has been copied into the request, so that copy is not part of
            // the layout time.
            timer.start();
            frmPrintLH group(request);
            group.Form_Load();
            groupLayout << timer.nsecsElapsed() / 1e6;
            groupPages = static_cast<int>(group.vp->document().pages.size());
            timer.restart();
            QString error;
            if (!PdfOutput::write(group.vp->document(), out + QStringLiteral("/group.pdf"), &error)) {
                std::fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
                return 1;
            }
            groupRender << timer.nsecsElapsed() / 1e6;
        }
        dropGroup();
        gLHTopMargin = 1;
        std::printf("group itineraries of %d guests x 3 entries (%d pages): layout %.1f ms, PDF %.1f ms, total %.1f ms "
                    "(median of %d)\n",
                    guests, groupPages, median(groupLayout), median(groupRender),
                    median(groupLayout) + median(groupRender), runs);
    }
    if (documentCount > 0) {
        const std::optional<GridSnapshot> documents = makeDocumentReads(out, documentCount);
        if (!documents)
            return 1;
        RegisterListReports();
        GridSnapshot readList;
        readList.fixedRows = 1;
        readList.cells << QStringList{QStringLiteral("Date Read"), QStringLiteral("Zedodidur Name"), QString(),
                                      QStringLiteral("Initials")};
        readList.colWidths = QList<double>(4, 1200);
        // Answers for the quick viewer's two grids by control name; another name gets an empty
        // QVariant. The grids are captured by value, so the function stays valid wherever the
        // request carries it.
        const auto values = [documents, readList](const QString& control) -> QVariant {
            if (control == u"grdDocuments")
                return QVariant::fromValue(*documents);
            if (control == u"grdWhenRead")
                return QVariant::fromValue(readList);
            return {};
        };
        // Both reports read the same data, so the database is filled once. Layout and PDF are
        // timed as one figure here, and both write reads.pdf, the later run replacing the earlier
        // file.
        for (const char* report : {"PrintDocsRead", "PrintDocsByConcierge"}) {
            QList<double> times;
            int pages = 0;
            for (int run = 0; run < runs; ++run) {
                PrintRequest request = MakePrintRequest({.reportName = QLatin1String(report)});
                request.context.add(QStringLiteral("frmQuickViewer"), values);
                QElapsedTimer timer;
                timer.start();
                frmPrintObj print(request);
                print.Form_Load();
                QString error;
                if (!PdfOutput::write(print.vp->document(), out + QStringLiteral("/reads.pdf"), &error)) {
                    std::fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
                    return 1;
                }
                times << timer.nsecsElapsed() / 1e6;
                pages = static_cast<int>(print.vp->document().pages.size());
            }
            std::printf("%s, %d documents x %d users (%d pages), laid out and written as a PDF: %.1f ms (median of %d)\n",
                        report, documentCount, documentCount, pages, median(times), runs);
        }
        dropGroup();
    }
    const int previewRows = argument(arguments, QStringLiteral("--preview"), 0);
    if (previewRows > 0) {
        // The database gets the schema but no entries; RunPreviewBenchmark makes its list in
        // memory.
        if (!openOwnDatabase(out, QStringLiteral("preview")).isOpen())
            return 1;
        Tool::ConsolePrompt prompt;
        Prompt::setHandler(&prompt);
        const bool done = RunPreviewBenchmark(previewRows, out);
        // The handler is a pointer to the local prompt, so it has to be cleared before this block
        // ends.
        Prompt::setHandler(nullptr);
        // Runs before the result is looked at, so a failed preview gives up its database too.
        dropGroup();
        if (!done)
            return 1;
    }
    std::printf("list of %d rows x 8 columns (%d pages): layout %.1f ms, PDF %.1f ms, total %.1f ms (median of %d)\n",
                rows, listPages, median(listLayout), median(listRender), median(listLayout) + median(listRender), runs);
    std::printf("%d letterhead letters: layout %.1f ms, PDF %.1f ms, total %.1f ms (median of %d)\n", letters,
                median(letterLayout), median(letterRender), median(letterLayout) + median(letterRender), runs);

    const int dbAt = static_cast<int>(arguments.indexOf(QStringLiteral("--db")));
    // The option wins over the variable, which also serves when --db stands last without a value.
    // If both are empty, the Logbook part is skipped.
    const QString database = dbAt >= 0 && dbAt + 1 < arguments.size() ? arguments[dbAt + 1] : qEnvironmentVariable("QUORVEL_DB");
    if (!database.isEmpty()) {
        Tool::ConsolePrompt prompt;
        Prompt::setHandler(&prompt);
        const bool done = RunLogbookBenchmarks(database, runs, out);
        Prompt::setHandler(nullptr);
        if (!done)
            return 1;
    }
    return 0;
}
