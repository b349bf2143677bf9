#include "ReportWriterSelection.h"

#include <platform/VbCompat.h>

LogbookQuery ReportWriterSelection::logbookQuery() const
{
    using Field = LogbookQuery::Field;
    using Match = LogbookQuery::Match;
    LogbookQuery query;
    query.where(dateKind == DateKind::Reference ? Field::ReferDate : Field::EntryDate, Match::Between,
                Vb::dbDate(from), Vb::dbDate(through));
    query.category = category;
    if (who == Who::Group)
        query.where(Field::GroupID, Match::Equal, groupId);
    else if (who == Who::Staff)
        query.where(Field::EnteredBy, Match::Equal, whoName);
    query.status = status;
    query.noCancels = noCancels;
    return query;
}

QString ReportWriterDescription(const ReportWriterSelection& selection, const QString& sortDescription)
{
    const QString shortDate = QStringLiteral("Short Date");
    QString text = selection.dateKind == ReportWriterSelection::DateKind::Reference
                       ? QStringLiteral("Where Reference Date is between  ")
                       : QStringLiteral("Where Entry Date is between  ");
    text += Vb::Format(selection.from, shortDate) + QStringLiteral(" and ") + Vb::Format(selection.through, shortDate);
    text += QStringLiteral(" And Category is ") + selection.category;
    switch (selection.who) {
    case ReportWriterSelection::Who::Group:
        text += QStringLiteral(" And Group Name is ") + selection.whoName;
        break;
    case ReportWriterSelection::Who::MessageGroup:
        text += QStringLiteral(" And Zedodidur Group is ") + selection.whoName;
        break;
    case ReportWriterSelection::Who::Staff:
        text += QStringLiteral(" And Zedodidur Name is ") + selection.whoName;
        break;
    case ReportWriterSelection::Who::Anyone:
        break;
    }
    if (selection.status == LogbookQuery::Status::Open)
        text += QStringLiteral(" And Status is Open");
    else if (selection.status == LogbookQuery::Status::Closed)
        text += QStringLiteral(" And Status is Closed");
    return text + kReportWriterSortedBy + sortDescription;
}

QString ReportWriterResorted(const QString& description, const QString& header)
{
    const qsizetype at = description.indexOf(kReportWriterSortedBy);
    if (at < 0)
        return description;
    return description.left(at) + kReportWriterSortedBy + header;
}
