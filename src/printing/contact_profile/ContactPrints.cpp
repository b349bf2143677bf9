/*
 * Builds three printouts of one contact from the values its window held at the time of the
 * request. Each public procedure fills a FrameOptions and hands it, with a body function, to
 * RunFramed; the body then writes titles, tables, captions and the route map to job.vp in page
 * order. The bodies share the small readers at the top, which fetch box texts by control name and
 * mask what goes on paper. Styles, fonts and margins set on the builder carry over to the next
 * step, so the order of the calls matters.
 */
#include "ContactPrints.h"

#include "MapPointRoute.h"

#include <printing/engine/ReportFrame.h>
#include <printing/engine/Units.h>
#include <printing/lists/GridListTable.h>

#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <startup/CardNumbers.h>

namespace {

// Twips are 1/1440 inch, so the map starts slightly more than an inch from the edge and the gap of
// 144 is a tenth of an inch.
constexpr double kMapLeft = 1500; // twips from the page's left edge
constexpr double kMapGap = 144;   // 0.1 inch above and below the map

// Gives the text unmasked, which is enough for testing whether a box is filled. Whatever is
// printed goes through typed() or MaskOutgoingText instead.
QString value(const ReportJob& job, const char* control)
{
    return job.request.context.text(kContactWindow, QLatin1String(control));
}

// What the desk typed leaves the program masked.
QString typed(const ReportJob& job, const char* control)
{
    return MaskOutgoingText(value(job, control));
}

// A box holding only spaces or line breaks counts as blank, so it gets no row or caption.
bool present(const QString& text)
{
    return !text.trimmed().isEmpty();
}

// The route map when the site names a map and has a route service; no map otherwise.
RouteMapResult routeWhenAvailable(ReportJob& job)
{
    if (ReportStringValue(QStringLiteral("MapName")).isEmpty() || !job.request.options.mapPointInstalled)
        return {};
    return MapPointRoute(job);
}

// The map 0.1 inch below the current position at 'scale' of its size, the position then 0.1 inch
// below it; one blank line in its place when no map was made.
void placeRouteMap(ReportJob& job, const RouteMapResult& map, double scale)
{
    if (!map.ok) {
        job.vp.WriteParagraph(QString());
        return;
    }
    // The position is read once, before drawing, and the new position is worked out from it rather
    // than from wherever the picture call leaves the builder. At scale 0.88 a map 400 pixels high
    // moves the position down by 352 pixels in twips, plus one gap above and one below.
    const double top = job.vp.CurrentY() + kMapGap;
    const QString size = Units::percentText(scale);
    job.vp.DrawPicture(map.picture, kMapLeft, top, size, size);
    job.vp.setCurrentY(top + scale * map.picture.height() * Units::kTwipsPerPixel + kMapGap);
}

// A bold caption block 0.3 inch below what precedes it: the caption on its own line, then the text
// without carriage returns and two line feeds. Nothing for a blank text.
void captionBlock(ReportBuilder& vp, const QString& caption, const QString& text)
{
    if (!present(text))
        return;
    // The space above and the zero paragraph spacing are left in force when the block ends; only
    // the bold is switched off again, so that the text under the caption prints plain.
    vp.setSpaceAbove(QStringLiteral(".3in"));
    vp.setParagraphSpacing(0);
    vp.setFontBold(true);
    vp.WriteText(caption + QLatin1Char('\n'));
    vp.setFontBold(false);
    vp.WriteText(MaskOutgoingText(RemoveCarriageReturns(text)) + QStringLiteral("\n\n"));
}

// The directions as the box holds them after the route map's step.
QString directions(const ReportJob& job)
{
    // Call this only after routeWhenAvailable: the route step receives the job as a modifiable
    // reference, and the text wanted here is the one that stands once it has run.
    return value(job, "txtDirections");
}

// A rating that is missing or not a number converts to 0 and so prints as "Unrated", the same as a
// real zero.
QString ratingText(const ReportJob& job)
{
    const int rating = job.request.context.value(kContactWindow, QStringLiteral("ContactRating")).toInt();
    return rating == 0 ? QStringLiteral("Unrated") : CountOf(rating, QStringLiteral("Star"), QStringLiteral("Stars"));
}

// Writes the label table, then map, directions and notes, and last the grid of extra contacts. The
// grid comes at the end because the function returns early when there is none.
void contactEntryBody(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.WriteParagraph(QStringLiteral("Contact Detail Information"));

    vp.ApplyStyle(QStringLiteral("Table"));
    // Eight rows come from the list below and four are written with fixed numbers, 9 to 12. A new
    // entry in the list means raising this count and moving those four numbers along.
    constexpr int kFieldRows = 12;
    BeginLabelValueTable(vp, kFieldRows);
    const std::pair<const char*, const char*> always[] = {
        {"Primary Name:", "txtName"}, {"Contact Data:", "txtNickName"},
        {"Address:", "txtAddress"},   {"Cross Streets:", "txtCrossStreets"},
        {"City:", "txtCity"},         {"State:", "txtState"},
        {"Country:", "txtCountry"},   {"Postal Code:", "txtPostalCode"}};
    // Table rows count from 1, so the row is raised before each use: "Primary Name:" lands in row
    // 1 and "Postal Code:" in row 8.
    int row = 0;
    for (const auto& [label, control] : always)
        WriteLabelValue(vp, ++row, QLatin1String(label), typed(job, control));
    WriteLabelValue(vp, 9, QStringLiteral("Contact Rating:"), ratingText(job));
    WriteLabelValue(vp, 10, QStringLiteral("Keywords or Services:"), typed(job, "txtKeywordSet"));
    // Rows without their text stay in the table, empty.
    if (present(value(job, "txtGuestInfo")))
        WriteLabelValue(vp, 11, QStringLiteral("Guest Information (for Logbook):"), typed(job, "txtGuestInfo"));
    if (present(value(job, "txtGuestList")))
        WriteLabelValue(vp, 12, QStringLiteral("Information for Special Guest List:"), typed(job, "txtGuestList"));
    vp.EndTable();

    vp.ApplyStyle(QStringLiteral("Normal"));
    placeRouteMap(job, routeWhenAvailable(job), 0.88);
    captionBlock(vp, QStringLiteral("Directions:  "), directions(job));
    captionBlock(vp, QStringLiteral("Additional Details:  "), value(job, "txtNotes"));

    // The count includes the grid's heading row, so 1 means no extra contacts; a missing value
    // converts to 0 and ends here too.
    const int gridRows = job.request.context.value(kContactWindow, QStringLiteral("grdContactInfo.Rows")).toInt();
    if (gridRows <= 1)
        return;
    vp.ApplyStyle(QStringLiteral("Table"));
    BeginTwoColumnTable(vp, gridRows, QStringLiteral("2.2in"), QStringLiteral("3.5in"));
    vp.TableCell(Tc::Text, 1, 1, QStringLiteral("Contact Type:"));
    vp.TableCell(Tc::Text, 1, 2, QStringLiteral("Contact Data:"));
    vp.TableCell(Tc::FontBold, 1, 1, 1, 2, true);
    // Grid row 0 is the heading, which was written above as fixed text, so reading starts at 1.
    // Grid indexes start at 0 and table cells at 1: the key "grdContactInfo(1,0)" fills table row
    // 2, column 1. With gridRows at 3, table rows 2 and 3 are filled and the table is exactly
    // full.
    for (int gridRow = 1; gridRow < gridRows; ++gridRow) {
        for (int col = 0; col < 2; ++col) {
            const QString cell = job.request.context.text(kContactWindow, ContactInfoCellKey(gridRow, col));
            vp.TableCell(Tc::Text, gridRow + 1, col + 1, MaskOutgoingText(cell));
        }
    }
    vp.EndTable();
}

// Unlike the full contact printout, this sheet leaves out rating, keywords, guest texts and notes,
// since it is handed to a guest. The letterhead margins are set after the Title style and once
// more after the map, ahead of the directions.
void directionsLetterBody(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("Title"));
    SetLetterheadMargins(job);
    vp.setFontBold(true);
    vp.WriteParagraph(QStringLiteral("Directions to: ") + typed(job, "txtName"));
    vp.setFontBold(false);
    vp.WriteParagraph(QString());

