/*
 * Turns what a window asks to have printed into values, so that a report reads a PrintRequest
 * instead of live widgets. MakePrintRequest gathers the ask's texts, the global print options, a
 * copy of the grid's cells and the values read from the form, and adds the registered print
 * context. The grid and the form must still exist when it runs. ScopedPrintContext supplies one
 * window's context by registering functions over a shared table of values, and unhooks them when
 * it ends.
 */
#include "PrintRequest.h"

#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <memory>

namespace {

// The grid's alignment code of a Qt alignment (the flexible grid's left, centre and right).
int alignmentCode(const QVariant& alignment)
{
    // A column without an alignment gives an invalid variant, so 0 here and code 1 (left) below.
    const Qt::Alignment value(alignment.toInt());
    if (value & Qt::AlignRight)
        return 7;
    if (value & Qt::AlignHCenter)
        return 4;
    return 1;
}

} // namespace

GridSnapshot SnapshotGrid(const QTableView* grid)
{
    GridSnapshot snapshot;
    // Reports without a grid pass null here and get a snapshot of no rows.
    if (!grid || !grid->model())
        return snapshot;
    if (const auto* flex = qobject_cast<const MSFlexGrid*>(grid)) {
        // A printout holds the whole list, the rows still coming too.
        CompleteRows(const_cast<MSFlexGrid*>(flex));
        // Heading rows are already among this grid's own rows, so they are copied with the rest
        // and only counted here.
        snapshot.fixedRows = flex->FixedRows();
        for (int row = 0; row < flex->Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < flex->Cols(); ++col)
                cells << flex->TextMatrix(row, col);
            snapshot.cells << cells;
        }
        for (int col = 0; col < flex->Cols(); ++col) {
            snapshot.colWidths << flex->ColWidth(col);
            snapshot.colAlignments << alignmentCode(flex->model()->index(0, col).data(Qt::TextAlignmentRole));
        }
        return snapshot;
    }
    const QAbstractItemModel* model = grid->model();
    // The headings become row 0 of the snapshot, so model row 0 lands in row 1.
    snapshot.fixedRows = 1;
    QStringList headings;
    for (int col = 0; col < model->columnCount(); ++col) {
        headings << model->headerData(col, Qt::Horizontal).toString();
        // Pixels become twips at 15 each: a column 100 pixels wide is stored as 1500.
        snapshot.colWidths << (grid->isColumnHidden(col) ? 0.0 : grid->columnWidth(col) * 15.0);
        snapshot.colAlignments << alignmentCode(model->index(0, col).data(Qt::TextAlignmentRole));
    }
    snapshot.cells << headings;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < model->columnCount(); ++col)
            cells << model->index(row, col).data().toString();
        snapshot.cells << cells;
    }
    return snapshot;
}

PrintFormValues ReadPrintForm(QWidget* form, bool withImage)
{
    PrintFormValues values;
    if (!form)
        return values;
    values.present = true;
    // A form that is no itinerary leaves these three values at their defaults.
    if (const auto* itinerary = dynamic_cast<const ItineraryPrintForm*>(form)) {
        values.selectedGuest = itinerary->selectedGuestCaption();
        values.profileId = itinerary->profileIdCaption();
        values.itinerary = itinerary->itineraryValues();
    }
    // The client area as the screen shows it now, before any print window opens over it.
    if (withImage)
        values.image = form->grab().toImage();
    return values;
}

ScopedPrintContext::ScopedPrintContext(const QString& window, QHash<QString, QVariant> values,
                                       PrintContext::Writer writer)
    : m_window(window)
{
    // Shared by the reading and writing functions, so it lives as long as either is kept, even
    // past this object.
    auto held = std::make_shared<QHash<QString, QVariant>>(std::move(values));
    PrintContext::Writer keep;
    if (writer) {
        // The table is updated before the window's writer runs, so a read made from inside that
        // writer already finds the new value.
        keep = [held, writer = std::move(writer)](const QString& control, const QVariant& value) {
            held->insert(control, value);
            writer(control, value);
        };
    }
    RegisterPrintContext(
        window, [held](const QString& control) { return held->value(control); }, std::move(keep));
}

ScopedPrintContext::~ScopedPrintContext()
{
    // Whatever was registered before is not put back, so two of these for the same window should
    // not overlap.
    RegisterPrintContext(m_window, [](const QString&) { return QVariant(); });
}

PrintRequest MakePrintRequest(const PrintAsk& ask)
{
    PrintRequest request;
    request.reportName = ask.reportName;
    request.reportTitle = ask.reportTitle;
    request.description = ask.description;
    request.selection = ask.selection;
    request.noPreviewOnce = ask.noPreviewOnce;
    request.options = PrintOptionValues::fromGlobals();
    // The ask can add the logo but not suppress it when the options call for it.
    request.options.useLHLogo = request.options.useLHLogo || ask.useLHLogoOnce;
    request.grid = SnapshotGrid(ask.grid);
    request.gridRow = ask.grid ? ask.gridRow : 0;
    request.entriesNotified = ask.entriesNotified;
    request.context = registeredPrintContext();
    request.printForm = ReadPrintForm(ask.form, ask.reportName == u"PrintScreenImage");
    return request;
}
