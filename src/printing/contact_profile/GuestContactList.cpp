/*
 * Prints the contacts that match a keyword search as a two-column table, on letterhead or report
 * paper depending on the window. PrintContactGL sets up the frame and gives RunFramed two
 * callbacks that share one local list: the first reads the contacts and reports whether there are
 * any, the second lays them out. The query thus runs once, and the table is sized from the same
 * rows it prints.
 */
#include "GuestContactList.h"

#include <printing/engine/ReportFrame.h>
#include <printing/lists/GridListTable.h>

#include <contacts/GuestList.h>
#include <startup/CardNumbers.h>

namespace {

const QString kSearchWindow = QStringLiteral("frmSearch");

// Values missing from the context turn into an empty text, 0 or false rather than an error.
GuestListCriteria criteria(const PrintContext& context)
{
    GuestListCriteria values;
    values.keyword = context.text(kSearchWindow, GuestListKeys::kKeyword);
    values.languageId = context.value(kSearchWindow, GuestListKeys::kLanguage).toInt();
    values.city = context.text(kSearchWindow, GuestListKeys::kCity);
    values.byArea = context.value(kSearchWindow, GuestListKeys::kByArea).toBool();
    return values;
}

void guestListBody(ReportJob& job, const QList<GuestListRow>& contacts)
{
    ReportBuilder& vp = job.vp;
    const bool letterhead = job.window == PrintWindow::LH;
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.WriteParagraph(MaskOutgoingText(job.request.context.text(kSearchWindow, GuestListKeys::kKeyword)));

    vp.ApplyStyle(QStringLiteral("Table"));
    if (letterhead) {
        vp.setTableBorder(0);
        SetLetterheadMargins(job);
    }
    // The table is sized by the contacts delivered, each followed by a blank row.
    const int rows = int(contacts.size()) * 2;
    // Three contacts give six rows: the loop fills rows 1, 3 and 5, and rows 2, 4 and 6 stay
    // blank.
    BeginTwoColumnTable(vp, rows, QStringLiteral("1.5in"), QStringLiteral("5.0in"));
    vp.TableCell(Tc::FontBold, vpAll, 1, vpAll, 1, true);
    for (int index = 0; index < contacts.size(); ++index) {
        const int row = 2 * index + 1;
        vp.TableCell(Tc::Text, row, 1, MaskOutgoingText(contacts[index].contactName));
        vp.TableCell(Tc::Text, row, 2, MaskOutgoingText(contacts[index].guestListText));
    }
    vp.EndTable();
}

} // namespace

void PrintContactGL(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintContactGL");
    frame.rtf = true;
    if (job.window == PrintWindow::LH) {
        frame.paper = FrameOptions::Paper::LetterHead;
        frame.letterheadMargins = true;
    } else {
        frame.paper = FrameOptions::Paper::Report;
        frame.firstStyle = QStringLiteral("Header");
    }
    // The contacts are read before the document begins: without one there is nothing to print.
    QList<GuestListRow> contacts;
    // Both callbacks hold the list by reference, so it must be declared outside them and outlive
    // the RunFramed call. The body relies on this one having run first; otherwise it would find
    // the list empty.
    frame.listEmpty = [&contacts](const ReportJob& reading) {
        contacts = GetGuestListData(criteria(reading.request.context));
        return contacts.isEmpty();
    };
    RunFramed(job, frame, [&contacts](ReportJob& framed) { guestListBody(framed, contacts); });
}
