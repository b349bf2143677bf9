/*
 * Runs one print request in a letterhead window. Loading sets up the styles, the logo and the date
 * formats, then dispatches the report, and the window either stays open as a preview or closes
 * itself. The page-start handler is hooked in the constructor, so it is in place before any report
 * starts a page. A ReportError raised while loading or while reading a title ends in a message
 * box.
 */
#include "frmPrintLH.h"

#include "PrintRequest.h"

#include <common/WindowHelpers.h>
#include <printing/engine/ItineraryTitle.h>
#include <printing/engine/PageSetup.h>
#include <printing/engine/ReportFrame.h>
#include <printing/engine/ReportStyles.h>

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>

frmPrintLH::frmPrintLH(const PrintRequest& request, QWidget* parent) : PrintWindowBase(PrintWindow::LH, request, parent)
{
    vp->builder().setPageStartHandler([this] { vp_PageStart(); });
}

void frmPrintLH::Show(const PrintAsk& ask)
{
    ShowPrintWindow<frmPrintLH>(MakePrintRequest(ask));
}

void frmPrintLH::DefineReportStyles()
{
    ::DefineReportStyles(m_job);
}

void frmPrintLH::vp_PageStart()
{
    PageStartLH(pageStartJob());
}

QString frmPrintLH::GetTitleText(qint16 part)
{
    try {
        return ItineraryTitleText(m_request, part);
    } catch (const ReportError& error) {
        Prompt::errorBoxOccurredAt(error.number, QStringLiteral("GetTitleText"), QStringLiteral("Form frmPrintLH"),
                                   error.description);
        return QString();
    }
}

void frmPrintLH::Form_Load()
{
    PlaceAtScreenTop(this, true);
    try {
        DefineReportStyles();
        gLastActivity = Clock::now();
        // Cleared before the report runs, so an activation arriving meanwhile does not close the
        // window.
        m_state.mCloseOnActivate = false;
        loadLogo(m_request.options.useLHLogo);
        readDateFormats();
        dispatch();
    } catch (const ReportError& error) {
        if (!TellMissingPrinter(error))
            Prompt::errorBoxProcedure(error.number, error.description, QStringLiteral("Form_Load"),
                                      QStringLiteral("Form frmPrintLH"));
        return;
    }
    if (m_state.nothingToShow) {
        cmdExit_Click();
        return;
    }
    setWindowTitle(previewCaption());
    // The logo preview is always shown; any other request without preview closes at once.
    if (m_request.reportName != u"PrintPreview" && m_request.noPreview()) {
        hide();
        m_state.mCloseOnActivate = true;
        // Form_Activate closes only when the flag is set, so the flag comes first; calling it
        // directly avoids waiting for an activation that a hidden window may not get.
        Form_Activate();
    }
}

void frmPrintLH::Form_Activate()
{
    if (m_state.mCloseOnActivate)
        cmdExit_Click();
}
