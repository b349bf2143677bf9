// The list tabs of the reservation window: the Report Writer (one category between two dates,
// with its total, sorting, CSV export and prints), the Name Search and the Unavailability/Wait
// List.
#include "ReservationListsPart.h"

#include "frmReservation.h"

#include <common/ResTimeText.h>
#include "ReservationSearch.h"
#include "WaitListStore.h"
#include "frmWaitList.h"

#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/GridListFill.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/modFlexGridSort.h>
#include <export/CsvWriter.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/PrintWindowBase.h>
#include <printing/frmPrintObj.h>
#include <startup/clsMousePtr.h>

#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// Column 0 of the total row; the sorts recognise the row by it.
const QString kTotalMarker = QStringLiteral("ZZZ");
const QString kExportFile = QStringLiteral("QRReservations.csv");
const QString kBetween = QStringLiteral("Where Reservation Date is between  ");
const QString kDescendingMark = QStringLiteral(" (v)");
const QString kAscendingMark = QStringLiteral(" (^)");

// The entry a category combo shows as chosen; -1 when its text is not one of its entries.
int chosenEntry(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    return index >= 0 && combo->itemText(index) == combo->currentText() ? index : -1;
}

QString amount(double value)
{
    return Vb::FormatNumber(value, QStringLiteral("#.00"));
}

// The minute a Report Writer row stands for, counted from a fixed day: its date with the slot's
// time, or the start of the day when the slot is not a time; nothing without a date.
std::optional<qint64> rowMinute(const QString& date, const QString& slot)
{
    const QDate day = QDate::fromString(date, QStringLiteral("yyyy/MM/dd"));
    if (!day.isValid())
        return std::nullopt;
    const QTime time = ResTime::parse(slot).value_or(QTime(0, 0));
    return day.toJulianDay() * 1440 + time.hour() * 60 + time.minute();
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// The Report Writer's cells of a reservation: date, reserved for, list item, slot and amount.
QStringList reportCells(const ReservationListRow& r)
{
    return {r.reservationDate, r.reservationFor, r.listItem, r.availableHere, amount(r.price), QString()};
}

// What the Report Writer orders a row by: its cells and the minute they stand for.
struct ReportKey
{
    explicit ReportKey(QStringList texts) : cells(std::move(texts)), minute(rowMinute(cells.value(0), cells.value(3)))
    {
    }
    QStringList cells;
    std::optional<qint64> minute;
};

// The Report Writer's order of two rows: later first, to the minute; then the name alphabetically
// ignoring case; the rest only settles rows that would otherwise tie, so that ascending is exactly
// the reverse. Negative when 'a' comes first.
int reportOrder(const ReportKey& a, const ReportKey& b)
{
    int order = 0;
    if (a.minute != b.minute)
        order = a.minute > b.minute ? -1 : 1;
    if (order == 0)
        order = sign(QString::compare(a.cells.value(1), b.cells.value(1), Qt::CaseInsensitive));
    for (int col : {1, 2, 3, 4}) {
        if (order == 0)
            order = sign(QString::compare(a.cells.value(col), b.cells.value(col), Qt::CaseSensitive));
    }
    return order;
}

// The Report Writer's list in its first order (reportOrder), which only the whole list gives: read
// whole beside the window, sorted, then handed on.
ListReading<ReservationListRow> reportReading(const ReportWriterFilter& filter)
{
    using Reading = ListReading<ReservationListRow>;
    Reading reading = ReportWriterReading(filter);
    reading.wholeFirst = true;
    reading.read = [read = reading.read](const QSqlDatabase& db, int, const Reading::Sink& sink,
                                         const Reading::Stopped& stopped, QSqlError* error) {
        QList<ReservationListRow> rows;
        const std::optional<qint32> listed = read(
            db, 0, [&rows](const QList<ReservationListRow>& batch) { rows += batch; }, stopped, error);
        if (stopped && stopped())
            return listed;
        QList<std::pair<ReportKey, qsizetype>> keys;
        keys.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            keys.append({ReportKey(reportCells(rows[i])), i});
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return reportOrder(a.first, b.first) < 0; });
        // The rows read before a failure are handed on too: the list shows them with its box.
        QList<ReservationListRow> sorted;
        sorted.reserve(rows.size());
        for (const auto& key : keys)
            sorted.append(rows[key.second]);
        SinkInBatches(sorted, sink, stopped);
        return listed;
    };
    return reading;
}

void showListFailure(const QString& procedure, const QSqlError& error)
{
    ReportResStoreFailure(ResStoreStatus::failed(procedure, error));
}

} // namespace

ReservationListsPart::ReservationListsPart(frmReservation& frame) : w(frame) {}

