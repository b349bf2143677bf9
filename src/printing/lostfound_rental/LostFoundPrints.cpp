/*
 * Lays out the lost and found desk's forms, item tag, acknowledgement and search list. Each public
 * function sets up a frame and passes RunFramed a layout function, which looks up values in the
 * request's context by window and control name. The helpers write from the report's current
 * position and move it on, so their order of calls decides where things land; on the property
 * forms the disclaimer comes last because it takes up the height that is left. A style brings its
 * own margins, so the forms set theirs again after applying one.
 */
#include "LostFoundPrints.h"

#include <common/TextFormat.h>
#include <lostfound/LostFoundPrintNames.h>
#include <platform/VbCompat.h>
#include <printing/engine/ReportFrame.h>
#include <printing/engine/Units.h>
#include <startup/CardNumbers.h>

#include <QtMath>

#include <cmath>

using LostFoundPrint::indexed;

namespace {

constexpr qint32 kGrey = 224 + 256 * 224 + 65536 * 224;
// Positions and lengths from here to kTagMargin are in twips, 1440 to the inch. The photograph's
// side of 3200 is about 2.2 inches, and with its left edge at 7900 it ends at 11100, inside the
// half-inch margin of a letter page 12240 twips wide.
constexpr int kValueX = 2600;    // the handling block's value column
constexpr int kLineEndX = 6500;  // where its fill-in lines end
constexpr int kPhotoX = 7900;    // the found form's photograph
constexpr int kPhotoSide = 3200;
constexpr int kSignatureX = 3000; // the claim form's signature block
constexpr int kSecondX = 7000;
constexpr int kSignatureEndX = 10000;
constexpr int kTagMargin = 1080;
constexpr int kDisclaimerAlign = 6; // left, at the bottom
const QString kFormMargin = QStringLiteral("0.5in");
const QString kFullWidth = QStringLiteral("7.2in");
const QString kBlank = QStringLiteral(" ");

// What the asking window handed, as it leaves the desk.
QString text(const ReportJob& job, const QString& window, const QString& control)
{
    return MaskOutgoingText(job.request.context.text(window, control));
}

// A value whose reading may fail with the skippable error: the failure is recorded and the
// value prints empty, the report goes on (the acknowledgement's handler).
QString skippable(ReportJob& job, const QString& window, const QString& control)
{
    // Each value has its own try, so one that cannot be read does not cost the others. An error
    // with another number is thrown on and ends the layout.
    try {
        return text(job, window, control);
    } catch (const ReportError& error) {
        if (error.number != kSkippableError)
            throw;
        job.vp.fail(error.description);
        return QString();
    }
}

FrameOptions propertyForm(const QString& procedure)
{
    // The setup common to the found, lost and the two claim forms. Its half-inch margins are the
    // same as those the layouts set through applyFormStyle and kFormMargin; a change here has to
    // be made there as well, or the page would begin with other margins than the body uses.
    FrameOptions frame;
    frame.procedure = procedure;
    frame.paper = FrameOptions::Paper::LetterHead;
    frame.pageOptionMinus4 = true;
    frame.margins = ReportMargins{0.5, 0.5, 0.5, 0.5};
    frame.logoBlock = true;
    frame.handler = FrameOptions::Handler::A;
    return frame;
}

// The letterhead styles carry the window's default margins; the forms keep their own.
void applyFormStyle(ReportBuilder& vp, const QString& style, double margin)
{
    // The style goes first, because it would overwrite margins set before it.
    vp.ApplyStyle(style);
    const QString length = Units::inchText(margin);
    vp.setMarginLeft(length);
    vp.setMarginRight(length);
    vp.setMarginTop(length);
    vp.setMarginBottom(length);
}

void beginFormTable(ReportBuilder& vp, int rows, const QStringList& widths)
{
    // The number of columns follows from the list of widths, so the two cannot disagree. The table
    // is left open: the caller fills it and must close it with EndTable.
    vp.BeginTable();
    vp.setMarginLeft(kFormMargin);
    vp.TableCell(Tc::Cols, int(widths.size()));
    vp.TableCell(Tc::Rows, rows);
    for (int col = 1; col <= widths.size(); ++col)
        vp.TableCell(Tc::ColWidth, vpAll, col, vpAll, col, widths.at(col - 1));
}

// The shaded band at the top of a property form: the title centred, the item number at the
// right and, for the found and lost forms, a second row over the whole width.
void headerBand(ReportBuilder& vp, const QString& title, const QString& itemId, const QString& secondRow,
                bool twoRows)
{
    const int rows = twoRows ? 2 : 1;
    vp.BeginTable();
    vp.setMarginLeft(kFormMargin);
    vp.setTableBorder(8);
    vp.TableCell(Tc::Cols, 3);
    vp.TableCell(Tc::Rows, rows);
    // Three columns of 2.4 inches make 7.2, the width of kFullWidth and of the four detail
    // columns, so the band lines up with the tables under it. A range is given as first row, first
    // column, last row, last column.
    vp.TableCell(Tc::ColWidth, vpAll, 1, vpAll, 3, QStringLiteral("2.4in"));
    vp.TableCell(Tc::RowHeight, 1, vpAll, rows, vpAll, QStringLiteral("0.3in"));
    vp.TableCell(Tc::FontBold, 1, 1, rows, 3, true);
    vp.TableCell(Tc::CellBackColor, 1, 1, rows, 3, kGrey);
    vp.TableCell(Tc::CellAlign, 1, 2, 7);
    vp.TableCell(Tc::CellAlign, 1, 3, 8);
    vp.TableCell(Tc::Text, 1, 1, QString());
    vp.TableCell(Tc::Text, 1, 2, title);
    // The trailing blank keeps the right-aligned number off the edge of the cell.
    vp.TableCell(Tc::Text, 1, 3, QString(QStringLiteral("Item ID: ") + itemId + kBlank));
    // With a single row there is no row 2 to address, and secondRow is ignored; the claim form
    // passes it empty.
    if (twoRows) {
        vp.TableCell(Tc::CellAlign, 2, 1, 6);
        vp.TableCell(Tc::ColSpan, 2, 1, 3);
        vp.TableCell(Tc::Text, 2, 1, secondRow);
    }
    vp.EndTable();
}

// Label and value pairs of a four-column details grid, one row each.
void detailCells(ReportBuilder& vp, const QList<QStringList>& rows)
{
    // Rows may differ in length. A short one leaves its remaining cells unwritten, which the forms
    // use where a cell to the right is covered by a span, as in the last row of the lost form.
    for (int row = 1; row <= rows.size(); ++row) {
        const QStringList& cells = rows.at(row - 1);
        for (int col = 1; col <= cells.size(); ++col)
            vp.TableCell(Tc::Text, row, col, cells.at(col - 1));
    }
}

const QStringList kDetailWidths = {QStringLiteral("1.3in"), QStringLiteral("2.3in"), QStringLiteral("1.3in"),
                                   QStringLiteral("2.3in")};

// The grey "Item Description" row and the row with a line break before the description.
void descriptionRows(ReportBuilder& vp, const QString& description, const QString& height)
{
    beginFormTable(vp, 2, {kFullWidth});
    vp.TableCell(Tc::CellBackColor, 1, 1, kGrey);
    vp.TableCell(Tc::Text, 1, 1, QStringLiteral("Item Description"));
    vp.TableCell(Tc::RowHeight, 2, vpAll, height);
    // The break leaves an empty line between the top border and the text.
    vp.TableCell(Tc::Text, 2, 1, QString(QStringLiteral("\r\n") + description));
    vp.setTableBorder(7);
    vp.EndTable();
}

// A text where the position stands (the left margin unless set) and a second one at x on the same line.
void writeBeside(ReportBuilder& vp, const QString& label, int x, const QString& value)
{
    // The height is noted before the label is written, since WriteParagraph moves the position
    // down. Going back to it puts the value on the label's line, and the position ends below the
    // value.
    const double y = std::floor(vp.CurrentY());
    vp.WriteParagraph(label);
    vp.setCurrentY(y);
    vp.setCurrentX(x);
    vp.WriteParagraph(value);
}

struct HandlingRow
{
    QString label, value;
    int gap; // twips after the row; 0 none
};

// Labels with their values at the value column, each above a fill-in line.
void handlingBlock(ReportBuilder& vp, const QList<HandlingRow>& rows)
{
    for (const HandlingRow& row : rows) {
        writeBeside(vp, row.label, kValueX, row.value);
        // The line is drawn at the height where the value's paragraph ended, from 2600 to 6500,
        // which is 3900 twips or about 2.7 inches. The blank paragraph and the row's gap then make
        // room before the next label.
        vp.DrawLine(kValueX, vp.CurrentY(), kLineEndX, vp.CurrentY());
        vp.setCurrentX(kValueX);
        vp.WriteParagraph(kBlank);
        if (row.gap > 0)
            vp.setCurrentY(vp.CurrentY() + row.gap);
    }
}

QList<HandlingRow> handlingRows(const HandlingValues& values, const QString& signature, int lastGap)
{
    // The signature row has a blank as its value, so its line stays free for signing. Only the gap
    // after that row differs between the forms: none on the found form, 50 twips on the lost form.
    return {{QStringLiteral("Handled By:"), values.handler, 500},
            {QStringLiteral("Date Handled:"), values.date, 500},
            {QStringLiteral("Time Handled:"), values.time, 1000},
            {signature, kBlank, lastGap}};
}

HandlingValues handlingOf(const ReportJob& job, const QString& window)
{
    // The name goes through the masking of text(), while the stamp is handed over as it was read,
    // because HandlingOf cuts it by character position.
    return HandlingOf(text(job, window, LostFoundPrint::handledBy()),
                      job.request.context.text(window, LostFoundPrint::handledAt()));
}

// The borderless disclaimer cell from the current position down to the bottom margin. With
// less than a line left it takes one line and runs onto the next page.
void disclaimer(ReportBuilder& vp, const QString& name)
{
    applyFormStyle(vp, QStringLiteral("Table"), 0.5);
    beginFormTable(vp, 1, {kFullWidth});
    vp.setTableBorder(0);
    // Left-aligned at the foot of the cell: the photograph and the fill-in lines take its top.
    vp.TableCell(Tc::CellTextAlign, 1, 1, kDisclaimerAlign);
    vp.TableCell(Tc::Text, 1, 1, MaskOutgoingText(ReportStringValue(name)));
    // One line is the font size in points times 20 twips, with a fifth added for spacing: 10
    // points give 240. On a letter page 15840 twips high, a position of 12000 and a bottom margin
    // of 720 leave 3120, so the cell gets that height. If only 100 were left, it would get 240.
    const double line = std::ceil(vp.FontSize() * 20 * 1.2);
    const double height = std::floor(vp.PageHeight() - vp.CurrentY() - vp.MarginBottom());
    vp.TableCell(Tc::RowHeight, 1, vpAll, height < line ? line : height);
    vp.EndTable();
}

// The picture fitted into the square at (x, y); an item without one draws nothing.
void drawFitted(ReportBuilder& vp, const QImage& picture, const QRectF& area)
{
    // The test is needed here because FittedPictureBox answers an empty size with the whole box.
    if (picture.isNull())
        return;
    const QRectF box = FittedPictureBox(QSizeF(picture.size()), area);
    vp.DrawPicture(picture, qRound(box.x()), qRound(box.y()), qRound(box.width()), qRound(box.height()));
}

void photographBlock(ReportBuilder& vp, const QImage& picture, double y0)
{
    vp.setCurrentX(kPhotoX);
    const double x0 = vp.CurrentX();
    // The handling block has already moved the position down, so the photograph goes back to the
    // height its caller noted before that block and stands beside it.
    vp.setCurrentY(y0);
    drawFitted(vp, picture, QRectF(x0, y0, kPhotoSide, kPhotoSide));
    // The frame lies just outside the picture. With y0 at 5000 the picture area runs from 5000 to
    // 8200, the frame from 4999 to 8202 and the grey band from 4600 to 5000, with its caption
    // starting at 4700.
    const double right = x0 + kPhotoSide + 2, bottom = y0 + kPhotoSide + 2;
    vp.DrawLine(x0 - 1, y0 - 1, right, y0 - 1);
    vp.DrawLine(x0 - 1, y0 - 1, x0 - 1, bottom);
    vp.DrawLine(x0 - 1, bottom, right, bottom);
    vp.DrawLine(right, y0 - 1, right, bottom);
    vp.setFillColor(kGrey);
    vp.DrawRectangle(x0 - 1, y0 - 400, right, y0);
    vp.setCurrentY(y0 - 300);
    vp.setCurrentX(x0 + 1300);
    vp.WriteParagraph(QStringLiteral("Photo"));
    // The position ends just under the caption and not under the picture. The disclaimer that
    // follows starts its cell there, so the cell runs behind the photograph and the fill-in lines
    // to the foot of the page.
    vp.setCurrentY(vp.CurrentY() + 50);
}

void layOutFoundForm(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const QString w = LostFoundPrint::foundWindow();
    const auto value = [&](const QString& control) { return text(job, w, control); };
    applyFormStyle(vp, QStringLiteral("Table"), 0.5);
    headerBand(vp, QStringLiteral("Found Property Form"), value(QStringLiteral("lblItemID")),
               QStringLiteral("Found By: ") + value(indexed("txtFound", 3)), true);

    beginFormTable(vp, 6, kDetailWidths);
    vp.TableCell(Tc::CellBackColor, 1, 1, 6, 1, kGrey);
    vp.TableCell(Tc::CellBackColor, 1, 3, 6, 3, kGrey);
    vp.TableCell(Tc::CellAlign, 1, 1, 6, 1, 6);
    // The first five rows hold only their left pair here. The loop below adds the right pair from
    // slots 0 to 4, so these rows must stay the first five; the sixth already has all four cells.
    QList<QStringList> rows = {
        {QStringLiteral("Where Found:"), value(QStringLiteral("cboLocation"))},
        {QStringLiteral("Room Number:"), value(indexed("txtFound", 4))},
        {QStringLiteral("Storage Location:"), value(QStringLiteral("cboStorage"))},
        {QStringLiteral("Item Category:"), value(QStringLiteral("cboCategory"))},
        {QStringLiteral("Date Found:"), value(indexed("txtSelect", 0))},
        {QStringLiteral("Estimated Value:"), value(indexed("txtFound", 1)), QStringLiteral("Disposition:"),
         value(QStringLiteral("cboDisposition"))},
    };
    for (int slot = 0; slot < 5; ++slot) {
        // For slot 2 the caption of an unused slot is "Custom (3):", since captions count from 1.
        // Such a slot prints two empty cells, so its row still has four.
        const QString caption = value(indexed("lblUdCat", slot));
        // A slot's own "Custom (n):" caption is the slot without a category.
        const bool unused = caption == QStringLiteral("Custom (") + QString::number(slot + 1) + QStringLiteral("):");
        rows[slot] << (unused ? QString() : caption) << (unused ? QString() : value(indexed("cboUdItems", slot)));
    }
    detailCells(vp, rows);
    vp.setTableBorder(7);
    vp.EndTable();

    beginFormTable(vp, 1, {kFullWidth});
    vp.TableCell(Tc::CellBackColor, 1, 1, kGrey);
    vp.TableCell(Tc::FontBold, 1, 1, true);
    vp.TableCell(Tc::CellAlign, 1, 1, 6);
    vp.TableCell(Tc::RowHeight, 1, vpAll, QStringLiteral("0.3in"));
    vp.TableCell(Tc::Text, 1, 1, QStringLiteral("Item Description"));
    vp.setTableBorder(7);
    vp.EndTable();

    beginFormTable(vp, 1, {kFullWidth});
    vp.TableCell(Tc::CellAlign, 1, 1, 0);
    vp.TableCell(Tc::RowHeight, 1, vpAll, QStringLiteral("1.5in"));
    vp.TableCell(Tc::Text, 1, 1, value(indexed("txtFound", 0)));
    vp.setTableBorder(7);
    vp.EndTable();

    // The gap has to exceed the 400 twips by which the photograph's grey band rises above y0, or
    // the band would cover the description.
    vp.setCurrentY(vp.CurrentY() + 1000);
    // Noted before the handling block, so that the photograph can start level with the block's
    // first row.
    const double y0 = std::floor(vp.CurrentY());
    handlingBlock(vp, handlingRows(handlingOf(job, w), QStringLiteral("Finder's Signature:"), 0));
    photographBlock(vp, job.request.context.value(w, QStringLiteral("imgArtWork")).value<QImage>(), y0);
    disclaimer(vp, QStringLiteral("LF_Found_Disclaimer"));
}

void layOutLostForm(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const QString w = LostFoundPrint::lostWindow();
    const auto value = [&](const QString& control) { return text(job, w, control); };
    const auto lost = [&](int index) { return value(indexed("txtLost", index)); };
    applyFormStyle(vp, QStringLiteral("Table"), 0.5);
    headerBand(vp, QStringLiteral("Lost Property Form"), value(QStringLiteral("txtItemID")),
               QStringLiteral("Reported By: ") + lost(2) + kBlank + lost(3), true);

    // The first six rows are label and value pairs side by side. Row 7 has the email address
    // alone, its value spanning columns 2 to 4, so only its first cell is shaded.
    beginFormTable(vp, 7, kDetailWidths);
    vp.TableCell(Tc::CellBackColor, 1, 1, 6, 1, kGrey);
    vp.TableCell(Tc::CellBackColor, 1, 3, 6, 3, kGrey);
    vp.TableCell(Tc::CellAlign, 1, 1, 6, 4, 6);
    vp.TableCell(Tc::CellBackColor, 7, 1, kGrey);
    vp.TableCell(Tc::ColSpan, 7, 2, 3);
    detailCells(vp, {
                        {QStringLiteral("Where Lost:"), value(QStringLiteral("cboLocation")),
                         QStringLiteral("Address:"), lost(4)},
                        {QStringLiteral("Room Number:"), lost(12), QStringLiteral("City:"), lost(5)},
                        {QStringLiteral("Item Category:"), value(QStringLiteral("cboCategory")),
                         QStringLiteral("State:"), lost(6)},
                        {QStringLiteral("Date Lost:"), value(indexed("txtSelect", 0)), QStringLiteral("Postal Code:"),
                         lost(7)},
                        {QStringLiteral("Estimated Value:"), lost(1), QStringLiteral("Work Phone:"), lost(9)},
                        {QStringLiteral("Other Phone:"), lost(10), QStringLiteral("Home Phone:"), lost(8)},
                        {QStringLiteral("Email Address:"), lost(11)},
                    });
    vp.setTableBorder(7);
    vp.EndTable();

    descriptionRows(vp, lost(0), QStringLiteral("2.0in"));
    vp.setCurrentY(vp.CurrentY() + 1000);
    // There is no photograph on this form, so the disclaimer's cell starts below the signature
    // line and the 50 twips after it.
    handlingBlock(vp, handlingRows(handlingOf(job, w), QStringLiteral("Reporter's Signature:"), 50));
    disclaimer(vp, QStringLiteral("LF_Lost_Disclaimer"));
}

// A label and a name above a line from 3000 to 10000, captioned with whose name and "Signature".
void signatureLine(ReportBuilder& vp, const QString& label, const QString& name, const QString& caption)
{
    // The name stands at 3000 above the line and the caption at 3000 below it. "Signature" is
    // placed at 7000, which leaves the right part of the line for signing.
    writeBeside(vp, label, kSignatureX, name);
    vp.DrawLine(kSignatureX, vp.CurrentY(), kSignatureEndX, vp.CurrentY());
    vp.setCurrentX(kSignatureX);
    writeBeside(vp, caption, kSecondX, QStringLiteral("Signature"));
}

// What differs between the claim / disposal forms of a disposed and of a returned item.
struct ClaimSource
{
    // The four fields from itemId to howReturned are control names, which the layout looks up in
    // window. The handler is finished text and prints as it stands, so it must already be masked.
    QString window, itemId, disposedDate, returnedDate, howReturned, handler;
};

void layOutClaimForm(ReportJob& job, const ClaimSource& source)
{
    ReportBuilder& vp = job.vp;
    const auto value = [&](const QString& control) { return text(job, source.window, control); };
    const auto box = [&](int index) { return value(indexed("txtDisposed", index)); };
    const QString claimant = box(12) + kBlank + box(13);
    applyFormStyle(vp, QStringLiteral("Table"), 0.5);
    headerBand(vp, QStringLiteral("Claim / Disposal Property Form"), value(source.itemId), QString(), false);

    beginFormTable(vp, 12, kDetailWidths);
    vp.TableCell(Tc::CellBackColor, 1, 1, 12, 1, kGrey);
    vp.TableCell(Tc::CellBackColor, 1, 3, 12, 3, kGrey);
    vp.TableCell(Tc::CellAlign, 1, 1, 12, 4, 6);
    // "Return Notes:" and its value take rows 10 and 11 of the two right columns. That is why the
    // "Other Phone:" row below has only two cells; inserting a row above it means moving these
    // spans too.
    vp.TableCell(Tc::RowSpan, 10, 3, 2);
    vp.TableCell(Tc::RowSpan, 10, 4, 2);
    vp.TableCell(Tc::CellAlign, 10, 3, 3);
    detailCells(vp, {
                        {QStringLiteral("Claimed By"), claimant, QStringLiteral("Found By:"), box(5)},
                        {QStringLiteral("Where Lost:"), box(3), QStringLiteral("Where Found:"), box(2)},
                        {QStringLiteral("Date Lost:"), box(7), QStringLiteral("Date Found:"), box(6)},
                        {QStringLiteral("Lost Value:"), box(11), QStringLiteral("Found Value:"), box(10)},
                        {QStringLiteral("Address:"), box(14), QStringLiteral("Date Disposed:"), value(source.disposedDate)},
                        {QStringLiteral("City:"), box(15), QStringLiteral("Date Returned:"), value(source.returnedDate)},
                        {QStringLiteral("State:"), box(16), QStringLiteral("How Returned:"), value(source.howReturned)},
                        {QStringLiteral("Postal Code:"), box(17), QStringLiteral("Return Charge:"), box(22)},
                        {QStringLiteral("Home Phone:"), box(18), QStringLiteral("Payment Method:"), box(23)},
                        {QStringLiteral("Work Phone:"), box(19), QStringLiteral("Return Notes:"), box(24)},
                        {QStringLiteral("Other Phone:"), box(20)},
                        {QStringLiteral("Email Address:"), box(21), QStringLiteral("Item Category:"), box(1)},
                    });
    vp.setTableBorder(7);
    vp.EndTable();

    descriptionRows(vp, box(0), QStringLiteral("1.5in"));

    vp.setCurrentY(vp.CurrentY() + 1000);
    signatureLine(vp, QStringLiteral("Handled By:"), source.handler, QStringLiteral("Name of L&F Officer & TM#"));
    vp.setCurrentY(vp.CurrentY() + 720);
    signatureLine(vp, QStringLiteral("Property Received By:"), claimant, QStringLiteral("Name of Claimant"));
    vp.setCurrentY(vp.CurrentY() + 50);
    disclaimer(vp, QStringLiteral("LF_Disposed_Disclaimer"));
}

double roundHalfEven(double value)
{
    // 862.5 gives 862 and 863.5 gives 864. The result depends on the program's floating-point
    // rounding mode, which has to stay at its default.
    return std::nearbyint(value); // the default rounding mode sends a tie to the even neighbour
}

void layOutFoundTag(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const QString w = LostFoundPrint::foundWindow();
    const auto value = [&](const QString& control) { return text(job, w, control); };
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.ApplyStyle(QStringLiteral("Normal"));
    // The tag's margins are exact twips (0.75 inch), kept over the styles' own.
    vp.setMarginLeft(kTagMargin);
    vp.setMarginRight(kTagMargin);
    vp.setMarginTop(kTagMargin);
    vp.setMarginBottom(kTagMargin);
    // The tag starts exactly at the top margin, wherever the page start left the position; the
    // heights worked out below count on it.
    vp.setCurrentY(kTagMargin);
    const double width = vp.PageWidth() - (vp.MarginLeft() + vp.MarginRight());
    // On a letter page of 12240 by 15840 twips the width is 10080 and the usable height 13180. The
    // 8 upper rows get 824 each and the 22 lower ones 300, so the upper table ends at 7672, above
    // the middle at 7920, and the lower one at 14520, above the bottom margin at 14760. The 500
    // taken off provides this slack.
    const double usable = vp.PageHeight() - vp.MarginTop() - vp.MarginBottom() - 500;
    const double h1 = roundHalfEven(usable / 2 / 8);
    const double h2 = roundHalfEven(usable / 2 / 22);
    const double half = roundHalfEven(vp.PageWidth() / 2);

    vp.BeginTable();
    vp.TableCell(Tc::Cols, 3);
    vp.TableCell(Tc::Rows, 8);
    const double shares[] = {0.2, 0.3, 0.5};
    // For a width of 10080 the columns are 2016, 3024 and 5040. The third starts at 1080 + 2016 +
    // 3024 = 6120, the middle of the page, where the photograph is placed.
    for (int col = 1; col <= 3; ++col)
        vp.TableCell(Tc::ColWidth, vpAll, col, vpAll, col, roundHalfEven(width * shares[col - 1]));
    const int upperRows = vp.TableCell(Tc::Rows, vpAll, vpAll).toInt();
    for (int row = 1; row <= upperRows; ++row)
        vp.TableCell(Tc::RowHeight, row, vpAll, h1);
    vp.TableCell(Tc::Text, 1, 1, QStringLiteral("Found Item Details"));
    vp.TableCell(Tc::ColSpan, 1, 1, 3);
    vp.TableCell(Tc::FontBold, 1, 1, true);
    vp.TableCell(Tc::CellFontSize, 1, 1, 16);
    vp.TableCell(Tc::CellTextAlign, 1, 1, 7);
    // The tag number prints only if its box was visible in the window. A flag that converts to
    // false gives the item's own number instead.
    const bool tagShown = job.request.context.value(w, QStringLiteral("txtFound(2).Visible")).toBool();
    vp.TableCell(Tc::Text, 2, 1,
                 tagShown ? QString(QStringLiteral("TAG#  ") + value(indexed("txtFound", 2)))
                          : QString(QStringLiteral("ID#  ") + value(QStringLiteral("lblItemID"))));
    vp.TableCell(Tc::Text, 2, 2, QString(QStringLiteral("Date Found:  ") + value(indexed("txtSelect", 0))));
    vp.TableCell(Tc::Text, 2, 3, QString(QStringLiteral("Item Category:  ") + value(QStringLiteral("cboCategory"))));
    vp.TableCell(Tc::Text, 3, 1, QStringLiteral("Item Description:"));
    vp.TableCell(Tc::Text, 3, 2, value(indexed("txtFound", 0)));
    vp.TableCell(Tc::ColSpan, 3, 2, 2);
    const std::pair<const char*, QString> details[] = {
        {"Where Found:", value(QStringLiteral("cboLocation"))},    {"Room Number:", value(indexed("txtFound", 4))},
        {"Storage Location:", value(QStringLiteral("cboStorage"))}, {"Finder:", value(indexed("txtFound", 3))},
        {"Estimated Value:", value(indexed("txtFound", 1))},
    };
    for (int i = 0; i < 5; ++i) {
        vp.TableCell(Tc::Text, 4 + i, 1, QLatin1String(details[i].first));
        vp.TableCell(Tc::Text, 4 + i, 2, details[i].second);
    }
    vp.TableCell(Tc::Text, 4, 3, kBlank);
    // The empty cell over rows 4 to 8 keeps the third column free for the photograph.
    vp.TableCell(Tc::RowSpan, 4, 3, 5);
    // The area starts three rows below the table's top and is five rows high, matching rows 4 to
    // 8: with a top of 1080 and rows of 824 it runs from 3552 to 7672. This counts on CurrentY
    // still being the table's top, so the picture has to be drawn before EndTable.
    drawFitted(vp, job.request.context.value(w, QStringLiteral("imgArtWork")).value<QImage>(),
               QRectF(half, vp.CurrentY() + 3 * h1, half - vp.MarginRight(), 5 * h1));
    vp.setTableBorder(0);
    vp.EndTable();

    // The lower half starts from the middle of the page, not from the end of the upper table, so a
    // change in the upper rows does not shift it.
    vp.setCurrentY(roundHalfEven(vp.PageHeight() / 2));
    vp.DrawLine(vp.MarginLeft(), vp.CurrentY(), vp.PageWidth() - vp.MarginRight(), vp.CurrentY());

    vp.BeginTable();
    vp.TableCell(Tc::Cols, 1);
    vp.TableCell(Tc::Rows, 22);
    vp.TableCell(Tc::ColWidth, vpAll, 1, vpAll, 1, width);
    const int lowerRows = vp.TableCell(Tc::Rows, vpAll, vpAll).toInt();
    for (int row = 1; row <= lowerRows; ++row)
        vp.TableCell(Tc::RowHeight, row, vpAll, h2);
    const QString notesLine(87, QLatin1Char('_'));
    // Each entry gives a table row and its text. The rows not named here stay empty and space the
    // lines out for handwriting; the highest number must not exceed the 22 rows set above.
    const std::pair<int, QString> lower[] = {
        {2, QStringLiteral("Return Information:")},
        {4, QStringLiteral("Date Returned: ______________________________")},
        {6, QStringLiteral("Time Returned: ______________________________")},
        {8, QStringLiteral("Returned To: ________________________________")},
        {10, QStringLiteral("Notes:")},
        {12, notesLine},
        {14, notesLine},
        {16, notesLine},
        {18, notesLine},
        {22, QStringLiteral("Signature: __________________________________")},
    };
    for (const auto& [row, line] : lower)
        vp.TableCell(Tc::Text, row, 1, line);
    vp.setTableBorder(0);
    vp.EndTable();
}

// The letterhead styles carry the window's default margins; the sheet keeps the letterhead ones.
void applySheetStyle(ReportJob& job, const QString& style)
{
    job.vp.ApplyStyle(style);
    SetLetterheadMargins(job);
}

void twoColumnTable(ReportJob& job, const QList<std::pair<const char*, QString>>& rows)
{
    ReportBuilder& vp = job.vp;
    // The callers build the rows before this call, so every value has been read, and a failed one
    // recorded, before the table is opened.
    applySheetStyle(job, QStringLiteral("Table"));
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 2);
    vp.TableCell(Tc::Rows, int(rows.size()));
    vp.TableCell(Tc::ColWidth, vpAll, 1, vpAll, 1, QStringLiteral("1.7in"));
    vp.TableCell(Tc::ColWidth, vpAll, 2, vpAll, 2, QStringLiteral("4.9in"));
    vp.TableCell(Tc::FontBold, vpAll, 2, vpAll, 2, true);
    vp.TableCell(Tc::CellAlign, 0);
    vp.setTableBorder(0);
    for (int row = 1; row <= rows.size(); ++row) {
        vp.TableCell(Tc::Text, row, 1, QLatin1String(rows.at(row - 1).first));
        vp.TableCell(Tc::Text, row, 2, rows.at(row - 1).second);
    }
    vp.EndTable();
}

