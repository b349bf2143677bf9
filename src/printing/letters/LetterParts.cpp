#include "LetterParts.h"

#include <printing/engine/Units.h>

#include <common/TextChunkStore.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <staff/StaffLists.h>
#include <startup/CardNumbers.h>
#include <startup/OptionReaders.h>

QString LetterCaptionText(int languageId, int line)
{
    return GetECTLine(languageId, QStringLiteral("I"), line, false);
}

bool LetterSettingSwitch(const QString& key)
{
    const std::optional<bool> value = Vb::CBool(GetValueFromKey(key, QStringLiteral("False")));
    if (!value)
        throw ReportError{13, QStringLiteral("Type mismatch")};
    return *value;
}

QString LetterDateText(const LetterDateLine& line)
{
    const QString date = Vb::Format(line.date, line.dateFormat);
    if (line.time.trimmed().isEmpty() || line.noReferTime)
        return date + QLatin1Char(' ') + line.isConfirmed;
    QString time = line.time;
    if (!line.timeSegments) {
        if (const auto clock = Vb::CDateTime(line.time))
            time = Vb::Format(*clock, QStringLiteral("hh:mm am/pm"));
    }
    return date + QLatin1Char(' ') + line.at + QLatin1Char(' ') + time + QLatin1Char(' ') + line.isConfirmed;
}

LetterClosing ReadLetterClosing(int languageId, const QString& author)
{
    LetterClosing closing;
    closing.valediction = GetStringValue(QStringLiteral("Valediction"));
    closing.extraSpacing = GetBooleanValue(QStringLiteral("SignatureSpacing"));
    if (GetBooleanValue(QStringLiteral("PrintTeam"))) {
        closing.firstLine = LetterCaptionText(languageId, LetterCaption::Team);
        closing.secondLine = GetStringValue(QStringLiteral("ConfirmationText1"));
    } else {
        const QString title = GetJobTitle(author);
        closing.firstLine = author;
        closing.secondLine = title.isEmpty() ? LetterCaptionText(languageId, LetterCaption::Services) : title;
    }
    closing.valediction = MaskOutgoingText(closing.valediction);
    closing.firstLine = MaskOutgoingText(closing.firstLine);
    closing.secondLine = MaskOutgoingText(closing.secondLine);
    return closing;
}

void WriteLetterClosing(ReportBuilder& vp, const LetterClosing& closing)
{
    vp.WriteParagraph(closing.valediction + QStringLiteral(", "));
    vp.WriteParagraph(QString());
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
    vp.TableCell(Tc::Rows, letter.provisionalRows);
    vp.setTableBorder(0);
    if (letter.valueEmphasis)
        vp.TableCell(Tc::FontBold, vpAll, 2, vpAll, 2, true);
    for (const LetterRow& row : letter.rows) {
        vp.TableCell(Tc::Text, row.row, 1, row.caption);
        vp.TableCell(Tc::Text, row.row, 2, row.value);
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
    job.vp.DrawPicture(job.state.picLogo, Units::inchText(options.logoLeftMargin),
                       Units::inchText(options.logoRightMargin), Units::percentText(options.logoAspect),
                       Units::percentText(options.logoAspect));
}

QString LetterRoomValue(const QString& room, bool printRoom, bool numericOnly)
{
    if (!printRoom || room.trimmed().isEmpty() || (numericOnly && !Vb::IsNumeric(room)))
        return QString();
    return room;
}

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
