// The search page of the lost-and-found window: kinds, options, criteria checks, the list,
// its heading sorts and the photograph preview.
#include "frmLostAndFound.h"

#include "LostFoundItem.h"
#include "LostFoundSearch.h"
#include "PhotoFolder.h"

#include <common/SearchStatus.h>
#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/DateDropDown.h>
#include <common/Files.h>
#include <common/GridColors.h>
#include <common/GridHelpers.h>
#include <common/GridListFill.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/modDatabaseOther.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// One column of a list layout. The heading points at a string literal, so nothing has to be freed,
// and FormatSearchGrid reads it as Latin-1.
struct GridColumn
{
    const char* heading;
    int width; // twips; -1 keeps the grid's default
};

// The list layouts of lost, found and disposed items.
const QList<GridColumn>& layoutOf(int kind)
{
    static const QList<GridColumn> lost = {{"ID", 500},
                                           {"Category", 1800},
                                           {"Item Description", 3600},
                                           {"Date Lost", 1575},
                                           {"Location Lost", 1950},
                                           {"Name", 1950},
                                           {"", 240},
                                           {"", -1}};
    // PhotoName must stay at position 6, because grdSearch_MouseUp reads the file name from that
    // column. Its zero width keeps the name out of the user's view while the cell still carries
    // it.
    static const QList<GridColumn> found = {{"ID", 500},
                                            {"Category", 1800},
                                            {"Item Description", 3600},
                                            {"Date Found", 1575},
                                            {"Location Found", 1950},
                                            {"Finder", 1950},
                                            {"PhotoName", 0},
                                            {"", -1},
                                            {"", -1}};
    static const QList<GridColumn> disposed = {{"ID", 500},
                                               {"Category", 1800},
                                               {"Item Description", 3600},
                                               {"Date Disposed", 1575},
                                               {"Disposition", 1950},
                                               {"Finder Name", 1950},
                                               {"", 240}};
    // Kinds count from 1 here, while mItemKind counts from 0. Any value other than 1 or 2 gives
    // the disposed layout.
    return kind == 1 ? lost : kind == 2 ? found : disposed;
}

// The last column each list colours.
int colouredColumn(int itemKind)
{
    // Takes the zero-based kind and returns a zero-based column. Lost items stop at 5 of columns 0
    // to 7 and found items at 7 of 0 to 8, while disposed items are coloured right through to
    // their last column, 6.
    return itemKind == 0 ? 5 : itemKind == 1 ? 7 : 6;
}

// Options that need typed text. Option 5 doesn't count for lost items, where optSelect_Click hides
// its button. The date option has a check of its own in cmdSearch_Click.
bool isTextOption(int itemKind, int option)
{
    return option == 0 || option == 3 || option == 6 || (itemKind != 0 && option == 5);
}

// Options answered from cboSelect. Option 4 is left out for lost items for the same reason as
// option 5 above: its button is hidden.
bool isListOption(int itemKind, int option)
{
    return option == 2 || (itemKind != 0 && option == 4);
}

// A photograph is opened only when it names a picture file of the photo folder itself.
QString photoPath(const QString& folder, const QString& name)
{
    // Both kinds of slash are refused before a path is built, so a name such as "sub/a.jpg" or
    // "..\a.jpg" can't lead out of the folder. An empty folder or a blank name also ends here with
    // an empty result.
    if (folder.isEmpty() || name.trimmed().isEmpty() || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return QString();
    const QString path = QDir(folder).filePath(name);
    const QFileInfo info(path);
    // The name must belong to an existing file, not a directory, and also appear in the list
    // PhotoFiles gives for the folder. An empty result tells the caller that there is nothing to
    // open.
    if (!info.isFile() || !PhotoFiles(folder).contains(info.fileName()))
        return QString();
    return path;
}

} // namespace

