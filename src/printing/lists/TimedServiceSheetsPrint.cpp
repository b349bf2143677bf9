/*
 * Prints the day's timed services as two-column slot tables, by provider or by location. Both
 * prints take their entries from the window's list, or read them afresh when it is empty, then
 * fetch the slots of each entry and write them with writeSlots. Provider sheets are read before
 * the document begins, since those without slots are dropped. Location sheets are read during
 * layout, while job.state holds the names and the current index for the page heading. A failed
 * slot read is thrown as a ReportError.
 */
#include "TimedServiceSheetsPrint.h"

#include <common/modDatabaseOther.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <printing/engine/ReportFrame.h>
#include <startup/CardNumbers.h>
#include <timedservices/ProviderStore.h>
#include <timedservices/TSSheets.h>

namespace {

const QString kSheetsWindow = QStringLiteral("frmTimedService");
const QString kLocationsList = QStringLiteral("TSVenue");
// Both shades pack red, green and blue as red + 256 * green + 65536 * blue, so white comes to
// 16777215.
constexpr qint32 kTakenShade = 255 + 256 * 255 + 65536 * 192; // light yellow
constexpr qint32 kFreeShade = 255 + 256 * 255 + 65536 * 255;

struct SheetEntry
{
    QString name;
    qint32 id = 0;
};

// The entries of the window's list as the request found it; an empty list is read afresh.
QList<SheetEntry> listedEntries(const PrintContext& context, const QString& list,
                                const std::function<QList<SheetEntry>()>& fill)
{
    // The values are looked up by names built from the list's own: for lstProvider these are
    // "lstProvider.ListCount", "lstProvider(0)" and "lstProvider.ItemData(0)". A count that does
    // not convert to a number becomes 0 and leads to the fresh read.
    const int count = context.value(kSheetsWindow, list + QStringLiteral(".ListCount")).toInt();
    if (count <= 0)
        return fill();
    QList<SheetEntry> entries;
    for (int i = 0; i < count; ++i) {
        const QString index = QStringLiteral("(") + QString::number(i) + QLatin1Char(')');
        entries.append({context.text(kSheetsWindow, list + index),
                        context.value(kSheetsWindow, list + QStringLiteral(".ItemData") + index).toInt()});
    }
    return entries;
}

QList<SheetEntry> providers(const PrintContext& context)
{
    return listedEntries(context, QStringLiteral("lstProvider"), [] {
        TSStoreStatus status;
        QList<SheetEntry> entries;
        for (const NamedId& provider : GetProviders(&status))
            entries.append({provider.name, provider.id});
        // Without this check a failed read would look like a list with no providers.
        if (!status)
            throw ReportError{Db::errorNumber(status.error), status.error.text()};
        return entries;
    });
}

QList<SheetEntry> locations(const PrintContext& context)
{
    return listedEntries(context, QStringLiteral("lstLocations"), [] {
        QList<SheetEntry> entries;
        for (const OtherEntry& location : GetOtherDataEntries(kLocationsList, false, false))
            entries.append({location.text, location.otherId});
        return entries;
    });
}

QDate sheetDate(const PrintContext& context, const QString& box)
{
    // Text that is no date becomes an invalid QDate, which the callers pass on to the slot reads
    // as it is.
    return Vb::CDate(context.text(kSheetsWindow, box).trimmed()).value_or(QDate());
}

SheetGrid readSheet(const std::function<SheetGrid(TSStoreStatus*)>& read)
{
    // The caller supplies only the read itself; the status is made and tested here. A failure
    // therefore ends the print and is not taken for a day without slots.
    TSStoreStatus status;
    SheetGrid sheet = read(&status);
    if (!status)
        throw ReportError{Db::errorNumber(status.error), status.error.text()};
    return sheet;
}

// The sheet's slots under "Time" and "Service Informatiion"; a taken slot's text is shaded.
void writeSlots(ReportBuilder& vp, const SheetGrid& sheet)
{
    // The heading takes table row 1, so slot 0 stands in row 2 and ten slots need eleven rows.
    const int rows = int(sheet.rows.size()) + 1;
    vp.BeginTable();
    vp.setFontName(QStringLiteral("Arial"));
    vp.TableCell(Tc::Cols, 2);
    vp.TableCell(Tc::Rows, rows);
    vp.TableCell(Tc::FontBold, 1, 1, 1, 2, true);
    vp.TableCell(Tc::ColWidth, vpAll, 1, vpAll, 1, QStringLiteral("0.8in"));
    vp.TableCell(Tc::ColWidth, vpAll, 2, vpAll, 2, QStringLiteral("5.7in"));
    vp.setTableBorder(7);
    vp.TableCell(Tc::Text, 1, 1, QStringLiteral("Time"));
    vp.TableCell(Tc::Text, 1, 2, QStringLiteral("Service Informatiion"));
    for (int row = 2; row <= rows; ++row) {
        const TimeRows::Row& slot = sheet.rows.at(row - 2);
        vp.TableCell(Tc::Text, row, 1, slot.time);
        vp.TableCell(Tc::Text, row, 2, MaskOutgoingText(slot.info));
        // The key alone decides the shade: "0" gives white and any other key light yellow,
        // whatever the slot's text.
        vp.TableCell(Tc::CellBackColor, row, 2, slot.key == u"0" ? kFreeShade : kTakenShade);
    }
    vp.EndTable();
}

struct ProviderSheet
{
    QString provider;
    SheetGrid sheet;
};

// The sheets of the providers who work that day; one who does not gets no sheet.
QList<ProviderSheet> providerSheets(const PrintContext& context, const QDate& date)
{
    QList<ProviderSheet> sheets;
    for (const SheetEntry& provider : providers(context)) {
        SheetGrid sheet =
            readSheet([&](TSStoreStatus* status) { return GetTimedServicesP(provider.id, date, status); });
        // The test comes before the move, which hands the rows over to the list. Sheets keep the
        // order of the window's list.
        if (!sheet.rows.isEmpty())
            sheets.append({provider.name, std::move(sheet)});
    }
    return sheets;
}

void layOutProviderSheets(ReportJob& job, const QDate& date, const QList<ProviderSheet>& sheets)
{
    ReportBuilder& vp = job.vp;
    for (qsizetype index = 0; index < sheets.size(); ++index) {
        // The frame has already begun the first provider's page, so only later ones need a break.
        // The date and name are written in the body here, unlike the location headings, which come
        // from the page start.
        if (index > 0)
            vp.NewPage();
        vp.ApplyStyle(QStringLiteral("Title"));
        vp.WriteParagraph(Vb::Format(date, QStringLiteral("Long Date")));
        vp.WriteParagraph(sheets.at(index).provider);
        vp.ApplyStyle(QStringLiteral("Table"));
        writeSlots(vp, sheets.at(index).sheet);
    }
}

// Each location's sheet starts a page; the page start prints the heading of the location whose
// index the window state holds, on every page of its sheet.
void layOutLocationSheets(ReportJob& job, const QList<SheetEntry>& entries)
{
    ReportBuilder& vp = job.vp;
    const QDate date = sheetDate(job.request.context, QStringLiteral("txtSelect(10)"));
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const SheetEntry& location = entries.at(index);
        // A location without slots keeps its page and prints the table's heading row alone; only
        // the provider sheets leave such entries out.
        const SheetGrid sheet =
            readSheet([&](TSStoreStatus* status) { return GetTimedServicesL(location.id, date, status); });
        vp.ApplyStyle(QStringLiteral("Table"));
        writeSlots(vp, sheet);
        if (index + 1 < entries.size()) {
            // The index has to move before NewPage, because the page start reads it for the
            // heading. With three locations it is set to 1 and then 2, and the last sheet adds no
            // further page.
            job.state.mLocationIndex = int(index + 1);
            vp.NewPage();
        }
    }
}

} // namespace