void layOutAcknowledgement(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const QString w = LostFoundPrint::matchedWindow();
    // Every box on this sheet is read through skippable, so the sheet still prints, with an empty
    // cell, when a value fails with the skippable error.
    const auto box = [&](int index) { return skippable(job, w, indexed("txtDisposed", index)); };
    vp.WriteParagraph(QString());
    vp.setTextAlign(7);
    vp.setFontBold(true);
    vp.WriteParagraph(QStringLiteral("Acknowledgement of Returned Lost Item"));
    vp.setFontBold(false);
    vp.WriteParagraph(QString());
    vp.WriteParagraph(QString());
    twoColumnTable(job, {{"Item Description", box(0)},
                        {"Item Category", box(1)},
                        {"Where Lost", box(3)},
                        {"Date Lost", box(7)},
                        {"Lost Value", box(11)},
                        {"Finder Name", box(5)}});
    // The table before this leaves its own style in force. The signature lines need Normal back,
    // together with the letterhead margins.
    applySheetStyle(job, QStringLiteral("Normal"));
    vp.setSpaceAbove(QStringLiteral(".5in"));
    vp.WriteParagraph(QStringLiteral("Signature:  ") + QString(27, QLatin1Char('_')));
    vp.setSpaceAbove(QStringLiteral(".5in"));
    vp.WriteParagraph(QStringLiteral("Date:       ") + QString(12, QLatin1Char('_')));
    vp.WriteParagraph(QString());
    twoColumnTable(job, {{"Name", box(12) + kBlank + box(13)},
                         {"Address", box(14)},
                         {"City, State", CityStatePostal(box(15), box(16), box(17), QStringLiteral("   "))},
                         {"Home Phone", box(18)},
                         {"Work Phone", box(19)},
                         {"Other Phone", box(20)},
                         {"Email Address", box(21)}});
}

