#pragma once

#include <QDate>

// The whole-table CSV exports and the hand-held synchronisation files. Each procedure reports
// its own failures and says whether it wrote its file; the writers themselves are still to come,
// so for now nothing is written.
class DataExporter
{
public:
    virtual ~DataExporter() = default;
    // The work folder's "AllContacts.csv", "AllEvents.csv", "AllProfiles.csv".
    virtual bool BuildAllContactCSV() { return false; }
    virtual bool BuildAllEventsCSV() { return false; }
    virtual bool BuildAllProfileCSV() { return false; }
    // The work folder's "AllStaff.csv".
    virtual bool BuildAllStaffCSV() { return false; }
    // The hand-held contact file and the logbook file of the entries from 'from' through 'through'.
    virtual bool BuildContactTable() { return false; }
    virtual bool BuildHostTable(const QDate& from, const QDate& through)
    {
        Q_UNUSED(from)
        Q_UNUSED(through)
        return false;
    }
};

// The exporter in use; tests install their own. Returns the one replaced (nullptr: the default).
DataExporter& Exporter();
DataExporter* SetDataExporter(DataExporter* exporter);