void PrintProviderSheets(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintProviderSheets");
    frame.paper = FrameOptions::Paper::None;
    // The sheets are read before the document begins: without one there is nothing to print.
    const QDate date = sheetDate(job.request.context, QStringLiteral("txtSelect(13)"));
    // Filled by the empty-list test and used by the layout, so the test has to run first. Both
    // lambdas refer to this variable, which lives until RunFramed returns. The test assigns the
    // list afresh, so running it twice would not double the sheets.
    QList<ProviderSheet> sheets;
    frame.listEmpty = [&](const ReportJob& reading) {
        sheets = providerSheets(reading.request.context, date);
        return sheets.isEmpty();
    };
    RunFramed(job, frame, [&](ReportJob& framed) { layOutProviderSheets(framed, date, sheets); });
}

void PrintLocationSheets(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintLocationSheets");
    frame.paper = FrameOptions::Paper::Report;
    // The list is known before the first page, whose heading names its first location.
    const QList<SheetEntry> entries = locations(job.request.context);
    // The names go in the same order as the entries, so that one index fits both. They are
    // appended, which relies on the state's list being empty at the start.
    for (const SheetEntry& location : entries)
        job.state.mLocationNames.append(location.name);
    frame.listEmpty = [&entries](const ReportJob&) { return entries.isEmpty(); };
    RunFramed(job, frame, [&entries](ReportJob& framed) { layOutLocationSheets(framed, entries); });
}