void layOutList(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("LandHeader"));
    vp.ApplyStyle(QStringLiteral("GridTable"));
    // This list comes from the search window's own grid in the context and not from the request's
    // grid. PrintLostFoundList tests the same one for rows, so the two keys have to stay alike.
    const GridSnapshot grid =
        job.request.context.value(LostFoundPrint::listWindow(), QStringLiteral("grdSearch")).value<GridSnapshot>();
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 6);
    vp.TableCell(Tc::Rows, grid.rows());
    vp.TableCell(Tc::FontBold, 1, 1, 1, 5, true);
    // The widths add up to 10.2 inches, so the list depends on the landscape page its caller asks
    // for.
    const char* widths[] = {"1.5in", "3.5in", "1.4in", "1.5in", "2.3in"};
    for (int col = 1; col <= 5; ++col)
        vp.TableCell(Tc::ColWidth, vpAll, col, vpAll, col, QLatin1String(widths[col - 1]));
    vp.setTableBorder(0);
    for (qint64 row = 0; row < grid.rows(); ++row) {
        // Grid rows and columns count from 0 and table cells from 1, so the grid's heading in row
        // 0 lands in table row 1, which is set bold above.
        for (int col = 0; col < 5; ++col)
            vp.TableCell(Tc::Text, int(row + 1), col + 1, MaskOutgoingText(grid.text(int(row), col)));
    }
    vp.EndTable();
}

} // namespace

