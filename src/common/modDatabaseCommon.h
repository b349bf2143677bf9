#pragma once

#include <QList>
#include <QString>

// Small lookups that windows of several areas share. Each call works on a connection of its
// own to the main database, so a caller may use them while reading other results.

struct ConciergeItem
{
    qint32 ConciergeID = 0;
    QString UserProfile;
    QString Initials;
    QString Zedodidur;
    QString MessageGroup;
    QString Status;
    bool Authorized = false;
};

struct GroupItem
{
    qint32 GroupID = 0;
    QString GroupName;
};

struct BackPanelItem
{
    qint32 DesignID = 0;
    qint32 LogTypeID = 0;
    qint32 SequenceNo = 0;
    QString LabelText;
    bool EncryptThis = false;
    bool MVCILocked = false;
    qint32 Contact2DE = 0;
    bool Checked = false; // kept by the export window, never filled here
};

struct LogbookCategory
{
    qint32 LogTypeID = 0;
    QString LogType;
};

struct ProfileTypeItem
{
    qint32 OtherID = 0;
    QString OtherType;
    QString OtherValue;
    QString OtherValue1;
    QString OtherValue2;
};

// One column of one row, as text; empty when no row matches, the value is Null or the table
// or a column is not one this lookup serves. 'keyType' "string" (any case) binds the key as
// text, any other word as a number.
QString GetCapTableValue(const QString& table, const QString& keyColumn, const QString& keyValue, int keySize,
                         const QString& keyType, const QString& column);

// The array fillers give the number of elements filled. GetConcierges, GetGroups and
// GetProfileTypes first reset the array to one empty element; the other two leave it as it
// was until the first row.
qint16 GetConcierges(QList<ConciergeItem>& items);
qint16 GetGroups(QList<GroupItem>& items, bool namesOnly = true);
qint16 GetLogbookBackPanelItems(qint32 logTypeId, QList<BackPanelItem>& items);
void GetLogbookCategories(QList<LogbookCategory>& items);
qint16 GetProfileTypes(const QString& otherType, QList<ProfileTypeItem>& items);

// The property name shown on maps, trimmed.
QString GetMapName();
// The non-blank abbreviations of the list, joined by ":".
QString GetProfileTypeAbbreviations(const QString& otherType);
// The spa system's guest id of the profile; 0 when it is not mapped.
qint32 GetSpaSoftProfileID(qint32 profileId);
bool IsLogTypeReadOnly(qint32 logTypeId);
QString GetConciergeNameFromID(qint32 conciergeId);
// "09:30 PM" gives today's date in the short date format, a blank and "09:30:00 PM"; empty
// for a text that is not a time of that form.
QString ConvertTimeStringToDate(const QString& timeText);

// Writes a named text of the site: updates the first row of that name, else adds one.
bool SetValueString(const QString& stringName, const QString& stringValue);

// Makes a guest profile a member of a group.
bool InsertProfileGL(qint32 profileId, qint32 groupId, const QString& creationDate);