ReservationListsPart::~ReservationListsPart() = default;

void ReservationListsPart::connectControls()
{
    for (int i = 0; i < 3; ++i)
        connect(cmdSearch[i], &QPushButton::clicked, this, [this, i] { cmdSearch_Click(i); });
    for (int i = 0; i < 5; ++i)
        connect(imgPrint[i], &ClickLabel::doubleClicked, this, [this, i] { imgPrint_DblClick(i); });
    connect(cmdExport, &QPushButton::clicked, this, &ReservationListsPart::cmdExport_Click);
    connect(cboCategory, &QComboBox::activated, this, [this] { cboCategory_Click(); });
    connect(grdSearch, &MSFlexGrid::Click, this, &ReservationListsPart::grdSearch_Click);
    // A click on the heading row sorts too.
    grdSearch->horizontalHeader()->setSectionsClickable(true);
    connect(grdSearch->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        grdSearch->setMouseCell(0, col);
        grdSearch_Click();
    });
}

void ReservationListsPart::cmdSearch_Click(int index)
{
    switch (index) {
    case 0:
        searchReportWriter();
        break;
    case 1:
        searchUnavailability();
        break;
    case 2:
        searchByName();
        break;
    default:
        break;
    }
}

void ReservationListsPart::grdSearch_Click()
{
    // The whole list is sorted, the rows still coming too.
    CompleteRows(grdSearch);
    if (grdSearch->Rows() <= 1)
        return;
    const int column = grdSearch->MouseCol();
    if (column < 0 || column >= grdSearch->Cols())
        return;
    mSortAscending = column == mSortColumn ? !mSortAscending : false;
    mSortColumn = column;
    SetSortIndicators(column);
    if (column == 0) {
        sortSearchByDate();
        return;
    }
    // Any other column by its text, letter case ignored (amounts too, as text); the total row last.
    SortFlexGridRows(grdSearch, 1, grdSearch->Rows() - 1, [this, column](int row1, int row2) {
        const bool total1 = grdSearch->TextMatrix(row1, 0) == kTotalMarker;
        const bool total2 = grdSearch->TextMatrix(row2, 0) == kTotalMarker;
        if (total1 || total2)
            return total2 && !total1;
        const int order = QString::compare(grdSearch->TextMatrix(row1, column), grdSearch->TextMatrix(row2, column),
                                           Qt::CaseInsensitive);
        return mSortAscending ? order < 0 : order > 0;
    });
}

int ReservationListsPart::grdSearch_Compare(int row1, int row2) const
{
    const MSFlexGrid* g = grdSearch;
    const bool total1 = g->TextMatrix(row1, 0) == kTotalMarker;
    const bool total2 = g->TextMatrix(row2, 0) == kTotalMarker;
    if (total1 || total2)
        return total1 == total2 ? 0 : (total1 ? 1 : -1);
    const auto cells = [g](int row) {
        QStringList texts;
        for (int col = 0; col < 5; ++col)
            texts << g->TextMatrix(row, col);
        return ReportKey(texts);
    };
    const int order = reportOrder(cells(row1), cells(row2));
    return mSortAscending ? -order : order;
}

void ReservationListsPart::SetSortIndicators(int column)
{
    for (int col = 0; col < grdSearch->Cols(); ++col) {
        const QString text = grdSearch->TextMatrix(0, col);
        // Only a mark is removed: a category's own column header may end with ")".
        if (text.endsWith(kDescendingMark) || text.endsWith(kAscendingMark))
            grdSearch->setTextMatrix(0, col, text.chopped(kDescendingMark.size()).trimmed());
    }
    grdSearch->setTextMatrix(0, column,
                             grdSearch->TextMatrix(0, column) + (mSortAscending ? kAscendingMark : kDescendingMark));
}

void ReservationListsPart::cmdExport_Click()
{
    // The file holds the whole list, the rows still coming too.
    CompleteRows(grdSearch);
    if (grdSearch->Rows() < 2) {
        Prompt::msgBox(QStringLiteral("Please select some information first.  Then create the Export file."));
        return;
    }
    GridCsv<MSFlexGrid> csv(grdSearch);
    // A file that could not be written has shown its box; none is offered as created.
    if (CreateCSVFile(csv, 5, kExportFile))
        OpenCreatedFile(kExportFile);
}

