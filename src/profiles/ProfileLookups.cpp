/*
 * Answers single questions about guest profiles, each with one statement on the main connection. A
 * failed read, a missing row and a NULL all end as an empty text or 0, so a caller cannot tell
 * them apart and sees no error box from here. Values are bound to the statements; the one name
 * that has to stand in the SQL text itself is taken from a fixed list of columns.
 */
#include "ProfileLookups.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QStringList>

QString GetEmailAddress(qint32 profileId)
{
    QSqlQuery query =
        Sql::run(Db::main(), QStringLiteral("SELECT EmailAddress FROM Profile WHERE ProfileID = ?"), {profileId});
    // The error is tested before the step to the first row; either way out gives the same empty
    // text. A NULL address also becomes empty in the conversion below.
    if (query.lastError().isValid() || !query.next())
        return QString();
    return query.value(0).toString();
}

QString GetProfilePreference(qint32 profileId, const QString& preferenceType)
{
    // Only the first row is used, so the sort decides the answer: of "412" with sequence 2 and
    // "305" with sequence 1, "305" is returned. Equal sequence numbers are settled by the
    // selection itself.
    QSqlQuery query = Sql::run(Db::main(),
                               QStringLiteral("SELECT PreferenceSelection FROM ProfilePI WHERE ProfileID = ? AND "
                                              "PreferenceType = ? ORDER BY SequenceNo, PreferenceSelection"),
                               {profileId, preferenceType});
    if (query.lastError().isValid() || !query.next())
        return QString();
    return query.value(0).toString();
}

namespace {

// The columns a caller may name; the statement takes the name from here, never from the caller.
const QStringList& profileColumns()
{
    // Built once on the first call and kept, so the returned reference stays valid. A column of
    // the table can be read through GetProfileFieldValue only when it is listed here, and the
    // spelling here is the one its later tests rely on.
    static const QStringList columns = {
        QStringLiteral("ProfileID"),        QStringLiteral("FirstName"),     QStringLiteral("LastName"),
        QStringLiteral("Salutation"),       QStringLiteral("DocumentLink"),  QStringLiteral("Address"),
        QStringLiteral("Address2"),         QStringLiteral("City"),          QStringLiteral("State"),
        QStringLiteral("Country"),          QStringLiteral("PostalCode"),    QStringLiteral("Address12"),
        QStringLiteral("Address22"),        QStringLiteral("City2"),         QStringLiteral("State2"),
        QStringLiteral("Country2"),         QStringLiteral("PostalCode2"),   QStringLiteral("Address13"),
        QStringLiteral("Address23"),        QStringLiteral("City3"),         QStringLiteral("State3"),
        QStringLiteral("Country3"),         QStringLiteral("PostalCode3"),   QStringLiteral("PrimaryAddress"),
        QStringLiteral("Address1S"),        QStringLiteral("Address2S"),     QStringLiteral("CityS"),
        QStringLiteral("StateS"),           QStringLiteral("CountryS"),      QStringLiteral("PostalCodeS"),
        QStringLiteral("EmailAddress"),     QStringLiteral("EmailAddressB"), QStringLiteral("HomePhone"),
        QStringLiteral("BusinessPhone"),    QStringLiteral("CellPhone"),     QStringLiteral("FaxPhone"),
        QStringLiteral("OtherPhone"),       QStringLiteral("Title"),         QStringLiteral("AsstName"),
        QStringLiteral("AsstEmailAddress"), QStringLiteral("AsstCellPhone"), QStringLiteral("AsstBusinessPhone"),
        QStringLiteral("AsstFaxPhone"),     QStringLiteral("CompanyName"),   QStringLiteral("ProfileType"),
        QStringLiteral("ProfileColor"),     QStringLiteral("ColorCode"),     QStringLiteral("PublicPrivate"),
        QStringLiteral("GroupID"),          QStringLiteral("DNUSnailMail"),  QStringLiteral("DNUEMail"),
        QStringLiteral("DNUEMailB"),        QStringLiteral("DNUHomePhone"),  QStringLiteral("DNUFaxPhone"),
        QStringLiteral("DNUBusinessPhone"), QStringLiteral("DNUCellPhone"),  QStringLiteral("DNUOtherPhone"),
    };
    return columns;
}

} // namespace

qint32 GetProfileCount(const QString& profileType)
{
    // An empty type counts all profiles, not those whose type is empty.
    const auto count =
        profileType.isEmpty()
            ? Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) AS RecordCount FROM Profile"))
            : Sql::scalar(Db::main(),
                          QStringLiteral("SELECT COUNT(*) AS RecordCount FROM Profile WHERE ProfileType = ?"),
                          {profileType});
    // Without a value from the statement the count is 0, the same as for a type nobody has.
    return count ? count->toInt() : 0;
}

QString GetProfileFieldValue(const QString& column, qint32 profileId)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < profileColumns().size(); ++i) {
        // Blanks around the name and its case do not matter: " emailaddress " finds
        // "EmailAddress".
        if (profileColumns().at(i).compare(column.trimmed(), Qt::CaseInsensitive) == 0) {
            at = i;
            break;
        }
    }
    // An unknown name leaves before any SQL is built.
    if (at < 0)
        return {};
    // The list's own spelling goes into the statement, not the caller's text; the profile id stays
    // a bound value.
    const auto value = Sql::scalar(Db::main(),
                                   QStringLiteral("SELECT ") + profileColumns().at(at) +
                                       QStringLiteral(" AS StringValue FROM Profile WHERE ProfileID = ?"),
                                   {profileId});
    // This covers both no value at all and a NULL in the column. It comes before the marks, so a
    // NULL mark gives an empty text and not "False".
    if (!value || Sql::isNull(*value))
        return {};
    // Marks read as the words the original text conversion gave them.
    const QString name = profileColumns().at(at);
    // The name comes from the list, so these case-sensitive tests hold even when the caller wrote
    // "colorcode". The prefix takes in all the DNU columns, including one added to the list later.
    // Any number but 0 is "True", so -1 and 1 read alike.
    if (name == QLatin1String("ColorCode") || name == QLatin1String("PublicPrivate") ||
        name.startsWith(QLatin1String("DNU")))
        return value->toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    return value->toString();
}
