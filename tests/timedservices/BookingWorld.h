#pragma once

#include "TimedServicesFixture.h"

#include <timedservices/TimedServiceStore.h>

// A spa with one service in the garden, two providers who work Mondays 09:00 to 17:00 with a
// meal from 12:00 to 13:00, and a logbook link of the spa category that writes the service, the
// provider, the time and the instructions on the lines of the logbook category "Spa Visits".
class BookingWorld : public TimedServicesFixture
{
protected:
    void SetUp() override
    {
        TimedServicesFixture::SetUp();
        spa = addOther("TService", QStringLiteral("Spa"));
        garden = addOther("TSVenue", QStringLiteral("Garden"));
        massage = addService(QStringLiteral("Massage"), spa, garden, 80, 60);
        const WeekSchedule monday = MakeWeek({{2, Hours("09:00", "17:00", "12:00", "13:00")}});
        bea = addProvider(QStringLiteral("Bea"), monday, true, 1, 10);
        cy = addProvider(QStringLiteral("Cy"), monday);
        const auto logType = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO LogType (LogType, Restricted) VALUES ('Spa Visits', 1) RETURNING LogTypeID"));
        spaVisits = qint32(logType.value_or(0));
        const char* const labels[] = {"Guest:", "Treatment:", "Therapist:", "When:", "Notes:"};
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, "
                                                 "?, ?)"),
                                  {spaVisits, i, QLatin1String(labels[i])}));
        EXPECT_TRUE(Sql::exec(
            db(),
            QStringLiteral("INSERT INTO IFTranslate (TypeOfInterface, LanguageCode, TypeOfRequest, LogType, "
                           "CategoryID, LogTypeID, IFDE1, IFDE3, IFDE9, IFDE10, DEElement1, DEElement3, DEElement9, "
                           "DEElement10) VALUES ('TimedService', '0', 'Spa', 'Spa Visits', ?, ?, 'Service Name:', "
                           "'Provider Name:', 'Service Time:', 'Special Instructions:', 'Treatment:', "
                           "'Therapist:', 'When:', 'Notes:')"),
            {spa, spaVisits}));
    }

    // A booking of the massage with Bea on Monday 4 March 2030 at the time.
    BookingDraft draft(const char* time = "10:00 AM") const
    {
        BookingDraft booking;
        booking.categoryId = spa;
        booking.serviceId = massage;
        booking.providerId = bea;
        booking.locationId = garden;
        booking.profileId = 40000;
        booking.duration = 60;
        booking.gratuity = 5;
        booking.price = 80;
        booking.lastName = QStringLiteral("Lee");
        booking.firstName = QStringLiteral("Ann");
        booking.referDate = QStringLiteral("2030/03/04");
        booking.referTime = QLatin1String(time);
        booking.confirmation = QStringLiteral("C-1");
        booking.posNumber = QStringLiteral("P-9");
        booking.serviceName = QStringLiteral("Massage");
        booking.locationName = QStringLiteral("Garden");
        booking.providerName = QStringLiteral("Bea");
        booking.providerGender = QStringLiteral("Female");
        booking.commission = QStringLiteral(".10");
        booking.gratuityText = QStringLiteral("5");
        booking.priceText = QStringLiteral("80.00");
        return booking;
    }
    static SaveStamp stamp(int minute = 0)
    {
        return {QStringLiteral("Ann Member"), QStringLiteral("AM"), QDateTime(QDate(2030, 3, 1), QTime(9, minute))};
    }

    qint32 spa = 0;
    qint32 garden = 0;
    qint32 massage = 0;
    qint32 bea = 0;
    qint32 cy = 0;
    qint32 spaVisits = 0;
};