void ReservationListsPart::imgPrint_DblClick(int index)
{
    struct ListPrint
    {
        QString title;
        QString name;
        MSFlexGrid* grid;
    };
    const ListPrint prints[] = {
        {QStringLiteral("Reservations"), QStringLiteral("PrintReservations"), grdSearch},
        {QStringLiteral("Reservations with Page Break on Items"), QStringLiteral("PrintReservationsPB"), grdSearch},
        {QStringLiteral("Unavailability"), QStringLiteral("PrintUnavailability"), grdUnavailable},
        {QStringLiteral("Wait List"), QStringLiteral("PrintWaitList"), grdWaitList},
        {QStringLiteral("Reservations By Name"), QStringLiteral("PrintReservationsByName"), grdByName},
    };
    if (mPrintBusy || index < 0 || index >= int(std::size(prints)))
        return;
    const BusyFlag busy(mPrintBusy);
    const ListPrint& print = prints[index];
    // The request carries the list as shown (marks and total row included) and the texts its
    // headings read, taken now: the report never reaches into this window.
    PrintRequest request = MakePrintRequest({.reportName = print.name, .reportTitle = print.title, .grid = print.grid});
    const QHash<QString, QString> shown = {
        {QStringLiteral("lblHeader"), lblHeader->text()},
        {QStringLiteral("lblHeaderN"), lblHeaderN->text()},
        {QStringLiteral("cboCategoryU"), cboCategoryU->currentText()},
        {QStringLiteral("txtSelect(3)"), w.txtSelect[3]->text()},
        {QStringLiteral("txtSelect(4)"), w.txtSelect[4]->text()},
    };
    request.context.add(QStringLiteral("frmReservation"), [shown](const QString& control) {
        const auto value = shown.constFind(control);
        return value == shown.constEnd() ? QVariant() : QVariant(value.value());
    });
    ShowPrintWindow<frmPrintObj>(request);
}

void ReservationListsPart::cboCategory_Click()
{
    clearReportWriter();
    const int entry = chosenEntry(cboCategory);
    if (entry >= 0)
        GetResScheduleRW(cboCategory->itemData(entry).toInt());
}

void ReservationListsPart::GetTheReservations(const ReportWriterFilter& filter)
{
    GridListFill<ReservationListRow>::Shape shape;
    shape.fillOf = [this](const ReservationListRow& r, int gridRow) {
        // The first data row starts the sum again: the whole list's first rows replace what was there.
        if (gridRow == grdSearch->FixedRows())
            mReportTotal = 0;
        mReportTotal += r.price;
        return MSFlexGrid::RowFill{reportCells(r)};
    };
    shape.lastSelectedColumn = GridListFillBase::kNoSelection;
    // A list that failed on the way shows no total.
    shape.failed = [](const QSqlError& error) { showListFailure(QStringLiteral("GetTheReservations"), error); };
    mReportTotal = 0;
    mReportFill = std::make_unique<GridListFill<ReservationListRow>>(grdSearch, shape);
    mReportFill->fill(reportReading(filter), VisibleGridRows(grdSearch), [this](qint32, bool whole) {
        if (whole)
            appendReportTotal();
    });
}

void ReservationListsPart::GetTheReservationsByName(const NameFilter& filter)
{
    GridListFill<ReservationListRow>::Shape shape;
    shape.fillOf = [](const ReservationListRow& r, int) {
        return MSFlexGrid::RowFill{
            {r.reservationDate, r.reservationFor, r.category, r.listItem, r.availableHere, amount(r.price)}};
    };
    shape.lastSelectedColumn = GridListFillBase::kNoSelection;
    shape.failed = [](const QSqlError& error) { showListFailure(QStringLiteral("GetTheReservationsByName"), error); };
    mByNameFill = std::make_unique<GridListFill<ReservationListRow>>(grdByName, shape);
    mByNameFill->fill(NameSearchReading(filter), VisibleGridRows(grdByName));
}

void ReservationListsPart::GetResUnAvail(const UnavailabilityFilter& filter)
{
    grdUnavailable->setRows(1);
    ResStoreStatus status;
    QList<MSFlexGrid::RowFill> rows;
    for (const UnavailabilityRow& r : ::GetResUnAvail(filter, &status))
        rows << MSFlexGrid::RowFill{{Vb::Format(r.requestedDate, QStringLiteral("yyyy/mm/dd")),
                                     Vb::Format(r.requestedDate, QStringLiteral("dddd")),
                                     QString::number(r.requestCount)}};
    grdUnavailable->AppendRows(rows);
    ReportResStoreFailure(status);
}

void ReservationListsPart::GetResScheduleRW(qint32 resTypeId)
{
    ResStoreStatus status;
    const auto schedule = ::GetResScheduleRW(resTypeId, &status);
    if (!status) {
        ReportResStoreFailure(status);
        return;
    }
    // A category another desk has just deleted gets the layout's headings back.
    grdSearch->setTextMatrix(0, 3, schedule ? schedule->columnHeader : QStringLiteral("Time/Slot"));
    grdSearch->setTextMatrix(
        0, 4, schedule && schedule->rowTotals ? QStringLiteral("Number in Party") : QStringLiteral("Price"));
}