HandlingValues HandlingOf(const QString& staffName, const QString& statusStamp)
{
    HandlingValues values;
    // Without a staff name nothing counts as handled: date and time stay empty too, even if there
    // is a stamp, and the form shows bare lines to fill in.
    if (staffName.trimmed().isEmpty())
        return values;
    values.handler = staffName.trimmed();
    // The stamp is cut by position: the first ten characters are the date and the last five the
    // time, such as 09:15. If the first part is no date, the date stays empty but the time is
    // still taken.
    if (const auto date = Vb::CDate(statusStamp.left(10)))
        values.date = Vb::Format(*date, QStringLiteral("mm/dd/yyyy"));
    values.time = statusStamp.right(5);
    return values;
}

QRectF FittedPictureBox(const QSizeF& picture, const QRectF& box)
{
    // A size without width or height has no proportions to keep, so the whole box is returned.
    if (picture.isEmpty())
        return box;
    // The picture is scaled up or down until it touches the box on one side, then centred on the
    // other. A picture of 800 by 600 in a square of 3200 becomes 3200 by 2400, placed 400 below
    // the box's top.
    const QSizeF fitted = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.x() + (box.width() - fitted.width()) / 2, box.y() + (box.height() - fitted.height()) / 2,
                  fitted.width(), fitted.height());
}

