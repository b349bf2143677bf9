/*
 * Sorts one restaurant's offers into three slots around the requested time and books one of them.
 * Initialize has to come first: AddTime compares each offer with the requested time stored there,
 * and Confirm sends through the service stored there. Callers number the slots from 1, while the
 * array behind them counts from 0. A booking is one POST through OTService, whose reply is reduced
 * to a bare confirmation number or an empty text.
 */
#include "OTSearchResult.h"

#include "OTService.h"

#include <startup/CardNumbers.h>

#include <QRegularExpression>

BookingError::BookingError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number)
{
}

void OTSearchResult::Initialize(OTService* pOpenTable, qint32 pRestaurantID, const QString& pRequestTime,
                                const QString& pReserveDate, qint16 pPartySize, const QString& pNeighborhood,
                                const QString& pCuisine, const QString& pPrice, const QString& pErrorMessage)
{
    // Held as a plain pointer and not deleted here, so the service must outlive this result or at
    // least its last Confirm.
    m_service = pOpenTable;
    m_restaurantId = pRestaurantID;
    m_requestTime = pRequestTime;
    m_reserveDate = pReserveDate;
    m_partySize = pPartySize;
    m_neighborhood = pNeighborhood;
    m_cuisine = pCuisine;
    m_price = pPrice;
    m_errorMessage = pErrorMessage;
}

int OTSearchResult::minutesOfDay(const QString& text)
{
    // A lone "A" or "P" passes as well as "AM" and "PM". Seconds may follow; they are
    // range-checked below but don't count in the result.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AP]M?)?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return -1;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const QString half = match.captured(4).toUpper();
    if (minute > 59 || (!match.captured(3).isEmpty() && match.captured(3).toInt() > 59))
        return -1;
    if (half.isEmpty()) {
        if (hour > 23)
            return -1;
    } else {
        if (hour < 1 || hour > 12)
            return -1;
        // The remainder turns 12 into 0 before the afternoon's 12 hours are added: 12:30 AM gives
        // 30, 12:30 PM gives 750 and 7:30 PM gives 1170.
        hour = hour % 12 + (half.startsWith(QLatin1Char('P')) ? 12 : 0);
    }
    return hour * 60 + minute;
}

bool OTSearchResult::AddTime(const QString& pResTime, qint32 pBonusPoints, const QString& submitVal)
{
    const int offered = minutesOfDay(pResTime);
    const int requested = minutesOfDay(m_requestTime);
    if (offered < 0 || requested < 0)
        return false;
    // Positive means the offer is earlier. For a request at 7:30 PM (1170), an offer at 7:00 PM
    // (1140) leaves 30 and goes to index 0; one at 8:00 PM leaves -30 and goes to index 2.
    const int minutes = requested - offered;
    Slot& slot = m_slots[minutes == 0 ? 1 : minutes < 0 ? 2 : 0];
    slot = {pResTime, pBonusPoints, submitVal};
    return true;
}

QString OTSearchResult::ReserveTime(qint16 time) const
{
    if (time < 1 || time > 3)
        throw BookingError(1001, QStringLiteral("Invalid time, must be 1,2,3"));
    return m_slots[time - 1].time;
}

QString OTSearchResult::Confirm(qint16 WhichTime, const QString& FirstName, const QString& LastName,
                                const QString& Phone, const QString& Notes, qint32 Business, qint16 FirstTime)
{
    // The range tests must stay first, since they keep the index in the third test inside the
    // array.
    if (WhichTime < 1 || WhichTime > 3 || m_slots[WhichTime - 1].time.isEmpty() || !m_service)
        throw BookingError(1001, QStringLiteral("Application-defined or object-defined error"));
    const Slot& slot = m_slots[WhichTime - 1];
    // A booking asked for while the client is busy is not sent: the reply there is another's.
    if (m_service->busy())
        return {};

    NameValuePairs params;
    params.Add(QStringLiteral("ReserveDetails"), slot.offer);
    // What the desk typed leaves the program with any card number in it masked.
    params.Add(QStringLiteral("FirstName"), MaskOutgoingText(FirstName));
    params.Add(QStringLiteral("LastName"), MaskOutgoingText(LastName));
    params.Add(QStringLiteral("Phone"), MaskOutgoingText(Phone));
    params.Add(QStringLiteral("Notes"), MaskOutgoingText(Notes));
    params.Add(QStringLiteral("PartnerID"), QString::number(m_service->PartnerID()));
    params.Add(QStringLiteral("ConciergeID"), QString::number(m_service->ConciergeID()));
    params.Add(QStringLiteral("RestaurantID"), QString::number(m_restaurantId));
    params.Add(QStringLiteral("PartySize"), QString::number(m_partySize));
    params.Add(QStringLiteral("Business"), QString::number(Business));
    params.Add(QStringLiteral("FirstTime"), QString::number(FirstTime));
    params.Add(QStringLiteral("process"), QStringLiteral("process"));
    params.Add(QStringLiteral("submit2"), QStringLiteral("Reserve"));

    QString server;
    m_service->HTTPRequest(server, QStringLiteral("POST"), QStringLiteral("/cs_confirm.asp"), params);
    // HTTPRequest returns nothing, so an empty reply is how a failed exchange shows here.
    if (m_service->LastResponseHTML().isEmpty())
        return {};
    // Only a plain booking number is taken: no other text of the reply may reach the entry.
    static const QRegularExpression number(QStringLiteral("^[A-Za-z0-9-]{1,32}$"));
    const QString confirmation = m_service->ParseConfirm(m_service->LastResponseHTML());
    return number.match(confirmation).hasMatch() ? confirmation : QString();
}
