#include "TimedServiceStore.h"

#include "ProviderServiceLinks.h"
#include "ScheduleStore.h"
#include "ServiceStore.h"

#include <common/TextFormat.h>
#include <common/TextChunkStore.h>
#include <logbook/CategoryStore.h>
#include <logbook/LogbookStore.h>
#include <logbook/LogbookWriter.h>
#include <platform/VbCompat.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/StoreStatus.h>

#include <QSqlQuery>

#include <algorithm>

namespace {

const QString kInsertBooking = QStringLiteral(
    "INSERT INTO TimedService (CategoryID, ServicesID, ProviderID, LocationID, LogbookID, ProfileID, Duration, "
    "Gratuity, Price, LastName, FirstName, ReferDate, ReferTime, Confirmation, POSNumber, Status0, Status1, "
    "Status2, Status3, Status4) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0) "
    "RETURNING TimedServiceID");
const QString kUpdateBooking = QStringLiteral(
    "UPDATE TimedService SET LastName = ?, FirstName = ?, Confirmation = ?, POSNumber = ?, Gratuity = ?, "
    "Status0 = ?, Status1 = ?, Status2 = ?, ProfileID = ?, RowVersion = RowVersion + 1 "
    "WHERE TimedServiceID = ? AND RowVersion = ?");
const QString kBookingStored = QStringLiteral("SELECT 1 FROM TimedService WHERE TimedServiceID = ?");
const QString kSetEntry = QStringLiteral("UPDATE TimedService SET LogbookID = ? WHERE TimedServiceID = ?");
const QString kBookingRow = QStringLiteral(
    "SELECT TimedServiceID, CategoryID, ServicesID, ProviderID, LocationID, LogbookID, ProfileID, Duration, "
    "Gratuity, Price, LastName, FirstName, ReferDate, ReferTime, Confirmation, POSNumber, Status0, Status1, "
    "Status2, RowVersion FROM TimedService WHERE TimedServiceID = ?");
// What a new booking must not share a row with: the provider's bookings of the date and every
// booking of the date at the location, as the day grid shows them.
const QString kBookingsOfDay = QStringLiteral(
    "SELECT ReferTime, Duration FROM TimedService WHERE ReferDate = ? AND (ProviderID = ? OR LocationID = ?)");
// The bookings of a date with the names and notes their grid lines show; the first bound value
// is the notes' kind, the second the date.
const QString kBookingLines =
    QStringLiteral("SELECT t.TimedServiceID, t.ProviderID, t.ReferTime, t.Duration, t.Price, t.Gratuity, t.FirstName, "
                   "t.LastName, c.OtherValue, s.ServiceName, p.ProviderName, l.OtherValue, n.NoteField, "
                   "t.LocationID FROM TimedService t "
                   "LEFT JOIN Other c ON c.OtherID = t.CategoryID "
                   "LEFT JOIN Services s ON s.ServicesID = t.ServicesID "
                   "LEFT JOIN Providers p ON p.ProvidersID = t.ProviderID "
                   "LEFT JOIN Other l ON l.OtherID = t.LocationID "
                   "LEFT JOIN EvConText n ON n.EvConKey = t.TimedServiceID AND n.EvConType = ? "
                   "WHERE t.ReferDate = ? ");
const QString kLinesOrder = QStringLiteral(" ORDER BY t.ReferTime, t.TimedServiceID, n.Sequence");
const QString kDayGrid = kBookingLines + QStringLiteral("AND (t.ProviderID = ? OR t.LocationID = ?)") + kLinesOrder;
const QString kProviderSheet = kBookingLines + QStringLiteral("AND t.ProviderID = ?") + kLinesOrder;
const QString kLocationSheet = kBookingLines + QStringLiteral("AND t.LocationID = ?") + kLinesOrder;
const QString kBookingsOfDate = kBookingLines + kLinesOrder;
const QString kCancelEntry =
    QStringLiteral("UPDATE Logbook SET Cancelled = ?, RowVersion = RowVersion + 1 WHERE LogID = ?");
const QString kDeleteBooking = QStringLiteral("DELETE FROM TimedService WHERE TimedServiceID = ?");

QString money(double value)
{
    return Vb::FormatNumber(value, QStringLiteral("#.00"));
}

bool exists(const QSqlDatabase& db, const QString& sql, qint32 id, QSqlError* error, bool* found)
{
    const auto count = Sql::scalar(db, sql, {id}, error);
    if (!count)
        return false;
    *found = count->toInt() > 0;
    return true;
}

// Refuses the new booking when its provider or service is gone or one of its rows is taken.
bool bookingFits(Transaction& transaction, const BookingDraft& booking, BookingSaveResult& result, QSqlError* error)
{
    const QSqlDatabase db = transaction.db();
    bool provider = false;
    bool service = false;
    if (!exists(db, QStringLiteral("SELECT COUNT(*) FROM Providers WHERE ProvidersID = ?"), booking.providerId, error,
                &provider) ||
        !exists(db, QStringLiteral("SELECT COUNT(*) FROM Services WHERE ServicesID = ?"), booking.serviceId, error,
                &service))
        return false;
    bool taken = !provider || !service;
    QSqlQuery query = Sql::run(db, kBookingsOfDay, {booking.referDate, booking.providerId, booking.locationId});
    while (!taken && query.next())
        taken =
            TimeRows::overlaps(query.value(0).toString(), query.value(1).toInt(), booking.referTime, booking.duration);
    if (query.lastError().isValid()) {
        *error = query.lastError();
        return false;
    }
    if (taken) {
        result.slotTaken = true;
        *error = QSqlError(QString(), kTSSlotTaken, QSqlError::TransactionError);
        return false;
    }
    return true;
}

QString creationStamp(const SaveStamp& stamp)
{
    return QStringLiteral(" (") + stamp.initials + QLatin1Char(' ') +
           Vb::Format(stamp.when, QStringLiteral("yyyy/mm/dd hh:mm")) + kTSEntryAdded + QLatin1Char(')');
}

bool complete(const BookingDraft& booking)
{
    return booking.confirmed || booking.checkedIn;
}

// Writes the booking's entry when its link yields a text; logId stays 0 otherwise.
bool insertEntry(Transaction& transaction, const BookingDraft& booking, qint32 bookingId, int languageId,
                 const SaveStamp& stamp, qint32& logId, QSqlError* error)
{
    TSStoreStatus read;
    const auto panel = LoadTSLogLinkPanel(booking.categoryId, languageId, &read);
    if (!read) {
        *error = read.error;
        return false;
    }
    const QString lines = panel ? BuildTSLogText(*panel, BookingLogValues(booking)) : QString();
    if (lines.trimmed().isEmpty())
        return true;
    LogbookEntry entry;
    entry.firstName = booking.firstName;
    entry.lastName = booking.lastName;
    entry.profileId = booking.profileId;
    entry.entryType = panel->logType;
    entry.referDate = booking.referDate;
    entry.referTime = QStringLiteral("00");
    entry.restricted = GetLogTypeRestricted(panel->logType);
    entry.complete = complete(booking);
    entry.text = lines + creationStamp(stamp);
    // No card is kept with a booking.
    LogbookWriter writer(transaction, true);
    if (!writer.insert(entry, CardInput::none(), stamp)) {
        *error = writer.lastError();
        return false;
    }
    logId = entry.logId;
    return Sql::exec(transaction.db(), kSetEntry, {logId, bookingId}, error);
}

// The entry of a stored booking: the new lines over the old, the stamp and notes kept.
bool updateEntry(Transaction& transaction, const BookingDraft& booking, qint32 categoryId, qint32 logId, int languageId,
                 const SaveStamp& stamp, QSqlError* error)
{
    auto entry = ReadTheLogEntry(logId, LogSource::Current, error);
    if (error->isValid())
        return false;
    // An entry archived or deleted in the logbook is left alone.
    if (!entry)
        return true;
    TSStoreStatus read;
    const auto panel = LoadTSLogLinkPanel(categoryId, languageId, &read);
    if (!read) {
        *error = read.error;
        return false;
    }
    if (panel) {
        const TSOldLogText old = TakeBackTSLogText(*panel, entry->text);
        entry->text = BuildTSLogText(*panel, BookingLogValues(booking), old.boxes) + old.tail;
    }
    entry->complete = complete(booking);
    LogbookWriter writer(transaction, true);
    if (!writer.update(*entry, CardInput::none(), stamp, kTSEntryUpdated)) {
        *error = writer.lastError();
        return false;
    }
    return true;
}

BookingDraft bookingOfRow(const QSqlQuery& query)
{
    BookingDraft booking;
    booking.timedServiceId = query.value(0).toInt();
    booking.categoryId = query.value(1).toInt();
    booking.serviceId = query.value(2).toInt();
    booking.providerId = query.value(3).toInt();
    booking.locationId = query.value(4).toInt();
    booking.profileId = query.value(6).toInt();
    booking.duration = query.value(7).toInt();
    booking.gratuity = query.value(8).toDouble();
    booking.price = query.value(9).toDouble();
    booking.lastName = query.value(10).toString();
    booking.firstName = query.value(11).toString();
    booking.referDate = query.value(12).toString();
    booking.referTime = query.value(13).toString();
    booking.confirmation = query.value(14).toString();
    booking.posNumber = query.value(15).toString();
    booking.confirmed = query.value(16).toInt() != 0;
    booking.paid = query.value(17).toInt() != 0;
    booking.checkedIn = query.value(18).toInt() != 0;
    booking.rowVersion = query.value(19).toInt();
    return booking;
}

} // namespace

