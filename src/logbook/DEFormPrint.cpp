#include "DEFormPrint.h"

#include "DataEntryLines.h"

#include <common/TextFormat.h>
#include <platform/VbCompat.h>
#include <printing/engine/ReportBuilder.h>
#include <printing/engine/Units.h>

namespace {

const QString kSampleName = QStringLiteral("Zedodidur Name, Job Title");

// A date as shown, as its weekday and as a short date; a text that is no date stays as it is.
QString dateLine(const QString& opening, const QString& shown)
{
    const QString text = shown.trimmed();
    if (text.isEmpty())
        return opening + QStringLiteral(", ");
    if (const auto date = Vb::CDate(text))
        return opening + Vb::Format(*date, QStringLiteral("dddd")) + QStringLiteral(", ") + Vb::shortDate(*date);
    return opening + text + QStringLiteral(", ") + text;
}

// Fills rows from the top; a line after an empty row leaves that row empty.
class RowFiller
{
public:
    void line(const QString& text) { m_rows << text; }
    void afterEmptyRow(const QString& text)
    {
        m_rows << QString();
        m_rows << text;
    }
    QStringList rows() const { return m_rows; }

private:
    QStringList m_rows;
};

bool number(const QString& text, double* value)
{
    if (!Vb::IsNumeric(text))
        return false;
    *value = Vb::toNumber(text);
    return true;
}

} // namespace

DEFormRows FilledDEFormRows(const DEFormDesign& design, const QStringList& elements, const DEFormEntryValues& entry,
                            const DEFormClosing& closing)
{
    const auto on = [&](int position) { return design.StaticArray.mid(position - 1, 1) == QLatin1String("1"); };
    const bool closes = design.Valediction == 0 || design.Valediction == 1 || design.Valediction == 3;
    DEFormRows result;
    result.rowCount = int(design.StaticArray.count(QLatin1Char('1'))) + int(elements.size()) +
                      (design.DisclaimerText.isEmpty() ? 0 : 2) + (closes ? 2 : 0) + (design.PrintLogID ? 1 : 0);

    RowFiller rows;
    if (on(1))
        rows.line(entry.lastName + QStringLiteral(", ") + entry.firstName);
    else if (on(2))
        rows.line(entry.firstName + QLatin1Char(' ') + entry.lastName);
    if (design.PrintLogID)
        rows.line(QStringLiteral("Logbook ID: ") + entry.logBookId);
    if (on(3))
        rows.line(QStringLiteral("Room Number: ") + entry.roomNumber);
    if (on(4))
        rows.line(dateLine(QStringLiteral("Arriving: "), entry.arrivalDate));
    if (on(5))
        rows.line(dateLine(QStringLiteral("Date: "), entry.referenceDate));
    if (on(6))
        rows.line(QStringLiteral("Your Request: ") + entry.category);
    const QString source = entry.entryText.isEmpty() ? entry.description : entry.entryText;
    for (const QString& label : elements) {
        const QString value = GetDataElement(source, label);
        if (!value.trimmed().isEmpty())
            rows.line(label + QLatin1Char(' ') + value);
    }
    if (!design.DisclaimerText.isEmpty())
        rows.afterEmptyRow(design.DisclaimerText);
    if (closes) {
        const QString opening = design.Valediction == 0   ? QStringLiteral("Sincerely, ")
                                : design.Valediction == 1 ? QStringLiteral("Thank you, ")
                                                          : ValedictionOpening(closing.siteValediction);
        rows.afterEmptyRow(opening + entry.whoEntered + QStringLiteral(", ") + closing.jobTitle);
    }
    result.rows = rows.rows();
    return result;
}

