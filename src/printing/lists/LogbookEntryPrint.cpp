/*
 * Prints the one logbook entry open in the entry window as a two-column sheet of labels and
 * values, followed by its long text. PrintLogbookEntry reads the configurable word for "on hold",
 * describes the job to RunFramed and hands it layOutDetails as the body. The layout takes its
 * values from the request's context and not from the database, so unsaved edits held there print
 * too.
 */
#include "LogbookEntryPrint.h"

#include "GridListTable.h"

#include <printing/engine/ReportFrame.h>

#include <common/SqlText.h>
#include <startup/CardNumbers.h>
#include <startup/OptionReaders.h>

namespace {

const QString kEntryWindow = QStringLiteral("frmLogbook");

// Rows 1 to 12 are written below; the last number goes to EndEntrySheet with the heading of the
// long text. Adding a field means raising this count as well.
constexpr int kRows = 13;

void layOutDetails(ReportJob& job, const QString& onHoldWord)
{
    ReportBuilder& vp = job.vp;
    const PrintContext& context = job.request.context;
    const auto text = [&context](const QString& control) { return context.text(kEntryWindow, control); };
    // What the desk typed leaves masked.
    const auto typed = [&text](const QString& control) { return MaskOutgoingText(text(control)); };
    // A greyed box is not ticked.
    const auto yesNo = [&context](const QString& control) {
        // A control absent from the context converts to 0 and so prints "No".
        return context.value(kEntryWindow, control).toInt() == 1 ? QStringLiteral("Yes") : QStringLiteral("No");
    };

    BeginEntrySheet(vp, QStringLiteral("Logbook Detail Information"), kRows);
    const auto row = [&vp](int number, const QString& label, const QString& value) {
        WriteLabelValue(vp, number, label, value);
    };
    row(1, QStringLiteral("Last Name:"), typed(QStringLiteral("txtLastName")));
    row(2, QStringLiteral("First Name:"), typed(QStringLiteral("txtFirstName")));
    row(3, QStringLiteral("Room Number:"), typed(QStringLiteral("txtRoomNumber")));
    // Tested unmasked, so that only a truly blank date drops the line. Row numbers are fixed:
    // without an arrival date row 4 stays unwritten and the later rows do not move up.
    const QString arrival = text(QStringLiteral("txtSelect(1)"));
    if (!arrival.trimmed().isEmpty())
        row(4, QStringLiteral("Arrival Date:"), MaskOutgoingText(arrival));
    row(5, QStringLiteral("Reference Date:"), typed(QStringLiteral("txtSelect(0)")));
    row(6, QStringLiteral("Type of Entry:"), typed(QStringLiteral("cboTypes")));
    row(7, QStringLiteral("Is Entry Complete?:"), yesNo(QStringLiteral("chkComplete")));
    row(8, QStringLiteral("Is Entry Cancelled?:"), yesNo(QStringLiteral("chkCancelled")));
    row(9, QStringLiteral("Is Entry ") + onHoldWord + QStringLiteral("?:"), yesNo(QStringLiteral("chkOnHold")));
    row(10, QStringLiteral("Is Entry Pending?:"), yesNo(QStringLiteral("chkPending")));
    row(11, QStringLiteral("Guest Notification:"), typed(QStringLiteral("cboNotified")));
    row(12, QStringLiteral("Logbook ID:"), text(QStringLiteral("lblLogBookID")));
    EndEntrySheet(vp, kRows, QStringLiteral("Additional Details:"),
                  MaskOutgoingText(RemoveCarriageReturns(text(QStringLiteral("txtLogEntry")))));
}

} // namespace

void PrintLogbookEntry(ReportJob& job)
{
    QString onHoldWord = GetValueFromKey(QStringLiteral("OnHoldName"), QStringLiteral("On Hold"));
    // The label adds its own "?:", so a stored "On Hold:" still gives "Is Entry On Hold?:".
    onHoldWord.remove(QLatin1Char(':'));
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintLogbookEntry");
    RunFramed(job, frame, [&onHoldWord](ReportJob& framed) { layOutDetails(framed, onHoldWord); });
}
