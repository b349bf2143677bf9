/*
 * Prints the picture of a window. F4 is bound to an action that opens this window with the calling
 * window as the request's form; loading shows the picture and dispatches the one report registered
 * here. Preview and page both draw on printForm.image of the request, so they show the same
 * picture.
 */
#include "frmPrintPanel.h"

#include "PrintRequest.h"

#include <common/WindowHelpers.h>
#include <printing/engine/ReportDispatch.h>
#include <printing/engine/ReportFrame.h>
#include <printing/engine/ReportStyles.h>

#include <common/KeyHandling.h>

#include <common/Clock.h>
#include <platform/ProgramState.h>

namespace {

void drawScreenImage(ReportJob& job)
{
    job.vp.DrawPicture(job.request.printForm.image, QStringLiteral("1.5in"), QStringLiteral("1.7in"),
                       QStringLiteral("100%"), QStringLiteral("100%"));
}

void registerScreenImage()
{
    // Static, so it lasts for the whole run: the first window registers the report and later ones
    // return here.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    FrameOptions options;
    options.procedure = QStringLiteral("PrintScreenImage");
    options.paper = FrameOptions::Paper::Report;
    options.landscape = true;
    options.firstStyle = QStringLiteral("LandHeader");
    RegisterReport(PrintWindow::Panel, QStringLiteral("PrintScreenImage"),
                   {options.procedure, false, Framed(options, drawScreenImage)});
}

} // namespace

frmPrintPanel::frmPrintPanel(const PrintRequest& request, QWidget* parent)
    : PrintWindowBase(PrintWindow::Panel, request, parent)
{
    registerScreenImage();
}

void frmPrintPanel::PrintScreenImage()
{
    picMap->setPixmap(QPixmap::fromImage(m_request.printForm.image));
    dispatch();
}

void InstallScreenImageKey()
{
    // Function-key codes run in sequence, so F2 plus 2 is F4.
    SetFunctionKeyAction(kKeyF2 + 2, [](QWidget* caller) {
        frmPrintPanel::Show(
            {.reportName = kScreenImageReportName, .reportTitle = kScreenImageReportTitle, .form = caller});
    });
}

void frmPrintPanel::Show(const PrintAsk& ask)
{
    ShowPrintWindow<frmPrintPanel>(MakePrintRequest(ask));
}

void frmPrintPanel::DefineReportHeader()
{
    DefineReportHeaderPanel(m_job);
}

void frmPrintPanel::Form_Load()
{
    PlaceAtScreenTop(this);
    try {
        DefineReportHeader();
        gLastActivity = Clock::now();
        // Any other report name prints nothing, although the header is already defined by then.
        if (m_request.reportName == u"PrintScreenImage")
            PrintScreenImage();
    } catch (const ReportError& error) {
        // The window stays usable with whatever was defined.
        if (!TellMissingPrinter(error))
            Prompt::errorBoxProcedure(error.number, error.description, QStringLiteral("Form_Load"),
                                      QStringLiteral("Form frmPrintPanel"));
    }
    gLastActivity = Clock::now();
    // Reached after an error as well, so a request without preview closes whether or not its
    // picture was printed.
    if (m_request.noPreview())
        cmdExit_Click();
}
