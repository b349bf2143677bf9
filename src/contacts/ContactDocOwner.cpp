/*
 * Pairs the kind letter and id that document links are filed under with the name to show, and
 * turns the letter back into a window title. The factories all go through owner(), so a new kind
 * needs its own letter, a factory and a branch in title().
 */
#include "ContactDocOwner.h"

namespace {

ContactDocOwner owner(const char* kind, qint32 id, const QString& name)
{
    return {DocumentOwner{QLatin1String(kind), id}, name};
}

} // namespace

ContactDocOwner ContactDocOwner::Contact(qint32 contactId, const QString& name)
{
    return owner("C", contactId, name);
}

ContactDocOwner ContactDocOwner::Event(qint32 eventId, const QString& name)
{
    return owner("E", eventId, name);
}

ContactDocOwner ContactDocOwner::LogbookEntry(qint32 logId, const QString& firstName, const QString& lastName)
{
    // "Ann" and "Lee" give "Ann Lee"; the space stays even when one of the names is empty.
    return owner("L", logId, firstName + QLatin1Char(' ') + lastName);
}

ContactDocOwner ContactDocOwner::SignUpSheets()
{
    // The id is fixed at 0 because no single sheet owns these links.
    return owner("S", 0, QString());
}

ContactDocOwner ContactDocOwner::Group(qint32 groupId, const QString& name)
{
    return owner("G", groupId, name);
}

ContactDocOwner ContactDocOwner::Profile(qint32 profileId, const QString& firstName, const QString& lastName)
{
    return owner("P", profileId, firstName + QLatin1Char(' ') + lastName);
}

QString ContactDocOwner::title() const
{
    // at(0) needs a non-empty string, so an empty kind becomes a null character, matches no branch
    // and ends at the "~~~" title.
    const QChar kind = link.sourceType.isEmpty() ? QChar() : link.sourceType.at(0);
    if (kind == QLatin1Char('C'))
        return QStringLiteral("Maintain Contact Document Links");
    if (kind == QLatin1Char('E'))
        return QStringLiteral("Maintain Event Document Links");
    if (kind == QLatin1Char('L'))
        return QStringLiteral("Maintain Logbook Document Links");
    if (kind == QLatin1Char('S'))
        return QStringLiteral("Maintain SignUp Sheet Links");
    if (kind == QLatin1Char('G'))
        return QStringLiteral("Maintain Group Document Links");
    if (kind == QLatin1Char('P'))
        return QStringLiteral("Maintain Profile Document Links");
    return QStringLiteral("Maintain ~~~ Document Links");
}
