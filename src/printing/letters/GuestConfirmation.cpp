#include "GuestConfirmation.h"

#include <platform/VbCompat.h>
#include <startup/CardNumbers.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

namespace {

const QString kConfirmationProcedure = QStringLiteral("PrintGuestConfirmation");
// Where the rows of each style stand.
struct ConfirmationRows
{
    int requestRow;
    int dateRow;
    int firstPanelRow;
    int extraRows; // added to the panel's line count for the provisional table
};
constexpr ConfirmationRows kEnvelopeRows{9, 10, 12, 13};
constexpr ConfirmationRows kLetterheadRows{5, 6, 8, 8};

void layOutConfirmation(ReportJob& job, const GuestLetter& letter, int style)
{
    ReportBuilder& vp = job.vp;
    const PrintOptionValues& options = job.request.options;
    const FrameOptions::Margins form{options.cfLeftMargin, options.cfRightMargin, options.cfTopMargin,
                                     options.cfBottomMargin};
    const bool envelope = style == LetterStyle::Envelope;
    if (envelope)
        vp.WriteParagraph(QString());
    DrawLetterLogo(job);
    vp.ApplyStyle(QStringLiteral("Table"));
    SetLetterMargins(vp, envelope ? FrameOptions::Margins{1.0, 1.0, 2.3, 1.5} : form);
    WriteLetterTable(vp, letter);
    vp.ApplyStyle(QStringLiteral("Normal"));
    DrawLetterContactPicture(vp, letter.contactPicture);
    if (letter.largeFont) {
        vp.setFontSize(12);
        vp.WriteParagraph(QString());
    }
    SetLetterMargins(vp, envelope ? FrameOptions::Margins{1.0, form.right, 2.3, form.bottom} : form);
    // The letterhead sets the heading apart only while the values are set apart too.
    WriteLetterGuestText(vp, letter, QStringLiteral("  ") + letter.guestTextHeading, envelope || !letter.largeFont);
    vp.WriteParagraph(QString());
    WriteLetterEnd(vp, letter);
}

} // namespace

GuestLetter BuildGuestConfirmation(const PrintRequest& request, const PrintWindowState& state)
{
    const EntryValues entry(request);
    const int language = request.options.languageId;
    const bool envelope = request.options.confirmationStyle == LetterStyle::Envelope;
    const ConfirmationRows at = envelope ? kEnvelopeRows : kLetterheadRows;
    const auto caption = [language](int line) { return LetterCaptionText(language, line); };
    const auto out = [](const QString& text) { return MaskOutgoingText(text); };

    GuestLetter letter;
    letter.largeFont = entry.on(QStringLiteral("chkFontPlus"));
    letter.valueEmphasis = !letter.largeFont;
    letter.provisionalRows = entry.number(QStringLiteral("lblLineCount")) + at.extraRows;
    letter.valueWidth =
        envelope && request.options.cfRightMargin > 1.5 ? QStringLiteral("3.9in") : QStringLiteral("4.9in");

    letter.addRow(
        1, caption(LetterCaption::ConfirmationFor),
        out(entry.text(QStringLiteral("txtFirstName")) + QLatin1Char(' ') + entry.text(QStringLiteral("txtLastName"))));
    const QString spouse = LetterSpouseName(entry);
    const int spouseRows = spouse.isEmpty() ? 0 : 1;
    if (!spouse.isEmpty())
        letter.addRow(2, caption(LetterCaption::SpouseName), spouse);
    const QString arrival = entry.indexed(QStringLiteral("txtSelect"), 1);
    if (!arrival.trimmed().isEmpty()) {
        const QString arriving = caption(LetterCaption::Arriving);
        const QString value = Vb::Format(arrival, state.mArrivalDateFormat);
        if (!envelope)
            letter.addRow(3, arriving, value);
        else if (!arriving.trimmed().isEmpty())
            letter.addRow(2 + spouseRows, arriving, value);
    }
    const QString room =
        LetterRoomValue(entry.text(QStringLiteral("txtRoomNumber")), GetBooleanValue(BoolOption::kPrintRoom),
                        GetBooleanValue(BoolOption::kPrintRmNO));
    if (!room.isEmpty())
        letter.addRow(envelope ? 3 + spouseRows : 4, caption(LetterCaption::RoomNumber), out(room));
    letter.addRow(at.requestRow, caption(LetterCaption::YourRequest), out(entry.text(QStringLiteral("cboTypes"))));
    letter.addRow(at.dateRow, caption(LetterCaption::ForThisDate),
                  ConfirmationDateText(entry, state.mReferenceDateFormat, language));

    // Panel lines: shown, printable and filled; a card number is left out with NoCreditCards and
    // otherwise printed masked.
    int row = at.firstPanelRow;
    for (const LetterRow& line : LetterPanelLines(entry, {}))
        letter.addRow(row++, line.caption, line.value);
    letter.lastRow = qMax(letter.lastRow, at.firstPanelRow - 1);

    ReadConfirmationTexts(letter, entry, request.options);
    return letter;
}

void PrintGuestConfirmation(ReportJob& job)
{
    const int style = job.request.options.confirmationStyle;
    if (!IsLetterStyle(style))
        return; // the standard report serves style 1
    GuestLetter letter;
    if (!PlanLetters(job, kConfirmationProcedure, [&] { letter = BuildGuestConfirmation(job.request, job.state); }))
        return;
    const PrintOptionValues& options = job.request.options;
    FrameOptions frame =
        LetterFrame(kConfirmationProcedure, style == LetterStyle::Envelope
                                                ? FrameOptions::Margins{1.0, 1.0, 2.1, 1.5}
                                                : FrameOptions::Margins{options.cfLeftMargin, options.cfRightMargin,
                                                                        options.cfTopMargin, options.cfBottomMargin});
    frame.rtf = true;
    RunFramed(job, frame, [&letter, style](ReportJob& framed) { layOutConfirmation(framed, letter, style); });
}
