#pragma once

#include <logbook/LogbookEntry.h>
#include <logbook/LogbookQuery.h>

#include <QDate>
#include <QString>

// What a search of the logbook report writer asks for, as values: the window gathers it from
// its controls and the query binds every part of it.
struct ReportWriterSelection
{
    enum class DateKind { Reference, Entry };
    enum class Who {
        Anyone,
        Staff,        // the entries one staff member entered (EnteredBy)
        Group,        // the entries of one group of guests (GroupID)
        MessageGroup, // the entries written by the users an "*" entry of the staff list stands for
    };

    DateKind dateKind = DateKind::Reference;
    QDate from;
    QDate through;
    QString category;
    Who who = Who::Anyone;
    // The staff name, the group's name or the "*" entry as the list shows it.
    QString whoName;
    qint32 groupId = 0;
    LogbookQuery::Status status = LogbookQuery::Status::All;
    bool noCancels = true;
    LogSource source = LogSource::Current;

    // The criteria as a logbook query (dates, category, author or group, status, cancellations).
    LogbookQuery logbookQuery() const;
};

inline const QString kReportWriterSortedBy = QStringLiteral(", Sorted by ");

// The readable form of a selection, printed under a printout's title: the date range in the
// short date form, the category, the author or group, the status and the sort order.
QString ReportWriterDescription(const ReportWriterSelection& selection, const QString& sortDescription);
// The description once the list is sorted by another column: everything from its first
// ", Sorted by " on names that column's header; a description without it stays.
QString ReportWriterResorted(const QString& description, const QString& header);