TSLogValues BookingLogValues(const BookingDraft& booking)
{
    return {booking.serviceName,
            booking.locationName,
            booking.providerName,
            booking.providerGender,
            booking.commission,
            booking.gratuityText,
            CountOf(booking.duration, QStringLiteral("Minute"), QStringLiteral("Minutes")),
            booking.priceText,
            booking.referTime,
            booking.instructions};
}

BookingSaveResult InsertTimedService(const BookingDraft& booking, int languageId, const SaveStamp& stamp)
{
    BookingSaveResult result;
    if (const auto refusal = AmountsRefusal({{booking.gratuity, kGratuityBox}, {booking.price, kServicePriceBox}})) {
        result.status = TSStoreStatus::failed(QStringLiteral("InsertTimedService"), *refusal);
        return result;
    }
    const auto writeRow = [&](Transaction& transaction, QSqlError* error) {
        if (!bookingFits(transaction, booking, result, error))
            return false;
        const auto id =
            Sql::insertId(transaction.db(), kInsertBooking,
                          {booking.categoryId, booking.serviceId, booking.providerId, booking.locationId,
                           booking.profileId, booking.duration, booking.gratuity, booking.price, booking.lastName,
                           booking.firstName, booking.referDate, booking.referTime, booking.confirmation,
                           booking.posNumber, booking.confirmed, booking.paid, booking.checkedIn},
                          error);
        result.timedServiceId = qint32(id.value_or(0));
        return id.has_value();
    };
    const auto writeNotes = [&](Transaction& transaction, QSqlError* error) {
        return InsertECT(transaction, result.timedServiceId, kBookingNotesKind, booking.instructions, error);
    };
    const auto writeEntry = [&](Transaction& transaction, QSqlError* error) {
        return insertEntry(transaction, booking, result.timedServiceId, languageId, stamp, result.logId, error);
    };
    const QString procedure = QStringLiteral("InsertTimedService");
    ChangeSteps change(Db::main(), kTimedServiceLock);
    change.step(procedure, writeRow) && change.step(procedure, writeNotes) && change.step(procedure, writeEntry) &&
        change.commit();
    result.status = TSStoreStatus::of(change);
    if (!result.status) {
        result.timedServiceId = 0;
        result.logId = 0;
    }
    return result;
}