    vp.ApplyStyle(QStringLiteral("Table"));
    constexpr int kAddressRows = 8; // the last row stays empty and closes the table
    BeginLabelValueTable(vp, kAddressRows);
    const std::pair<const char*, const char*> rows[] = {{"Contact Data:", "txtNickName"},
                                                        {"Address:", "txtAddress"},
                                                        {"Cross Streets:", "txtCrossStreets"},
                                                        {"City:", "txtCity"},
                                                        {"State:", "txtState"},
                                                        {"Country:", "txtCountry"},
                                                        {"Postal Code:", "txtPostalCode"}};
    // The seven entries fill rows 1 to 7, which leaves row 8 as the empty closing row.
    int row = 0;
    for (const auto& [label, control] : rows)
        WriteLabelValue(vp, ++row, QLatin1String(label), typed(job, control));
    vp.EndTable();

    vp.ApplyStyle(QStringLiteral("Normal"));
    placeRouteMap(job, routeWhenAvailable(job), 0.88);
    SetLetterheadMargins(job);
    captionBlock(vp, QStringLiteral("Directions:  "), directions(job));
}

// Writes the contact as running lines instead of a label table, and skips each blank box entirely
// so that no gap is left in the address block.
void guestListSheetBody(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.ApplyStyle(QStringLiteral("Title10"));
    vp.setFontBold(true);
    vp.WriteParagraph(typed(job, "txtName"));
    job.state.mPageFlag = false; // the logo stands on the first page only

    vp.ApplyStyle(QStringLiteral("SubTitle"));
    vp.setFontBold(true);
    if (present(value(job, "txtAddress")))
        vp.WriteText(typed(job, "txtAddress") + QLatin1Char('\n'));
    if (present(value(job, "txtCrossStreets")))
        vp.WriteText(typed(job, "txtCrossStreets") + QLatin1Char('\n'));
    // The city decides for the whole line: without it, state and postal code are not printed
    // either.
    if (present(value(job, "txtCity")))
        vp.WriteText(CityStatePostal(typed(job, "txtCity"), typed(job, "txtState"), typed(job, "txtPostalCode"),
                                     QStringLiteral("  ")) +
                     QLatin1Char('\n'));
    if (present(value(job, "txtNickName")))
        vp.WriteText(typed(job, "txtNickName") + QStringLiteral("\n\n"));
    vp.setFontBold(false);

    vp.ApplyStyle(QStringLiteral("Normal"));
    vp.WriteText(QStringLiteral("\n"));
    if (present(value(job, "txtGuestList")))
        vp.WriteText(typed(job, "txtGuestList") + QStringLiteral("\n\n\n"));

    // From the map on a failing step is passed over without a box and the sheet still ends.
    try {
        // The route is fetched first but drawn last, because the directions are read after the
        // route step and printed above the map. If fetching throws a ReportError, directions and
        // map are both left out; other exception types still pass through to the caller.
        const RouteMapResult map = routeWhenAvailable(job);
        const QString text = directions(job);
        if (present(text)) {
            vp.setFontItalic(true);
            vp.WriteText(QStringLiteral("Directions:  \n"));
            vp.setFontItalic(false);
            vp.WriteText(MaskOutgoingText(RemoveCarriageReturns(text)) + QStringLiteral("\n\n\n"));
        }
        placeRouteMap(job, map, 0.95);
    } catch (const ReportError&) {
    }
}

} // namespace

// Row 2, column 1 gives "grdContactInfo(2,1)". The key has to match the stored one character for
// character, or the cell is not found in the context.
QString ContactInfoCellKey(int row, int col)
{
    return QStringLiteral("grdContactInfo(%1,%2)").arg(row).arg(col);
}

void PrintContactEntry(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintContactEntry");
    frame.paper = FrameOptions::Paper::Report;
    frame.firstStyle = QStringLiteral("Header");
    RunFramed(job, frame, contactEntryBody);
}

// Sets rtf in its frame, which the other two procedures here leave at its default.
void PrintContactD(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintContactD");
    frame.paper = FrameOptions::Paper::LetterHead;
    frame.letterheadMargins = true;
    frame.rtf = true;
    RunFramed(job, frame, directionsLetterBody);
}

void PrintContactExtras(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintContactExtras");
    frame.paper = FrameOptions::Paper::Report;
    frame.letterheadMargins = true;
    // The flag has to be up before the document begins so that the first page start finds it set.
    // guestListSheetBody lowers it after writing the name, and later page starts then find it
    // down.
    frame.pageFlag = FrameOptions::PageFlag::SetBeforeBegin;
    RunFramed(job, frame, guestListSheetBody);
}