void ZUROPrintFoundItem(ReportJob& job)
{
    RunFramed(job, propertyForm(QStringLiteral("ZUROPrintFoundItem")), layOutFoundForm);
}

void PrintFoundItem(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintFoundItem");
    frame.paper = FrameOptions::Paper::LetterHead;
    frame.margins = ReportMargins{0.75, 0.75, 0.75, 0.75}; // the page begins with them; the body makes them exact
    frame.handler = FrameOptions::Handler::A;
    RunFramed(job, frame, [](ReportJob& framed) {
        framed.vp.setFontName(QStringLiteral("Arial"));
        layOutFoundTag(framed);
    });
}

void PrintLostItem(ReportJob& job)
{
    RunFramed(job, propertyForm(QStringLiteral("PrintLostItem")), layOutLostForm);
}

void ZUROPrintDisposedItem(ReportJob& job)
{
    // The dates and the way of return come from the same group of boxes as the rest of the form.
    // The handler is empty, so that signature line prints without a name. The layout refers to
    // this object, which must outlive the RunFramed call.
    const ClaimSource source{LostFoundPrint::disposedWindow(), QStringLiteral("lblItemID"), indexed("txtDisposed", 8),
                             indexed("txtDisposed", 26), indexed("txtDisposed", 25), QString()};
    RunFramed(job, propertyForm(QStringLiteral("ZUROPrintDisposedItem")),
              [&source](ReportJob& framed) { layOutClaimForm(framed, source); });
}

