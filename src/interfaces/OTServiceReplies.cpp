// The requests that search and cancel, and the reading of the service's pages.

#include "OTService.h"

#include <platform/Prompt.h>

#include <QStringList>

#include <optional>

namespace {

// Position (from 1) of the first occurrence of what at or after start, without regard to case; 0 when none.
int inStr(int start, const QString& text, const QString& what)
{
    if (start < 1 || start > text.size())
        return 0;
    return static_cast<int>(text.indexOf(what, start - 1, Qt::CaseInsensitive)) + 1;
}

QString mid(const QString& text, int start, int length)
{
    return text.mid(start - 1, length);
}

void addUnlessZero(NameValuePairs& params, const QString& name, qint32 value)
{
    if (value != 0)
        params.Add(name, QString::number(value));
}

// The service's explanation on a page without offers, tidied to read as a message.
QString tidyMessage(QString text)
{
    auto trimBlanks = [](const QString& s) {
        qsizetype from = 0;
        qsizetype to = s.size();
        while (from < to && s.at(from) == QLatin1Char(' '))
            ++from;
        while (to > from && s.at(to - 1) == QLatin1Char(' '))
            --to;
        return s.mid(from, to - from);
    };
    text = trimBlanks(text);
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
    text = trimBlanks(text);
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text.replace(QStringLiteral(". "), QStringLiteral(".\r\n"));
    return text;
}

void reportUnreadableReply()
{
    Prompt::msgBox(QStringLiteral("The booking service sent a reply that could not be read completely."),
                   Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
}

struct Offer
{
    qint32 id = 0;
    QString date;
    QString time;
    qint32 points = 0;
};

// An offer value "id,date time,points[,...]"; nothing when it is malformed.
std::optional<Offer> readOffer(const QString& value)
{
    const QStringList fields = value.split(QLatin1Char(','));
    if (fields.size() < 3)
        return std::nullopt;
    Offer offer;
    bool idOk = false;
    bool pointsOk = false;
    offer.id = fields.at(0).trimmed().toInt(&idOk);
    offer.points = fields.at(2).trimmed().toInt(&pointsOk);
    const qsizetype blank = fields.at(1).indexOf(QLatin1Char(' '));
    if (!idOk || !pointsOk || blank < 0)
        return std::nullopt;
    offer.date = fields.at(1).left(blank);
    offer.time = fields.at(1).mid(blank + 1);
    return offer;
}

} // namespace

QList<OTSearchResult> OTService::search(const QString& path, const NameValuePairs& params, const QString& reqTime,
                                        qint16 partySize)
{
    QString server;
    if (!exchange(server, QStringLiteral("GET"), path, params) || m_lastResponse.isEmpty())
        return {};
    return ParseSearchReply(m_lastResponse, reqTime, partySize);
}

QList<OTSearchResult> OTService::MultiSearch(const QString& ReqDate, const QString& ReqTime, qint16 PartySize)
{
    NameValuePairs params;
    params.Add(QStringLiteral("cid"), QString::number(m_conciergeId));
    params.Add(QStringLiteral("d"), ReqDate + QLatin1Char(' ') + ReqTime);
    params.Add(QStringLiteral("s"), QString::number(PartySize));
    params.Add(QStringLiteral("g"), QString::number(m_areaId));
    addUnlessZero(params, QStringLiteral("hid"), m_hotelId);
    addUnlessZero(params, QStringLiteral("pid"), m_partnerId);
    return search(QStringLiteral("/cs_multi.asp"), params, ReqTime, PartySize);
}

QList<OTSearchResult> OTService::SingleSearch(qint32 RestaurantID, const QString& ReqDate, const QString& ReqTime,
                                              qint16 PartySize)
{
    NameValuePairs params;
    params.Add(QStringLiteral("rid"), QString::number(RestaurantID));
    params.Add(QStringLiteral("cid"), QString::number(m_conciergeId));
    params.Add(QStringLiteral("d"), ReqDate + QLatin1Char(' ') + ReqTime);
    params.Add(QStringLiteral("s"), QString::number(PartySize));
    addUnlessZero(params, QStringLiteral("h"), m_hotelId);
    addUnlessZero(params, QStringLiteral("p"), m_partnerId);
    return search(QStringLiteral("/cs_single.asp"), params, ReqTime, PartySize);
}

bool OTService::Cancel(const QString& ReservationID)
{
    NameValuePairs params;
    params.Add(QStringLiteral("cid"), QString::number(m_conciergeId));
    params.Add(QStringLiteral("rid"), ReservationID);
    addUnlessZero(params, QStringLiteral("hid"), m_hotelId);
    addUnlessZero(params, QStringLiteral("pid"), m_partnerId);
    QString server;
    if (!exchange(server, QStringLiteral("GET"), QStringLiteral("/cs_cancel.asp"), params))
        return false;
    return !m_lastResponse.isEmpty() && !IsErrorPage(m_lastResponse);
}

QString OTService::TrimComplete(const QString& sValue)
{
    qsizetype from = 0;
    qsizetype to = sValue.size();
    while (from < to && sValue.at(from).unicode() <= 32)
        ++from;
    while (to > from && sValue.at(to - 1).unicode() <= 32)
        --to;
    return sValue.mid(from, to - from);
}

QString OTService::ParseConfirm(const QString& HTMLString)
{
    if (IsErrorPage(HTMLString))
        return {};
    int position = 1;
    return GetInputValue(HTMLString, position, QStringLiteral("reservationID"));
}

QString OTService::GetInputValue(const QString& page, int& position, const QString& name)
{
    if (position >= page.size())
        return {};
    position = inStr(position, page, name);
    if (position == 0)
        return {};
    position = inStr(position + static_cast<int>(name.size()), page, QStringLiteral("value"));
    if (position == 0)
        return {};
    const int opening = inStr(position, page, QStringLiteral("\""));
    position = opening;
    if (position == 0)
        return {};
    position = inStr(opening + 1, page, QStringLiteral("\""));
    if (position == 0)
        return {};
    return mid(page, opening + 1, position - opening - 1);
}

QList<OTSearchResult> OTService::ParseSearchReply(const QString& page, const QString& ReqTime, qint16 PartySize)
{
    QList<OTSearchResult> results;
    if (IsErrorPage(page))
        return results;

    if (inStr(1, page, QStringLiteral("ReserveDetails")) == 0) {
        const int form = inStr(1, page, QStringLiteral("<form "));
        if (form == 0)
            return results;
        const int tagEnd = inStr(form, page, QStringLiteral(">"));
        const int formEnd = tagEnd == 0 ? 0 : inStr(tagEnd, page, QStringLiteral("</form>"));
        if (formEnd == 0) {
            reportUnreadableReply();
            return results;
        }
        OTSearchResult message;
        message.Initialize(this, 0, QString(), QString(), 0, QString(), QString(), QString(),
                           tidyMessage(mid(page, tagEnd + 1, formEnd - tagEnd - 1)));
        results.append(message);
        return results;
    }

    // A malformed offer is left out and the rest of the page still read; the desk hears of it once.
    bool skipped = false;
    int position = 1;
    qint32 previousId = 0;
    qsizetype current = -1;
    while (position < page.size()) {
        const QString value = GetInputValue(page, position, QStringLiteral("ReserveDetails"));
        if (value.isEmpty())
            break;
        ++position;
        const std::optional<Offer> offer = readOffer(value);
        if (!offer || (offer->id == previousId && current < 0)) {
            skipped = true;
            continue;
        }
        if (offer->id != previousId) {
            OTSearchResult result;
            result.Initialize(this, offer->id, ReqTime, offer->date, PartySize, QString(), QString(), QString(),
                              QString());
            if (!result.AddTime(offer->time, offer->points, value)) {
                skipped = true;
                continue;
            }
            results.append(result);
            current = results.size() - 1;
        } else if (!results[current].AddTime(offer->time, offer->points, value)) {
            skipped = true;
            continue;
        }
        previousId = offer->id;
    }
    if (skipped)
        reportUnreadableReply();
    return results;
}

bool OTService::IsErrorPage(const QString& page)
{
    QString description;
    int position = 1;
    while (position < page.size()) {
        const int meta = inStr(position, page, QStringLiteral("<meta"));
        if (meta == 0)
            break;
        const int tagEnd = inStr(meta, page, QStringLiteral(">"));
        if (tagEnd == 0)
            break;
        const QString tag = mid(page, meta, tagEnd - meta);
        if (GetAttributeValue(tag, QStringLiteral("name"), 1)
                .compare(QStringLiteral("description"), Qt::CaseInsensitive) == 0)
            description = GetAttributeValue(tag, QStringLiteral("content"), 1);
        position = tagEnd;
    }
    if (description.compare(QStringLiteral("error"), Qt::CaseInsensitive) != 0)
        return false;
    Prompt::msgBox(HTMLToText(page), Prompt::Buttons::Ok, Prompt::Icon::Critical, QStringLiteral("Error"));
    return true;
}

QString OTService::GetAttributeValue(const QString& tag, const QString& attribute, int start)
{
    const int name = inStr(start, tag, attribute);
    if (name == 0)
        return {};
    const int opening = inStr(name, tag, QStringLiteral("\""));
    if (opening == 0)
        return {};
    const int closing = inStr(opening + 1, tag, QStringLiteral("\""));
    if (closing == 0)
        return {};
    return mid(tag, opening + 1, closing - opening - 1);
}

QString OTService::HTMLToText(const QString& page)
{
    QString result;
    QString pending;
    bool inTag = false;
    bool inComment = false;
    const int length = static_cast<int>(page.size());
    // The last character is never examined: text after the last tag is not shown anyway.
    for (int position = 1; position < length; ++position) {
        QChar ch = page.at(position - 1);
        if (ch == QLatin1Char('&')) {
            if (const int semicolon = inStr(position, page, QStringLiteral(";")); semicolon > 0) {
                const QString entity = mid(page, position + 1, semicolon - position - 1).toLower();
                if (entity == QStringLiteral("nbsp"))
                    ch = QLatin1Char(' ');
                else if (entity == QStringLiteral("lt"))
                    ch = QLatin1Char('<');
                else if (entity == QStringLiteral("gt"))
                    ch = QLatin1Char('>');
                position = semicolon;
            }
        }
        if (ch == QLatin1Char('<') && !inComment && length - position + 1 >= 4 &&
            mid(page, position, 4) == QStringLiteral("<!--")) {
            position += 3;
            inComment = true;
        }
        if (inTag) {
            if (ch == QLatin1Char('>'))
                inTag = false;
        } else if (inComment) {
            if (ch == QLatin1Char('-') && length - position + 1 >= 3 &&
                mid(page, position, 3) == QStringLiteral("-->")) {
                position += 2;
                inComment = false;
            }
        } else if (ch == QLatin1Char('<')) {
            const QString text = TrimComplete(pending);
            if (!text.isEmpty())
                result += QStringLiteral("\r\n") + text;
            pending.clear();
            inTag = true;
        } else {
            pending += ch;
        }
    }
    return result;
}
