/*
 * Lets the user choose a category, up to three panel labels, dates, status and a person or group,
 * lists the matching logbook entries in a grid, and sorts that list or opens an entry from it.
 * cmdGetData_Click checks the choices and builds mSelection, runSearch starts the fill from it,
 * and closeList adds the totals once the rows are in. The chosen labels live in the grid's own
 * header row, columns 4 to 6, where runSearch reads them back. Changed search choices mostly empty
 * the list through clearList, which does nothing while m_filling is raised. Saved selections are
 * replayed through the same handlers by Loader.
 */
#include "frmVenCom.h"

#include "RWDefaultLoading.h"
#include "ReportWriterDefaults.h"
#include "frmRWDefaults.h"

#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/GridListFill.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/modFlexGridSort.h>
#include <common/SetUpLists.h>
#include <groups/GroupLookups.h>
#include <logbook/CategoriesOffered.h>
#include <logbook/DataEntryLines.h>
#include <logbook/LogbookOpening.h>
#include <logbook/frmLogbook.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <staff/StaffLists.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {

// Key-downs of the date boxes, to the handler with their virtual-key code.
class DateKeys : public QObject
{
public:
    // The watched widget is passed as the parent, so the filter is deleted along with the box or
    // label it serves.
    DateKeys(QObject* parent, std::function<void(int keyCode)> keyDown) : QObject(parent), m_keyDown(std::move(keyDown))
    {
    }
    // Serves two kinds of widget: a key press with a date-box code goes to the handler, and other
    // events of a label go to ShowDropDownPress. On a text box the cast to QLabel gives null, so
    // those events just pass through.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            if (const int code = DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key()); code != 0)
                m_keyDown(code);
        } else if (auto* button = qobject_cast<QLabel*>(watched)) {
            ShowDropDownPress(button, event->type());
        }
        // The base class returns false, so the event still reaches the widget after the handler
        // has seen it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> m_keyDown;
};

// Describes one grid column; the position in the table is the column number.
struct ColumnLayout
{
    const char* header;
    int width; // twips; -1 leaves the grid's own
    Qt::Alignment alignment;
};

} // namespace

frmVenCom::frmVenCom(QWidget* parent) : QDialog(parent)
{
    buildDesign();
    connectHandlers();
}

frmVenCom::~frmVenCom() = default;

