/*
 * Shows one day of timed-service bookings as a grid of time rows, with a column per location or
 * per provider, and passes a chosen slot back to the booking tab. The category and service boxes
 * narrow a hidden location list, and cmdSearch_Click turns that list and the date into columns
 * through RefreshAvailability and showGrid. A double-click on a cell either opens the booking
 * whose id the hidden link grid holds there or lists who is free, and cmdSelect_Click hands a pick
 * from that list to the tab. Grid column c stands for entry c - 1 of the location list, so the box
 * handlers empty the day grid before they refill the list.
 */
#include "frmTSCalendar.h"

#include "TSCalendarData.h"
#include "TSCalendarGrids.h"
#include "TimedServiceStore.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/EmptyListNote.h>
#include <common/GridColors.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SetUpLists.h>
#include <common/modDatabaseOther.h>
#include <common/ResTimeText.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An OLE colour with blue in the high byte: C0 blue, FF green and FF red make a pale yellow.
constexpr qint32 kBookedColour = 0xC0FFFF;
constexpr int kTimeWidth = 1020; // wide enough for "12:50 PM" in the desk font
constexpr int kColumnWidth = 2550;

// Sets the object name and returns the same widget, so a control can be made and named in one
// expression. A member of a control array carries its index, as in "lblCaption(82)"; a negative
// index leaves the plain name.
template <typename T>
T* named(T* widget, const QString& name, int index = -1)
{
    widget->setObjectName(index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index));
    return widget;
}

// The "HH:MM" time of a row's "hh:mm AM" text; empty for another text.
QString rowTime24(const QString& rowText)
{
    const auto minute = TimeRows::minuteOfDay(rowText);
    // "9:05 AM" is minute 545: 545 / 60 is 9 and 545 % 60 is 5, and the padding to two digits
    // makes "09:05".
    return minute ? QStringLiteral("%1:%2")
                        .arg(*minute / 60, 2, 10, QLatin1Char('0'))
                        .arg(*minute % 60, 2, 10, QLatin1Char('0'))
                  : QString();
}

} // namespace

