#pragma once

#include <QList>
#include <QSqlError>
#include <QString>
#include <QtGlobal>

// The limousine service's set-up: its required fields matched to data-entry lines of one logbook
// category (OdsLimoMapping, rows set up with the database) and the billing codes the service issued
// (OdsLimoBillCodes). Readers and writers report a failure in the one-line error box.

// The logbook category of limousine bookings while the program runs is the option copy
// gOdsLogTypeID (platform/ProgramState.h).

// One field of the limousine service, matched to a data-entry line of the limousine category.
struct OdsMapping
{
    qint32 ID = 0;
    QString OdsElement;
    QString OdsElementShort;
    qint32 QrElementID = 0;       // DesignID of the panel line; 0 = not matched
    qint32 LogbookCategoryID = 0; // 0 = none
    bool Required = false;
    qint32 rowVersion = 0; // as read (see RowVersion)
};

// A billing code the service issued to the property.
struct OdsBillingCode
{
    qint16 ID = 0;
    QString OdsCode;
    QString Description;
    qint32 rowVersion = 0;
};

// The logbook category of the first limousine field-mapping row; 0 when there is none (no box).
qint32 GetOdsLogbookCategoryID();
// The field mapping in ID order. A read that finds no row leaves the list as it was; a failure
// (a Null in a required column included) shows its box and leaves the rows read before it.
void LoadOdsLabels(QList<OdsMapping>& mappings);
// The billing codes in ID order, with the rules of LoadOdsLabels.
void GetOdsBillingCodes(QList<OdsBillingCode>& codes);

// Writes QrElementID and LogbookCategoryID of every listed row, all in one transaction, while each
// still has the row version it was read with. False with nothing written: after the error box, or
// without one when another workstation changed a row meanwhile (RecordChangedError in 'failure').
bool SaveOdsMappings(const QList<OdsMapping>& mappings, QSqlError* failure = nullptr);
// The lowest free billing-code id from 1 up; 0 after the error box (the 16-bit range full included).
qint16 GetNextOdsBillingID();

enum class OdsSaveResult { Saved, Duplicate, Changed, Failed };
// Stores a billing code (code and description trimmed). A new code takes, under the named lock
// "OdsLimoBillCodes", the lowest free id (written back into 'id'), and is refused as Duplicate
// (no box) when its code or description equals a stored one, letter case ignored. A change
// rewrites the code and description of 'id' while it still has 'rowVersion' (Changed, no box,
// otherwise). Failed after the error box.
OdsSaveResult SaveOdsBilling(qint16& id, qint32 rowVersion, const QString& code, const QString& description,
                             bool isNew);

enum class OdsDeleteResult { Deleted, InUse, Failed };
// Removes the billing code unless a live entry of the limousine category names its id in the
// billing-code line (InUse, no box). Failed after the error box.
OdsDeleteResult DeleteOdsBillingCode(qint16 id);
