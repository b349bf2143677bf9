#pragma once

#include <QString>

#include <stdexcept>

class OTService;

// An error of the booking client that reaches its caller, with its number (1001: a time slot
// outside 1 to 3, or an empty slot).
class BookingError : public std::runtime_error
{
public:
    BookingError(int number, const QString& description);
    int number() const { return m_number; }

private:
    int m_number;
};

// One restaurant of a search reply: up to three offered times (earlier than, at and later than
// the requested time) with their bonus points and the offer values the service expects back,
// or only the service's message when the search found nothing.
class OTSearchResult
{
public:
    void Initialize(OTService* pOpenTable, qint32 pRestaurantID, const QString& pRequestTime,
                    const QString& pReserveDate, qint16 pPartySize, const QString& pNeighborhood,
                    const QString& pCuisine, const QString& pPrice, const QString& pErrorMessage);

    const QString& ErrorMessage() const { return m_errorMessage; }
    qint32 RestaurantID() const { return m_restaurantId; }
    const QString& ReserveDate() const { return m_reserveDate; }
    qint16 PartySize() const { return m_partySize; }
    const QString& Neighborhood() const { return m_neighborhood; }
    const QString& Price() const { return m_price; }
    const QString& Cuisine() const { return m_cuisine; }
    const QString& ReserveTime1() const { return m_slots[0].time; }
    qint32 BonusPoints1() const { return m_slots[0].points; }
    const QString& ReserveTime2() const { return m_slots[1].time; }
    qint32 BonusPoints2() const { return m_slots[1].points; }
    const QString& ReserveTime3() const { return m_slots[2].time; }
    qint32 BonusPoints3() const { return m_slots[2].points; }

    // Files one offer as earlier, exact or later than the requested time; the last offer of a
    // kind keeps its slot. Both times are read in the "7:30 PM" form; false, and nothing filed,
    // when either cannot be read.
    bool AddTime(const QString& pResTime, qint32 pBonusPoints, const QString& submitVal);
    // The time of slot 1, 2 or 3; BookingError 1001 for any other slot.
    QString ReserveTime(qint16 time) const;
    // Books the time of slot WhichTime and answers the confirmation number, or an empty text
    // when the booking was not confirmed (failures are reported on the way). Card numbers in the
    // typed texts are masked before they are sent. BookingError 1001,
    // with nothing sent, for a slot outside 1 to 3 or an empty one.
    QString Confirm(qint16 WhichTime, const QString& FirstName, const QString& LastName, const QString& Phone,
                    const QString& Notes, qint32 Business, qint16 FirstTime);

    // Minutes since midnight of a time text in the "7:30 PM" or "19:30" form; -1 when unreadable.
    static int minutesOfDay(const QString& text);

private:
    struct Slot
    {
        QString time;
        qint32 points = 0;
        QString offer;
    };

    OTService* m_service = nullptr;
    qint32 m_restaurantId = 0;
    QString m_neighborhood;
    QString m_cuisine;
    QString m_price;
    QString m_reserveDate;
    QString m_requestTime;
    Slot m_slots[3];
    qint16 m_partySize = 0;
    QString m_errorMessage;
};
