/*
 * Turns connection text into a lookup of settings and makes printable forms of that text. Parsing
 * fills a map under lower-cased keys, and the lookups lower-case their argument to match. The
 * printable forms work on the raw text instead, so the remaining pieces keep their order and
 * spelling.
 */
#include "ConnectionString.h"

#include <QStringList>

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString result;
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        // Skips a piece with no "=" (-1) or with nothing before it (0).
        if (eq <= 0)
            continue;
        // Only the first "=" divides: "Password=a=b" gives key "password" and value "a=b". A
        // repeated key keeps its last value.
        result.m_values.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
    // Read after the loop, so Provider may stand anywhere; a missing or unrecognised one leaves
    // Unknown.
    const QString provider = result.value(QStringLiteral("Provider")).toLower();
    if (provider == QLatin1String("sqlite"))
        result.m_provider = Provider::Sqlite;
    else if (provider == QLatin1String("postgresql") || provider == QLatin1String("postgres"))
        result.m_provider = Provider::Postgres;
    return result;
}

QString ConnectionString::value(const QString& key) const
{
    // A missing key gives an empty string, just as "Port=" does; has() tells them apart.
    return m_values.value(key.toLower());
}

bool ConnectionString::has(const QString& key) const
{
    return m_values.contains(key.toLower());
}

QString ConnectionString::masked(const QString& text)
{
    // Empty pieces are kept here, so joining restores each ";".
    QStringList parts = text.split(QLatin1Char(';'));
    for (QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = part.left(eq).trimmed().toLower();
        if (key == QLatin1String("password") || key == QLatin1String("pwd"))
            part = part.left(eq + 1) + QStringLiteral("*****");
    }
    return parts.join(QLatin1Char(';'));
}

QString ConnectionString::withoutCredentials(const QString& text)
{
    static const QStringList credentialKeys = {QStringLiteral("user id"), QStringLiteral("userid"),
                                               QStringLiteral("uid"),     QStringLiteral("user"),
                                               QStringLiteral("username"), QStringLiteral("user name"),
                                               QStringLiteral("password"), QStringLiteral("pwd")};
    QStringList kept;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // A piece without a name may be the tail of a password that held a ";": never shown.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        // simplified() also collapses inner spaces, so "User   ID" matches "user id".
        if (!credentialKeys.contains(part.left(eq).simplified().toLower()))
            kept << part;
    }
    return kept.join(QLatin1Char(';'));
}

QString ConnectionString::shownName(const QString& text)
{
    const ConnectionString cs = parse(text);
    return cs.provider() == Provider::Sqlite ? cs.value(QStringLiteral("Data Source")) : withoutCredentials(text);
}
