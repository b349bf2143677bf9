// The column layouts of the main window's result grids.
#include "frmSearch.h"

#include <common/MSFlexGrid.h>
#include <logbook/LogbookGridRow.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

namespace {

// Unscoped, so the layout tables below can write plain Centre or Right as a third value.
enum Align { Left, Centre, Right };

// One column of a grid. The defaults let a table row stop after the width, which makes the column
// left-aligned; a width of 0 keeps the column in the grid but out of sight.
struct ColumnLayout
{
    QString heading;
    int width = 0;
    Align align = Left;
};

// Makes the grid match the list: a column's place in the list becomes its index, so inserting or
// moving an entry shifts the index of those after it. Code that addresses columns by number must
// then change too.
void layOut(MSFlexGrid* grid, const QList<ColumnLayout>& columns)
{
    // A grid whose page is not built yet comes in as null, because value() gives a default entry
    // for a missing one; it is skipped and the other grids are still laid out.
    if (!grid)
        return;
    // Leaves only row 0, the heading row, so any results in the grid are dropped.
    grid->setRows(1);
    grid->setFixedCols(0);
    grid->setCols(static_cast<int>(columns.size()));
    for (int col = 0; col < columns.size(); ++col) {
        const ColumnLayout& column = columns.at(col);
        // Anything other than Centre or Right falls through to left.
        grid->setColAlignment(col, column.align == Centre  ? Qt::AlignHCenter
                                   : column.align == Right ? Qt::AlignRight
                                                           : Qt::AlignLeft);
        grid->setColWidth(col, column.width);
        grid->setTextMatrix(0, col, column.heading);
    }
}

// Latin-1 turns each byte into one character, so the literals must stay plain ASCII; an accented
// letter in a UTF-8 source would come out as two characters.
QString text(const char* literal)
{
    return QString::fromLatin1(literal);
}

} // namespace

// Clears the contact results and renames column 3 to suit the current option, leaving widths and
// the other headings alone. Rows filled under the old setting would not match the new heading,
// hence the clearing.
void frmSearch::ResetContactGridAfterOptions()
{
    MSFlexGrid* contacts = grdSearch.value(0);
    if (!contacts)
        return;
    contacts->setRows(1);
    // Column 3 must stay the City or Cross Streets place in the contact layout of
    // SetSearchGridHeadings, and both choose the heading by the same option.
    contacts->setTextMatrix(0, 3, GetBooleanValue(BoolOption::kCrossStreets) ? text("Cross Streets") : text("City"));
}

// Lays out all six grids and empties each one on the way, so it has to run before results are
// filled in, not after. The option-dependent headings are read at the time of the call.
void frmSearch::SetSearchGridHeadings()
{
    // Fifteen columns, of which 0 to 7 have a width. Cross Streets also has a hidden column of its
    // own, 10, whatever column 3 is showing.
    layOut(grdSearch.value(0),
           {{text("Primary Name"), 2250},
            {text("Contact Data"), 1305},
            {text("Address"), 2250},
            {GetBooleanValue(BoolOption::kCrossStreets) ? text("Cross Streets") : text("City"), 1785},
            {text("Keyword Set"), 1950},
            {text("Proximity"), 1200},
            {text("Rating"), 600, Centre},
            {QString(), 240},
            {text("0"), 0},
            {text("Logbook Type"), 0},
            {text("Cross Streets"), 0},
            {text("Last Updated"), 0},
            {text("State"), 0},
            {text("Postal Code"), 0},
            {text("Closed"), 0}});
    // Thirteen columns; the last two, 11 and 12, are hidden. The heading Sort Date belongs to a
    // hidden column, apart from the visible Start Date in column 2.
    layOut(grdSearch.value(1), {{text("Event Name"), 2080},
                                {text("Telephone"), 1460},
                                {text("Start Date"), 1070, Centre},
                                {text("Through Date"), 1290, Centre},
                                {text("Time"), 1155},
                                {text("Low "), 600, Right},
                                {text("High "), 690, Right},
                                {text("Location"), 1530},
                                {text("Dark"), 680},
                                {text("Type"), 780},
                                {QString(), 240},
                                {text("0"), 0},
                                {text("Sort Date"), 0}});
    // The logbook rows keep their profile marker in a hidden column after the 18 of the layout.
    layOut(grdSearch.value(2), {{text("Last Name"), 1335},
                                {text("First Name"), 1200},
                                {text("Room #"), 720},
                                {text("Category"), 1650},
                                {text("Notify"), 765},
                                {text("Refer Date"), 1110, Centre},
                                {text("Time"), 600},
                                {text("Who"), 465},
                                {text("Description"), 3480},
                                {QString(), 255},
                                {text("0"), 0},
                                {text("Sort Date"), 0},
                                {text("Entered By"), 0},
                                {text("Complete"), 0},
                                {text("Arrival Date"), 0, Centre},
                                {text("Sort Refer Date"), 0},
                                {text("Sort Refer Time"), 0},
                                {text("ContactID"), 0},
                                {QString(), 0}});
    // Six columns, the last hidden. This grid and grid 3 share their first three headings and
    // widths but differ from column 3 on, so a column number from one does not carry over to the
    // other.
    layOut(grdSearch.value(4), {{text("Message Date and Time"), 1890},
                                {text("Sent to"), 1650},
                                {text("Sent from"), 1650},
                                {text("Message Text"), 6195},
                                {QString(), 195},
                                {text("0"), 0}});
    // Eleven columns; the two hidden ones at the end, 9 and 10, share the heading "0", so they can
    // be told apart by index only.
    layOut(grdSearch.value(3), {{text("Message Date and Time"), 1890},
                                {text("Sent to"), 1650},
                                {text("Sent from"), 1650},
                                {text("Logbook Name"), 2160},
                                {text("Room Number"), 1140},
                                {text("Category"), 1860},
                                {text("Refer Date"), 1110, Centre},
                                {text("Who"), 465},
                                {text("Description"), 4830},
                                {text("0"), 0},
                                {text("0"), 0}});
    // Gives 825, half the width of the name, address and city columns, for the short Unit or State
    // column.
    const int half = 1650 / 2;
    // Sixteen columns, hidden from 8 on. Telephone and Email Address each occur twice, visible at
    // 5 and 6 and hidden at 13 and 14, so a search by heading would be ambiguous.
    layOut(grdProfiler, {{text("Last Name"), 1650},
                         {text("First Name"), 1650},
                         {text("Address"), 1650},
                         {GetBooleanValue(BoolOption::kIsResidential) ? text("Unit") : text("State"), half},
                         {text("City"), 1650},
                         {text("Telephone"), 1455},
                         {text("Email Address"), 2460},
                         {QString(), 240},
                         {text("0"), 0},
                         {text("DNUHomePhone"), 0},
                         {text("DNUFaxPhone"), 0},
                         {text("DNUEMail"), 0},
                         {text("Fax Phone"), 0},
                         {text("Telephone"), 0},
                         {text("Email Address"), 0},
                         {text("Postal Code"), 0}});
}
