#pragma once

#include "MSFlexGrid.h"

#include <platform/db/BackgroundWork.h>
#include <platform/db/ListReading.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

// The number of rows the grid shows at its present size (at least one): a list's first screen. A
// grid not shown yet counts as a tall one.
int VisibleGridRows(const MSFlexGrid* grid);

// Fills a grid with a list that may be long, one list at a time, so that the window goes on
// answering whatever the list's length. A list longer than the first screen shows that screen at
// once; the whole list is then read on a connection of its own (BackgroundWork) while the window
// answers, replaces the first screen with its first rows and grows the grid, its count and its
// scroll bar, as its rows arrive (ArrivingRows: a few milliseconds of them between the desk's
// events). A new list, the fill's end, the grid's end or the grid emptied by others stops the one
// still being read. Code that reads or reorders every row of the grid first takes the rest
// (CompleteRows, GridRowsComing.h). Where no second connection reaches the database (an in-memory
// one) the whole list is read at once.
class GridListFillBase
{
public:
    // The rows listed so far, each time more are in; 'whole' once the list has ended well, whether
    // at once or beside (the last call).
    using Counted = std::function<void(qint32 rows, bool whole)>;

    // The box of a list that could not be read, at once or on the way; a list cut by the loss of the
    // connection comes marked as one (LostConnection::listReadFailure).
    using Failed = std::function<void(const QSqlError& error)>;

    // A fill that chooses no row.
    static constexpr int kNoSelection = -2;

    GridListFillBase(MSFlexGrid* grid, int lastSelectedColumn, Failed failed);
    virtual ~GridListFillBase();
    GridListFillBase(const GridListFillBase&) = delete;
    GridListFillBase& operator=(const GridListFillBase&) = delete;

    // Stops the list being read; the rows in the grid stay.
    void stop();
    // Whether the rest of the list is still being read.
    bool reading() const;
    // Waits for the rest of the list and writes it.
    void finish();
    MSFlexGrid* grid() const { return m_grid; }

protected:
    // Stops the list still coming and empties the grid to its heading rows, painting suspended.
    void begin(const Counted& counted);
    void restart();
    // The rows read at once are in: the row asked for (else the first) becomes the current one and
    // the grid paints. 'more' when the rest is read beside.
    void shown(bool more);
    // A failure of the rows read at once: its box; the rows written until then stay.
    void failedAtOnce(const QSqlError& error);
    void startedBeside(std::shared_ptr<BackgroundWork> reading, std::shared_ptr<ArrivingList> rows);
    // A batch arrived: 'append' writes it.
    void arrived(const std::function<void()>& append);
    void ended(bool whole, const QSqlError& error);
    // Tells the count; the rows listed.
    qint32 tellCount(bool whole);
    // The grid row of the row asked for, once it is in (0 before).
    int m_wantedRow = 0;

private:
    // Stops the list being read without a word to the grid.
    void stopReading();
    void selectRow(int row);

    QPointer<MSFlexGrid> m_grid;
    int m_lastSelectedColumn;
    Failed m_failed;
    Counted m_counted;
    // The rows read at once are replaced by the whole list's first rows.
    bool m_replaced = false;
    // The current row the fill set, to tell whether the desk moved since.
    int m_setRow = 0;
    // The grid's rows as the fill left them: a grid changed by others meanwhile (emptied for
    // another list, say) stops the list.
    int m_expectedRows = 0;
    std::shared_ptr<BackgroundWork> m_reading;
    std::shared_ptr<ArrivingList> m_rows;
    QMetaObject::Connection m_gridGone;
};

template <typename Row> class GridListFill : public GridListFillBase
{
public:
    struct Shape
    {
        // A row's cells and colours at its grid row.
        std::function<MSFlexGrid::RowFill(const Row& row, int gridRow)> fillOf;
        // The row to make the current one when it comes (none: the first).
        std::function<bool(const Row& row)> wanted;
        // The selection spans column 0 to this one (-1: the grid's last; kNoSelection: the fill
        // chooses no row).
        int lastSelectedColumn = -1;
        Failed failed;
    };

    GridListFill(MSFlexGrid* grid, Shape shape)
        : GridListFillBase(grid, shape.lastSelectedColumn, shape.failed), m_shape(std::move(shape))
    {
    }

    // Fills the grid with the list: its first 'firstScreenRows' at once, the rest beside (0: the
    // whole list at once). Returns the number of grid rows listed at once, or nothing after the box
    // (the rows written until then stay). 'counted' hears of the rows listed at once, of those that
    // arrive later and of the end; a failure of the rest shows the box and leaves the rows read.
    std::optional<qint32> fill(const ListReading<Row>& list, int firstScreenRows, const Counted& counted = {})
    {
        begin(counted);
        const auto append = [this](const QList<Row>& rows) { this->append(rows); };
        const auto readHere = [&list, &append](int limit, QSqlError* error) {
            return list.here ? list.here(limit, append) : list.read(list.db, limit, append, {}, error);
        };
        QSqlError error;
        if (firstScreenRows > 0 && list.wholeFirst && startReading(list)) {
            shown(true);
            return tellCount(false);
        }
        if (firstScreenRows > 0 && !list.wholeFirst) {
            const std::optional<qint32> listed = readHere(firstScreenRows, &error);
            if (!listed) {
                failedAtOnce(error);
                return std::nullopt;
            }
            if (*listed < firstScreenRows)
                return shownWhole();
            // The first screen shows at once; the whole list follows.
            if (startReading(list)) {
                shown(true);
                return tellCount(false);
            }
            // Nothing reaches the database beside: the first screen shows while the whole is read.
            shown(false);
            begin(counted);
        }
        if (!readHere(0, &error)) {
            failedAtOnce(error);
            return std::nullopt;
        }
        return shownWhole();
    }

private:
    qint32 shownWhole()
    {
        shown(false);
        return tellCount(true);
    }

    void append(const QList<Row>& rows)
    {
        QList<MSFlexGrid::RowFill> fills;
        fills.reserve(rows.size());
        int gridRow = grid()->Rows();
        for (const Row& row : rows) {
            // Of a row listed several times, the last.
            if (m_shape.wanted && m_shape.wanted(row))
                m_wantedRow = gridRow;
            fills.append(m_shape.fillOf(row, gridRow++));
        }
        grid()->AppendRows(fills);
    }

    bool startReading(const ListReading<Row>& list)
    {
        std::optional<typename ListReading<Row>::Read> read = list.read;
        if (list.beside)
            read = list.beside();
        if (!read || !*read)
            return false;
        auto rows = std::make_shared<ArrivingRows<Row>>(
            grid(), [this](const QList<Row>& batch) { arrived([this, &batch] { append(batch); }); },
            [this](bool whole, const QSqlError& error) { ended(whole, error); });
        auto reading = BackgroundWork::start(
            list.db.connectionName(), [rows, read = *read](const QSqlDatabase& db, const BackgroundWork& work) {
                if (!db.isValid()) {
                    rows->finish(false, QSqlError(work.openError(), QString(), QSqlError::ConnectionError));
                    return;
                }
                QSqlError error;
                const auto sink = [&rows](const QList<Row>& batch) { rows->add(batch); };
                const bool read_ = read(db, 0, sink, [&work] { return work.stopped(); }, &error).has_value();
                // A reading stopped (a new list, the connection closing) ends without a word.
                rows->finish(read_ && !work.stopped(), work.stopped() ? QSqlError() : error);
            });
        if (!reading)
            return false;
        startedBeside(std::move(reading), std::move(rows));
        return true;
    }

    Shape m_shape;
};
