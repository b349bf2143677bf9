#include "MessagesSchema.h"

#include "NewsBook.h"

#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using Schema::Type;

// Each whiteboard line the table lacks, empty; lines already there keep their notes.
const QString kAddNewsLine = QStringLiteral("INSERT INTO NewsBook (NewsBookID, FontBold) SELECT ?, 0 WHERE NOT EXISTS "
                                            "(SELECT 1 FROM NewsBook WHERE NewsBookID = ?)");

// The lines there are read in one statement: a start of a database that has them all writes nothing.
bool seed(QSqlDatabase& db, QString* error)
{
    QSet<int> present;
    QSqlQuery query = Sql::run(db, QStringLiteral("SELECT NewsBookID FROM NewsBook"));
    while (query.next())
        present.insert(query.value(0).toInt());
    if (query.lastError().isValid()) {
        *error = query.lastError().text();
        return false;
    }
    for (int line = 1; line <= kWhiteboardLines; ++line) {
        if (present.contains(line))
            continue;
        QSqlError sqlError;
        if (!Sql::exec(db, kAddNewsLine, {line, line}, &sqlError)) {
            *error = sqlError.text();
            return false;
        }
    }
    return true;
}

} // namespace

Schema::Part MessagesSchema()
{
    Schema::Part part;
    part.area = QStringLiteral("messages");
    part.tables = {
        // The whiteboard: numbered notice lines for the whole desk (NewsBookID 1 to 30).
        {QStringLiteral("NewsBook"),
         {{QStringLiteral("NewsBookID"), Type::Integer},
          {QStringLiteral("NewsItem"), Type::Text, 255},
          {QStringLiteral("DisplayColor"), Type::Long},
          {QStringLiteral("FontBold"), Type::Boolean},
          RowVersion::column()},
         {{QStringLiteral("UX_NewsBook_ID"), {QStringLiteral("NewsBookID")}, true}}},
        // Staff messages, one row per recipient. LogbookID: -1 delivered, 0 a plain message,
        // above 0 the logbook entry the message is a reminder of. The copies of one send share
        // its SendKey (rows of older databases have none).
        {QStringLiteral("MsgTimer"),
         {{QStringLiteral("TimerID"), Type::Id},
          {QStringLiteral("MsgDateTime"), Type::Text, 16, QStringLiteral("''")},
          {QStringLiteral("TypeOfMessage"), Type::Text, 1, QStringLiteral("''")},
          {QStringLiteral("SentFrom"), Type::Text, 100, QStringLiteral("''")},
          {QStringLiteral("ConciergeName"), Type::Text, 50, QStringLiteral("''")},
          {QStringLiteral("CreateDateTime"), Type::Text, 16, QStringLiteral("''")},
          {QStringLiteral("LogbookID"), Type::Integer, 0, QStringLiteral("0")},
          {QStringLiteral("SendKey"), Type::Text, 38}},
         {{QStringLiteral("IX_MsgTimer_LogbookID"), {QStringLiteral("LogbookID")}, false},
          {QStringLiteral("IX_MsgTimer_Due"), {QStringLiteral("ConciergeName"), QStringLiteral("MsgDateTime")}, false},
          {QStringLiteral("IX_MsgTimer_SendKey"), {QStringLiteral("SendKey")}, false}}},
        // The text of a staff message in numbered pieces of at most 255 characters.
        {QStringLiteral("MsgText"),
         {{QStringLiteral("TimerID"), Type::Long},
          {QStringLiteral("Sequence"), Type::Integer},
          {QStringLiteral("MsgText"), Type::Text, 255}},
         {{QStringLiteral("UX_MsgText_Piece"), {QStringLiteral("TimerID"), QStringLiteral("Sequence")}, true}}},
    };
    part.seed = seed;
    return part;
}
