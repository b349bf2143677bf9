/*
 * Supplies the shared steps of the guest letters in two halves, reading and writing. Readers such
 * as LetterPanelLines and ReadConfirmationTexts turn the entry's control values, options and
 * stored texts into rows and strings, passing typed text through the card masking on the way.
 * Writers such as WriteLetterTable and WriteLetterEnd send a finished GuestLetter to the
 * ReportBuilder, whose current position and font carry over from one call to the next, so the
 * order of calls is the order on the page. Reading belongs inside PlanLetters, because
 * LetterSettingSwitch can throw a ReportError that must end the report before layout starts.
 */
#include "LetterParts.h"

#include <printing/engine/Units.h>

#include <common/BoundedRead.h>
#include <common/Files.h>
#include <common/SqlText.h>
#include <common/TextChunkStore.h>
#include <common/TextFormat.h>
#include <contacts/ContactStore.h>
#include <profiles/ProfileLookups.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <staff/StaffLists.h>
#include <startup/CardNumbers.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

QString LetterCaptionText(int languageId, int line)
{
    return GetECTLine(languageId, QStringLiteral("I"), line, false);
}

QString LetterLookups::caption(int line)
{
    auto found = m_captions.constFind(line);
    if (found == m_captions.constEnd())
        found = m_captions.insert(line, LetterCaptionText(m_language, line));
    return found.value();
}

// The returned reference points into the cache. Finish with it before asking for another category,
// since inserting a new entry can move the stored lists.
const QList<DESlotValue>& LetterLookups::labels(qint32 logTypeId)
{
    auto found = m_labels.constFind(logTypeId);
    if (found == m_labels.constEnd()) {
        QList<DESlotValue> slots;
        for (int n = 0; n < kDESlotCount; ++n) {
            const QString label = SingleAmpersands(GetDELabel(logTypeId, n));
            // A label of exactly one blank marks a slot as not printable. The slot is still added,
            // so the position in the list stays equal to the slot number n.
            slots << DESlotValue{label != u" ", label, QString()};
        }
        found = m_labels.insert(logTypeId, slots);
    }
    return found.value();
}

bool LetterSettingSwitch(const QString& key)
{
    // An absent key reads as "False" and so counts as off. A text that cannot be converted gives
    // no value, and the throw keeps it from passing silently for off.
    const std::optional<bool> value = Vb::CBool(GetValueFromKey(key, QStringLiteral("False")));
    if (!value)
        throw ReportError{13, QStringLiteral("Type mismatch")};
    return *value;
}

QString ReferenceDateText(const QString& date, const QString& time, const QString& dateFormat, bool timeSegments,
                          const QString& at)
{
    const QString formatted = Vb::Format(date, dateFormat);
    if (time.trimmed().isEmpty())
        return formatted;
    QString shown = time;
    if (!timeSegments) {
        // A time that cannot be read as a clock time is printed as typed instead of being dropped.
        // With 'at' as "at", a typed "19:30" ends the text in " at 07:30 pm", or in " at 19:30"
        // when timeSegments is on.
        if (const auto clock = Vb::CDateTime(time))
            shown = Vb::Format(*clock, QStringLiteral("hh:mm am/pm"));
    }
    return formatted + QLatin1Char(' ') + at + QLatin1Char(' ') + shown;
}

QString LetterDateText(const LetterDateLine& line)
{
    // Blanking the time sends ReferenceDateText down its date-only path, which also leaves out the
    // word 'at'.
    const QString time = line.noReferTime ? QString() : line.time;
    return ReferenceDateText(line.date, time, line.dateFormat, line.timeSegments, line.at) + QLatin1Char(' ') +
           line.isConfirmed;
}

namespace {
const QString kEntryWindow = QStringLiteral("frmLogbook");
constexpr int kPanelLines = 15;
} // namespace

// The context is held by reference, so the PrintRequest must outlive the EntryValues made from it.
QString EntryValues::text(const QString& control) const
{
    return m_context.text(kEntryWindow, control);
}

