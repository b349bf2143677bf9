#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The stored settings behind the Interface Options window's pages: the booking service's
// settings, the hotel-system file options and the contact interface's lists. Every save writes
// its rows in one transaction, so a failure leaves what was stored before.

// The booking service's settings as the first page shows them.
struct OpenTableSettings
{
    double hotelId = 0;
    double partnerId = 29;
    double areaId = 0;
    QString metroName;
    QString category;
    // The labels of the six data-entry lines: name, number, time, confirmation, notes, phone.
    QStringList lines;
    // The phone given to the service when an entry has none (QrSettings "OTResPhone").
    QString resPhone;
    // The booking service's address (scheme, host, port), QrSettings "OTServiceURL"; empty until set.
    QString serviceUrl;
};

// The host of the stored booking service address, as imported contacts carry it; empty when no
// address is set.
QString BookingServiceHost();

// The data-entry line settings, in the order of OpenTableSettings::lines.
const QStringList& OpenTableLineNames();

// Reads the settings; nothing after the error box.
std::optional<OpenTableSettings> GetOpenTableA();

// A typed id read as a whole number (locale grouping accepted, halves rounded to even);
// nothing for a text that is no number. An empty box reads as 0.
std::optional<double> ParseOpenTableId(const QString& text);

// Stores the ids, the area name, the category, the six line labels, the phone and the service
// address in one transaction,
// adding a missing GlobalString row. False after the error box.
bool SetOptions3(const OpenTableSettings& settings);

// The hotel-system file options.
struct PmsOptions
{
    QString dateFormat;
    bool salutation = false;
    bool scheduled = false;
};

// The eight date formats, by button index.
const QStringList& PmsDateFormats();

// Reads the options: the shown date format from GlobalString "PMSDateType", the two switches
// from GlobalValues.
PmsOptions LoadPmsOptions();

// Writes the three GlobalValues columns and the GlobalString row "PMSDateType" in one
// transaction. False after the error box.
bool SetOptions4(const PmsOptions& options);

// Replaces the contact interface's keyword and contact-type lists and stores the switch. When
// the interface is off both lists are emptied. False after the error box (nothing changed).
bool SaveDirazudidLists(bool enabled, const QStringList& keywords, const QStringList& contactTypes);
