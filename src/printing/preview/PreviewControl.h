#pragma once

#include <printing/engine/ReportBuilder.h>

#include <QWidget>

class PreviewPages;
class QLabel;
class QPrinterInfo;
class QToolButton;

// The print-preview control of the print windows: the document builder the report procedures
// write to, the view of its pages, and the commands along its top edge: print through the system
// print dialog, fit the width, show the whole page, zoom, and move from page to page.
class PreviewControl : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewControl(QWidget* parent = nullptr);
    ~PreviewControl() override;

    ReportBuilder& builder() { return m_builder; }
    const ReportDocument& document() const { return m_builder.document(); }
    // Shows the document as it now stands: its finished pages while rows are still being laid out.
    void refresh();
    // Lays out what the builder left for later, then shows the whole document (printing, a PDF).
    void completeLayout();

    QToolButton* cmdPrint = nullptr;
    QToolButton* cmdFitWidth = nullptr;
    QToolButton* cmdWholePage = nullptr;
    QToolButton* cmdZoomIn = nullptr;
    QToolButton* cmdZoomOut = nullptr;
    QToolButton* cmdFirstPage = nullptr;
    QToolButton* cmdPreviousPage = nullptr;
    QLabel* lblPage = nullptr; // "Page n of m"
    QToolButton* cmdNextPage = nullptr;
    QToolButton* cmdLastPage = nullptr;
    PreviewPages* picPages = nullptr;

    // "&Print..." (Ctrl+P): the system print dialog (printer, copies, page range), then the chosen
    // pages as laid out. A cancelled dialog prints nothing; a printer that fails is reported and
    // the document stays in the preview.
    void cmdPrint_Click();
    void cmdFitWidth_Click();
    void cmdWholePage_Click();
    void cmdZoomIn_Click();
    void cmdZoomOut_Click();
    void cmdFirstPage_Click();
    void cmdPreviousPage_Click();
    void cmdNextPage_Click();
    void cmdLastPage_Click();

    // The page shown, from 1 (0 without pages), and the number of pages.
    int currentPage() const;
    int pageCount() const;

Q_SIGNALS:
    // The chosen pages went to the printer the user chose in the print dialog.
    void printed();

private:
    void showCommands();

    ReportBuilder m_builder;
};

// The PDF control: writes the preview's document as a PDF file.
class PdfControl
{
public:
    // False with a message when the file cannot be written.
    // The document is laid out whole first; its pages are then drawn one at a time.
    bool ConvertDocument(PreviewControl* vp, const QString& path, QString* error = nullptr) const;
};

// Printing without preview: the whole document on the system's default printer, no dialog. A
// document that finds no printer, or that the printer fails on, ends its report with a
// ReportError that names the cause (the report's error box), so it is not taken as printed.
class DefaultPrinterSink : public PrinterSink
{
public:
    using Finder = QPrinterInfo (*)();
    // 'find' gives the printer to use; a null printer is none.
    explicit DefaultPrinterSink(Finder find);
    void print(const ReportDocument& document) override;

private:
    Finder m_find;
};

// Installs a DefaultPrinterSink on the system's default printer as the engine's default printer
// when the first print window opens and no other printer was installed.
void InstallDefaultPrinter();
