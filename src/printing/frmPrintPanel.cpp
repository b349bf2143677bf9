#include "frmPrintPanel.h"

#include "PrintRequest.h"

#include <printing/engine/ReportStyles.h>

#include <common/Clock.h>
#include <platform/ProgramState.h>

frmPrintPanel::frmPrintPanel(const PrintRequest& request, QWidget* parent)
    : PrintWindowBase(PrintWindow::Panel, request, parent)
{
}

void frmPrintPanel::Show()
{
    ShowPrintWindow<frmPrintPanel>(CurrentPrintRequest());
}

void frmPrintPanel::DefineReportHeader()
{
    DefineReportHeaderPanel(m_job);
}

void frmPrintPanel::Form_Load()
{
    move(0, 0);
    try {
        DefineReportHeader();
        gLastActivity = Clock::now();
        if (m_request.reportName == u"PrintScreenImage")
            dispatch();
    } catch (const ReportError& error) {
        // The window stays usable with whatever was defined.
        Prompt::errorBoxProcedure(error.number, error.description, QStringLiteral("Form_Load"),
                                  QStringLiteral("Form frmPrintPanel"));
    }
    gLastActivity = Clock::now();
    if (m_request.noPreview())
        cmdExit_Click();
}
