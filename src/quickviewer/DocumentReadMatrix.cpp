#include "DocumentReadMatrix.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/BuiltInAccounts.h>

#include <QSqlQuery>

QString ReadMatrixKey(qint32 documentKey, const QString& initials)
{
    return QString::number(documentKey) + QLatin1Char('\t') + initials.toUpper();
}

QString DocumentReadMatrix::date(qint32 documentKey, const QString& initials) const
{
    return dates.value(ReadMatrixKey(documentKey, initials));
}

std::optional<DocumentReadMatrix> GetDocumentReadMatrix(const QList<qint32>& documentKeys)
{
    // Every active user once, with each confirmation of a listed document; the document keys
    // are bound like every other value.
    QString documents = QStringLiteral("NULL");
    if (!documentKeys.isEmpty())
        documents += QStringLiteral(", ") + Sql::placeholders(documentKeys.size());
    QVariantList values;
    for (qint32 key : documentKeys)
        values.append(key);
    const QString sql = QStringLiteral(
                            "SELECT Z.Zedodidur, Z.Initials, D.DocumentID, D.DateRead FROM Zedodidur Z "
                            "LEFT JOIN DocsRead D ON UPPER(D.Initials) = UPPER(Z.Initials) AND D.DocumentID IN (") +
                        documents +
                        QStringLiteral(") WHERE Z.Status = 'A' AND COALESCE(Z.Zedodidur, '') <> '' "
                                       "ORDER BY UPPER(Z.Zedodidur), Z.ConciergeID, D.DateRead");
    QSqlQuery rows = Sql::run(Db::main(), sql, values);
    DocumentReadMatrix matrix;
    QString lastUser;
    bool first = true;
    while (rows.next()) {
        const QString name = rows.value(0).toString();
        const QString initials = rows.value(1).toString();
        if (IsBuiltInAccount(name))
            continue;
        const QString user = name + QLatin1Char('\t') + initials;
        if (first || user != lastUser)
            matrix.users.append({name, initials});
        first = false;
        lastUser = user;
        if (Sql::isNull(rows.value(2)))
            continue;
        // The first confirmation counts, as the read list shows it.
        const QString key = ReadMatrixKey(rows.value(2).toInt(), initials);
        if (!matrix.dates.contains(key))
            matrix.dates.insert(key, rows.value(3).toString());
    }
    if (rows.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(rows.lastError()), QStringLiteral("GetDocumentsRead"),
                                   QStringLiteral("Module modDatabase"), rows.lastError().text());
        return std::nullopt;
    }
    return matrix;
}
