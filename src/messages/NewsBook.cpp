#include "NewsBook.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

namespace {

const QString kSelect =
    QStringLiteral("SELECT NewsBookID, NewsItem, DisplayColor, FontBold FROM NewsBook ORDER BY NewsBookID");

} // namespace

QList<NewsLine> ReadNewsBook()
{
    QList<NewsLine> lines;
    QSqlQuery query = Sql::run(Db::main(), kSelect);
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetTheNews"),
                                   QStringLiteral("Module modDatabase"), query.lastError().text());
        return lines;
    }
    while (query.next()) {
        NewsLine line;
        line.newsBookId = query.value(0).toInt();
        line.newsItem = Sql::isNull(query.value(1)) ? QString() : query.value(1).toString();
        if (!Sql::isNull(query.value(2)))
            line.displayColor = static_cast<qint32>(query.value(2).toLongLong());
        line.fontBold = !Sql::isNull(query.value(3)) && query.value(3).toInt() != 0;
        lines << line;
    }
    return lines;
}
