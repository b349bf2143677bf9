/*
 * Fills a letter template with a guest's values and connects letters to the text-chunk store and
 * the contact history. The merge works on a copy of the template text, while fetching a template
 * and recording a letter are separate calls. Nothing here chains the three, so the caller fetches,
 * merges and posts in that order.
 */
#include "ProfileLetter.h"

#include "ContactHistoryStore.h"

#include <common/TextChunkStore.h>
#include <common/TextFormat.h>
#include <platform/VbCompat.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLetterChunks = QStringLiteral("B");

bool blank(const QString& value)
{
    return value.trimmed().isEmpty();
}

// A value whose placeholder goes with the line break after it when it is blank.
void replaceLine(QString& text, const QString& placeholder, const QString& value, bool isBlank)
{
    // The blank flag is passed apart from the value because a composed line can be judged by one
    // of its parts. Only a CR LF directly after the placeholder is matched; a filled value leaves
    // the line break alone.
    if (isBlank)
        text.replace(placeholder + kCrLf, QString(), Qt::CaseSensitive);
    else
        text.replace(placeholder, value, Qt::CaseSensitive);
}

void replaceLine(QString& text, const QString& placeholder, const QString& value)
{
    replaceLine(text, placeholder, value, blank(value));
}

} // namespace

QString MergeLetter(const QString& letterTemplate, const LetterValues& values)
{
    QString text = letterTemplate;
    // The address tabs in the order the letter fills them: Business, Other, Home.
    const std::pair<const char*, int> sets[] = {{"Business", 1}, {"Other", 2}, {"Home", 0}};
    // The number is the place in the profile's address array, so Home is 0 although it is filled
    // last. The first round handles names such as "~~~AddressBusinessLine1".
    for (const auto& [name, index] : sets) {
        const ProfileAddress& a = values.profile.addresses[static_cast<size_t>(index)];
        const QString prefix = QStringLiteral("~~~Address") + QLatin1String(name);
        replaceLine(text, prefix + QStringLiteral("Line1"), a.address);
        replaceLine(text, prefix + QStringLiteral("Line2"), a.address2);
        // The city alone decides: without one the whole line goes, even when a state or postal
        // code is present.
        replaceLine(text, prefix + QStringLiteral("CityStatePostal"),
                    CityStatePostal(a.city, a.state, a.postalCode, QStringLiteral(" ")), blank(a.city));
        replaceLine(text, prefix + QStringLiteral("Country"), a.country);
    }
    // Dates and names use the plain replacement, so a blank one leaves its line break in the
    // letter. No placeholder here is the beginning of another; a new one that extends an existing
    // name must be replaced before it.
    text.replace(QStringLiteral("~~~DateTodayLong"), Vb::longDate(values.today), Qt::CaseSensitive);
    text.replace(QStringLiteral("~~~DateTodayShort"), Vb::shortDate(values.today), Qt::CaseSensitive);
    replaceLine(text, QStringLiteral("~~~GroupName"), values.groupName);
    replaceLine(text, QStringLiteral("~~~JobTitle"), values.profile.title);
    text.replace(QStringLiteral("~~~NameFirst"), values.profile.firstName, Qt::CaseSensitive);
    text.replace(QStringLiteral("~~~NameLast"), values.profile.lastName, Qt::CaseSensitive);
    text.replace(QStringLiteral("~~~NameBothFirstLast"),
                 values.profile.firstName + QLatin1Char(' ') + values.profile.lastName, Qt::CaseSensitive);
    text.replace(QStringLiteral("~~~NameSender"), values.senderName, Qt::CaseSensitive);
    text.replace(QStringLiteral("~~~NameSpouse"), values.spouseName, Qt::CaseSensitive);
    return text;
}

QString GetLetterTemplate(qint32 otherId)
{
    return GetECT(otherId, kLetterChunks);
}

bool PostLetter(qint32 profileId, const QString& templateName, const QDate& today)
{
    // The date goes in as text with the year first, such as "2024/03/09", whatever the desk's
    // regional format.
    return InsertProfileCH(profileId, today.toString(QStringLiteral("yyyy/MM/dd")), templateName, QString());
}
