#include "DataExport.h"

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

DataExporter* SetDataExporter(DataExporter* exporter)
{
    DataExporter* previous = g_exporter;
    g_exporter = exporter;
    return previous;
}
