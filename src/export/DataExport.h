#pragma once

#include <QDate>

// The whole-table CSV exports and the hand-held synchronisation files. Each procedure reports
// its own failures and says whether it wrote its file; by default they are the real writers
// (TableExports.h, HandHeldFiles.h), and tests install their own.
class DataExporter
{
public:
    virtual ~DataExporter() = default;
    // The work folder's "AllContacts.csv", "AllEvents.csv", "AllProfiles.csv".
    virtual bool BuildAllContactCSV();
    virtual bool BuildAllEventsCSV();
    virtual bool BuildAllProfileCSV();
    // The work folder's "AllStaff.csv".
    virtual bool BuildAllStaffCSV();
    // The hand-held contact file and the logbook file of the entries from 'from' through 'through'.
    virtual bool BuildContactTable();
    virtual bool BuildHostTable(const QDate& from, const QDate& through);
};

// The exporter in use; tests install their own. Returns the one replaced (nullptr: the default).
DataExporter& Exporter();
DataExporter* SetDataExporter(DataExporter* exporter);