BookingSaveResult UpdateTimedService(const BookingDraft& booking, int languageId, const SaveStamp& stamp)
{
    BookingSaveResult result;
    result.timedServiceId = booking.timedServiceId;
    if (const auto refusal = AmountsRefusal({{booking.gratuity, kGratuityBox}})) {
        result.status = TSStoreStatus::failed(QStringLiteral("UpdateTimedService"), *refusal);
        return result;
    }
    qint32 categoryId = 0;
    const auto writeRow = [&](Transaction& transaction, QSqlError* error) {
        QSqlQuery row = Sql::run(transaction.db(), kBookingRow, {booking.timedServiceId});
        if (row.lastError().isValid()) {
            *error = row.lastError();
            return false;
        }
        if (!row.next()) {
            *error = TSRecordGone(QStringLiteral("booking"));
            return false;
        }
        categoryId = row.value(1).toInt();
        result.logId = row.value(5).toInt(); // the row's own entry, whatever a window holds
        row.finish();
        const RowVersion::Write written =
            RowVersion::update(transaction.db(), kUpdateBooking,
                               {booking.lastName, booking.firstName, booking.confirmation, booking.posNumber,
                                booking.gratuity, booking.confirmed, booking.paid, booking.checkedIn, booking.profileId,
                                booking.timedServiceId, booking.rowVersion},
                               kBookingStored, booking.timedServiceId, error);
        if (written == RowVersion::Write::Gone)
            *error = TSRecordGone(QStringLiteral("booking"));
        return written == RowVersion::Write::Saved;
    };
    const auto writeNotes = [&](Transaction& transaction, QSqlError* error) {
        return DeleteECT(transaction, booking.timedServiceId, kBookingNotesKind, error) &&
               InsertECT(transaction, booking.timedServiceId, kBookingNotesKind, booking.instructions, error);
    };
    const auto writeEntry = [&](Transaction& transaction, QSqlError* error) {
        return result.logId <= 0 ||
               updateEntry(transaction, booking, categoryId, result.logId, languageId, stamp, error);
    };
    const QString procedure = QStringLiteral("UpdateTimedService");
    ChangeSteps change(Db::main(), kTimedServiceLock);
    change.step(procedure, writeRow) && change.step(procedure, writeNotes) && change.step(procedure, writeEntry) &&
        change.commit();
    result.status = TSStoreStatus::of(change);
    return result;
}

