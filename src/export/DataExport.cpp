/*
 * Passes each export procedure on to the free function of the same name, and keeps one
 * process-wide pointer that decides whether callers get an installed exporter or the built-in one.
 */
#include "DataExport.h"

#include "HandHeldFiles.h"
#include "TableExports.h"

bool DataExporter::BuildAllContactCSV()
{
    // The leading "::" is needed: without it the name finds this member, which would call itself
    // without end.
    return ::BuildAllContactCSV();
}

bool DataExporter::BuildAllEventsCSV()
{
    return ::BuildAllEventsCSV();
}

bool DataExporter::BuildAllProfileCSV()
{
    return ::BuildAllProfileCSV();
}

bool DataExporter::BuildAllStaffCSV()
{
    return ::BuildAllStaffCSV();
}

bool DataExporter::BuildContactTable()
{
    return ::BuildContactTable();
}

bool DataExporter::BuildHostTable(const QDate& from, const QDate& through)
{
    return ::BuildHostTable(from, through);
}

namespace {

DataExporter& defaultExporter()
{
    static DataExporter exporter;
    return exporter;
}

DataExporter* g_exporter = nullptr;

} // namespace

DataExporter& Exporter()
{
    return g_exporter ? *g_exporter : defaultExporter();
}

// The pointer is only borrowed, so the exporter must outlive its installation; passing the
// returned value back restores the earlier state, nullptr included.
DataExporter* SetDataExporter(DataExporter* exporter)
{
    DataExporter* previous = g_exporter;
    g_exporter = exporter;
    return previous;
}
