#include "LostFoundHistory.h"

#include <common/TextFormat.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QDateTime>
#include <QSqlQuery>

namespace {

const QString kHistory = QStringLiteral(
    "SELECT Zedodidur.Zedodidur, LostAndFoundHistory.logDate, LostAndFoundHistory.field, "
    "LostAndFoundHistory.origVal, LostAndFoundHistory.newVal FROM Zedodidur INNER JOIN LostAndFoundHistory "
    "ON Zedodidur.ConciergeID = LostAndFoundHistory.userID WHERE LostAndFoundHistory.lfID = ? "
    "ORDER BY LostAndFoundHistory.logDate DESC, LostAndFoundHistory.lfHistoryID DESC");

QString cut(const QString& text, qsizetype width)
{
    return text.left(WholeCharacterCut(text, 0, qMin(text.size(), width)));
}

QString shownTime(const QString& stored)
{
    const QDateTime when = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid())
        return stored;
    return Vb::Format(when, QStringLiteral("Short Date")) + QLatin1Char(' ') +
           Vb::Format(when, QStringLiteral("h:nn:ss AM/PM"));
}

} // namespace

bool CreateChangeInLFHistory(qint32 lfID, qint32 userID, const QString& field, const QString& origVal,
                             const QString& newVal, StoreStatus* status)
{
    const QSqlDatabase db = Db::main();
    const QString insert =
        QStringLiteral(
            "INSERT INTO LostAndFoundHistory (lfID, userID, logDate, field, origVal, newVal) VALUES (?, ?, ") +
        Dialect::of(db).serverNowSql() + QStringLiteral(", ?, ?, ?)");
    QSqlError error;
    if (!Sql::exec(db, insert, {lfID, userID, cut(field, 100), cut(origVal, 250), cut(newVal, 250)}, &error)) {
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("CreateChangeInLFHistory"), error));
        return false;
    }
    SetStoreStatus(status, {});
    return true;
}

QString GetLfHistry(qint32 lfID, StoreStatus* status)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    QSqlQuery query = Sql::run(Db::main(), kHistory, {lfID});
    while (query.next()) {
        text += shownTime(query.value(1).toString()) + crlf + query.value(0).toString() +
                QStringLiteral(" modified '") + query.value(2).toString() + QLatin1Char('\'') + crlf +
                QStringLiteral("Old Value: ") + query.value(3).toString() + crlf + QStringLiteral("New: ") +
                query.value(4).toString() + crlf + crlf;
    }
    SetStoreStatus(status, query.lastError().isValid()
                               ? StoreStatus::failed(QStringLiteral("GetLfHistry"), query.lastError())
                               : StoreStatus{});
    return text;
}
