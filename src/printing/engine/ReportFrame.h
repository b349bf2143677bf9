#pragma once

#include "PrintJob.h"

#include <optional>

// The frame every report procedure runs in: the opening of the document on the window's
// builder, the closing (preview, printer, PDF, RTF) and the error handler. A report family
// describes its procedure's variant in FrameOptions and writes only the body:
//
//     RegisterReport(PrintWindow::Obj, QStringLiteral("PrintDueBack"),
//                    {QStringLiteral("PrintDueBack"), false,
//                     Framed({.procedure = QStringLiteral("PrintDueBack")}, [](ReportJob& job) { ... })});
// Page margins in inches.
struct ReportMargins
{
    double left = 1, right = 1, top = 1, bottom = 1;
};

struct FrameOptions
{
    enum class Paper { Window, LetterHead, Report, None };
    enum class PageFlag {
        Unused,
        SetForFirstPage, // set before the document begins, cleared right after (event lists)
        SetBeforeBegin,  // set before the document begins; the body clears it (contact extras)
        ClearAtEnd,      // cleared when the report ends (itineraries)
    };
    enum class Handler {
        A, // any failure stops the report
        B, // a skippable failure (1004) is left out and the report goes on
    };
    enum class ErrorLayout { OccurredAt, Procedure };

    using Margins = ReportMargins;

    QString procedure;              // named in the error box
    Paper paper = Paper::Window;    // Window: the letterhead paper in frmPrintLH, the report paper otherwise
    bool letterheadMargins = false; // the letterhead margins before the document begins
    std::optional<Margins> margins; // these margins before the document begins (after the letterhead ones)
    bool pageOptionMinus4 = false;  // the property forms' printer page option
    bool landscape = false;
    bool rtf = false;               // export to RTF while the window reruns the report for it
    bool exportBeforePaper = false; // the export set-up comes before the paper size
    bool hourglass = true;
    PageFlag pageFlag = PageFlag::Unused;
    QString firstStyle;      // applied right after the document begins ("Header", "LandHeader")
    bool logoBlock = false;  // an empty paragraph, the letterhead logo, the text below it
    bool printToPdf = false; // honours the request's print-to-PDF switch
    Handler handler = Handler::B;
    ErrorLayout errorLayout = ErrorLayout::OccurredAt;
    // A list printout: true when the request holds no row to print. The desk is then told so and
    // the print window closes unseen; no document begins, so nothing reaches the printer.
    std::function<bool(const ReportJob&)> listEmpty;
};

using ReportBody = std::function<void(ReportJob&)>;

// Runs the body inside the frame. Failures end in the procedure's error box; the document then
// stays as far as it was built and is neither printed nor written to a file, and the report's
// after-output action is dropped. A document printed without preview runs that action at once.
void RunFramed(ReportJob& job, const FrameOptions& options, const ReportBody& body);
ReportProcedure Framed(FrameOptions options, ReportBody body);

// The emptiness test of a list printed from the request's grid (FrameOptions::listEmpty).
bool RequestGridEmpty(const ReportJob& job);

// The sentence a print command says when its list holds no row.
QString NothingToPrintText();
// Says that there is nothing to print; with a job, also closes its print window unseen. A report
// calls it before its document begins.
void TellNothingToPrint();
void TellNothingToPrint(ReportJob& job);
// A report that failed for want of a printer is told in a plain sentence rather than in its error
// layout; true when the failure was that and has been told.
bool TellMissingPrinter(const ReportError& error);

// Frame steps for procedures that open or close their document in their own order.
void OpenDocument(ReportJob& job, const FrameOptions& options);
void CloseDocument(ReportJob& job, const FrameOptions& options);
// The letterhead logo block: an empty paragraph, the logo when the letterhead logo is on, and
// the current position 0.1 inch below where the logo stands (whether or not it was drawn).
void LetterheadLogoBlock(ReportJob& job);
// The letterhead logo at its place on the page when the letterhead logo is on; the text position
// stays where it was.
void DrawLetterheadLogo(ReportJob& job);
// Sets the four letterhead margins (left, right, top, bottom) of the print options.
void SetLetterheadMargins(ReportJob& job);
// The line 0.1 inch below the logo's bottom edge, in inches.
double BelowLogoInches(const ReportJob& job);