// The tab is held by reference and must outlive the dialog. The controls are made first, then
// connected, and Form_Load runs after both because it fills the controls and relies on the
// connected handlers.
frmTSCalendar::frmTSCalendar(TSCalendarBookingTab& bookingTab, QWidget* parent)
    : QDialog(parent)
    , mBookingTab(bookingTab)
{
    setObjectName(QStringLiteral("frmTSCalendar"));
    setWindowTitle(QStringLiteral("Check Timed Services Availablility"));
    resize(792, 545);
    // As large as the timed-services window that opens it: centred over it, it would hide it exactly;
    // beside it, the booking it fills stays in sight as far as the screen allows.
    PlaceBesideOwner(this);

    // The caption array is sparse: the entries 0, 82, 85 and 86 get a label and the rest stay
    // null, so a loop over it has to test each pointer.
    lblCaption[82] = named(new QLabel(QStringLiteral("Date:")), QStringLiteral("lblCaption"), 82);
    txtSelect = named(new QLineEdit, QStringLiteral("txtSelect"), 0);
    txtSelect->setFixedWidth(100);
    picDropDown = named(new ClickLabel, QStringLiteral("picDropDown"), 0);
    picDropDown->setPixmap(DropDownArrow(false));
    picDropDown->setToolTip(QStringLiteral("Click to Select Date"));
    picDropDown->installEventFilter(this);
    lblCaption[85] = named(new QLabel(QStringLiteral("Select Category:")), QStringLiteral("lblCaption"), 85);
    lblCaption[86] = named(new QLabel(QStringLiteral("Select Service:")), QStringLiteral("lblCaption"), 86);
    for (int index = 0; index < 3; ++index) {
        cboSelect[index] = named(new QComboBox, QStringLiteral("cboSelect"), index);
        cboSelect[index]->setMinimumWidth(150);
    }
    // The hidden location list is in no layout: the window owns it. The others get their place in
    // the focus chain from the layout.
    cboSelect[0]->setParent(this);
    cboSelect[0]->setVisible(false);
    for (int index : {1, 2}) {
        // The user may type into these boxes, but NoInsert keeps typed text from becoming an item,
        // which would have no id behind it.
        cboSelect[index]->setEditable(true);
        cboSelect[index]->setInsertPolicy(QComboBox::NoInsert);
    }
    const QStringList clearTips{QStringLiteral("Clear Category Selection"), QStringLiteral("Clear Service Selection")};
    for (int index = 0; index < 2; ++index) {
        // The clear marks are numbered apart from the boxes: mark 0 belongs to the category box
        // cboSelect[2], mark 1 to the service box cboSelect[1].
        imgClear[index] = named(new ClickLabel(QStringLiteral("\u2716")), QStringLiteral("imgClear"), index);
        imgClear[index]->setToolTip(clearTips.at(index));
        connect(imgClear[index], &ClickLabel::clicked, this, [this, index] { imgClear_Click(index); });
    }
    cmdSearch = named(new QPushButton(QStringLiteral("Services")), QStringLiteral("cmdSearch"));
    cmdProvider = named(new QPushButton(QStringLiteral("Providers")), QStringLiteral("cmdProvider"));
    cmdClose[0] = named(new QPushButton(QStringLiteral("Close")), QStringLiteral("cmdClose"), 0);
    for (QPushButton* button : {cmdSearch, cmdProvider, cmdClose[0]})
        button->setFixedSize(90, 28);

    grdCalendar = named(new MSFlexGrid, QStringLiteral("grdCalendar"));
    grdCalendar->setFixedRows(1);
    grdCalendar->setFixedCols(1);
    // This grid repeats the cell layout of grdCalendar and holds booking ids in place of texts, so
    // a cell position is enough to find the booking behind it.
    grdCalLink = named(new MSFlexGrid(this), QStringLiteral("grdCalLink"));
    grdCalLink->setVisible(false);
    cboProvider = named(new QComboBox(this), QStringLiteral("cboProvider"));
    cboProvider->setVisible(false);
    lblWhich = named(new QLabel(QStringLiteral("S"), this), QStringLiteral("lblWhich"));
    lblWhich->setVisible(false);

    auto* top = new QHBoxLayout;
    top->addWidget(lblCaption[82]);
    top->addWidget(txtSelect);
    top->addWidget(picDropDown);
    top->addSpacing(12);
    top->addWidget(lblCaption[85]);
    top->addWidget(cboSelect[2]);
    top->addWidget(imgClear[0]);
    top->addSpacing(12);
    top->addWidget(lblCaption[86]);
    top->addWidget(cboSelect[1]);
    top->addWidget(imgClear[1]);
    top->addStretch();
    top->addWidget(cmdSearch);
    top->addWidget(cmdProvider);
    top->addWidget(cmdClose[0]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdCalendar, 1);

    // The availability list, shown over the grid.
    picFrame = named(new QFrame(this), QStringLiteral("picFrame"));
    picFrame->setFrameShape(QFrame::Box);
    picFrame->setAutoFillBackground(true);
    lblCaption[0] = named(new QLabel(QStringLiteral("Available Services and Providers")), QStringLiteral("lblCaption"), 0);
    QFont bold = lblCaption[0]->font();
    bold.setBold(true);
    lblCaption[0]->setFont(bold);
    grdSelect = named(new MSFlexGrid, QStringLiteral("grdSelect"));
    cmdSelect = named(new QPushButton(QStringLiteral("Select")), QStringLiteral("cmdSelect"));
    cmdClose[1] = named(new QPushButton(QStringLiteral("Close")), QStringLiteral("cmdClose"), 1);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch();
    panelButtons->addWidget(cmdSelect);
    panelButtons->addWidget(cmdClose[1]);
    auto* panel = new QVBoxLayout(picFrame);
    panel->addWidget(lblCaption[0]);
    panel->addWidget(grdSelect, 1);
    panel->addLayout(panelButtons);
    // No layout holds the frame, which lets it float over the grid; its size is therefore fixed
    // here and its position set when grdCalendar_DblClick shows it.
    picFrame->resize(560, 338);
    picFrame->setVisible(false);

    // textChanged also fires for setText, so a date set by the drop-down or by a key empties the
    // day grid just as typing does.
    connect(txtSelect, &QLineEdit::textChanged, this, &frmTSCalendar::txtSelect_Change);
    txtSelect->installEventFilter(this);
    connect(picDropDown, &ClickLabel::clicked, this, &frmTSCalendar::picDropDown_Click);
    for (int index : {1, 2}) {
        // activated comes from a user's choice alone, while editTextChanged on the next line also
        // follows changes made by code. That is why code that moves an index blocks the signals
        // and calls cboSelect_Click itself.
        connect(cboSelect[index], &QComboBox::activated, this, [this, index] { cboSelect_Click(index); });
        connect(cboSelect[index], &QComboBox::editTextChanged, this, [this, index] { cboSelect_Change(index); });
    }
    connect(cmdSearch, &QPushButton::clicked, this, &frmTSCalendar::cmdSearch_Click);
    connect(cmdProvider, &QPushButton::clicked, this, &frmTSCalendar::cmdProvider_Click);
    connect(grdCalendar, &MSFlexGrid::DblClick, this,
            [this] { grdCalendar_DblClick(grdCalendar->MouseRow(), grdCalendar->MouseCol()); });
    connect(grdSelect, &MSFlexGrid::DblClick, this, [this] { grdSelect_DblClick(grdSelect->MouseRow()); });
    connect(cmdSelect, &QPushButton::clicked, this, &frmTSCalendar::cmdSelect_Click);
    for (int index = 0; index < 2; ++index)
        connect(cmdClose[index], &QPushButton::clicked, this, [this, index] { cmdClose_Click(index); });
    ForwardFunctionKeys(this);

    Form_Load();
    // A new site has no service whose day could be shown.
    if (cboSelect[2]->count() == 0)
        SetEmptyListNote(grdCalendar,
                         EmptyListNoteText(QStringLiteral("timed services"),
                                           QStringLiteral("They are set up on the \"Maintain Services\", "
                                                          "\"Maintain Providers\" and \"Maintain Service "
                                                          "Providers\" tabs of the timed-services window.")));
}