TSStoreStatus DeleteTimedService(qint32 timedServiceId, const SaveStamp& stamp)
{
    const auto cancelEntry = [&](Transaction& transaction, QSqlError* error) {
        const auto logId =
            Sql::scalar(transaction.db(), QStringLiteral("SELECT LogbookID FROM TimedService WHERE TimedServiceID = ?"),
                        {timedServiceId}, error);
        if (!logId)
            return !error->isValid(); // the booking is gone already
        if (logId->toInt() <= 0)
            return true;
        QSqlQuery cancel = Sql::run(transaction.db(), kCancelEntry, {true, logId->toInt()});
        if (cancel.lastError().isValid()) {
            *error = cancel.lastError();
            return false;
        }
        if (cancel.numRowsAffected() < 1)
            return true; // the entry was archived or deleted in the logbook
        LogbookWriter writer(transaction, true);
        if (writer.addHistory(logId->toInt(), stamp.initials, stamp.when, kTSEntryCancelled))
            return true;
        *error = writer.lastError();
        return false;
    };
    const auto removeBooking = [&](Transaction& transaction, QSqlError* error) {
        return DeleteECT(transaction, timedServiceId, kBookingNotesKind, error) &&
               Sql::exec(transaction.db(), kDeleteBooking, {timedServiceId}, error);
    };
    ChangeSteps change(Db::main(), kTimedServiceLock);
    change.step(QStringLiteral("CancelTSLogbook"), cancelEntry) &&
        change.step(QStringLiteral("DeleteTimedService"), removeBooking) && change.commit();
    return TSStoreStatus::of(change);
}