void ReservationListsPart::clearReportWriter()
{
    if (mReportFill)
        mReportFill->stop();
    grdSearch->setRows(1);
}

std::optional<std::pair<QDate, QDate>> ReservationListsPart::searchDates(int fromBox, bool required)
{
    QLineEdit* fromText = w.txtSelect[fromBox];
    QLineEdit* throughText = w.txtSelect[fromBox + 1];
    const auto from = Vb::CDate(fromText->text(), Clock::today());
    if (from && throughText->text().trimmed().isEmpty())
        throughText->setText(fromText->text());
    const auto through = Vb::CDate(throughText->text(), Clock::today());
    if (!from || !through) {
        if (!required)
            return std::pair(QDate(), QDate());
        Prompt::msgBox(QStringLiteral("Please enter a valid date."), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        (from ? throughText : fromText)->setFocus();
        return std::nullopt;
    }
    if (*through < *from) {
        Prompt::msgBox(QStringLiteral("Through date must be greater than starting date."), Prompt::Buttons::Ok,
                       Prompt::Icon::Exclamation);
        fromText->setFocus();
        return std::nullopt;
    }
    return std::pair(*from, *through);
}

qint32 ReservationListsPart::searchCategory(QComboBox* combo)
{
    const int entry = chosenEntry(combo);
    if (entry < 0) {
        Prompt::msgBox(QStringLiteral("Must select a Category for this Search."));
        combo->setFocus();
        return 0;
    }
    return combo->itemData(entry).toInt();
}

void ReservationListsPart::searchReportWriter()
{
    const qint32 resTypeId = searchCategory(cboCategory);
    if (resTypeId == 0)
        return;
    const auto dates = searchDates(1, true);
    if (!dates)
        return;
    const auto [from, through] = *dates;
    lblHeader->setText(kBetween + Vb::shortDate(from) + QStringLiteral(" and ") + Vb::shortDate(through) +
                       QStringLiteral(" And Category is ") + cboCategory->currentText());
    mSortAscending = false;
    mSortColumn = 0;
    SetSortIndicators(0);
    const clsMousePtr hourglass;
    GetTheReservations({resTypeId, from, through});
}

void ReservationListsPart::sortSearchByDate()
{
    SortFlexGridRows(grdSearch, 1, grdSearch->Rows() - 1,
                     [this](int row1, int row2) { return grdSearch_Compare(row1, row2) < 0; });
}

void ReservationListsPart::appendReportTotal()
{
    // The marker is drawn in the background colour so that only the label and amount show.
    const qint32 background = MSFlexGrid::toOleColor(w.palette().color(QPalette::Base));
    const qint32 text = MSFlexGrid::toOleColor(w.palette().color(QPalette::Text));
    grdSearch->AppendRows({{{kTotalMarker, kTotalMarker, kTotalMarker, QStringLiteral("TOTAL:"), amount(mReportTotal)},
                            background,
                            -1,
                            3}});
    const int last = grdSearch->Rows() - 1;
    grdSearch->setCellColors(last, 3, text, -1);
    grdSearch->setCellColors(last, 4, text, -1);
}

void ReservationListsPart::searchByName()
{
    if (txtName->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter the Name for this Search."));
        txtName->setFocus();
        return;
    }
    // Without both dates every date is searched.
    const auto dates = searchDates(5, false);
    if (!dates)
        return;
    // The name as typed, blanks included.
    const NameFilter filter{txtName->text(), dates->first, dates->second};
    if (filter.dated())
        lblHeaderN->setText(kBetween + Vb::shortDate(filter.from) + QStringLiteral(" and ") +
                            Vb::shortDate(filter.through) + QStringLiteral(" And Reservation Name contains:  ") +
                            filter.name);
    else
        lblHeaderN->setText(QStringLiteral("Where Reservation Name contains:  ") + filter.name);
    const clsMousePtr hourglass;
    GetTheReservationsByName(filter);
}

void ReservationListsPart::searchUnavailability()
{
    const qint32 resTypeId = searchCategory(cboCategoryU);
    if (resTypeId == 0)
        return;
    const auto dates = searchDates(3, true);
    if (!dates)
        return;
    const UnavailabilityFilter filter{resTypeId, dates->first, dates->second};
    const clsMousePtr hourglass;
    GetResUnAvail(filter);
    FillWaitListGrid(mWaitListFill, grdWaitList, filter);
}
