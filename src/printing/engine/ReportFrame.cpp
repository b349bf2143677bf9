#include "ReportFrame.h"

#include "Units.h"

#include <platform/Prompt.h>

#include <QCursor>
#include <QGuiApplication>

#include <exception>

namespace {

// The hourglass for the length of a report.
class Hourglass
{
public:
    explicit Hourglass(bool on) : m_on(on && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    {
        if (m_on)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~Hourglass()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    bool m_on;
};

bool printDirectly(const ReportJob& job, const FrameOptions& options)
{
    return job.request.noPreview() || (options.printToPdf && job.request.printToPDF);
}

void setUpExport(ReportJob& job, const FrameOptions& options)
{
    if (!options.rtf || !job.state.mRTFMode)
        return;
    job.vp.setExportFormat(4);
    job.vp.setExportFile(job.request.options.workAreaPath + QStringLiteral("Export.rtf"));
}

void showError(const ReportJob& job, const FrameOptions& options, const ReportError& error)
{
    if (TellMissingPrinter(error))
        return;
    const QString owner = QStringLiteral("Form ") + printWindowName(job.window);
    if (options.errorLayout == FrameOptions::ErrorLayout::Procedure)
        Prompt::errorBoxProcedure(error.number, error.description, options.procedure, owner);
    else
        Prompt::errorBoxOccurredAt(error.number, options.procedure, owner, error.description);
}

} // namespace

bool RequestGridEmpty(const ReportJob& job)
{
    return !job.request.grid.hasDataRows();
}

QString NothingToPrintText()
{
    return QStringLiteral("There is nothing to print: the list is empty.");
}

void TellNothingToPrint()
{
    Prompt::msgBox(NothingToPrintText(), Prompt::Buttons::Ok, Prompt::Icon::Information);
}

void TellNothingToPrint(ReportJob& job)
{
    TellNothingToPrint();
    job.state.nothingToShow = true;
}

bool TellMissingPrinter(const ReportError& error)
{
    if (error.number != kNoPrinterError)
        return false;
    Prompt::msgBox(QStringLiteral("No printer is set up on this workstation, so the document was not printed.  "
                                  "Please ask your System Administrator to set one up."),
                   Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    return true;
}

double BelowLogoInches(const ReportJob& job)
{
    const PrintOptionValues& options = job.request.options;
    return job.logoHeightInches() * options.logoAspect + 0.1 + options.logoRightMargin;
}

void SetLetterheadMargins(ReportJob& job)
{
    const PrintOptionValues& values = job.request.options;
    job.vp.setMarginLeft(Units::inchText(values.lhLeftMargin));
    job.vp.setMarginRight(Units::inchText(values.lhRightMargin));
    job.vp.setMarginTop(Units::inchText(values.lhTopMargin));
    job.vp.setMarginBottom(Units::inchText(values.lhBottomMargin));
}

void DrawLetterheadLogo(ReportJob& job)
{
    const PrintOptionValues& options = job.request.options;
    if (options.useLHLogo)
        job.vp.DrawPicture(job.state.picLogo, Units::inchText(options.logoLeftMargin),
                           Units::inchText(options.logoRightMargin), Units::percentText(options.logoAspect),
                           Units::percentText(options.logoAspect));
}

void LetterheadLogoBlock(ReportJob& job)
{
    job.vp.WriteParagraph(QString());
    DrawLetterheadLogo(job);
    job.vp.setCurrentY(Units::inchText(BelowLogoInches(job)));
}

void OpenDocument(ReportJob& job, const FrameOptions& options)
{
    ReportBuilder& vp = job.vp;
    const PrintOptionValues& values = job.request.options;
    if (options.exportBeforePaper)
        setUpExport(job, options);
    switch (options.paper) {
    case FrameOptions::Paper::Window:
        vp.setPaperSize(job.window == PrintWindow::LH ? values.lhPaperSize : values.reportPaperSize);
        break;
    case FrameOptions::Paper::LetterHead:
        vp.setPaperSize(values.lhPaperSize);
        break;
    case FrameOptions::Paper::Report:
        vp.setPaperSize(values.reportPaperSize);
        break;
    case FrameOptions::Paper::None:
        break;
    }
    if (options.pageOptionMinus4)
        vp.setPageOption(-4);
    if (options.letterheadMargins)
        SetLetterheadMargins(job);
    if (options.margins) {
        vp.setMarginLeft(Units::inchText(options.margins->left));
        vp.setMarginRight(Units::inchText(options.margins->right));
        vp.setMarginTop(Units::inchText(options.margins->top));
        vp.setMarginBottom(Units::inchText(options.margins->bottom));
    }
    if (!options.exportBeforePaper)
        setUpExport(job, options);
    if (options.landscape)
        vp.setOrientation(1);
    vp.setPreviewMode(!printDirectly(job, options));
    if (options.pageFlag == FrameOptions::PageFlag::SetForFirstPage ||
        options.pageFlag == FrameOptions::PageFlag::SetBeforeBegin)
        job.state.mPageFlag = true;
    vp.BeginDocument();
    if (options.pageFlag == FrameOptions::PageFlag::SetForFirstPage)
        job.state.mPageFlag = false;
    if (!options.firstStyle.isEmpty())
        vp.ApplyStyle(options.firstStyle);
    if (options.logoBlock)
        LetterheadLogoBlock(job);
}

void CloseDocument(ReportJob& job, const FrameOptions& options)
{
    ReportBuilder& vp = job.vp;
    vp.EndTable();
    if (printDirectly(job, options))
        vp.PrintDocument(false);
    else
        job.state.previewShown = true;
    vp.EndDocument();
    if (vp.printed())
        RunAfterOutput(job.state);
    if (options.printToPdf && job.request.printToPDF && job.createPdf)
        job.createPdf();
    if (options.rtf && job.state.mRTFMode) {
        if (job.openFile)
            job.openFile(vp.ExportFile());
        vp.setExportFile(QString());
        vp.setExportFormat(0);
    }
    if (options.pageFlag == FrameOptions::PageFlag::ClearAtEnd)
        job.state.mPageFlag = false;
}

void RunFramed(ReportJob& job, const FrameOptions& options, const ReportBody& body)
{
    const Hourglass hourglass(options.hourglass);
    const ReportBuilder::ErrorMode mode = job.vp.errorMode();
    job.vp.setErrorMode(options.handler == FrameOptions::Handler::A ? ReportBuilder::ErrorMode::Stop
                                                                    : ReportBuilder::ErrorMode::Skip);
    bool bodyDone = false;
    try {
        // An empty list is told before any document begins, so no blank page is shown or printed.
        if (options.listEmpty && options.listEmpty(job)) {
            TellNothingToPrint(job);
            job.vp.setErrorMode(mode);
            return;
        }
        OpenDocument(job, options);
        body(job);
        bodyDone = true;
        CloseDocument(job, options);
    } catch (const ReportError& error) {
        if (error.number == kSkippableError && options.handler == FrameOptions::Handler::B && !bodyDone) {
            // The failing step is left out; the report ends as it normally would.
            try {
                CloseDocument(job, options);
            } catch (const ReportError& late) {
                job.state.afterOutput = nullptr;
                showError(job, options, late);
            }
        } else {
            job.state.afterOutput = nullptr;
            showError(job, options, error);
        }
    } catch (const std::exception& error) {
        job.state.afterOutput = nullptr;
        showError(job, options, {5, QString::fromLocal8Bit(error.what())});
    }
    job.vp.setErrorMode(mode);
}

ReportProcedure Framed(FrameOptions options, ReportBody body)
{
    return [options = std::move(options), body = std::move(body)](ReportJob& job) { RunFramed(job, options, body); };
}