std::optional<StoredBooking> GetTimedService(qint32 timedServiceId, TSStoreStatus* status)
{
    const QString procedure = QStringLiteral("GetTimedService");
    QSqlQuery row = Sql::run(Db::main(), kBookingRow, {timedServiceId});
    if (row.lastError().isValid()) {
        SetTSStoreStatus(status, TSStoreStatus::failed(procedure, row.lastError()));
        return std::nullopt;
    }
    SetTSStoreStatus(status, {});
    if (!row.next())
        return std::nullopt;
    StoredBooking stored;
    stored.booking = bookingOfRow(row);
    stored.logbookId = row.value(5).toInt();
    stored.booking.instructions = GetECT(timedServiceId, kBookingNotesKind);
    return stored;
}

namespace {

QList<TimeRows::Booking> readBookingLines(const QString& sql, const QVariantList& values, const QString& procedure,
                                          TSStoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(), sql, values);
    QList<TimeRows::Booking> bookings;
    while (query.next()) {
        const qint32 id = query.value(0).toInt();
        const QString note = query.value(12).toString();
        if (!bookings.isEmpty() && bookings.last().id == id) {
            bookings.last().lines[4] += note;
            continue;
        }
        TimeRows::Booking booking;
        booking.id = id;
        booking.providerId = query.value(1).toInt();
        booking.referTime = query.value(2).toString();
        booking.duration = query.value(3).toInt();
        booking.providerName = query.value(10).toString();
        booking.locationId = query.value(13).toInt();
        booking.lines = {query.value(6).toString() + QLatin1Char(' ') + query.value(7).toString(),
                         query.value(8).toString() + QStringLiteral(": ") + query.value(9).toString(),
                         booking.providerName + QStringLiteral(": ") + query.value(11).toString(),
                         QStringLiteral("Price:  ") + money(query.value(4).toDouble()) +
                             QStringLiteral(",   Gratuity = ") + money(query.value(5).toDouble()),
                         note};
        bookings.append(booking);
    }
    SetTSStoreStatus(status, query.lastError().isValid() ? TSStoreStatus::failed(procedure, query.lastError())
                                                         : TSStoreStatus());
    return bookings;
}

} // namespace

QList<TimeRows::Booking> GetTimedServices(qint32 providerId, qint32 locationId, const QString& referDate,
                                          TSStoreStatus* status)
{
    return readBookingLines(kDayGrid, {kBookingNotesKind, referDate, providerId, locationId},
                            QStringLiteral("GetTimedServices"), status);
}

QList<TimeRows::Booking> GetProviderSheetBookings(qint32 providerId, const QString& referDate, TSStoreStatus* status)
{
    return readBookingLines(kProviderSheet, {kBookingNotesKind, referDate, providerId},
                            QStringLiteral("GetTimedServicesP"), status);
}

QList<TimeRows::Booking> GetLocationSheetBookings(qint32 locationId, const QString& referDate, TSStoreStatus* status)
{
    return readBookingLines(kLocationSheet, {kBookingNotesKind, referDate, locationId},
                            QStringLiteral("GetTimedServicesL"), status);
}

QList<TimeRows::Booking> GetBookingsOfDate(const QString& referDate, TSStoreStatus* status)
{
    return readBookingLines(kBookingsOfDate, {kBookingNotesKind, referDate}, QStringLiteral("GetTimedServicesPS"),
                            status);
}

