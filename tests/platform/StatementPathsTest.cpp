// Every statement the program runs goes through the database layer (Sql, KeptStatements,
// PgPipeline, Transaction), which opens a connection the server dropped again and runs a statement
// outside a transaction once more: a query run by hand with QSqlQuery's own exec or prepare would
// leave the desk without a connection until it is restarted. This reads the sources and names each
// such call outside src/platform/db/.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList statementsRunByHand(const QString& root)
{
    // The names a file gives its queries (locals, references, members), then their own calls.
    static const QRegularExpression declared(QStringLiteral("QSqlQuery\\s*&?\\s+(\\w+)\\s*[(){};=,]"));
    static const QRegularExpression called(QStringLiteral("\\b(\\w+)\\.(exec|prepare|execBatch)\\("));
    static const QRegularExpression temporary(QStringLiteral("QSqlQuery\\([^;]*\\)\\.(exec|prepare|execBatch)\\("));
    QStringList found;
    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/src/platform/db/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (!text.contains(QLatin1String("QSqlQuery")))
            continue;
        QSet<QString> queries;
        for (const QRegularExpressionMatch& match : declared.globalMatch(text))
            queries.insert(match.captured(1));
        const auto name = [&](qsizetype at) -> QString {
            return QDir(root).relativeFilePath(path) + QLatin1Char(':') +
                   QString::number(text.left(at).count(QLatin1Char('\n')) + 1);
        };
        QList<qsizetype> at;
        for (const QRegularExpressionMatch& match : called.globalMatch(text)) {
            if (queries.contains(match.captured(1)))
                at << match.capturedStart();
        }
        for (const QRegularExpressionMatch& match : temporary.globalMatch(text))
            at << match.capturedStart();
        std::sort(at.begin(), at.end());
        for (qsizetype start : at)
            found << name(start);
    }
    return found;
}

// Lists of placeholders put together a mark at a time, where Sql::placeholders gives them: a
// literal that is only a mark and its comma, or a lone mark appended or repeated into a list.
QStringList placeholdersByHand(const QString& root)
{
    static const QRegularExpression byHand(
        QStringLiteral("\"\\s*(,\\s*\\?|\\?\\s*,)\\s*\"|(<<|\\+=)\\s*(QStringLiteral\\(|QLatin1String\\()?\"\\?\"|"
                       "QStringList\\s*\\w*\\s*\\([^;]*\"\\?\"\\s*\\)"));
    QStringList found;
    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(QLatin1String("/src/platform/db/Sql.cpp")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : byHand.globalMatch(text))
            found << QDir(root).relativeFilePath(path) + QLatin1Char(':') +
                         QString::number(text.left(match.capturedStart()).count(QLatin1Char('\n')) + 1);
    }
    std::sort(found.begin(), found.end());
    return found;
}

void write(const QString& path, const char* text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(StatementPaths, TheReadingFindsQueriesRunByHandAndPassesTheLayerItself)
{
    const QTemporaryDir root;
    write(root.path() + QStringLiteral("/src/area/Store.cpp"),
          "void f(const QSqlDatabase& db)\n{\n    QSqlQuery query(db);\n    query.prepare(kSql);\n"
          "    Sql::runPrepared(query);\n    query.exec();\n    QSqlQuery(db).exec(kOther);\n}\n");
    write(root.path() + QStringLiteral("/src/area/Window.cpp"), "void g() { dialog.exec(); }\n");
    write(root.path() + QStringLiteral("/src/platform/db/Sql.cpp"), "QSqlQuery query(db);\nquery.exec();\n");
    EXPECT_EQ(statementsRunByHand(root.path()),
              QStringList({QStringLiteral("src/area/Store.cpp:4"), QStringLiteral("src/area/Store.cpp:6"),
                           QStringLiteral("src/area/Store.cpp:7")}));
}

TEST(StatementPaths, NoStatementOutsideTheDatabaseLayerRunsPastIt)
{
    const QStringList found = statementsRunByHand(QStringLiteral(QUORVEL_SOURCE_DIR));
    EXPECT_TRUE(found.isEmpty()) << "run these through Sql::prepare / Sql::runPrepared / Sql::runText or the other "
                                    "forms of platform/db: "
                                 << found.join(QStringLiteral(", ")).toStdString();
}

TEST(StatementPaths, TheReadingFindsPlaceholdersPutTogetherByHand)
{
    const QTemporaryDir root;
    write(root.path() + QStringLiteral("/src/area/Store.cpp"),
          "sql += i == 0 ? QStringLiteral(\"?\") : QStringLiteral(\", ?\");\n"
          "marks << QStringLiteral(\"?\");\n"
          "QStringList marks(n, QStringLiteral(\"?\"));\n"
          "const QString fixed = QStringLiteral(\"VALUES (?, ?)\");\n"
          "cmdFind = button(QStringLiteral(\"cmdFind\"), QStringLiteral(\"?\"));\n"
          "const QString list = Sql::placeholders(n);\n");
    write(root.path() + QStringLiteral("/src/platform/db/Sql.cpp"), "marks << QStringLiteral(\"?\");\n");
    EXPECT_EQ(placeholdersByHand(root.path()),
              QStringList({QStringLiteral("src/area/Store.cpp:1"), QStringLiteral("src/area/Store.cpp:2"),
                           QStringLiteral("src/area/Store.cpp:3")}));
}

TEST(StatementPaths, PlaceholderListsComeFromTheDatabaseLayer)
{
    const QStringList found = placeholdersByHand(QStringLiteral(QUORVEL_SOURCE_DIR));
    EXPECT_TRUE(found.isEmpty()) << "build these with Sql::placeholders: "
                                 << found.join(QStringLiteral(", ")).toStdString();
}

} // namespace
