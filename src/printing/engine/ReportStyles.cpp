/*
 * Fills a print window's builder with its named styles and page headers. Each call changes the
 * settings in force and DefineStyle copies them under a name, so whatever a step does not set
 * comes from the steps before it. Moving a call therefore changes styles further down, for example
 * which are bold or have paragraph spacing. When a definition routine returns, the settings of its
 * last style are still in force.
 */
#include "ReportStyles.h"

#include <common/Clock.h>
#include <common/TextChunkStore.h>
#include <platform/VbCompat.h>

namespace {

constexpr int kCaptionTeam = 17;
constexpr int kCaptionPage = 27;

// A size given as text ("10"); a text that is no number stops the definitions as a type mismatch.
double sizeOf(const QString& text)
{
    if (!Vb::IsNumeric(text))
        throw ReportError{13, QStringLiteral("Type mismatch")};
    return Vb::toNumber(text);
}

// Bold, paragraph spacing, margins and header are left to the earlier calls. The paper size goes
// to the builder but is not among the settings a style copies.
void bodyStyle(ReportBuilder& vp, int paper, const QString& name, const QString& font, double size, int align)
{
    vp.setPaperSize(paper);
    vp.setFontName(font);
    vp.setFontSize(size);
    vp.setTextAlign(align);
    vp.DefineStyle(name);
}

// Leaves setHeader and DefineStyle to the caller, so that the text is in place before the copy is
// taken. The side margins of 720 twips stay in force for the styles defined next.
void headerSettings(ReportBuilder& vp, int paper)
{
    vp.setPaperSize(paper);
    vp.setMarginLeft(QStringLiteral(".5in"));
    vp.setMarginRight(QStringLiteral(".5in"));
    vp.setHdrFontName(QStringLiteral("Arial"));
    vp.setHdrFontSize(10);
    vp.setHdrFontBold(true);
    vp.setTextAlign(1);
}

// "Normal" and "Table" of the standard windows: Arial 10 regular, no spacing, a left margin.
void plainStyle(ReportBuilder& vp, int paper, const QString& name, const QString& leftMargin)
{
    vp.setPaperSize(paper);
    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(10);
    // Bold and spacing are reset because in DefineReportHeaderObj the title styles before this
    // have turned them on. The right margin is not touched and stays at the .5in of the header
    // settings.
    vp.setFontBold(false);
    vp.setParagraphSpacing(0);
    vp.setMarginLeft(leftMargin);
    vp.setTextAlign(0);
    vp.DefineStyle(name);
}

} // namespace

QString PageWord(int languageId)
{
    const QString word = GetECTLine(languageId, QStringLiteral("I"), kCaptionPage, false);
    // A caption of blanks counts as missing; any other is returned with its blanks kept.
    return word.trimmed().isEmpty() ? QStringLiteral("Page:") : word;
}

QString PageHeaderText(const PrintRequest& request, const QString& pageWord)
{
    const int language = request.options.languageId;
    QStringList closing;
    for (int line = 1; line <= 3; ++line) {
        // Language 3 reads CFText1_3 to CFText3_3, language 0 reads ConfirmationText1 to
        // ConfirmationText3. An empty value still adds its line, so the middle part is three lines
        // high in either case.
        closing << (language != 0 ? ReportValueFromKey(QStringLiteral("CFText%1_%2").arg(line).arg(language), QString())
                                  : ReportStringValue(QStringLiteral("ConfirmationText%1").arg(line)));
    }
    const QString last = ReportBooleanValue(QStringLiteral("PrintTeam"))
                             ? GetECTLine(language, QStringLiteral("I"), kCaptionTeam, false)
                             : request.options.conciergeName;
    const QDateTime now = Clock::now();
    const QChar lf(QLatin1Char('\n'));
    // The bars divide the three parts, and "%d" stays in the text as it is; no page number is
    // filled in here.
    return Vb::Format(now, QStringLiteral("Short Date")) + lf + Vb::Format(now, QStringLiteral("hh:mm am/pm")) + lf +
           QLatin1Char('|') + closing.join(lf) + QLatin1Char('|') + pageWord + QStringLiteral(" %d") + lf + last + lf;
}

