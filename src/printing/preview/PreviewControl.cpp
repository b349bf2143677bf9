#include "PreviewControl.h"

#include "PagePrinting.h"
#include "PreviewPages.h"

#include <printing/engine/PagePainter.h>
#include <platform/Prompt.h>

#include <QAction>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolButton>

namespace {

constexpr double kZoomStep = 1.25;

QToolButton* previewCommand(QWidget* parent, const QString& name, const QString& caption, const QString& tip = {})
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(tip.isEmpty() ? QString(caption).remove(u'&') : tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

PreviewControl::PreviewControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vp"));
    cmdPrint =
        previewCommand(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print..."), QStringLiteral("Print (Ctrl+P)"));
    cmdFitWidth = previewCommand(this, QStringLiteral("cmdFitWidth"), QStringLiteral("Fit Width"));
    cmdWholePage = previewCommand(this, QStringLiteral("cmdWholePage"), QStringLiteral("Whole Page"));
    cmdZoomIn = previewCommand(this, QStringLiteral("cmdZoomIn"), QStringLiteral("Zoom In"));
    cmdZoomOut = previewCommand(this, QStringLiteral("cmdZoomOut"), QStringLiteral("Zoom Out"));
    cmdFirstPage =
        previewCommand(this, QStringLiteral("cmdFirstPage"), QStringLiteral("First"), QStringLiteral("First Page"));
    cmdPreviousPage = previewCommand(this, QStringLiteral("cmdPreviousPage"), QStringLiteral("Previous"),
                                     QStringLiteral("Previous Page"));
    cmdNextPage =
        previewCommand(this, QStringLiteral("cmdNextPage"), QStringLiteral("Next"), QStringLiteral("Next Page"));
    cmdLastPage =
        previewCommand(this, QStringLiteral("cmdLastPage"), QStringLiteral("Last"), QStringLiteral("Last Page"));
    cmdFitWidth->setCheckable(true);
    cmdWholePage->setCheckable(true);
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setAlignment(Qt::AlignCenter);
    picPages = new PreviewPages(m_builder.document(), this);

    auto* print = new QAction(this);
    print->setShortcut(QKeySequence::Print);
    addAction(print);

    connect(cmdPrint, &QToolButton::clicked, this, &PreviewControl::cmdPrint_Click);
    connect(print, &QAction::triggered, this, &PreviewControl::cmdPrint_Click);
    connect(cmdFitWidth, &QToolButton::clicked, this, &PreviewControl::cmdFitWidth_Click);
    connect(cmdWholePage, &QToolButton::clicked, this, &PreviewControl::cmdWholePage_Click);
    connect(cmdZoomIn, &QToolButton::clicked, this, &PreviewControl::cmdZoomIn_Click);
    connect(cmdZoomOut, &QToolButton::clicked, this, &PreviewControl::cmdZoomOut_Click);
    connect(cmdFirstPage, &QToolButton::clicked, this, &PreviewControl::cmdFirstPage_Click);
    connect(cmdPreviousPage, &QToolButton::clicked, this, &PreviewControl::cmdPreviousPage_Click);
    connect(cmdNextPage, &QToolButton::clicked, this, &PreviewControl::cmdNextPage_Click);
    connect(cmdLastPage, &QToolButton::clicked, this, &PreviewControl::cmdLastPage_Click);
    connect(picPages, &PreviewPages::currentPageChanged, this, &PreviewControl::showCommands);

    auto* commands = new QHBoxLayout;
    commands->setContentsMargins(0, 0, 0, 0);
    commands->setSpacing(2);
    for (QWidget* command : {cmdPrint, cmdFitWidth, cmdWholePage, cmdZoomIn, cmdZoomOut})
        commands->addWidget(command);
    commands->addStretch(1);
    commands->addWidget(cmdFirstPage);
    commands->addWidget(cmdPreviousPage);
    commands->addWidget(lblPage);
    commands->addWidget(cmdNextPage);
    commands->addWidget(cmdLastPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(commands);
    layout->addWidget(picPages, 1);
    showCommands();
}

PreviewControl::~PreviewControl() = default;

void PreviewControl::refresh()
{
    picPages->setShownPages(m_builder.finishedPages());
    picPages->relayout();
}

void PreviewControl::completeLayout()
{
    if (!m_builder.layoutPending())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_builder.completeLayout();
    QGuiApplication::restoreOverrideCursor();
    refresh();
}

int PreviewControl::currentPage() const
{
    return picPages->currentPage() + 1;
}

int PreviewControl::pageCount() const
{
    return picPages->pageCount();
}

void PreviewControl::cmdPrint_Click()
{
    // The print dialog offers every page of the document.
    completeLayout();
    if (pageCount() == 0)
        return;
    // Without a printer the dialog offers a PDF file only; the desk is told why first.
    if (!PagePrinting::hasPrinter())
        Prompt::msgBox(QStringLiteral("No printer is set up on this workstation, so the document can be printed to a "
                                      "PDF file only.  Please ask your System Administrator to set one up."),
                       Prompt::Buttons::Ok, Prompt::Icon::Information);
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintCurrentPage);
    dialog.setMinMax(1, pageCount());
    if (Prompt::showModal(&dialog) != QDialog::Accepted)
        return;
    const QList<int> pages = PagePrinting::pagesToPrint(printer, pageCount(), picPages->currentPage());
    if (!PagePrinting::print(printer, document(), pages)) {
        const bool toFile = printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty();
        Prompt::msgBox(QStringLiteral("The document could not be printed:\r\n") +
                           (toFile ? printer.outputFileName() : printer.printerName()),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        return;
    }
    Q_EMIT printed();
}

void PreviewControl::cmdFitWidth_Click()
{
    picPages->setZoomMode(PreviewPages::Zoom::FitWidth);
}

void PreviewControl::cmdWholePage_Click()
{
    picPages->setZoomMode(PreviewPages::Zoom::WholePage);
}

void PreviewControl::cmdZoomIn_Click()
{
    picPages->zoomBy(kZoomStep);
}

void PreviewControl::cmdZoomOut_Click()
{
    picPages->zoomBy(1 / kZoomStep);
}

void PreviewControl::cmdFirstPage_Click()
{
    picPages->showPage(0);
}

void PreviewControl::cmdPreviousPage_Click()
{
    picPages->showPage(picPages->currentPage() - 1);
}

void PreviewControl::cmdNextPage_Click()
{
    picPages->showPage(picPages->currentPage() + 1);
}

void PreviewControl::cmdLastPage_Click()
{
    picPages->showPage(picPages->pageCount() - 1);
}

void PreviewControl::showCommands()
{
    const int count = pageCount();
    const int current = currentPage();
    lblPage->setText(QStringLiteral("Page %1 of %2").arg(current).arg(count));
    cmdPrint->setEnabled(count > 0);
    cmdZoomIn->setEnabled(count > 0);
    cmdZoomOut->setEnabled(count > 0);
    cmdFirstPage->setEnabled(current > 1);
    cmdPreviousPage->setEnabled(current > 1);
    cmdNextPage->setEnabled(current < count);
    cmdLastPage->setEnabled(current < count);
    cmdFitWidth->setChecked(picPages->zoomMode() == PreviewPages::Zoom::FitWidth);
    cmdWholePage->setChecked(picPages->zoomMode() == PreviewPages::Zoom::WholePage);
}

bool PdfControl::ConvertDocument(PreviewControl* vp, const QString& path, QString* error) const
{
    vp->completeLayout();
    return PdfOutput::write(vp->document(), path, error);
}

DefaultPrinterSink::DefaultPrinterSink(Finder find) : m_find(find) {}

void DefaultPrinterSink::print(const ReportDocument& document)
{
    if (document.pages.isEmpty())
        return;
    const QPrinterInfo info = m_find();
    if (info.isNull())
        throw ReportError{kNoPrinterError,
                          QStringLiteral("No default printer is set up on this computer, so the document "
                                         "was not printed.")};
    QPrinter printer(info, QPrinter::HighResolution);
    QList<int> pages;
    for (int index = 0; index < document.pages.size(); ++index)
        pages << index;
    if (!PagePrinting::print(printer, document, pages))
        throw ReportError{kPrinterFailedError, QStringLiteral("The printer ") + info.printerName() +
                                                   QStringLiteral(" could not print the document.")};
}

void InstallDefaultPrinter()
{
    static DefaultPrinterSink printer(&QPrinterInfo::defaultPrinter);
    if (!defaultPrinterSink())
        setDefaultPrinterSink(&printer);
}