bool frmTSCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picDropDown)
        ShowDropDownPress(picDropDown, event->type());
    if (watched == txtSelect && event->type() == QEvent::KeyPress) {
        // A key code of 0 means the key has no meaning for a date box and goes on to the line
        // edit. For other keys the date is stepped and the event ends here, so the line edit does
        // not act on it a second time.
        const int key = DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key());
        if (key != 0) {
            txtSelect_KeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Replaces the entries of a box, with each id as item data, and selects position 'chosen', or
// nothing for -1.
void frmTSCalendar::fillCombo(QComboBox* combo, const QList<NamedId>& entries, int chosen)
{
    // With signals on, clearing and refilling an editable box would call cboSelect_Change, which
    // empties the grid and filters the lists again in the middle of this refill.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const NamedId& entry : entries)
        combo->addItem(entry.name, entry.id);
    // Qt selects the first item added to an empty box by itself, so the index has to be set even
    // when nothing is to be chosen.
    combo->setCurrentIndex(chosen);
}

void frmTSCalendar::loadAllLocations()
{
    QList<NamedId> locations;
    for (const OtherEntry& entry : GetOtherDataEntries(QStringLiteral("TSVenue"), false, false))
        locations.append({entry.text, entry.otherId});
    // The comparison ignores case, and the stable sort keeps names that differ in case alone in
    // the order they were read.
    std::stable_sort(locations.begin(), locations.end(), [](const NamedId& a, const NamedId& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    fillCombo(cboSelect[0], locations);
}

// The order matters: the locations must be listed before BuildProviderTimeGrid reads them, and the
// tab's category is applied before its service because choosing a category refills the service
// list. Without a category on the tab, its service is not applied either.
void frmTSCalendar::Form_Load()
{
    loadAllLocations();
    BuildProviderTimeGrid();
    FormatServiceGrid();
    txtSelect->setText(mBookingTab.calendarDateText());
    // setText sends no signal when the text stays the same, as with an empty date, so the grid is
    // emptied here in any case. The heading row built just before remains.
    emptyDayGrid();
    int category = -1;
    int service = -1;
    fillCombo(cboSelect[2], mBookingTab.calendarCategories(&category));
    fillCombo(cboSelect[1], mBookingTab.calendarServices(&service));
    if (category >= 0) {
        {
            const QSignalBlocker blocker(cboSelect[2]);
            cboSelect[2]->setCurrentIndex(category);
        }
        // The index was set with signals blocked, so the handler is called by hand to narrow the
        // lists.
        cboSelect_Click(2);
        // The service list may have been replaced by the category's shorter one since the position
        // was read, hence the test against the present count.
        if (service >= 0 && service < cboSelect[1]->count()) {
            {
                const QSignalBlocker blocker(cboSelect[1]);
                cboSelect[1]->setCurrentIndex(service);
            }
            cboSelect_Click(1);
        }
    }
}

void frmTSCalendar::emptyDayGrid()
{
    grdCalendar->setHighLight(false);
    grdCalendar->setRows(1);
}

// Narrows the hidden location list after a change in box 'index' (1 service, 2 category). The box
// that was clicked takes precedence, with the other as fallback: with category 5 and service 12
// chosen, a click on the service lists the locations of 12, and clearing it goes back to those of
// 5. With 'click' false the change came from typing and the changed box has no choice.
void frmTSCalendar::applyComboFilters(int index, bool click)
{
    const qint32 category = ChosenItemId(cboSelect[2]);
    const qint32 service = ChosenItemId(cboSelect[1]);
    TSStoreStatus status;
    if (index == 1) {
        if (service > 0 && click)
            fillCombo(cboSelect[0], GetLocationsByS(service, &status));
        else if (category > 0)
            fillCombo(cboSelect[0], GetLocationsByC(category, &status));
    } else if (click) {
        if (category > 0)
            fillCombo(cboSelect[0], GetLocationsByC(category, &status));
        else if (service > 0)
            fillCombo(cboSelect[0], GetLocationsByS(service, &status));
        else
            loadAllLocations();
        // The service list follows the category only if the locations could be read; after a
        // failure it is left alone and that failure is the one reported.
        if (status && category > 0) {
            TSStoreStatus read;
            fillCombo(cboSelect[1], GetServicesByC(category, &read));
            status = read;
        }
    } else if (category == 0) {
        // Reached while typing in the category box. Nothing is chosen there, so the category's
        // limit on the locations is dropped.
        loadAllLocations();
    }
    ReportTSStoreFailure(status);
}

void frmTSCalendar::cboSelect_Click(int index)
{
    emptyDayGrid();
    applyComboFilters(index, true);
}

// Runs for typing and also when an item is picked from the list. In the second case the text
// equals the chosen item's, so the grid is emptied here and the filtering is left to
// cboSelect_Click.
void frmTSCalendar::cboSelect_Change(int index)
{
    emptyDayGrid();
    // An edit that matches no item leaves the box without a choice.
    QComboBox* box = cboSelect[index];
    // A combo box keeps its index while its text is edited, which would leave the old id in force
    // under a different text. Setting the index to -1 also wipes the text, so it is saved and put
    // back, with signals blocked to keep this handler from calling itself.
    if (box->currentIndex() >= 0 && box->currentText() != box->itemText(box->currentIndex())) {
        const QSignalBlocker blocker(box);
        const QString typed = box->currentText();
        box->setCurrentIndex(-1);
        box->setEditText(typed);
    }
    if (box->currentIndex() < 0)
        applyComboFilters(index, false);
}

void frmTSCalendar::imgClear_Click(int index)
{
    const auto clear = [this](int box) {
        const QSignalBlocker blocker(cboSelect[box]);
        cboSelect[box]->setCurrentIndex(-1);
        cboSelect_Click(box);
    };
    // The service is cleared for both marks, the category for mark 0 alone. The service goes first
    // so that, when the category is cleared, neither box holds a choice and applyComboFilters
    // loads all locations.
    clear(1);
    if (index == 0)
        clear(2);
}

void frmTSCalendar::txtSelect_Change()
{
    emptyDayGrid();
}

void frmTSCalendar::txtSelect_KeyDown(int key)
{
    StepDateBox(txtSelect, key);
}

void frmTSCalendar::picDropDown_Click()
{
    // An empty or unreadable date opens the calendar on today.
    const QDate start = Vb::CDate(txtSelect->text().trimmed()).value_or(Clock::today());
    const QPoint at = txtSelect->mapToGlobal(QPoint(3, txtSelect->height() + 2));
    DropDownDateBox(txtSelect, this, at, start);
}

void frmTSCalendar::showWhich(Shown shown)
{
    mShown = shown;
    lblWhich->setText(shown == Shown::Services ? QStringLiteral("S") : QStringLiteral("P"));
}

void frmTSCalendar::cmdSearch_Click()
{
    showWhich(Shown::Services);
    RefreshAvailability();
}

// Draws a grid for either search. 'grid.cells' must hold one list per column, each with rowCount()
// rows, since they are read by position. In the services display the link grid is rebuilt to
// match, which grdCalendar_DblClick depends on.
void frmTSCalendar::showGrid(const CalendarGrid& grid, bool providers)
{
    grdCalendar->setHighLight(false);
    // Going down to the heading row first drops the rows of the previous display before the new
    // ones are made.
    grdCalendar->setRows(1);
    // Without provider rows the grid shrinks to its time column, so no headings of an earlier
    // search stay behind.
    if (grid.rowCount() == 0 && providers) {
        grdCalendar->setCols(1);
        grdCalendar->setTextMatrix(0, 0, QStringLiteral("Time"));
        return;
    }
    const int rows = grid.rowCount();
    grdCalendar->setRows(rows + 1);
    grdCalendar->setCols(int(grid.columns.size()) + 1);
    grdCalendar->setColWidth(0, kTimeWidth);
    grdCalendar->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    grdCalendar->setTextMatrix(0, 0, QStringLiteral("Time"));
    if (rows > 0) {
        // The times are taken from the first column and stand for the whole row, so the columns
        // must share the same time rows.
        for (int r = 1; r <= rows; ++r)
            grdCalendar->setTextMatrix(r, 0, grid.cells.first().at(r - 1).time);
    }
    const qint32 background = MSFlexGrid::toOleColor(grdCalendar->palette().color(QPalette::Base));
    const qint32 buttonFace = MSFlexGrid::toOleColor(QApplication::palette().color(QPalette::Button));
    for (int c = 1; c <= grid.columns.size(); ++c) {
        grdCalendar->setColWidth(c, kColumnWidth);
        grdCalendar->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        grdCalendar->setTextMatrix(0, c, grid.columns.at(c - 1).name);
        const QList<TimeRows::Row>& column = grid.cells.at(c - 1);
        for (int r = 1; r <= rows; ++r) {
            const TimeRows::Row& row = column.at(r - 1);
            grdCalendar->setTextMatrix(r, c, row.info);
            // The first match wins: a booked row inside a meal break gets the booked colour, and a
            // meal row outside working hours gets the meal colour.
            const qint32 back = row.shade == TimeRows::Shade::Booked ? kBookedColour
                                : row.meal                            ? gGridAltColor1
                                : row.offHours                        ? buttonFace
                                                                      : background;
            grdCalendar->setCellColors(r, c, grdCalendar->cellForeColorAt(r, c), back);
        }
    }
    if (providers)
        return;
    // The link grid: the same headings and times, each booking's id on its first row.
    grdCalLink->setRows(1);
    grdCalLink->setRows(rows + 1);
    grdCalLink->setCols(grdCalendar->Cols());
    for (int c = 0; c < grdCalendar->Cols(); ++c) {
        grdCalLink->setColWidth(c, 0);
        grdCalLink->setTextMatrix(0, c, grdCalendar->TextMatrix(0, c));
    }
    for (int r = 1; r <= rows; ++r) {
        grdCalLink->setTextMatrix(r, 0, grdCalendar->TextMatrix(r, 0));
        for (int c = 1; c <= grid.columns.size(); ++c) {
            const QList<TimeRows::Row>& column = grid.cells.at(c - 1);
            const QString key = column.at(r - 1).key;
            // A booking that fills several rows is linked from its first row alone: with key 57 in
            // rows 3, 4 and 5, row 3 gets "57" and the other two stay empty. The test for row 1
            // comes first because at(r - 2) would otherwise ask for index -1.
            const bool first = key.toInt() > 0 && (r == 1 || column.at(r - 2).key != key);
            grdCalLink->setTextMatrix(r, c, first ? key : QString());
        }
    }
}

void frmTSCalendar::BuildProviderTimeGrid()
{
    // The grid of the listed locations at opening, before any booking is read.
    QList<NamedId> locations;
    for (int i = 0; i < cboSelect[0]->count(); ++i)
        locations.append({cboSelect[0]->itemText(i), cboSelect[0]->itemData(i).toInt()});
    TSStoreStatus status;
    // The invalid QDate stands for "no day", which gives the columns and times without reading
    // bookings.
    const CalendarGrid grid = GetTimedServicesByLocation(locations, QDate(), &status);
    ReportTSStoreFailure(status);
    if (grid.rowCount() > 0)
        showGrid(grid, false);
}

// Reads the columns from the hidden location list as the filters left it. On a failed read the
// method returns before showGrid, so the grid keeps what it showed.
void frmTSCalendar::RefreshAvailability()
{
    QList<NamedId> locations;
    for (int i = 0; i < cboSelect[0]->count(); ++i)
        locations.append({cboSelect[0]->itemText(i), cboSelect[0]->itemData(i).toInt()});
    TSStoreStatus status;
    const auto date = Vb::CDate(txtSelect->text().trimmed());
    const CalendarGrid grid = GetTimedServicesByLocation(locations, date.value_or(QDate()), &status);
    if (!status) {
        ReportTSStoreFailure(status);
        return;
    }
    showGrid(grid, false);
    if (locations.isEmpty())
        Prompt::msgBox(QStringLiteral("No Services/Locations have been defined for your selection."));
}

void frmTSCalendar::cmdProvider_Click()
{
    showWhich(Shown::Providers);
    TSStoreStatus status;
    const auto date = Vb::CDate(txtSelect->text().trimmed());
    // Without a readable date an empty grid is used, which showGrid reduces to the time column.
    const CalendarGrid grid = date ? BuildSelectedProviderGrid(*date, &status) : CalendarGrid();
    ReportTSStoreFailure(status);
    {
        const QSignalBlocker blocker(cboProvider);
        cboProvider->clear();
        // The hidden provider list is filled in column order, so entry c - 1 names the provider of
        // grid column c.
        for (const NamedId& provider : grid.columns)
            cboProvider->addItem(provider.name, provider.id);
    }
    showGrid(grid, true);
}

// Columns 0 to 2 show the names, column 3 is a narrow gap, and columns 4 to 6 have no width: they
// carry the category, service and provider ids that cmdSelect_Click reads.
void frmTSCalendar::FormatServiceGrid()
{
    grdSelect->setFixedRows(1);
    grdSelect->setFixedCols(0);
    grdSelect->setRows(1);
    grdSelect->setCols(7);
    const QStringList headings{QStringLiteral("Category"), QStringLiteral("Service"), QStringLiteral("Provider"),
                               QString(), QStringLiteral("Category"), QStringLiteral("Service"),
                               QStringLiteral("Provider")};
    const QList<int> widths{2100, 2700, 2400, 240, 0, 0, 0};
    for (int c = 0; c < 7; ++c) {
        grdSelect->setTextMatrix(0, c, headings.at(c));
        grdSelect->setColWidth(c, widths.at(c));
        grdSelect->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Fills the availability list for one location at the time of the grid's current row, so the
// caller must set that row first. The store function of the same name is reached through the
// leading "::".
void frmTSCalendar::GetAvailability(qint32 locationId)
{
    const qint32 category = ChosenItemId(cboSelect[2]);
    const qint32 service = ChosenItemId(cboSelect[1]);
    const QString time = rowTime24(grdCalendar->TextMatrix(grdCalendar->Row(), 0));
    const QDate date = Vb::CDate(txtSelect->text().trimmed()).value_or(QDate());
    grdSelect->setRows(1);
    TSStoreStatus status;
    const QList<AvailabilityRow> rows = ::GetAvailability(locationId, category, service, date, time, &status);
    for (const AvailabilityRow& row : rows) {
        // The old row count is the index of the new row: with just the heading, Rows() is 1 and
        // the first entry goes into row 1.
        const int r = grdSelect->Rows();
        grdSelect->setRows(r + 1);
        const QStringList cells{row.category,
                                row.service,
                                row.provider,
                                QString(),
                                QString::number(row.categoryId),
                                QString::number(row.serviceId),
                                QString::number(row.providerId)};
        for (int c = 0; c < cells.size(); ++c)
            grdSelect->setTextMatrix(r, c, cells.at(c));
    }
    ReportTSStoreFailure(status);
}

// A cell with a linked booking opens it and closes the calendar; another cell lists the services
// and providers free at that time. The providers' display is refused at the start, as its columns
// are not locations and the link grid does not describe it.
void frmTSCalendar::grdCalendar_DblClick(int row, int col)
{
    if (mShown != Shown::Services) {
        Prompt::msgBox(QStringLiteral("We cannot book reservations from the Provider Search display."));
        return;
    }
    // Row 0 and column 0 hold headings and times, and a grid with fewer than two rows has no time
    // to choose.
    if (grdCalendar->Rows() < 2 || row < 1 || col < 1 || row >= grdCalendar->Rows() || col >= grdCalendar->Cols())
        return;
    // The row must be current before the list is made: GetAvailability and later cmdSelect_Click
    // take the time from it.
    grdCalendar->setRow(row);
    grdCalendar->setCol(col);
    grdCalendar->setRowSel(row);
    grdCalendar->setColSel(col);
    grdCalendar->setHighLight(true);
    // The link grid keeps its size from the last services display, so the cell is checked against
    // its own bounds.
    const QString link = row < grdCalLink->Rows() && col < grdCalLink->Cols() ? grdCalLink->TextMatrix(row, col)
                                                                                : QString();
    if (link.toInt() > 0) {
        mBookingTab.openCalendarBooking(link.toInt(), txtSelect->text());
        cmdClose_Click(0);
        return;
    }
    // Column 3, for example, is entry 2 of the location list, because column 0 holds the times.
    GetAvailability(cboSelect[0]->itemData(col - 1).toInt());
    if (grdSelect->Rows() > 1) {
        // The grid is disabled while the list is open, so a click cannot move the current row away
        // from the time the list was made for.
        grdCalendar->setEnabled(false);
        picFrame->move(int(grdCalendar->width() * 0.21), grdCalendar->y() + 20);
        picFrame->raise();
        picFrame->setVisible(true);
    } else {
        Prompt::msgBox(QStringLiteral("There are no Providers and Services available at this time."));
    }
}

// Marks the whole row and makes it current; nothing is handed over until cmdSelect_Click runs.
void frmTSCalendar::grdSelect_DblClick(int row)
{
    if (row < 1 || row >= grdSelect->Rows())
        return;
    grdSelect->setRow(row);
    grdSelect->setCol(0);
    grdSelect->setRowSel(row);
    grdSelect->setColSel(grdSelect->Cols() - 1);
    grdSelect->setHighLight(true);
}

// Hands the chosen row to the tab and then tests the time against the day rows the tab shows for
// that provider. A refusal leaves the calendar open, with the choices already taken over by the
// tab.
void frmTSCalendar::cmdSelect_Click()
{
    const int chosen = grdSelect->Row();
    if (chosen < 1 || chosen >= grdSelect->Rows())
        return;
    grdCalendar->setEnabled(true);
    mBookingTab.takeCalendarDate(txtSelect->text());
    mBookingTab.takeCalendarCategory(grdSelect->TextMatrix(chosen, 4).toInt());
    mBookingTab.takeCalendarService(grdSelect->TextMatrix(chosen, 5).toInt());
    mBookingTab.takeCalendarProvider(grdSelect->TextMatrix(chosen, 6).toInt());

    const QString notAvailable = QStringLiteral("The selected time is not available for this Provider.");
    bool durationIsNumber = false;
    const int duration = mBookingTab.calendarDurationText().trimmed().toInt(&durationIsNumber);
    const QString time = grdCalendar->TextMatrix(grdCalendar->Row(), 0);
    // The duration and the day rows must be read after the four hand-over calls, because those
    // calls refill them for the chosen service and provider.
    const QList<TimeRows::Row> dayRows = mBookingTab.calendarDayRows();
    int gridRow = 0;
    // Looks for the first day row with the same time text. Rows count from 1, so a match at list
    // index 5 gives 6, and 0 means the provider's day has no such time.
    for (int r = 1; r <= dayRows.size() && gridRow == 0; ++r) {
        if (dayRows.at(r - 1).time == time)
            gridRow = r;
    }
    if (!durationIsNumber || gridRow == 0) {
        Prompt::msgBox(notAvailable);
        return;
    }
    const TimeRows::Choice choice = TimeRows::choose(dayRows, gridRow, duration);
    // A free slot and an existing booking both go on to the tab, which tells them apart; other
    // results are refused, with the general message where the refusal has no text of its own.
    if (choice != TimeRows::Choice::Free && choice != TimeRows::Choice::Booking) {
        const QString refused = TimeRows::refusal(choice);
        Prompt::msgBox(refused.isEmpty() ? notAvailable : refused);
        return;
    }
    mBookingTab.takeCalendarSlot(gridRow);
    cmdClose_Click(0);
}

// Index 0 closes the calendar; index 1 hides the availability list and gives the grid back to the
// user.
void frmTSCalendar::cmdClose_Click(int index)
{
    if (index == 0) {
        close();
        return;
    }
    picFrame->setVisible(false);
    grdCalendar->setEnabled(true);
}
