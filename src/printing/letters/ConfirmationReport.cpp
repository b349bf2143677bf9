#include "ConfirmationReport.h"

#include <common/TextChunkStore.h>
#include <platform/VbCompat.h>
#include <profiles/ProfileLookups.h>
#include <startup/CardNumbers.h>
#include <startup/OptionReaders.h>

namespace {

const QString kProcedure = QStringLiteral("PrintConfirmationReport");

constexpr int kFirstPanelRow = 8;

void layOutConfirmation(ReportJob& job, const GuestLetter& letter)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("Table"));
    WriteLetterTable(vp, letter);
    vp.ApplyStyle(QStringLiteral("Normal"));
    DrawLetterContactPicture(vp, letter.contactPicture);
    if (letter.largeFont) {
        // Applying the style set its own size again.
        vp.setFontSize(12);
        vp.WriteParagraph(QString());
    }
    if (!letter.guestText.isEmpty()) {
        vp.WriteParagraph(QString());
        vp.setFontBold(!letter.largeFont);
        vp.WriteParagraph(letter.guestTextHeading + QStringLiteral("  "));
        vp.WriteParagraph(QString());
        vp.setFontBold(false);
        vp.WriteParagraph(letter.guestText);
        vp.WriteParagraph(QString());
    }
    vp.WriteParagraph(QString());
    WriteLetterEnd(vp, letter);
}

} // namespace

GuestLetter BuildConfirmationReport(const PrintRequest& request, const PrintWindowState& state)
{
    const EntryValues entry(request);
    const int language = request.options.languageId;
    const auto caption = [language](int line) { return LetterCaptionText(language, line); };
    const auto out = [](const QString& text) { return MaskOutgoingText(text); };

    GuestLetter letter;
    letter.largeFont = entry.on(QStringLiteral("chkFontPlus"));
    letter.valueEmphasis = !letter.largeFont;
    letter.provisionalRows = entry.number(QStringLiteral("lblLineCount")) + 5;

    letter.addRow(
        1, caption(LetterCaption::ConfirmationFor),
        out(entry.text(QStringLiteral("txtFirstName")) + QLatin1Char(' ') + entry.text(QStringLiteral("txtLastName"))));
    if (LetterSettingSwitch(QStringLiteral("PrintSpouseName"))) {
        const QString spouse =
            GetProfilePreference(entry.number(QStringLiteral("lblProfileID")), QStringLiteral("Spouse Name"));
        if (!spouse.trimmed().isEmpty())
            letter.addRow(2, caption(LetterCaption::SpouseName), out(spouse));
    }
    const QString arrival = entry.indexed(QStringLiteral("txtSelect"), 1);
    if (!arrival.trimmed().isEmpty())
        letter.addRow(3, caption(LetterCaption::Arriving), Vb::Format(arrival, QStringLiteral("Long Date")));
    const QString room =
        LetterRoomValue(entry.text(QStringLiteral("txtRoomNumber")), GetBooleanValue(QStringLiteral("PrintRoom")),
                        GetBooleanValue(QStringLiteral("PrintRmNO")));
    if (!room.isEmpty())
        letter.addRow(4, caption(LetterCaption::RoomNumber), out(room));
    letter.addRow(5, caption(LetterCaption::YourRequest), out(entry.text(QStringLiteral("cboTypes"))));
    LetterDateLine date;
    date.date = entry.indexed(QStringLiteral("txtSelect"), 0);
    date.time = entry.text(QStringLiteral("txtReferTime"));
    date.dateFormat = state.mReferenceDateFormat;
    date.noReferTime = LetterSettingSwitch(QStringLiteral("NoReferTime"));
    date.timeSegments = GetBooleanValue(QStringLiteral("TimeSegments"));
    date.at = caption(LetterCaption::At);
    date.isConfirmed = caption(LetterCaption::IsConfirmedAs);
    letter.addRow(6, caption(LetterCaption::ForThisDate), out(LetterDateText(date)));

    int row = kFirstPanelRow;
    for (const LetterRow& line : LetterPanelLines(entry, {}))
        letter.addRow(row++, line.caption, line.value);
    // The table ends with two empty rows after the last line (rows 7 to 9 without lines).
    letter.lastRow = row + 1;

    letter.contactPicture = LetterContactPicture(request.options.networkPath, entry.text(QStringLiteral("lblContactID")));
    const QString guestText = GetECT(entry.number(QStringLiteral("lblLogTypeID")), QStringLiteral("W"));
    if (!guestText.trimmed().isEmpty()) {
        letter.guestTextHeading = caption(LetterCaption::AdditionalInformation);
        letter.guestText = out(guestText);
    }
    letter.signatureText = out(GetECT(0, QStringLiteral("S") + QString::number(language)));
    letter.closing = ReadLetterClosing(language, entry.text(QStringLiteral("lblWhoEntered")));
    return letter;
}

void PrintConfirmationReport(ReportJob& job)
{
    GuestLetter letter;
    if (!PlanLetters(job, kProcedure, [&] { letter = BuildConfirmationReport(job.request, job.state); }))
        return;
    FrameOptions frame;
    frame.procedure = kProcedure;
    frame.firstStyle = QStringLiteral("Header");
    RunFramed(job, frame, [&letter](ReportJob& framed) { layOutConfirmation(framed, letter); });
}
