/*
 * Builds and prints the guest's and the vendor's request form through one shared path, with the
 * kind deciding the differences. printServiceRequest first has BuildServiceRequest compute a
 * complete GuestLetter inside PlanLetters, then hands layOutServiceRequest to RunFramed. Layout
 * reads the planned form and caption texts, so decisions about which rows appear belong in the
 * builder.
 */
#include "ServiceRequests.h"

#include <common/TextChunkStore.h>
#include <platform/VbCompat.h>
#include <startup/CardNumbers.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

namespace {

// Rows kept for the head block. Panel lines start at row 9 however many head rows are filled.
constexpr int kHeadRows = 8;

QString procedureName(ServiceRequestKind kind)
{
    return kind == ServiceRequestKind::Guest ? QStringLiteral("PrintGuestServiceRequest")
                                             : QStringLiteral("PrintVendorServiceRequest");
}

void layOutServiceRequest(ReportJob& job, const GuestLetter& form, int language)
{
    ReportBuilder& vp = job.vp;
    const auto caption = [language](int line) { return LetterCaptionText(language, line); };
    // Called after a style is applied, so that the 12-point size holds whatever size the style
    // brings.
    const auto largeFontLine = [&vp, &form] {
        if (form.largeFont) {
            vp.setFontSize(12);
            vp.WriteParagraph(QString());
        }
    };
    vp.ApplyStyle(QStringLiteral("Table"));
    WriteLetterTable(vp, form);
    vp.ApplyStyle(QStringLiteral("Normal"));
    largeFontLine();
    if (!form.guestText.isEmpty()) {
        vp.WriteParagraph(QString());
        // The heading follows the values column: bold in normal size, regular with the large font.
        vp.setFontBold(!form.largeFont);
        vp.WriteParagraph(form.guestTextHeading);
        vp.setFontBold(false);
        vp.WriteParagraph(form.guestText);
    }
    vp.ApplyStyle(QStringLiteral("Normal"));
    largeFontLine();
    vp.setSpaceAbove(QStringLiteral(".5in"));
    vp.WriteParagraph(caption(LetterCaption::Signature) + QStringLiteral("  ") + QString(27, QLatin1Char('_')));
    vp.setSpaceAbove(QStringLiteral(".5in"));
    // Sets the size alone, since largeFontLine would also put an empty line between the signature
    // and the date.
    if (form.largeFont)
        vp.setFontSize(12);
    vp.WriteParagraph(caption(LetterCaption::Date) + QString(7, QLatin1Char(' ')) + QString(12, QLatin1Char('_')));
}

void printServiceRequest(ReportJob& job, ServiceRequestKind kind)
{
    const QString procedure = procedureName(kind);
    GuestLetter form;
    if (!PlanLetters(job, procedure, [&] { form = BuildServiceRequest(kind, job.request, job.state); }))
        return;
    FrameOptions frame;
    frame.procedure = procedure;
    frame.rtf = true;
    frame.firstStyle = QStringLiteral("Header");
    const int language = job.request.options.languageId;
    // The form is captured by reference and lives in this call, so the layout callback must not be
    // kept beyond it.
    RunFramed(job, frame, [&form, language](ReportJob& framed) { layOutServiceRequest(framed, form, language); });
}

} // namespace

GuestLetter BuildServiceRequest(ServiceRequestKind kind, const PrintRequest& request, const PrintWindowState& state)
{
    const bool vendor = kind == ServiceRequestKind::Vendor;
    const EntryValues entry(request);
    const int language = request.options.languageId;
    const auto caption = [language](int line) { return LetterCaptionText(language, line); };
    const auto out = [](const QString& text) { return MaskOutgoingText(text); };
    const QString longDate = QStringLiteral("Long Date");

    GuestLetter form;
    form.largeFont = entry.on(QStringLiteral("chkFontPlus"));
    form.valueEmphasis = !form.largeFont;
    form.provisionalRows = entry.number(QStringLiteral("lblLineCount")) + kHeadRows;

    form.addRow(
        1, caption(LetterCaption::GuestName),
        out(entry.text(QStringLiteral("txtFirstName")) + QLatin1Char(' ') + entry.text(QStringLiteral("txtLastName"))));
    const QString spouse = LetterSpouseName(entry);
    // Row 2 belongs to the spouse; without a name it stays empty and the rows below do not move
    // up.
    if (!spouse.isEmpty())
        form.addRow(2, caption(LetterCaption::SpouseName), spouse);
    // The room keeps its row, filled or not; the rows after it move up when the logbook id or the
    // arrival date is left out.
    int row = 3;
    // With logbook id and arrival both printed, the id takes row 3, the room 4, the arrival 5, the
    // reference date 6 and the request 7. With neither, the room has row 3 and the last two take 4
    // and 5. Steps after the room therefore raise the number before using it.
    if (GetBooleanValue(BoolOption::kPrintLogID))
        form.addRow(row++, caption(LetterCaption::LogbookId), entry.text(QStringLiteral("lblLogBookID")));
    const QString room = entry.text(QStringLiteral("txtRoomNumber"));
    if (!room.trimmed().isEmpty() && (!vendor || GetBooleanValue(BoolOption::kPrintRoom)))
        form.addRow(row, caption(LetterCaption::RoomNumber), out(room));
    const QString arrival = entry.indexed(QStringLiteral("txtSelect"), 1);
    if (!arrival.trimmed().isEmpty())
        form.addRow(++row, caption(LetterCaption::Arriving),
                    Vb::Format(arrival, vendor ? longDate : state.mArrivalDateFormat));
    // Calls ReferenceDateText directly, so the NoReferTime switch has no effect on these forms and
    // no confirmation words follow the date.
    const QString referenceDate =
        ReferenceDateText(entry.indexed(QStringLiteral("txtSelect"), 0), entry.text(QStringLiteral("txtReferTime")),
                          vendor ? longDate : state.mReferenceDateFormat, GetBooleanValue(BoolOption::kTimeSegments),
                          caption(LetterCaption::At));
    form.addRow(++row, caption(LetterCaption::ReferenceDate), out(referenceDate));
    form.addRow(++row, caption(LetterCaption::TypeOfRequest), out(entry.text(QStringLiteral("cboTypes"))));

    // The vendor's form keeps marked and blank lines; the guest's drops them, except marked ones
    // labelled "Credit Card". In both, LetterPanelLines still leaves out a line holding a card
    // number when NoCreditCards is on.
    PanelLineRule rule;
    rule.markedCreditCard = !vendor;
    rule.printMarked = vendor;
    rule.printBlank = vendor;
    row = kHeadRows + 1;
    for (const LetterRow& line : LetterPanelLines(entry, rule))
        form.addRow(row++, line.caption, line.value);
    // The guest's form ends at its last used row; the vendor's keeps the rows it began with, so
    // a line left out leaves an empty row at the end.
    form.lastRow = vendor ? qMax(form.provisionalRows, row - 1) : row - 1;

    const QString text =
        GetECT(entry.number(QStringLiteral("lblLogTypeID")), vendor ? QStringLiteral("V") : QStringLiteral("W"));
    if (!text.trimmed().isEmpty()) {
        form.guestTextHeading = caption(LetterCaption::AdditionalInformation);
        form.guestText = out(text);
    }
    return form;
}

void PrintGuestServiceRequest(ReportJob& job)
{
    printServiceRequest(job, ServiceRequestKind::Guest);
}

void PrintVendorServiceRequest(ReportJob& job)
{
    printServiceRequest(job, ServiceRequestKind::Vendor);
}
