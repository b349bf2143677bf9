/*
 * Runs one standard report in its own window. The constructor registers the grid reports, so they
 * are known by the time Form_Load dispatches the request. Loading defines the page header before
 * anything is printed, and the window stays open only if there is something to preview.
 */
#include "frmPrintObj.h"

#include "GridReports.h"
#include "PrintRequest.h"

#include <common/WindowHelpers.h>
#include <printing/engine/PageSetup.h>
#include <printing/engine/ReportFrame.h>
#include <printing/engine/ReportStyles.h>

#include <common/Clock.h>
#include <platform/ProgramState.h>

frmPrintObj::frmPrintObj(const PrintRequest& request, QWidget* parent)
    : PrintWindowBase(PrintWindow::Obj, request, parent)
{
    RegisterGridReports();
    vp->builder().setPageStartHandler([this] { vp_PageStart(); });
}

void frmPrintObj::Show(const PrintAsk& ask)
{
    ShowPrintWindow<frmPrintObj>(MakePrintRequest(ask));
}

void frmPrintObj::DefineReportHeader()
{
    DefineReportHeaderObj(m_job);
}

void frmPrintObj::vp_PageStart()
{
    PageStartObj(pageStartJob());
}

void frmPrintObj::Form_Load()
{
    PlaceAtScreenTop(this, true);
    try {
        DefineReportHeader();
        gLastActivity = Clock::now();
        loadLogo(true);
        readDateFormats();
        dispatch();
    } catch (const ReportError& error) {
        if (!TellMissingPrinter(error))
            Prompt::errorBoxProcedure(error.number, error.description, QStringLiteral("Form_Load"),
                                      QStringLiteral("Form frmPrintObj"));
        // After an error the closing test below is not reached, so even a request without preview
        // leaves the window open, with no caption set here.
        return;
    }
    if (m_request.noPreview() || m_state.nothingToShow) {
        cmdExit_Click(); // printed without preview, or nothing to show: the window is never shown
        return;
    }
    setWindowTitle(previewCaption());
}
