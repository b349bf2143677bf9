#include "frmPrintLH.h"

#include "PrintRequest.h"

#include <printing/engine/PageSetup.h>
#include <printing/engine/ReportStyles.h>

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>

frmPrintLH::frmPrintLH(const PrintRequest& request, QWidget* parent) : PrintWindowBase(PrintWindow::LH, request, parent)
{
    vp->builder().setPageStartHandler([this] { vp_PageStart(); });
}

void frmPrintLH::Show()
{
    ShowPrintWindow<frmPrintLH>(CurrentPrintRequest());
}

void frmPrintLH::DefineReportStyles()
{
    ::DefineReportStyles(m_job);
}

void frmPrintLH::vp_PageStart()
{
    PageStartLH(m_job);
}

QString frmPrintLH::GetTitleText(qint16 part)
{
    const QString number = QString::number(part);
    try {
        bool isNumber = false;
        const int kind = ReportValueFromKey(QStringLiteral("CustomItineraryType") + number, QStringLiteral("0"))
                             .trimmed()
                             .toInt(&isNumber);
        if (!isNumber)
            throw ReportError{13, QStringLiteral("Type mismatch")};
        const QString value = ReportValueFromKey(QStringLiteral("CustomItineraryValue") + number, QString()).trimmed();
        const PrintFormValues& form = m_request.printForm;
        const auto requireForm = [&form] {
            if (!form.present)
                throw ReportError{91, QStringLiteral("Object variable or With block variable not set")};
        };
        const auto selection = [&](const QString& indicator) {
            requireForm();
            bool valid = false;
            const qint32 id = form.profileId.trimmed().toInt(&valid);
            if (!valid)
                throw ReportError{13, QStringLiteral("Type mismatch")};
            return ReportProfilePreference(QString::number(id), indicator);
        };
        switch (kind) {
        case 0:
            return QString();
        case 1:
            requireForm();
            return form.selectedGuest;
        case 3: {
            // The caption's colon is not part of the indicator's name.
            const QString caption = value.endsWith(u':') ? value : value + QStringLiteral(":");
            return caption + QStringLiteral(" ") + selection(caption.chopped(1));
        }
        case 4:
            return selection(value);
        case 5:
            return Vb::Format(Clock::now(), value);
        default: // 2, the site's own text, and any kind this version does not know
            return value;
        }
    } catch (const ReportError& error) {
        Prompt::errorBoxOccurredAt(error.number, QStringLiteral("GetTitleText"), QStringLiteral("Form frmPrintLH"),
                                   error.description);
        return QString();
    }
}

void frmPrintLH::Form_Load()
{
    move(x(), 0);
    try {
        DefineReportStyles();
        gLastActivity = Clock::now();
        m_state.mCloseOnActivate = false;
        loadLogo(m_request.options.useLHLogo);
        readDateFormats();
        dispatch();
    } catch (const ReportError& error) {
        Prompt::errorBoxProcedure(error.number, error.description, QStringLiteral("Form_Load"),
                                  QStringLiteral("Form frmPrintLH"));
        return;
    }
    setWindowTitle(previewCaption());
    // The logo preview is always shown; any other request without preview closes at once.
    if (m_request.reportName != u"PrintPreview" && m_request.noPreview()) {
        hide();
        m_state.mCloseOnActivate = true;
        Form_Activate();
    }
}

void frmPrintLH::Form_Activate()
{
    if (m_state.mCloseOnActivate)
        cmdExit_Click();
}

void frmPrintLH::done(int result)
{
    gPrintReportTitle.clear();
    PrintWindowBase::done(result);
}
