#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One field of the limousine service, matched to a data-entry line of the limousine category.
struct OdsMapping
{
    qint32 ID = 0;
    QString OdsElement;
    QString OdsElementShort;
    qint32 QrElementID = 0;       // DesignID of the panel line; 0 = not matched
    qint32 LogbookCategoryID = 0; // 0 = none
    bool Required = false;
};

// A billing code the service issued to the property.
struct OdsBillingCode
{
    qint16 ID = 0;
    QString OdsCode;
    QString Description;
};

// The logbook category of the first limousine field-mapping row; 0 when there is none.
qint32 GetOdsLogbookCategoryID();
// The field mapping in ID order. A read that finds no row leaves the list as it was.
void LoadOdsLabels(QList<OdsMapping>& mappings);
// The billing codes in ID order. A read that finds no row leaves the list as it was.
void GetOdsBillingCodes(QList<OdsBillingCode>& codes);