DEFormRows SampleDEFormRows(const DEFormDraft& draft, const QString& siteValediction)
{
    DEFormRows result;
    for (int i = 0; i < 6; ++i)
        result.rowCount += draft.formFields[i] ? 1 : 0;
    result.rowCount += int(draft.lines.size()) + (draft.disclaimer.isEmpty() ? 0 : 2) +
                       (draft.valediction != 2 ? 2 : 0) + (draft.formFields[6] ? 1 : 0);

    RowFiller rows;
    if (draft.formFields[0])
        rows.line(QStringLiteral("Last Name, First Name"));
    else if (draft.formFields[1])
        rows.line(QStringLiteral("First Name Last Name"));
    if (draft.formFields[6])
        rows.line(QStringLiteral("Logbook ID: 3321"));
    if (draft.formFields[2])
        rows.line(QStringLiteral("Room Number: 35123"));
    if (draft.formFields[3])
        rows.line(QStringLiteral("Arriving: Friday, 7/5/2002"));
    if (draft.formFields[4])
        rows.line(QStringLiteral("Date: Sunday, 7/7/2002"));
    if (draft.formFields[5])
        rows.line(QStringLiteral("Your Request: xxxx"));
    for (const QString& label : draft.lines)
        rows.line(label + QStringLiteral(" xxxx"));
    if (!draft.disclaimer.isEmpty())
        rows.afterEmptyRow(draft.disclaimer);
    if (draft.valediction == 0)
        rows.afterEmptyRow(QStringLiteral("Sincerely, ") + kSampleName);
    else if (draft.valediction == 1)
        rows.afterEmptyRow(QStringLiteral("Thank you, ") + kSampleName);
    else if (draft.valediction == 3)
        rows.afterEmptyRow(ValedictionOpening(siteValediction) + kSampleName);
    result.rows = rows.rows();
    return result;
}

DEFormPage PrintedDEFormPage(const DEFormDesign& design)
{
    DEFormPage page;
    page.height = design.PageHeight;
    page.width = design.PageWidth;
    const double margins[4] = {design.TopMargin, design.BottomMargin, design.LeftMargin, design.RightMargin};
    for (int i = 0; i < 4; ++i)
        page.margins[i] = Units::inchText(margins[i]);
    page.fontName = design.FontName;
    page.fontSize = design.FontSize.toDouble();
    page.logo = design.LogoYesNo;
    page.logoLeft = Units::inchText(design.LogoLeft);
    page.logoTop = Units::inchText(design.LogoTop);
    page.logoSize = Units::percentText(design.LogoAspect);
    page.columnWidth = Units::inchText(design.PageWidth - (design.RightMargin + design.LeftMargin));
    return page;
}

DEFormPage PreviewDEFormPage(const DEFormDraft& draft, bool* ok)
{
    DEFormPage page;
    double margins[4] = {};
    double left = 0, top = 0, aspect = 0;
    *ok = number(draft.height, &page.height) && number(draft.width, &page.width);
    for (int i = 0; i < 4; ++i) {
        *ok = *ok && number(draft.margins[i], &margins[i]);
        page.margins[i] = Units::inchText(margins[i]);
    }
    page.fontName = draft.fontName;
    page.fontSize = draft.fontSize.toDouble();
    page.logo = draft.useLogo;
    if (page.logo)
        *ok = *ok && number(draft.logoLeft, &left) && number(draft.logoTop, &top) && number(draft.logoAspect, &aspect);
    page.logoLeft = Units::inchText(left);
    page.logoTop = Units::inchText(top);
    page.logoSize = Units::percentText(aspect);
    page.columnWidth = Units::inchText(page.width - (margins[3] + margins[2]));
    return page;
}

void LayoutDEForm(ReportBuilder& vp, const DEFormPage& page, const QImage& logo, const DEFormRows& rows)
{
    for (const QString& style : {QStringLiteral("Normal"), QStringLiteral("Table")}) {
        vp.setPaperSize(256);
        vp.setPageHeight(page.height * Units::kTwipsPerInch);
        vp.setPageWidth(page.width * Units::kTwipsPerInch);
        vp.setFontName(page.fontName);
        vp.setFontSize(page.fontSize);
        vp.setMarginLeft(page.margins[2]);
        vp.setMarginRight(page.margins[3]);
        vp.setMarginTop(page.margins[0]);
        vp.setMarginBottom(page.margins[1]);
        vp.DefineStyle(style);
    }
    vp.BeginDocument();
    if (page.logo)
        vp.DrawPicture(logo, page.logoLeft, page.logoTop, page.logoSize, page.logoSize);
    vp.ApplyStyle(QStringLiteral("Table"));
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 1);
    vp.TableCell(Tc::Rows, rows.rowCount);
    vp.TableCell(Tc::ColWidth, vpAll, 1, page.columnWidth);
    for (int row = 0; row < int(rows.rows.size()); ++row) {
        if (!rows.rows.at(row).isEmpty())
            vp.TableCell(Tc::Text, row + 1, 1, rows.rows.at(row));
    }
    vp.EndTable();
}
