#include "TextChunkStore.h"

#include "SqlText.h"
#include "TextFormat.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/KeptStatements.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/ProgramState.h>

#include <QSqlQuery>

#include <algorithm>

namespace {

// The keys of one read of many texts.
constexpr qsizetype kKeysPerRead = 500;

const QString kInsert =
    QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES (?, ?, ?, ?)");
const QString kSelectText =
    QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConKey = ? AND EvConType = ? ORDER BY Sequence");
const QString kSelectLine =
    QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConKey = ? AND EvConType = ? AND Sequence = ?");
const QString kDelete = QStringLiteral("DELETE FROM EvConText WHERE EvConKey = ? AND EvConType = ?");

// The chunk counter of the stored rows is 16-bit.
constexpr int kMaxChunks = 32767;

bool usesCommon(const QString& kind)
{
    if (kind == QLatin1String("C") || kind == QLatin1String("D") || kind == QLatin1String("G"))
        return gCommonContacts;
    if (kind == QLatin1String("E"))
        return gCommonEvents;
    return false;
}

QSqlError makeError(const QString& text)
{
    return QSqlError(QString(), text, QSqlError::StatementError);
}

bool fail(QSqlError* error, const QSqlError& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool writeChunks(const QSqlDatabase& db, qint32 key, const QString& kind, const QString& text, QSqlError* error,
                 bool trim = true)
{
    const QString trimmed = trim ? TrimBlanks(text) : text;
    if (trimmed.isEmpty())
        return true;
    if (kind.size() > kECTKindLength)
        return fail(error, makeError(QStringLiteral("The kind \"") + kind + QStringLiteral("\" is too long.")));
    const QStringList chunks = SplitTextChunks(trimmed, kECTChunkLength);
    if (chunks.size() > kMaxChunks)
        return fail(error, makeError(QStringLiteral("The text is too long to store.")));

    // Prepared once; each chunk only rebinds the values.
    QSqlQuery insert(db);
    if (!Sql::prepare(insert, kInsert))
        return fail(error, insert.lastError());
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        insert.bindValue(0, key);
        insert.bindValue(1, Sql::bindable(kind));
        insert.bindValue(2, int(i + 1));
        insert.bindValue(3, Sql::bindable(chunks.at(i)));
        if (!Sql::runPrepared(insert))
            return fail(error, insert.lastError());
    }
    return true;
}

} // namespace

QSqlDatabase ECTConnection(const QString& kind)
{
    return Db::mainOrCommon(usesCommon(kind));
}

bool InsertECT(qint32 key, const QString& kind, const QString& text, QSqlError* error)
{
    // A blank text uses no connection at all.
    if (TrimBlanks(text).isEmpty())
        return true;
    Transaction transaction(ECTConnection(kind));
    if (!InsertECT(transaction, key, kind, text, error))
        return false;
    if (!transaction.commit())
        return fail(error, transaction.db().lastError());
    return true;
}

bool InsertECT(Transaction& transaction, qint32 key, const QString& kind, const QString& text, QSqlError* error)
{
    return writeChunks(transaction.db(), key, kind, text, error);
}

bool InsertECTAsCut(Transaction& transaction, qint32 key, const QString& kind, const QString& text, QSqlError* error)
{
    return writeChunks(transaction.db(), key, kind, text, error, false);
}

QString GetECT(qint32 key, const QString& kind)
{
    QSqlError error;
    const std::optional<QString> text = ReadECT(key, kind, &error);
    if (!text)
        TellECTReadFailure(error);
    return text.value_or(QString());
}

std::optional<QString> ReadECT(qint32 key, const QString& kind, QSqlError* error)
{
    QSqlQuery query = Sql::run(ECTConnection(kind), kSelectText, {key, kind});
    if (query.lastError().isValid()) {
        *error = query.lastError();
        return std::nullopt;
    }
    QString result;
    while (query.next())
        result += query.value(0).toString();
    return result;
}