TSStoreStatus PurgeTimedServices(const QString& beforeDate)
{
    const auto purge = [&](Transaction& transaction, QSqlError* error) {
        return Sql::exec(transaction.db(),
                         QStringLiteral("DELETE FROM EvConText WHERE EvConType = ? AND EvConKey IN (SELECT "
                                        "TimedServiceID FROM TimedService WHERE ReferDate < ?)"),
                         {kBookingNotesKind, beforeDate}, error) &&
               Sql::exec(transaction.db(), QStringLiteral("DELETE FROM TimedService WHERE ReferDate < ?"), {beforeDate},
                         error);
    };
    ChangeSteps change(Db::main(), kTimedServiceLock);
    change.step(QStringLiteral("PurgeTimedServices"), purge) && change.commit();
    return TSStoreStatus::of(change);
}

QList<NamedId> GetServicesByC(qint32 categoryId, TSStoreStatus* status)
{
    QSqlQuery query = Sql::run(
        Db::main(),
        QStringLiteral("SELECT ServicesID, ServiceName FROM Services WHERE CategoryID = ? ORDER BY ServiceName, "
                       "ServicesID"),
        {categoryId});
    QList<NamedId> services;
    while (query.next())
        services.append({query.value(1).toString(), query.value(0).toInt()});
    SetTSStoreStatus(status, query.lastError().isValid()
                                 ? TSStoreStatus::failed(QStringLiteral("GetServicesByC"), query.lastError())
                                 : TSStoreStatus());
    return services;
}

QList<NamedId> GetProvidersByS(const QString& serviceName, const QDate& date, TSStoreStatus* status)
{
    const QString procedure = QStringLiteral("GetProvidersByS");
    QSqlQuery query = Sql::run(
        Db::main(),
        QStringLiteral("SELECT ProvidersID, ProviderName FROM Providers WHERE AllServices = ? ORDER BY ProvidersID"),
        {true});
    QList<NamedId> candidates;
    while (query.next())
        candidates.append({query.value(1).toString(), query.value(0).toInt()});
    QSqlQuery links = Sql::run(Db::main(),
                               QStringLiteral("SELECT e.EvConKey, p.ProviderName FROM EvConText e JOIN Providers p "
                                              "ON p.ProvidersID = e.EvConKey WHERE e.EvConType = ? AND "
                                              "e.NoteField = ? ORDER BY e.EvConTextID"),
                               {kServiceLinkKind, serviceName});
    while (links.next())
        candidates.append({links.value(1).toString(), links.value(0).toInt()});
    const QSqlError error = query.lastError().isValid() ? query.lastError() : links.lastError();
    SetTSStoreStatus(status, error.isValid() ? TSStoreStatus::failed(procedure, error) : TSStoreStatus());

    const int day = DayNumber(date);
    QList<NamedId> providers;
    for (const NamedId& candidate : candidates) {
        if (GetScheduleInEffect(candidate.id, date).worksOn(day))
            providers.append(candidate);
    }
    std::stable_sort(providers.begin(), providers.end(), [](const NamedId& a, const NamedId& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return providers;
}

std::optional<ServiceData> GetServiceData(qint32 serviceId)
{
    QSqlQuery query = Sql::run(Db::main(),
                               QStringLiteral("SELECT s.ServiceName, s.CategoryID, s.LocationID, s.Price, s.Duration, "
                                              "l.OtherValue FROM Services s LEFT JOIN Other l ON l.OtherID = "
                                              "s.LocationID WHERE s.ServicesID = ?"),
                               {serviceId});
    if (!query.next())
        return std::nullopt;
    ServiceData data;
    data.service = {serviceId,
                    query.value(0).toString(),
                    query.value(1).toInt(),
                    query.value(2).toInt(),
                    query.value(3).toDouble(),
                    query.value(4).toInt()};
    data.locationName = query.value(5).toString();
    return data;
}