// Connects user actions to the handlers. The radio buttons and check box use clicked, which Qt
// does not emit for setChecked, so code that sets a button must also set the matching member or
// call the handler itself, as Form_Load, cmdWhich_Click and Loader do.
void frmVenCom::connectHandlers()
{
    connect(cboCategory, &QComboBox::activated, this, [this] { cboCategory_Click(); });
    for (int i = 0; i < 3; ++i) {
        QComboBox* combo = cboDEElement[size_t(i)];
        connect(combo, &QComboBox::activated, this, [this, i] { cboDEElement_Click(i); });
        // A pick by the user arrives through activated; this second signal is needed for the index
        // falling to -1, also when code clears the box. The test on index keeps an ordinary pick
        // from being handled twice.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (index < 0)
                cboDEElement_Change(i);
        });
        InstallComboAutoComplete(combo);
    }
    InstallComboAutoComplete(cboCategory);
    SelectAllOnFocus(txtSelect[0]);
    SelectAllOnFocus(txtSelect[1]);
    ForwardFunctionKeys(this);
    InstallComboAutoComplete(cboSelect);
    connect(cboSelect, &QComboBox::activated, this, [this] { cboSelect_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(optWhichDate[size_t(i)], &QRadioButton::clicked, this, [this, i] { optWhichDate_Click(i); });
        connect(optClick[size_t(i)], &QRadioButton::clicked, this, [this, i] { optClick_Click(i); });
        connect(txtSelect[size_t(i)], &QLineEdit::textChanged, this, [this] { txtSelect_Change(); });
        txtSelect[size_t(i)]->installEventFilter(
            new DateKeys(txtSelect[size_t(i)], [this, i](int keyCode) { txtSelect_KeyDown(i, keyCode); }));
        // The label's filter is there for its pressed look. It still needs a callable handler, as
        // calling an empty std::function would throw if a key press came through.
        picDropDown[size_t(i)]->installEventFilter(new DateKeys(picDropDown[size_t(i)], [](int) {}));
        connect(picDropDown[size_t(i)], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
        connect(imgPrint[size_t(i)], &ClickLabel::doubleClicked, this, [this, i] { imgPrint_DblClick(i); });
    }
    for (int i = 0; i < 3; ++i)
        connect(optStatus[size_t(i)], &QRadioButton::clicked, this, [this, i] { optStatus_Click(i); });
    connect(chkGroup, &QCheckBox::clicked, this, [this] { chkGroup_Click(); });
    connect(imgClear, &ClickLabel::doubleClicked, this, [this] { imgClear_DblClick(); });
    connect(cmdWhich, &QPushButton::clicked, this, [this] { cmdWhich_Click(); });
    connect(cmdGetData, &QPushButton::clicked, this, [this] { cmdGetData_Click(); });
    connect(grdSearch, &MSFlexGrid::Click, this, [this] { grdSearch_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(lstDefinition, &QListWidget::itemClicked, this, [this] { lstDefinition_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(imgDefault[size_t(i)], &ClickLabel::doubleClicked, this, [this, i] { imgDefault_DblClick(i); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(imgEraseOld, &ClickLabel::clicked, this, [this] { imgEraseOld_Click(); });
    connect(imgLogo, &ClickLabel::doubleClicked, this, [this] { imgLogo_DblClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

// Gives the window its starting state: an empty formatted grid, sorting as the click action, all
// statuses, reference dates, no category and the staff list. The choice members are set by hand
// next to their buttons, and the two must agree.
void frmVenCom::Form_Load()
{
    // Raises m_filling from 0 to 1; fillStaffList takes it to 2 and back to 1, so clearList stays
    // quiet until this method returns.
    const QScopedValueRollback filling(m_filling, m_filling + 1);
    FormatGrid();
    mClickChoice = 0;
    mSortDescription = QStringLiteral("Last Name, First Name");
    mStatusChoice = 2;
    optWhichDate[0]->setChecked(true);
    optStatus[2]->setChecked(true);
    optClick[0]->setChecked(true);
    chkNoCancels->setChecked(true);
    setWindowTitle(QStringLiteral("The Logbook Report Writer - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::Format(Clock::today(), QStringLiteral("Long Date")));
    // The log type id goes in as item data, where cboCategory_Click reads it to fetch the labels.
    if (const auto categories = GetAllCategories(kCallerVendorComm, QStringLiteral(" "))) {
        cboCategory->clear();
        for (const CategoryItem& item : categories->items)
            cboCategory->addItem(item.name, item.logTypeId);
    }
    // Qt selects the first item added to an empty combo box. Going back to -1 makes the user
    // choose, and cmdGetData_Click refuses a search while the index is negative.
    cboCategory->setCurrentIndex(-1);
    fillStaffList();
}

// Lays out the grid with its header row alone. Width 0 hides a column while its text stays
// readable through TextMatrix, which is how the log id travels with a row.
void frmVenCom::FormatGrid()
{
    // The loop below indexes this table up to kReportWriterColumns, so the table needs at least
    // that many entries, in column order. The methods of this file address columns by number: 2 is
    // the date and 4 to 6 are the label columns.
    static const ColumnLayout kColumns[] = {
        {"Last Name", 1205, Qt::AlignLeft},
        {"First Name", 1205, Qt::AlignLeft},
        {"Refer Date", 1300, Qt::AlignHCenter}, // wide enough for "YYYY/MM/DD" in the desk's font
        {"Who", 465, Qt::AlignLeft},
        {"Select from dropdown /\\", 2430, Qt::AlignLeft},
        {"Select from dropdown /\\", 2430, Qt::AlignLeft},
        {"Select from dropdown /\\", 2430, Qt::AlignLeft},
        {"", 265, Qt::AlignLeft},
        {"Log ID", 0, Qt::AlignLeft},
        {"Room #", 0, Qt::AlignLeft},
        {"When Entered", 0, Qt::AlignLeft},
        {"Complete", 0, Qt::AlignLeft},
        {"", -1, Qt::AlignLeft},
    };
    grdSearch->setRows(1);
    grdSearch->setCols(kReportWriterColumns);
    grdSearch->setFixedCols(0);
    for (int col = 0; col < kReportWriterColumns; ++col) {
        const ColumnLayout& layout = kColumns[col];
        grdSearch->setTextMatrix(0, col, QLatin1String(layout.header));
        if (layout.width >= 0)
            grdSearch->setColWidth(col, layout.width);
        if (col < 12)
            grdSearch->setColAlignment(col, layout.alignment | Qt::AlignVCenter);
    }
    // The entry's whole text is there for the export and the prints, not to be read on screen.
    grdSearch->setColWidth(12, 0);
}

// Refills the box with staff entries and leaves none chosen. If the fetch fails the box ends up
// empty.
void frmVenCom::fillStaffList()
{
    const QScopedValueRollback filling(m_filling, m_filling + 1);
    cboSelect->clear();
    if (const auto staff = GetAllConcierges(true, false, false, false))
        cboSelect->addItems(staff->entries);
    cboSelect->setCurrentIndex(-1);
}

// Drops the listed rows because they no longer match the choices. The header row stays, as it
// holds the chosen labels.
void frmVenCom::clearList()
{
    if (m_filling)
        return;
    // A fill may still be bringing rows; it has to stop first, or they would be added to the
    // emptied list.
    if (m_fill)
        m_fill->stop();
    grdSearch->setRows(1);
    lblCount->setText(QString());
}

// Refills the three label boxes for the new category and sets their headers back to "not chosen",
// since the old labels belong to another panel. If the labels can't be fetched the boxes stay
// empty, and cmdGetData_Click then has no label to accept.
void frmVenCom::cboCategory_Click()
{
    if (cboCategory->currentIndex() >= 0) {
        const auto labels = GetDEElements(cboCategory->currentData().toInt());
        // clear and setCurrentIndex below fire currentIndexChanged with -1, which runs
        // cboDEElement_Change. The guard ends with this block, so the clearList at the end of the
        // method does take effect.
        const QScopedValueRollback filling(m_filling, m_filling + 1);
        for (QComboBox* combo : cboDEElement) {
            combo->clear();
            if (labels)
                combo->addItems(*labels);
            combo->setCurrentIndex(-1);
        }
    }
    for (int col = 4; col <= 6; ++col)
        grdSearch->setTextMatrix(0, col, kNoLabelChosen);
    clearList();
}

// Writes the picked label into the header, which is what runSearch searches by: index 0 goes to
// column 4, index 2 to column 6.
void frmVenCom::cboDEElement_Click(int index)
{
    QComboBox* combo = cboDEElement[size_t(index)];
    if (combo->currentIndex() >= 0)
        grdSearch->setTextMatrix(0, 4 + index, combo->currentText());
    clearList();
}

// Takes the label out of the header again when the box loses its choice.
void frmVenCom::cboDEElement_Change(int index)
{
    if (cboDEElement[size_t(index)]->currentIndex() < 0)
        grdSearch->setTextMatrix(0, 4 + index, kNoLabelChosen);
    clearList();
}

void frmVenCom::cboSelect_Click()
{
    clearList();
}

void frmVenCom::optWhichDate_Click(int index)
{
    clearList();
    grdSearch->setTextMatrix(0, 2, index == 0 ? QStringLiteral("Refer Date") : QStringLiteral("Entry Date"));
}

// The index is what cmdGetData_Click translates: 0 is open, 1 is closed and 2 is all.
void frmVenCom::optStatus_Click(int index)
{
    mStatusChoice = index;
    clearList();
}

// Chooses what a click in the grid does, 0 to sort and 1 to open the entry. The rows stay valid,
// so the list is not cleared.
void frmVenCom::optClick_Click(int index)
{
    mClickChoice = index;
}

void frmVenCom::txtSelect_Change()
{
    clearList();
}

void frmVenCom::txtSelect_KeyDown(int index, int keyCode)
{
    StepDateBox(txtSelect[size_t(index)], keyCode);
}

// Opens the calendar just under the box. For the through box without a valid date the start is the
// from date: with 10 March in the first box and nothing in the second, start is 10 March. If the
// from date is no date either, it stays today.
void frmVenCom::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[size_t(index)];
    QDate start = Clock::today();
    if (index == 1 && !Vb::CDate(box->text().trimmed(), Clock::today()))
        start = Vb::CDate(txtSelect[0]->text().trimmed(), Clock::today()).value_or(start);
    DropDownDateBox(box, this, box->mapToGlobal(QPoint(0, box->height())), start);
}

// Switches the one box between groups and staff. Group items carry their GroupID as data, which
// cmdGetData_Click reads when chkGroup is checked; staff items have none.
void frmVenCom::chkGroup_Click()
{
    if (chkGroup->isChecked()) {
        lblCaption[1]->setText(QStringLiteral("Optional - Group:"));
        const QScopedValueRollback filling(m_filling, m_filling + 1);
        cboSelect->clear();
        if (const auto groups = GetGroupNames()) {
            for (const GroupItem& group : *groups)
                cboSelect->addItem(group.GroupName, group.GroupID);
        }
        cboSelect->setCurrentIndex(-1);
    } else {
        lblCaption[1]->setText(QStringLiteral("Optional - Zedodidur:"));
        fillStaffList();
    }
}

void frmVenCom::imgClear_DblClick()
{
    cboSelect->setCurrentIndex(-1);
}

// Flips between the current log and the archive. Opening an entry by click is offered for the
// current log alone, so going to the archive puts the click action back to sorting; coming back
// just enables the button again.
void frmVenCom::cmdWhich_Click()
{
    m_which = m_which == LogSource::Archive ? LogSource::Current : LogSource::Archive;
    cmdWhich->setText(LogSwitchCaption(m_which));
    if (m_which == LogSource::Current) {
        optClick[1]->setEnabled(true);
    } else {
        optClick[0]->setChecked(true);
        // setChecked does not emit clicked, so without this call mClickChoice would stay at 1
        // while the button shows 0.
        optClick_Click(0);
        optClick[1]->setEnabled(false);
    }
}

// Checks the choices from category to label, setting the focus on the control to correct at the
// first failure. The list is filled only when all checks pass.
void frmVenCom::cmdGetData_Click()
{
    if (mSearchBusy)
        return;
    const BusyFlag busy(mSearchBusy);
    // Stays in place if a check below refuses the search; the real description is written once the
    // selection is complete.
    mSelectionDescription = QStringLiteral("Oops");
    if (cboCategory->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Must select a Category for this Search."));
        cboCategory->setFocus();
        return;
    }
    const QDate today = Clock::today();
    const auto fromDate = Vb::CDate(txtSelect[0]->text().trimmed(), today);
    // An empty through date means a single day: it takes the from date's text, visibly in the box.
    // This has to happen before the through date is parsed, so that the copy is what gets checked.
    if (fromDate && txtSelect[1]->text().trimmed().isEmpty())
        txtSelect[1]->setText(txtSelect[0]->text());
    const auto throughDate = Vb::CDate(txtSelect[1]->text().trimmed(), today);
    if (!fromDate || !throughDate) {
        Prompt::msgBox(QStringLiteral("Please enter a valid date."), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        (fromDate ? txtSelect[1] : txtSelect[0])->setFocus();
        return;
    }
    // Equal dates give 0 and pass. From 10 March through 9 March gives -1 and is refused.
    if (fromDate->daysTo(*throughDate) < 0) {
        Prompt::msgBox(QStringLiteral("Through date must be greater than starting date."), Prompt::Buttons::Ok,
                       Prompt::Icon::Exclamation);
        txtSelect[0]->setFocus();
        return;
    }
    // The first label is required; the second and third may be left unchosen, and runSearch then
    // passes them as empty strings.
    if (grdSearch->TextMatrix(0, 4) == kNoLabelChosen) {
        // A category whose panel nobody has designed yet has no labels to choose from.
        Prompt::msgBox(cboDEElement[0]->count() == 0
                           ? EmptyListMessage(QStringLiteral("Data Entry Panel Labels for this Category"),
                                              AdministrationPane(QStringLiteral("Logbook Categories")))
                           : QStringLiteral("Must select a Data Entry Panel Label for this Category."));
        cboDEElement[0]->setFocus();
        return;
    }

    ReportWriterSelection selection;
    selection.dateKind = optWhichDate[0]->isChecked() ? ReportWriterSelection::DateKind::Reference
                                                      : ReportWriterSelection::DateKind::Entry;
    selection.from = *fromDate;
    selection.through = *throughDate;
    selection.category = cboCategory->currentText();
    QString groupEntry;
    // Without a choice here the search is not narrowed to anyone, and the who fields keep their
    // defaults.
    if (cboSelect->currentIndex() >= 0) {
        selection.whoName = cboSelect->currentText();
        if (chkGroup->isChecked()) {
            selection.who = ReportWriterSelection::Who::Group;
            // The group is identified by its id from the item data; the name goes along in
            // whoName.
            selection.groupId = cboSelect->currentData().toInt();
        } else if (selection.whoName.startsWith(QLatin1Char('*'))) {
            // A leading asterisk in the staff list marks a message group. Its full text, asterisk
            // included, is handed to runSearch as groupEntry, which stays empty in the other
            // cases.
            selection.who = ReportWriterSelection::Who::MessageGroup;
            groupEntry = selection.whoName;
        } else {
            selection.who = ReportWriterSelection::Who::Staff;
        }
    }
    selection.status = mStatusChoice == 0   ? LogbookQuery::Status::Open
                       : mStatusChoice == 1 ? LogbookQuery::Status::Closed
                                            : LogbookQuery::Status::All;
    selection.noCancels = chkNoCancels->isChecked();
    selection.source = m_which;
    mSelection = selection;
    mSelectionDescription = ReportWriterDescription(selection, mSortDescription);
    gLastActivity = Clock::now();
    runSearch(groupEntry);
}

// Starts the reading for mSelection, so that member must be set first. It returns with rows
// possibly still to come; the count and the totals follow from the callback.
void frmVenCom::runSearch(const QString& groupEntry)
{
    std::array<QString, 3> labels;
    for (int k = 0; k < 3; ++k) {
        const QString header = grdSearch->TextMatrix(0, 4 + k);
        // An unchosen column becomes an empty label. After closeList has blanked the third header,
        // the empty text read here gives the same result on the next search.
        if (header != kNoLabelChosen)
            labels[size_t(k)] = header;
    }
    const auto reading = ReportWriterReading(mSelection, labels, groupEntry);
    if (!reading) {
        if (m_fill)
            m_fill->stop();
        grdSearch->setRows(1);
        return;
    }
    const ReportWriterColors colors = ReadReportWriterColors();
    const qint32 windowText = MSFlexGrid::toOleColor(grdSearch->palette().color(QPalette::WindowText));
    GridListFill<ReportWriterRow>::Shape shape;
    // The colours are captured by value because the fill can call this after runSearch has
    // returned. A status without a colour of its own gets the window's text colour.
    shape.fillOf = [colors, windowText](const ReportWriterRow& row, int) -> MSFlexGrid::RowFill {
        return {ReportWriterCells(row), colors.of(row.status).value_or(windowText), -1, 7};
    };
    shape.lastSelectedColumn = 7;
    shape.failed = ShowReportWriterError;
    // Assigning the new fill destroys the previous one, so m_fill holds at most one.
    m_fill = std::make_unique<GridListFill<ReportWriterRow>>(grdSearch, shape);
    // closeList waits for whole, as it adds up the totals from the grid's rows and a partial list
    // would give partial totals.
    m_fill->fill(*reading, VisibleGridRows(grdSearch), [this](qint32 rows, bool whole) {
        lblCount->setText(ReportWriterCountCaption(rows));
        if (whole)
            closeList();
    });
}

// Finishes a complete list: adds the total row, if the columns give one, and blanks the third
// label column's header when no third label was chosen.
void frmVenCom::closeList()
{
    const qint32 windowText = MSFlexGrid::toOleColor(grdSearch->palette().color(QPalette::WindowText));
    const qint32 background = MSFlexGrid::toOleColor(grdSearch->palette().color(QPalette::Base));
    QList<QStringList> cells;
    cells.reserve(grdSearch->Rows() - 1);
    for (int row = 1; row < grdSearch->Rows(); ++row) {
        QStringList line;
        for (int col = 4; col <= 6; ++col)
            line << grdSearch->TextMatrix(row, col);
        // ReportWriterTotals reads the value columns 4 to 6.
        cells.append(QStringList{QString(), QString(), QString(), QString()} + line);
    }
    // The row is appended after the cells were collected, so it is not counted in its own totals.
    if (const auto total = ReportWriterTotalRow(ReportWriterTotals(cells))) {
        grdSearch->AppendRows({{*total}});
        const int last = grdSearch->Rows() - 1;
        grdSearch->setFillStyle(MSFlexGrid::FillStyle::Repeat);
        for (int col = 0; col <= 6; ++col) {
            // "ZZZ" is a marker that lastEntryRow looks for, not something to read, so it is
            // painted in the background colour.
            const bool hidden = total->at(col) == QLatin1String("ZZZ");
            grdSearch->setCellColors(last, col, hidden ? background : windowText, grdSearch->cellBackColorAt(last, col));
        }
    }
    // The header is already empty if an earlier search blanked it and no new label was picked
    // since, hence both tests.
    const QString thirdHeader = grdSearch->TextMatrix(0, 6);
    if (thirdHeader.isEmpty() || thirdHeader == kNoLabelChosen) {
        grdSearch->setTextMatrix(grdSearch->Rows() - 1, 6, QString());
        grdSearch->setTextMatrix(0, 6, QString());
    }
}

namespace {

// The last row that lists an entry: the total row, when there is one, is not.
int lastEntryRow(const MSFlexGrid* grid)
{
    const int last = grid->Rows() - 1;
    if (last >= 1 && grid->TextMatrix(last, 2) == QLatin1String("TOTAL:") &&
        grid->TextMatrix(last, 0) == QLatin1String("ZZZ"))
        return last - 1;
    return last;
}

// Sorts the entry rows on the keys (columns), keeping each row's colours with it; the
// total row stays last.
void sortEntryRows(MSFlexGrid* grid, const QList<int>& keys, bool numeric)
{
    const int last = lastEntryRow(grid);
    // Fewer than two entries leave nothing to sort.
    if (last < 2)
        return;
    // Colours are remembered by log id because row numbers change in the sort. Rows sharing a log
    // id would both get the colours of the later one.
    QHash<QString, QList<qint32>> colours;
    for (int row = 1; row <= last; ++row) {
        QList<qint32> fore;
        for (int col = 0; col <= 6; ++col)
            fore.append(grid->cellForeColorAt(row, col));
        colours.insert(grid->TextMatrix(row, kReportWriterLogIdColumn), fore);
    }
    // Compares key by key, going on to the next key on a tie. As numbers 9 comes before 10, while
    // as text "10" comes before "9".
    SortFlexGridRows(grid, 1, last, [grid, &keys, numeric](int a, int b) {
        for (int key : keys) {
            const QString left = grid->TextMatrix(a, key);
            const QString right = grid->TextMatrix(b, key);
            if (numeric) {
                const double x = Vb::toNumber(left);
                const double y = Vb::toNumber(right);
                if (x != y)
                    return x < y;
                continue;
            }
            if (const int order = left.compare(right, Qt::CaseInsensitive); order != 0)
                return order < 0;
        }
        // Rows equal on every key must compare as false both ways, or the ordering would
        // contradict itself.
        return false;
    });
    for (int row = 1; row <= last; ++row) {
        const QList<qint32> fore = colours.value(grid->TextMatrix(row, kReportWriterLogIdColumn));
        for (int col = 0; col < fore.size(); ++col)
            grid->setCellColors(row, col, fore.at(col), grid->cellBackColorAt(row, col));
    }
}

} // namespace

void frmVenCom::sortList(const QList<int>& keys, bool numeric)
{
    // The whole list is sorted, the rows still coming too.
    CompleteRows(grdSearch);
    sortEntryRows(grdSearch, keys, numeric);
}

// Sorts by the clicked column or opens the clicked entry, as mClickChoice says. A list with just
// its header ignores clicks.
void frmVenCom::grdSearch_Click()
{
    if (grdSearch->Rows() < 2 || mClickBusy)
        return;
    const BusyFlag busy(mClickBusy);
    gLastActivity = Clock::now();
    if (mClickChoice == 0) {
        const int col = grdSearch->MouseCol();
        if (col < 0 || col >= grdSearch->Cols())
            return;
        const int last = lastEntryRow(grdSearch);
        // The last entry's cell decides whether the column is compared as numbers; the total row
        // is left out of that test.
        const bool numeric = last >= 1 && Vb::IsNumeric(grdSearch->TextMatrix(last, col));
        sortList({col}, numeric);
        mSelectionDescription = ReportWriterResorted(mSelectionDescription, grdSearch->TextMatrix(0, col));
        return;
    }
    const int row = grdSearch->Row();
    // The header and the total row have no entry to open.
    if (row < 1 || row > lastEntryRow(grdSearch))
        return;
    LogbookOpening opening;
    opening.from = LogbookOpening::From::ReportWriter;
    opening.currentTab = 4;
    opening.source = m_which;
    opening.list = grdSearch;
    opening.listLogIdColumn = kReportWriterLogIdColumn;
    ShowLogbookEntry(opening, nullptr, this);
}

void frmVenCom::imgLogo_DblClick()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

void frmVenCom::cmdExit_Click()
{
    gLastActivity = Clock::now();
    close();
}

// Applies a saved selection in "Build" mode: the choices run the handling the user's own would,
// so the list headers follow; the source switch takes the state its own click gives.
class frmVenCom::Loader final : public RWDefaultTarget
{
public:
    explicit Loader(frmVenCom& window) : w(window) {}

    // Has to come before loadLabel: cboCategory_Click refills the label boxes and would wipe
    // labels already chosen. The handler is called here because activated does not fire for a
    // choice made in code.
    void loadCategory(const QString& category) override
    {
        if (SelectExactEntry(w.cboCategory, category))
            w.cboCategory_Click();
    }
    // Selecting in code fires currentIndexChanged, whose handler acts on -1 alone, so the header
    // needs this explicit click call.
    void loadLabel(int index, const QString& label) override
    {
        ReselectExactEntry(w.cboDEElement[size_t(index)], label);
        if (w.cboDEElement[size_t(index)]->currentIndex() >= 0)
            w.cboDEElement_Click(index);
    }
    void loadStaff(const QString& entry) override
    {
        ReselectExactEntry(w.cboSelect, entry);
        w.cboSelect_Click();
    }
    void loadChecks(bool noCancels, bool showAll) override
    {
        w.chkNoCancels->setChecked(noCancels);
        w.chkShowAll->setChecked(showAll);
    }
    // A code outside 0 to 2 leaves the status as it is and keeps the array index in range.
    void loadStatus(int code) override
    {
        if (code < 0 || code > 2)
            return;
        w.optStatus[size_t(code)]->setChecked(true);
        w.optStatus_Click(code);
    }
    void loadWhichDate(int code) override
    {
        if (code < 0 || code > 1)
            return;
        w.optWhichDate[size_t(code)]->setChecked(true);
        w.optWhichDate_Click(code);
    }
    // cmdWhich_Click toggles, so it is run only when the window is not already on the wanted log;
    // running it regardless would switch to the wrong one.
    void loadSource(int code) override
    {
        if (code != 0 && code != 1)
            return;
        if (w.m_which != (code == 0 ? LogSource::Current : LogSource::Archive))
            w.cmdWhich_Click();
    }
    // An invalid date leaves its box as it stands.
    void loadDates(const QDate& from, const QDate& through) override
    {
        if (from.isValid())
            w.txtSelect[0]->setText(Vb::Format(from, QStringLiteral("Short Date")));
        if (through.isValid())
            w.txtSelect[1]->setText(Vb::Format(through, QStringLiteral("Short Date")));
    }

private:
    frmVenCom& w;
};

// Index 0 opens the editor of saved selections; the other image shows the pick list over the
// window, read afresh so that edits show up.
void frmVenCom::imgDefault_DblClick(int index)
{
    if (index == 0) {
        frmRWDefaults editor(this);
        editor.Form_Load();
        Prompt::showModal(&editor);
        return;
    }
    lstDefinition->clear();
    if (const auto names = GetRWDefaultsList()) {
        for (const RWDefaultName& name : *names) {
            // Creating the item with the list as its parent adds it and gives the list ownership.
            // The id stored on it is what lstDefinition_Click loads by.
            auto* item = new QListWidgetItem(name.definition, lstDefinition);
            item->setData(Qt::UserRole, name.defaultId);
        }
    }
    picFrame->move(picFrame->x(), DesignParts::px(60));
    picFrame->show();
    picFrame->raise();
}

// Loads the picked selection into the controls and, if that succeeded, searches at once with the
// same checks as the button.
void frmVenCom::lstDefinition_Click()
{
    const QListWidgetItem* item = lstDefinition->currentItem();
    if (!item)
        return;
    Loader loader(*this);
    const bool loaded = GetRWDefault(loader, RWDefaultMode::Build, item->data(Qt::UserRole).toInt());
    picFrame->hide();
    // A selection deleted at another desk loaded nothing: the old list is not searched again.
    if (loaded)
        cmdGetData_Click();
}

void frmVenCom::cmdCancel_Click()
{
    picFrame->hide();
}
