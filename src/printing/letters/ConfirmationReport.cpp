/*
 * Prints the confirmation of one logbook entry in two steps. BuildConfirmationReport first turns
 * the request into a GuestLetter of numbered rows and texts; layOutConfirmation then writes that
 * letter in a fixed order. Because the letter is complete before the frame starts, an option that
 * cannot be read stops the report with nothing laid out.
 */
#include "ConfirmationReport.h"

#include <platform/VbCompat.h>
#include <startup/CardNumbers.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

namespace {

const QString kProcedure = QStringLiteral("PrintConfirmationReport");

// Rows 1 to 6 belong to the fixed captions. An optional row that is left out does not move the
// others up, so the panel lines start here in every case.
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
    WriteLetterGuestText(vp, letter, letter.guestTextHeading + QStringLiteral("  "), !letter.largeFont);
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
    // Taken from the window's own line count, so a count of 4 gives 9; lastRow is worked out
    // separately below from the lines actually found.
    letter.provisionalRows = entry.number(QStringLiteral("lblLineCount")) + 5;

    letter.addRow(
        1, caption(LetterCaption::ConfirmationFor),
        out(entry.text(QStringLiteral("txtFirstName")) + QLatin1Char(' ') + entry.text(QStringLiteral("txtLastName"))));
    const QString spouse = LetterSpouseName(entry);
    if (!spouse.isEmpty())
        letter.addRow(2, caption(LetterCaption::SpouseName), spouse);
    const QString arrival = entry.indexed(QStringLiteral("txtSelect"), 1);
    if (!arrival.trimmed().isEmpty())
        letter.addRow(3, caption(LetterCaption::Arriving), Vb::Format(arrival, QStringLiteral("Long Date")));
    const QString room =
        LetterRoomValue(entry.text(QStringLiteral("txtRoomNumber")), GetBooleanValue(BoolOption::kPrintRoom),
                        GetBooleanValue(BoolOption::kPrintRmNO));
    if (!room.isEmpty())
        letter.addRow(4, caption(LetterCaption::RoomNumber), out(room));
    letter.addRow(5, caption(LetterCaption::YourRequest), out(entry.text(QStringLiteral("cboTypes"))));
    letter.addRow(6, caption(LetterCaption::ForThisDate),
                  ConfirmationDateText(entry, state.mReferenceDateFormat, language));

    int row = kFirstPanelRow;
    // Each line takes the next row: three lines fill rows 8 to 10, leave row at 11 and so make 12
    // the last row.
    for (const LetterRow& line : LetterPanelLines(entry, {}))
        letter.addRow(row++, line.caption, line.value);
    // The table ends with two empty rows after the last line (rows 7 to 9 without lines).
    letter.lastRow = row + 1;

    ReadConfirmationTexts(letter, entry, request.options);
    return letter;
}

void PrintConfirmationReport(ReportJob& job)
{
    GuestLetter letter;
    // A false result ends the report before any page is begun; the letter is used only after a
    // true one.
    if (!PlanLetters(job, kProcedure, [&] { letter = BuildConfirmationReport(job.request, job.state); }))
        return;
    FrameOptions frame;
    frame.procedure = kProcedure;
    frame.firstStyle = QStringLiteral("Header");
    // The letter is a local captured by reference, so the layout has to run before this function
    // returns.
    RunFramed(job, frame, [&letter](ReportJob& framed) { layOutConfirmation(framed, letter); });
}
