// Times the report engine on two typical jobs and prints the figures (not a test):
//   - a list of 1,000 rows and eight columns through frmPrintObj's frame (styles, page header,
//     the page set-up on every page), laid out and written as a PDF;
//   - twenty one-page letterhead letters (logo, styles, paragraphs, a small table), each laid out
//     through frmPrintLH and written as a PDF.
// With a database filled by quorvel_datagen (--db, or the variable QUORVEL_DB), also the Logbook
// list and the arrivals run (see ReportBenchmarkLogbook.h).
// Usage: report_benchmark [--rows N] [--letters N] [--runs N] [--out FOLDER] [--db CONNECTION]

#include "ReportBenchmarkLogbook.h"

#include <printing/engine/PagePainter.h>
#include <printing/engine/PrintOptions.h>
#include <printing/engine/ReportDispatch.h>
#include <printing/engine/ReportFrame.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>

#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <toolkit/ToolDatabase.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

int argument(const QStringList& arguments, const QString& name, int fallback)
{
    const int at = static_cast<int>(arguments.indexOf(name));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : fallback;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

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
                        vp.TableCell(Tc::Rows, rows + 1);
                        vp.TableCell(Tc::FontBold, 1, 1, 1, 8, true);
                        vp.TableCell(Tc::CellAlign, vpAll, 8, 2);
                        for (int col = 1; col <= 8; ++col)
                            vp.TableCell(Tc::Text, 1, col, QStringLiteral("Column %1").arg(col));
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
                            vp.TableCell(Tc::Text, row, 1, QStringLiteral("3/%1/2024").arg(row + 4));
                            vp.TableCell(Tc::Text, row, 2, QStringLiteral("8:00 pm"));
                            vp.TableCell(Tc::Text, row, 3, QStringLiteral("Dinner at Le Cirque"));
                        }
                        vp.EndTable();
                        vp.ApplyStyle(QStringLiteral("NormalRight"));
                        vp.WriteParagraph(QStringLiteral("The Concierge Team"));
                    })});
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}); // no database here
    const QStringList arguments = QApplication::arguments();
    const int rows = argument(arguments, QStringLiteral("--rows"), 1000);
    const int letters = argument(arguments, QStringLiteral("--letters"), 20);
    const int runs = qMax(1, argument(arguments, QStringLiteral("--runs"), 5));
    const int at = static_cast<int>(arguments.indexOf(QStringLiteral("--out")));
    const QString out = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QDir::tempPath();
    QDir().mkpath(out);

    gReportFontName = QStringLiteral("Arial");
    gReportFontSize = QStringLiteral("10");
    gLHPaperSize = gReportPaperSize = 1;
    gLHLeftMargin = gLHRightMargin = gLHTopMargin = gLHBottomMargin = 1;
    gLogoLeftMargin = 3;
    gLogoRightMargin = 0.5;
    gLogoAspect = 1;
    gUseLHLogo = true;
    gNetworkPath = out + QLatin1Char('/');
    QImage logo(240, 90, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x40, 0x80));
    logo.save(gNetworkPath + QStringLiteral("picQRLogo.gif"), "PNG");
    registerReports(rows);

    QList<double> listLayout, listRender, letterLayout, letterRender;
    int listPages = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        gPrintReportName = QStringLiteral("PrintContactList");
        timer.start();
        frmPrintObj list(CurrentPrintRequest());
        list.Form_Load();
        listLayout << timer.nsecsElapsed() / 1e6;
        listPages = static_cast<int>(list.vp->document().pages.size());
        timer.restart();
        QString error;
        if (!PdfOutput::write(list.vp->document(), out + QStringLiteral("/list.pdf"), &error)) {
            std::fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
            return 1;
        }
        listRender << timer.nsecsElapsed() / 1e6;

        double layout = 0, render = 0;
        gPrintReportName = QStringLiteral("PrintLetter");
        for (int index = 0; index < letters; ++index) {
            timer.restart();
            frmPrintLH letter(CurrentPrintRequest());
            letter.Form_Load();
            layout += timer.nsecsElapsed() / 1e6;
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
    std::printf("list of %d rows x 8 columns (%d pages): layout %.1f ms, PDF %.1f ms, total %.1f ms (median of %d)\n",
                rows, listPages, median(listLayout), median(listRender), median(listLayout) + median(listRender), runs);
    std::printf("%d letterhead letters: layout %.1f ms, PDF %.1f ms, total %.1f ms (median of %d)\n", letters,
                median(letterLayout), median(letterRender), median(letterLayout) + median(letterRender), runs);

    const int dbAt = static_cast<int>(arguments.indexOf(QStringLiteral("--db")));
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
