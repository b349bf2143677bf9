#pragma once

#include "KeyStoreStatus.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class CsvRecordFile;

// The key control reports: the keys out, in or all, the loans of one employee or one key, and
// the loans an old-history purge lists and removes. Each report is one statement; a key or
// employee row that is gone leaves its columns empty rather than hiding the loan.

enum class KeyReportChoice {
    CheckedOut, // with the employee who has each key
    CheckedIn,
    All,
};

struct KeyReportRow
{
    qint32 keyId = 0;
    QString group;
    QString number;
    QString description;
    QString dateTimeOut;
    QString employeeName;
    QString jobTitle;
    QString duration;
    QString unit;
};

struct KeyLoanRow
{
    qint32 historyId = 0;
    qint32 keyId = 0;
    QString out;
    QString due;
    QString back;    // empty while the key is out
    QString minutes; // the minutes from the due time to the return; empty while out
    QString group;
    QString number;
    QString description;
    QString employeeName;
    QString jobTitle;
};

// Check-out days, both ends counted: the loans out from the start of 'from' through 23:59 of
// 'through'. No range: the whole history.
struct KeyDayRange
{
    QDate from;
    QDate through;
};

// The keys of the choice by group and number.
QList<KeyReportRow> KeyKeyReport(KeyReportChoice choice, KeyStoreStatus* status = nullptr);
// The loans of the employee (by employee) or of the key (by key), oldest check-out first.
QList<KeyLoanRow> KeyActivityReport1(qint32 employeeId, const std::optional<KeyDayRange>& range,
                                     KeyStoreStatus* status = nullptr);
QList<KeyLoanRow> KeyActivityReport2(qint32 keyId, const std::optional<KeyDayRange>& range,
                                     KeyStoreStatus* status = nullptr);
// Every loan due before the start of 'day', open ones included, the earliest due first.
QList<KeyLoanRow> KeyActivityReportD(const QDate& day, KeyStoreStatus* status = nullptr);

struct KeyPurge
{
    qint32 deleted = 0;
    KeyStoreStatus status; // on failure nothing is deleted
};

// Deletes those of the listed loans (due before the day) that have come back, in one transaction
// under the key control lock, with the record's mark when one is given and the activity-log lines
// of a batch around the commit (common/BatchLog.h); open loans stay.
KeyPurge KeyDeleteHistory(const QList<qint32>& historyIds, const QDate& dueBefore, CsvRecordFile* record = nullptr);
