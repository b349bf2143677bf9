#pragma once

#include <common/Files.h>
#include <printing/engine/PagePainter.h>
#include <printing/engine/PrintJob.h>
#include <printing/preview/PreviewControl.h>
#include <platform/Prompt.h>

#include <QDialog>
#include <QTimer>

#include <array>
#include <memory>

class QLabel;
class QPushButton;

// What the three print windows share: their controls, the request they were loaded with, the
// fresh window state of the request, and the running of one report procedure on their preview.
class PrintWindowBase : public QDialog
{
    Q_OBJECT
public:
    PrintWindowBase(PrintWindow window, const PrintRequest& request, QWidget* parent = nullptr);
    ~PrintWindowBase() override;

    PreviewControl* vp = new PreviewControl;
    PdfControl ctlPDF;
    QWidget* picFrame = nullptr;
    QLabel* lblCaption = nullptr;
    std::array<QPushButton*, 2> cmdPDF{};
    QPushButton* cmdRTF = nullptr;
    std::array<QLabel*, 2> lblPDF{};
    QPushButton* cmdExit = nullptr;
    QLabel* picMap = nullptr;
    QLabel* picGraphic = nullptr;

    const PrintRequest& request() const { return m_request; }
    PrintWindowState& state() { return m_state; }
    ReportJob& job() { return m_job; }
    // The window closed itself during its load (the no-preview path).
    bool closedByItself() const { return m_closed; }

    // Lays out long documents as the desk's preview does: the first page at once and the rest of
    // a long table in slices while the window answers, the page count growing (see
    // ReportBuilder::setStreaming). Set before Form_Load.
    void setStreaming(bool on);
    // Rows of the document are still being laid out.
    bool layingOut() const { return vp->builder().layoutPending(); }
    // Lays out a slice of the rows left; what the window's timer runs. False once none is left.
    bool layOutSlice();
    // The longest a slice runs before the window answers again.
    static constexpr int kSliceMilliseconds = 20;

    // Closes the window.
    void cmdExit_Click();
    // 0 "Create PDF": writes the document as a PDF in the work folder; 1 "PDF && Email": also
    // hands it to the mail program.
    void cmdPDF_Click(int index);
    // Builds the report once more in RTF mode, which writes and opens the RTF file.
    void cmdRTF_Click();
    // Opens the PDF that lblPDF(1) names.
    void lblPDF_Click(int index);
    void Form_Resize();
    // Hands the PDF at 'path' to the mail program, addressed to the guest where the report has one.
    void SendEMail(const QString& path);

    // The PDF file of a title: the work folder, the title ("Report" when blank) with anything
    // that could lead out of the folder replaced, and ".pdf".
    static QString PdfPath(const QString& workFolder, const QString& title);

protected:
    // Runs the report of the request's name from this window's table; false when none has it.
    bool dispatch();
    void loadLogo(bool allowed);
    void readDateFormats();
    QString previewCaption() const;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    // Hands a written file to the desktop and tells where it is (OpenWrittenFile); a message when it
    // is not there to open.
    void openWrittenFile(const QString& path, WrittenFileNotice notice = WrittenFileNotice::Always);
    // The job a page start works with: the window's own, or while rows left for later are laid out,
    // one whose state is as it stood when the table ended (the report has moved on since).
    ReportJob& pageStartJob();

    PrintRequest m_request;
    PrintWindowState m_state;
    PrintWindow m_window;
    ReportJob m_job;
    bool m_closed = false;

private:
    void layoutDeferred();
    void layoutSettled();

    bool m_dispatching = false; // the report procedure is running
    QString m_pdfPath;          // the PDF last written, which lblPDF names and opens
    // A long document's window keeps the heap it grows for its life (see PagePainter::HeapKept).
    std::unique_ptr<PagePainter::HeapKept> m_heapKept;
    QTimer m_layoutTimer;
    // The state page starts of the rows left for later see, and what it held when they were left.
    std::unique_ptr<PrintWindowState> m_runState;
    std::unique_ptr<ReportJob> m_runJob;
    bool m_leftPageFlag = false;
    int m_leftLocationIndex = 0;
};

// Shows a print window for a request: loads it (which runs the report) and, unless it closed
// itself on the no-preview path, shows it modally until the user closes it. A long document shows
// its first page at once and the rest of its pages as they are laid out.
template <typename Window> void ShowPrintWindow(const PrintRequest& request)
{
    InstallDefaultPrinter();
    Window window(request);
    window.setStreaming(true);
    window.Form_Load();
    if (!window.closedByItself())
        Prompt::showModal(&window);
}