QString EntryValues::indexed(const QString& control, int index) const
{
    // Builds the name of a control array element, so "txtSelect" with index 0 is looked up as
    // "txtSelect(0)".
    return text(control + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
}

bool EntryValues::on(const QString& control) const
{
    return m_context.value(kEntryWindow, control).toBool();
}

// Walks panel indexes 0 to 14 and drops a line at the first test it fails: hidden, marked, blank,
// then card number. The row number is left for the caller, who knows where the panel block starts
// in its table.
QList<LetterRow> LetterPanelLines(const EntryValues& entry, const PanelLineRule& rule)
{
    const bool noCreditCards = GetBooleanValue(BoolOption::kNoCreditCards);
    QList<LetterRow> lines;
    for (int i = 0; i < kPanelLines; ++i) {
        if (!entry.on(QStringLiteral("lblLabel(%1).Visible").arg(i)))
            continue;
        const QString label = SingleAmpersands(entry.indexed(QStringLiteral("lblLabel"), i));
        const QString value = entry.indexed(QStringLiteral("txtTextBox"), i);
        const bool marked = !entry.indexed(QStringLiteral("lblDNP"), i).isEmpty();
        // With markedCreditCard on and printMarked off, a marked line labelled "Credit Card No."
        // stays and a marked "Phone" is dropped. The label comparison is case-sensitive.
        if (marked && !rule.printMarked && !(rule.markedCreditCard && label.contains(QLatin1String("Credit Card"))))
            continue;
        if (value.trimmed().isEmpty() && !rule.printBlank)
            continue;
        // The check gets its own copy, so whatever it does to its argument, the masking below
        // still works on the value as entered.
        QString probe = value;
        if (CheckForCCNumber(probe, false) && noCreditCards)
            continue;
        lines.append({0, label, MaskOutgoingText(value, label)});
    }
    return lines;
}

QImage LetterContactPicture(const QString& networkPath, const QString& contactId)
{
    if (contactId.trimmed() == u"0" || contactId.trimmed().isEmpty())
        return {};
    const QString name = GetContactGraphic(contactId.trimmed().toInt()).trimmed();
    if (name.isEmpty() || !IsPlainName(name))
        return {};
    // The folder name is appended directly, so networkPath must already end with a separator. The
    // plain-name test has to stay ahead of this line, as it is what keeps the path inside the
    // folder.
    const QString path = networkPath + QStringLiteral("Images/") + name;
    return FileExists(path) ? ReadSharedPicture(path) : QImage();
}

void DrawLetterContactPicture(ReportBuilder& vp, const QImage& picture)
{
    if (picture.isNull())
        return;
    // Positions and heights are in twips, 1440 to the inch, so the limit of 10000 below lies about
    // 6.9 inches down and the later one of 12000 about 8.3 inches down.
    const double height = picture.height() * Units::kTwipsPerPixel;
    if (vp.CurrentY() > 10000 || vp.CurrentY() + height > vp.PageHeight() - vp.MarginBottom())
        vp.NewPage();
    else
        vp.WriteParagraph(QString());
    vp.DrawPicture(picture, QStringLiteral("1.5in"), vp.CurrentY(), QStringLiteral("100%"), QStringLiteral("100%"));
    // Moves the position past the picture plus a gap of 50 twips, so that the next paragraph does
    // not print over it. If that ends too low, the text goes on at the top of a new page.
    vp.setCurrentY(vp.CurrentY() + 50 + height);
    if (vp.CurrentY() > 12000)
        vp.NewPage();
}

LetterClosing ReadLetterClosing(int languageId, const QString& author)
{
    LetterClosing closing;
    closing.valediction = GetStringValue(QStringLiteral("Valediction"));
    closing.extraSpacing = GetBooleanValue(BoolOption::kSignatureSpacing);
    if (GetBooleanValue(BoolOption::kPrintTeam)) {
        closing.firstLine = LetterCaptionText(languageId, LetterCaption::Team);
        closing.secondLine = GetStringValue(QStringLiteral("ConfirmationText1"));
    } else {
        const QString title = GetJobTitle(author);
        closing.firstLine = author;
        closing.secondLine = title.isEmpty() ? LetterCaptionText(languageId, LetterCaption::Services) : title;
    }
    // Masking comes after the choice between team and author, so both branches are covered by the
    // same three lines.
    closing.valediction = MaskOutgoingText(closing.valediction);
    closing.firstLine = MaskOutgoingText(closing.firstLine);
    closing.secondLine = MaskOutgoingText(closing.secondLine);
    return closing;
}

void WriteLetterClosing(ReportBuilder& vp, const LetterClosing& closing)
{
    vp.WriteParagraph(ValedictionOpening(closing.valediction));
    vp.WriteParagraph(QString());
    // The switch is part of the loop condition: off, the loop never runs and one empty line
    // separates valediction and signature; on, there are four.
    for (int i = 0; closing.extraSpacing && i < 3; ++i)
        vp.WriteParagraph(QString());
    vp.WriteParagraph(closing.firstLine + QLatin1Char('\n') + closing.secondLine);
}

void WriteLetterTable(ReportBuilder& vp, const GuestLetter& letter)
{
    vp.BeginTable();
    if (letter.largeFont) {
        vp.setFontSize(12);
        vp.WriteParagraph(QString());
    }
    vp.TableCell(Tc::Cols, 2);
    vp.TableCell(Tc::ColWidth, vpAll, 1, vpAll, 1, QStringLiteral("1.7in"));
    vp.TableCell(Tc::ColWidth, vpAll, 2, vpAll, 2, letter.valueWidth);
    // The table is opened with the provisional row count so that there are rows to fill, and is
    // set to lastRow after filling. With 12 provisional rows and a last row of 10, the two unused
    // rows at the end go. Row numbers skipped by the builder stay as empty rows.
    vp.TableCell(Tc::Rows, letter.provisionalRows);
    vp.setTableBorder(0);
    if (letter.valueEmphasis)
        vp.TableCell(Tc::FontBold, vpAll, 2, vpAll, 2, true);
    for (const LetterRow& row : letter.rows) {
        vp.TableCell(Tc::Text, row.row, 1, row.caption);
        vp.TableCellUnderLabel(row.row, 2, row.caption, row.value);
    }
    vp.TableCell(Tc::Rows, letter.lastRow);
    vp.EndTable();
}

void WriteLetterEnd(ReportBuilder& vp, const GuestLetter& letter)
{
    if (!letter.signatureText.isEmpty()) {
        vp.WriteParagraph(letter.signatureText);
        vp.WriteParagraph(QString());
    }
    WriteLetterClosing(vp, letter.closing);
}

void SetLetterMargins(ReportBuilder& vp, const FrameOptions::Margins& margins)
{
    vp.setMarginLeft(Units::inchText(margins.left));
    vp.setMarginRight(Units::inchText(margins.right));
    vp.setMarginTop(Units::inchText(margins.top));
    vp.setMarginBottom(Units::inchText(margins.bottom));
}

void DrawLetterLogo(ReportJob& job)
{
    const PrintOptionValues& options = job.request.options;
    if (!options.useLHLogo)
        return;
    // logoRightMargin goes in the argument where DrawLetterContactPicture passes vp.CurrentY(), so
    // it acts as the vertical position. The one aspect value serves both directions, which keeps
    // the logo's proportions.
    job.vp.DrawPicture(job.state.picLogo, Units::inchText(options.logoLeftMargin),
                       Units::inchText(options.logoRightMargin), Units::percentText(options.logoAspect),
                       Units::percentText(options.logoAspect));
}

QString LetterSpouseName(const EntryValues& entry)
{
    // The switch is read first, so with it off no profile lookup is made. A name of blanks comes
    // back empty too, and BuildServiceRequest takes empty as the sign to leave the row out.
    if (!LetterSettingSwitch(QStringLiteral("PrintSpouseName")))
        return QString();
    const QString spouse =
        GetProfilePreference(entry.number(QStringLiteral("lblProfileID")), QStringLiteral("Spouse Name"));
    return spouse.trimmed().isEmpty() ? QString() : MaskOutgoingText(spouse);
}

QString ConfirmationDateText(const EntryValues& entry, const QString& dateFormat, int languageId)
{
    LetterDateLine date;
    date.date = entry.indexed(QStringLiteral("txtSelect"), 0);
    date.time = entry.text(QStringLiteral("txtReferTime"));
    date.dateFormat = dateFormat;
    date.noReferTime = LetterSettingSwitch(QStringLiteral("NoReferTime"));
    date.timeSegments = GetBooleanValue(BoolOption::kTimeSegments);
    date.at = LetterCaptionText(languageId, LetterCaption::At);
    date.isConfirmed = LetterCaptionText(languageId, LetterCaption::IsConfirmedAs);
    // Masking runs on the assembled line, so the typed date and time are covered together with the
    // caption words.
    return MaskOutgoingText(LetterDateText(date));
}

// Fills the parts of the letter below the table and leaves its rows alone. The language's
// signature text is stored under id 0 with the language number in its key, so language 2 reads
// "S2".
void ReadConfirmationTexts(GuestLetter& letter, const EntryValues& entry, const PrintOptionValues& options)
{
    const int language = options.languageId;
    letter.contactPicture = LetterContactPicture(options.networkPath, entry.text(QStringLiteral("lblContactID")));
    const QString guestText = GetECT(entry.number(QStringLiteral("lblLogTypeID")), QStringLiteral("W"));
    // The trimmed test matters because WriteLetterGuestText checks just for an empty string: a
    // text of blanks must leave guestText empty, or a heading would print with nothing under it.
    if (!guestText.trimmed().isEmpty()) {
        letter.guestTextHeading = LetterCaptionText(language, LetterCaption::AdditionalInformation);
        letter.guestText = MaskOutgoingText(guestText);
    }
    letter.signatureText = MaskOutgoingText(GetECT(0, QStringLiteral("S") + QString::number(language)));
    letter.closing = ReadLetterClosing(language, entry.text(QStringLiteral("lblWhoEntered")));
}

void WriteLetterGuestText(ReportBuilder& vp, const GuestLetter& letter, const QString& heading, bool bold)
{
    if (letter.guestText.isEmpty())
        return;
    vp.WriteParagraph(QString());
    vp.setFontBold(bold);
    vp.WriteParagraph(heading);
    vp.WriteParagraph(QString());
    // Bold is switched off before the text, so the heading alone is affected and regular type is
    // left for whatever follows.
    vp.setFontBold(false);
    vp.WriteParagraph(letter.guestText);
    vp.WriteParagraph(QString());
}

// With both switches on, "214" is returned and "Lobby" gives an empty string. The room is returned
// untrimmed, as typed.
QString LetterRoomValue(const QString& room, bool printRoom, bool numericOnly)
{
    if (!printRoom || room.trimmed().isEmpty() || (numericOnly && !Vb::IsNumeric(room)))
        return QString();
    return room;
}

// Catches ReportError and nothing else; other exceptions pass through to the caller. On false the
// planned letter may be half filled, so the caller must return without laying it out.
bool PlanLetters(const ReportJob& job, const QString& procedure, const std::function<void()>& plan)
{
    try {
        plan();
    } catch (const ReportError& error) {
        Prompt::errorBoxOccurredAt(error.number, procedure, QStringLiteral("Form ") + printWindowName(job.window),
                                   error.description);
        return false;
    }
    return true;
}

FrameOptions LetterFrame(const QString& procedure, const FrameOptions::Margins& margins)
{
    FrameOptions frame;
    frame.procedure = procedure;
    frame.paper = FrameOptions::Paper::LetterHead;
    frame.margins = margins;
    frame.handler = FrameOptions::Handler::B;
    return frame;
}