// Expects the kind counted from 1, as layoutOf does. Cutting the grid to its heading row first
// drops the old results, whose cells would otherwise stand under the new headings.
void frmLostAndFound::FormatSearchGrid(int kind)
{
    const QList<GridColumn>& columns = layoutOf(kind);
    grdSearch->setRows(1);
    grdSearch->setCols(int(columns.size()));
    for (int col = 0; col < columns.size(); ++col) {
        grdSearch->setTextMatrix(0, col, QLatin1String(columns[col].heading));
        if (columns[col].width >= 0)
            grdSearch->setColWidth(col, columns[col].width);
        grdSearch->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Called whenever the kind, the option or a criterion changes, so that rows found under the old
// settings don't remain beside the new ones. One row is kept because row 0 is the heading.
void frmLostAndFound::emptyList()
{
    grdSearch->setRows(1);
    lblCounter->setText(QStringLiteral("0 Entries were selected."));
    grdSearch->setHighLight(false);
}

void frmLostAndFound::setAddKind(LostFoundItemWindow kind)
{
    m_addKind = kind;
    cmdAdd->setText(kind == LostFoundItemWindow::Lost ? QStringLiteral("&Add a Lost Item")
                                                      : QStringLiteral("&Add a Found Item"));
}

// Switches the page to another kind of item. The kind is stored first, then the option goes back
// to None, and last the captions, the Add button and the columns are fitted to the new kind.
void frmLostAndFound::optSelect_Click(int index)
{
    mItemKind = index;
    emptyList();
    // This caption survives for disposed items alone; the lost and found branches below replace it
    // with the room number.
    optSearch[3]->setText(QStringLiteral("Last Name"));
    // Undoes the hiding of options 4 and 5 that an earlier switch to lost items may have left
    // behind.
    for (int option : {3, 4, 5, 6})
        optSearch[size_t(option)]->setVisible(true);
    cmdAdd->setVisible(true);
    optSearch[7]->setChecked(true);
    // If checking the button has already led to optSearch_Click, mSearchOption is 7 by now and the
    // work isn't done twice.
    if (mSearchOption != 7)
        optSearch_Click(7);
    optSearch[5]->setText(tagSearchCaption());
    if (index == 0) {
        optSearch[1]->setText(QStringLiteral("Date Lost"));
        optSearch[2]->setText(QStringLiteral("Where Lost"));
        optSearch[3]->setText(QStringLiteral("Room No."));
        optSearch[6]->setText(QStringLiteral("Last Name"));
        optSearch[4]->setVisible(false);
        optSearch[5]->setVisible(false);
        setAddKind(LostFoundItemWindow::Lost);
    } else if (index == 1) {
        optSearch[1]->setText(QStringLiteral("Date Found"));
        optSearch[2]->setText(QStringLiteral("Where Found"));
        optSearch[3]->setText(QStringLiteral("Room No."));
        optSearch[4]->setText(QStringLiteral("Where Stored"));
        optSearch[6]->setText(QStringLiteral("Finder Name"));
        setAddKind(LostFoundItemWindow::Found);
    } else {
        optSearch[1]->setText(QStringLiteral("Date Disposed"));
        optSearch[2]->setText(QStringLiteral("Disposition"));
        optSearch[4]->setText(QStringLiteral("Where Stored"));
        optSearch[6]->setText(QStringLiteral("Finder Name"));
        // Disposed items can't be added from here. setAddKind isn't called in this branch, so
        // m_addKind keeps the value of the last lost or found choice.
        cmdAdd->setVisible(false);
    }
    // Shifts from the zero-based button index to the count from 1 that layoutOf uses: found items
    // are index 1 and layout 2.
    FormatSearchGrid(index + 1);
}

// Hides every criterion control first and then shows those the option needs, so no case has to
// know what was visible before. Option 7 falls to the default case and leaves them all hidden.
void frmLostAndFound::optSearch_Click(int index)
{
    mSearchOption = index;
    optSearch[size_t(index)]->setChecked(true);
    emptyList();
    lblSelect->clear();
    txtSelect[0]->clear();
    for (QWidget* control : {static_cast<QWidget*>(lblThrough), static_cast<QWidget*>(cboSelect),
                             static_cast<QWidget*>(txtSelect[0]), static_cast<QWidget*>(txtSelect[1]),
                             static_cast<QWidget*>(picDropDown[0]), static_cast<QWidget*>(picDropDown[1])})
        control->setVisible(false);
    switch (index) {
    case 0:
    case 3:
    case 5:
    case 6:
        txtSelect[0]->setFixedWidth(DesignParts::px(2910));
        txtSelect[0]->setVisible(true);
        if (index == 0)
            lblSelect->setText(QStringLiteral("Search Word:"));
        else if (index == 3)
            lblSelect->setText(mItemKind == 2 ? QStringLiteral("Last Name:") : QStringLiteral("Room Number:"));
        else if (index == 5)
            lblSelect->setText(tagSearchCaption() + QLatin1Char(':'));
        else
            lblSelect->setText(mItemKind == 0 ? QStringLiteral("Last Name:") : QStringLiteral("Finder Name:"));
        txtSelect[0]->setFocus();
        break;
    case 1:
        // Box 0 may still have the wide setting from a text option, so the date width is set again
        // here.
        txtSelect[0]->setFixedWidth(DesignParts::px(1335));
        for (QWidget* control : {static_cast<QWidget*>(txtSelect[0]), static_cast<QWidget*>(txtSelect[1]),
                                 static_cast<QWidget*>(picDropDown[0]), static_cast<QWidget*>(picDropDown[1]),
                                 static_cast<QWidget*>(lblThrough)})
            control->setVisible(true);
        lblSelect->setText(QStringLiteral("Date Range:"));
        txtSelect[0]->setFocus();
        break;
    case 2:
    case 4: {
        // Storage places come from one list whatever the kind. For option 2, disposed items use
        // the dispositions, while lost and found items share the location list.
        const QString list = index == 4       ? QStringLiteral("LFStorage")
                             : mItemKind == 2 ? QStringLiteral("Disposal")
                                              : QStringLiteral("LFLocation");
        GetOtherData(cboSelect, list, false, false, false);
        // A combo box selects its first entry by itself when it is filled. Clearing that forces a
        // real choice, since cmdSearch_Click refuses an index below 0.
        cboSelect->setCurrentIndex(-1);
        cboSelect->setVisible(true);
        lblSelect->setText(index == 4       ? QStringLiteral("Storage Location:")
                           : mItemKind == 2 ? QStringLiteral("Select Disposition:")
                                            : QStringLiteral("Select Location:"));
        cboSelect->setFocus();
        break;
    }
    default:
        break;
    }
}

// Checks the criterion, packs the page into a request and starts filling the grid. Each failed
// check shows a message, moves the focus to the control at fault and returns before the list is
// touched. Option 7 passes without a check.
void frmLostAndFound::cmdSearch_Click()
{
    const int option = mSearchOption;
    if (isTextOption(mItemKind, option) && txtSelect[0]->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter your selection criteria."));
        txtSelect[0]->setFocus();
        return;
    }
    if (option == 1) {
        // An empty end date turns the search into a single day: the first date is copied into the
        // second box, where the user can see it. This happens only if the first text is a date.
        if (txtSelect[1]->text().isEmpty() && Vb::IsDate(txtSelect[0]->text()))
            txtSelect[1]->setText(txtSelect[0]->text());
        const bool firstValid = Vb::IsDate(txtSelect[0]->text());
        const bool lastValid = Vb::IsDate(txtSelect[1]->text());
        if (!firstValid || !lastValid) {
            Prompt::msgBox(QStringLiteral("Please enter a valid date."));
            // With one bad date, both branches put the focus on it. They differ when both are bad:
            // disposed items go to the first box, lost and found items to the second.
            if (mItemKind == 2)
                txtSelect[firstValid ? 1 : 0]->setFocus();
            else
                txtSelect[lastValid ? 0 : 1]->setFocus();
            return;
        }
    }
    if (isListOption(mItemKind, option) && cboSelect->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please select your selection criteria."));
        cboSelect->setFocus();
        return;
    }
    LostFoundSearchRequest request;
    request.kind = mItemKind == 0   ? LostFoundKind::Lost
                   : mItemKind == 1 ? LostFoundKind::Found
                                    : LostFoundKind::Disposed;
    // Apart from the tag search, the option number is cast as it stands, so the enum values must
    // match the radio button order. Option 5 becomes 8 when item IDs serve as tag numbers, a value
    // that has no button.
    request.criterion = static_cast<LostFoundCriterion>(option == 5 && mUseItemIdAsTag ? 8 : option);
    // The fields are copied whichever option is set, so some may hold text that has nothing to do
    // with the search. The criterion tells which option was chosen.
    request.text = txtSelect[0]->text();
    request.lastDate = txtSelect[1]->text();
    request.choice = cboSelect->currentText();
    request.category = cboCategory->currentText();
    // Turns the last column's index into a count: 5 becomes 6 for lost items, 7 becomes 8 for
    // found items.
    const int colouredColumns = colouredColumn(mItemKind) + 1;
    GridListFill<QStringList>::Shape shape;
    // The count is captured by value because shape, and the fill built from it, can outlive this
    // method's local variables.
    shape.fillOf = [colouredColumns](const QStringList& cells, int gridRow) -> MSFlexGrid::RowFill {
        return {cells, -1, GridBandColor(gridRow), colouredColumns};
    };
    shape.lastSelectedColumn = GridListFillBase::kNoSelection;
    shape.failed = [kind = request.kind](const QSqlError& error) { ShowLostFoundSearchError(error, kind); };
    // Held in a member so that the fill survives the end of this method. Assigning a new one
    // destroys the fill of the previous search.
    m_searchFill = std::make_unique<GridListFill<QStringList>>(grdSearch, shape);
    // The callback captures this window, so the fill must not outlast it. The full stop is added
    // here to match the wording emptyList uses.
    m_searchFill->fill(LostFoundSearchReading(request), VisibleGridRows(grdSearch), [this](qint32 rows, bool) {
        lblCounter->setText(EntriesSelectedLine(rows) + QLatin1Char('.'));
    });
}

void frmLostAndFound::cboCategory_Click()
{
    emptyList();
}

void frmLostAndFound::cboSelect_Click()
{
    emptyList();
    cmdSearch->setDefault(true);
}

// Ignores changes made while mLoading is set, and boxes 2 to 4, which are the cut-off dates of the
// Administration page and have no bearing on the search list.
void frmLostAndFound::txtSelect_Change(int index)
{
    if (mLoading || index > 1)
        return;
    emptyList();
    cmdSearch->setDefault(true);
}

// The handler is called directly, so the list is emptied even if no category was selected and the
// index didn't change.
void frmLostAndFound::imgClearCat_Click()
{
    cboCategory->setCurrentIndex(-1);
    cboCategory_Click();
}

// Sorts by the clicked heading. A click on a data row does nothing, nor does one on a grid that
// holds no more than its heading.
void frmLostAndFound::grdSearch_Click()
{
    if (grdSearch->MouseRow() != 0 || grdSearch->Rows() < 2)
        return;
    const int col = grdSearch->MouseCol();
    if (col < 0 || col >= grdSearch->Cols())
        return;
    SortRowsByColumns(grdSearch, {col});
    // Rows have moved, so a highlight left by an earlier right click is dropped.
    grdSearch->setHighLight(false);
}

// A right click on a found item opens its photograph. Other kinds have no name in column 6, and
// the heading row is excluded by the test for 0.
void frmLostAndFound::grdSearch_MouseUp(Qt::MouseButton button)
{
    const int mouseRow = grdSearch->MouseRow();
    if (button != Qt::RightButton || mItemKind != 1 || mouseRow <= 0 || mouseRow >= grdSearch->Rows())
        return;
    // Anchors the selection at column 0 and stretches it to the last column, so the whole row is
    // marked: columns 0 to 8 in the found layout.
    grdSearch->setRow(mouseRow);
    grdSearch->setCol(0);
    grdSearch->setRowSel(mouseRow);
    grdSearch->setColSel(grdSearch->Cols() - 1);
    const QString name = grdSearch->TextMatrix(mouseRow, 6);
    // A row without a photograph name stays selected but isn't highlighted by this click. With a
    // name, the highlight comes on even if photoPath then finds nothing to open.
    if (name.isEmpty())
        return;
    grdSearch->setHighLight(true);
    const QString path = photoPath(photoFolderIfUsable(), name);
    if (!path.isEmpty())
        ShellOpenDocument(path);
}

void frmLostAndFound::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[size_t(index)];
    if (box->isReadOnly())
        return;
    QDate start;
    // The end date box passes on the first date as the start. For the other boxes, or if the first
    // text isn't a date, start remains a null QDate.
    if (index == 1) {
        if (const auto first = Vb::CDate(txtSelect[0]->text()))
            start = *first;
    }
    // The point is the box's lower left corner in screen coordinates, directly beneath the text.
    DropDownDateBox(box, this, box->mapToGlobal(QPoint(0, box->height())), start);
}