void DefineReportStyles(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const int paper = job.request.options.lhPaperSize;
    const QString font = job.request.options.reportFontName;
    // Converted before the first style is made, so a bad size throws while no style has been
    // defined.
    const double size = sizeOf(job.request.options.reportFontSize);
    bodyStyle(vp, paper, QStringLiteral("Normal"), font, size, 0);
    bodyStyle(vp, paper, QStringLiteral("NormalCenter"), font, size, 1);
    bodyStyle(vp, paper, QStringLiteral("NormalRight"), font, size, 2);
    bodyStyle(vp, paper, QStringLiteral("Table"), font, size, 0);
    bodyStyle(vp, paper, QStringLiteral("TableCenter"), font, size, 1);
    bodyStyle(vp, paper, QStringLiteral("TableRight"), font, size, 2);
    // The styles from here on carry the .1in spacing; the six above keep the spacing that was in
    // force on entry.
    vp.setParagraphSpacing(QStringLiteral(".1in"));
    bodyStyle(vp, paper, QStringLiteral("Title"), font, 14, 7);
    bodyStyle(vp, paper, QStringLiteral("Title10"), QStringLiteral("Tahoma"), 10, 7);
    bodyStyle(vp, paper, QStringLiteral("SubTitle"), QStringLiteral("Tahoma"), 8, 7);
    bodyStyle(vp, paper, QStringLiteral("LegalSignUp"), QStringLiteral("Times New Roman"), 8, 0);
    vp.setFontBold(true);
    bodyStyle(vp, paper, QStringLiteral("EntertainmentTitle"), font, 11, 7);
}

void DefineReportHeaderObj(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const int paper = job.request.options.reportPaperSize;
    vp.setPaperSize(paper);
    vp.setHdrFontName(QStringLiteral("Arial"));
    vp.setHdrFontSize(10);
    vp.setHdrFontBold(true);
    vp.setTextAlign(9);
    const QString pageWord = PageWord(job.request.options.languageId);
    vp.setHeader(PageHeaderText(job.request, pageWord));
    // Copied before headerSettings runs, so this style has the margins in force on entry and not
    // the .5in ones of "LandHeader".
    vp.DefineStyle(QStringLiteral("Header"));
    headerSettings(vp, paper);
    vp.setHeader(PageHeaderText(job.request, pageWord));
    vp.DefineStyle(QStringLiteral("LandHeader"));

    vp.setParagraphSpacing(QStringLiteral(".1in"));
    bodyStyle(vp, paper, QStringLiteral("Title"), QStringLiteral("Tahoma"), 14, 7);
    bodyStyle(vp, paper, QStringLiteral("Title10"), QStringLiteral("Tahoma"), 10, 7);
    bodyStyle(vp, paper, QStringLiteral("SubTitle"), QStringLiteral("Tahoma"), 8, 7);
    vp.setFontBold(true);
    bodyStyle(vp, paper, QStringLiteral("EntertainmentTitle"), QStringLiteral("Tahoma"), 11, 7);
    plainStyle(vp, paper, QStringLiteral("Normal"), QStringLiteral("1.05in"));
    vp.setPaperSize(paper);
    vp.setMarginLeft(QStringLiteral(".5in"));
    vp.setMarginRight(QStringLiteral(".5in"));
    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(10);
    vp.setFontBold(false);
    vp.setTextAlign(0);
    // The border belongs to the builder and is not part of the copied style; it holds until it is
    // set again.
    vp.setTableBorder(0);
    vp.DefineStyle(QStringLiteral("GridTable"));
    plainStyle(vp, paper, QStringLiteral("Table"), QStringLiteral("1.0in"));
}

void DefineReportHeaderPanel(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const int paper = job.request.options.reportPaperSize;
    const QString pageWord = PageWord(job.request.options.languageId);
    // Both header styles get the same settings in this window; only the header text is built anew
    // for the second.
    headerSettings(vp, paper);
    vp.setHeader(PageHeaderText(job.request, pageWord));
    vp.DefineStyle(QStringLiteral("LandHeader"));
    headerSettings(vp, paper);
    vp.setHeader(PageHeaderText(job.request, pageWord));
    vp.DefineStyle(QStringLiteral("Header"));
    plainStyle(vp, paper, QStringLiteral("Normal"), QStringLiteral("1.05in"));
    plainStyle(vp, paper, QStringLiteral("Table"), QStringLiteral("1.0in"));
}