std::optional<QHash<qint32, QString>> GetECTs(const QList<qint32>& keys, const QString& kind)
{
    QSqlError error;
    auto texts = ReadECTs(keys, kind, &error);
    if (!texts)
        TellECTReadFailure(error);
    return texts;
}

std::optional<QHash<qint32, QString>> ReadECTs(const QList<qint32>& keys, const QString& kind, QSqlError* error)
{
    QHash<qint32, QString> texts;
    const QSqlDatabase db = ECTConnection(kind);
    for (qsizetype first = 0; first < keys.size(); first += kKeysPerRead) {
        const qsizetype count = std::min<qsizetype>(kKeysPerRead, keys.size() - first);
        QVariantList values{kind};
        values.reserve(count + 1);
        for (qsizetype i = 0; i < count; ++i)
            values << keys.at(first + i);
        // An export reads the texts of one chunk of rows after another, every full read the same
        // statement: kept prepared, it is parsed once, not once a chunk.
        QSqlQuery& query = KeptStatements::get(
            db, QStringLiteral("SELECT EvConKey, NoteField FROM EvConText WHERE EvConType = ? AND EvConKey IN (") +
                    Sql::placeholders(count) + QStringLiteral(") ORDER BY EvConKey, Sequence"));
        bool read = KeptStatements::run(query, values);
        while (read && query.next())
            texts[query.value(0).toInt()] += query.value(1).toString();
        // Read row by row, the statement may also fail on the way.
        if (!read || query.lastError().isValid()) {
            if (error)
                *error = query.lastError();
            query.finish();
            return std::nullopt;
        }
        query.finish();
    }
    return texts;
}

void TellECTReadFailure(const QSqlError& error)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("GetECT"), QStringLiteral("Module modDatabase"),
                               error.text());
}

QString GetECTLine(qint32 key, const QString& kind, int sequence, bool keepMarker)
{
    const auto value = Sql::scalar(Db::main(), kSelectLine, {key, kind, sequence});
    if (!value || Sql::isNull(*value))
        return QString();
    const QString text = value->toString();
    if (text == kECTHiddenCaption && !keepMarker)
        return QString();
    return text;
}

qint32 DeleteECT(qint32 key, const QString& kind)
{
    QSqlError error;
    if (!Sql::exec(Db::main(), kDelete, {key, kind}, &error))
        return Db::errorNumber(error);
    const QSqlDatabase own = ECTConnection(kind);
    if (own.connectionName() != Db::main().connectionName() && !Sql::exec(own, kDelete, {key, kind}, &error))
        return Db::errorNumber(error);
    return 0;
}

bool DeleteECT(Transaction& transaction, qint32 key, const QString& kind, QSqlError* error)
{
    return Sql::exec(transaction.db(), kDelete, {key, kind}, error);
}

bool ReplaceECT(qint32 key, const QString& kind, const QString& text, QSqlError* error)
{
    Transaction transaction(ECTConnection(kind));
    if (!DeleteECT(transaction, key, kind, error) || !writeChunks(transaction.db(), key, kind, text, error))
        return false;
    if (!transaction.commit())
        return fail(error, transaction.db().lastError());
    // Rows left on the main database from before the common one was in use.
    if (transaction.db().connectionName() != Db::main().connectionName())
        Sql::exec(Db::main(), kDelete, {key, kind});
    return true;
}

bool InsertInternationalText(qint32 languageId, const QStringList& captions, QSqlError* error)
{
    return InsertInternationalText(Db::main(), languageId, captions, error);
}

bool InsertInternationalText(const QSqlDatabase& db, qint32 languageId, const QStringList& captions, QSqlError* error)
{
    if (captions.isEmpty())
        return true;
    // A language's set in one statement: a new database writes seven of them.
    const QString sql = QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES ") +
                        QStringList(captions.size(), QStringLiteral("(?, ?, ?, ?)")).join(QStringLiteral(", "));
    QVariantList values;
    for (qsizetype i = 0; i < captions.size(); ++i)
        values << languageId << QStringLiteral("I") << int(i) << captions.at(i);
    return Sql::exec(db, sql, values, error);
}