void ZUROPrintMatchedItem(ReportJob& job)
{
    // The handler is the desk's logged-on user; the other values name the window's controls.
    const ClaimSource source{LostFoundPrint::matchedWindow(), QStringLiteral("lblLostID"), indexed("txtSelect", 1),
                             indexed("txtSelect", 0), QStringLiteral("cboReturned"),
                             MaskOutgoingText(job.request.options.conciergeName)};
    RunFramed(job, propertyForm(QStringLiteral("ZUROPrintMatchedItem")),
              [&source](ReportJob& framed) { layOutClaimForm(framed, source); });
}

void PrintMatchedItemSheet(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintMatchedItemSheet");
    frame.paper = FrameOptions::Paper::LetterHead;
    frame.letterheadMargins = true;
    frame.handler = FrameOptions::Handler::B;
    RunFramed(job, frame, [](ReportJob& framed) {
        // The body begins with plain paragraphs, before any table has set a style, so Normal and
        // the letterhead margins are applied first.
        applySheetStyle(framed, QStringLiteral("Normal"));
        layOutAcknowledgement(framed);
    });
}

void PrintLostFoundList(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintLostFoundList");
    frame.paper = FrameOptions::Paper::Report;
    frame.landscape = true;
    frame.listEmpty = [](const ReportJob& framed) {
        return !framed.request.context.value(LostFoundPrint::listWindow(), QStringLiteral("grdSearch"))
                    .value<GridSnapshot>()
                    .hasDataRows();
    };
    RunFramed(job, frame, layOutList);
}
