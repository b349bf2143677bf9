#include "ToolDatabase.h"

#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <schema/AllSchemas.h>
#include <startup/SiteKeys.h>
#include <startup/StartupSchema.h>
#include <startup/UpdateLadder.h>

#include <QElapsedTimer>

#include <cstdio>

namespace Tool {

Prompt::Answer ConsolePrompt::message(const Prompt::Message& message)
{
    std::fprintf(stderr, "[box] %s\n",
                 qPrintable(QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral(" / "))));
    return Prompt::defaultAnswer(message.buttons);
}

std::optional<QString> ConsolePrompt::input(const Prompt::InputRequest& request)
{
    std::fprintf(stderr, "[input] %s\n", qPrintable(request.prompt));
    return std::nullopt;
}

QString ConsolePrompt::file(const Prompt::FileRequest& request)
{
    std::fprintf(stderr, "[file] %s\n", qPrintable(request.title));
    return QString();
}

int ConsolePrompt::showModal(QObject*)
{
    return 0;
}

void addDatabaseOption(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("db"),
         QStringLiteral("Connection string of the database (default: the environment variable QUORVEL_DB)."),
         QStringLiteral("connection")});
}

QString connectString(const QCommandLineParser& parser)
{
    return parser.isSet(QStringLiteral("db")) ? parser.value(QStringLiteral("db")) : qEnvironmentVariable("QUORVEL_DB");
}

bool openDatabase(const QString& connectString)
{
    if (connectString.trimmed().isEmpty()) {
        std::fprintf(stderr, "No database: give --db or set QUORVEL_DB.\n");
        return false;
    }
    Schema::setCatalogue(&QuorvelSchema);
    QString error;
    if (!Db::open(connectString, Db::kMain, &error)) {
        std::fprintf(stderr, "Cannot open %s: %s\n", qPrintable(ConnectionString::masked(connectString)),
                     qPrintable(error));
        return false;
    }
    QSqlDatabase db = Db::main();
    if (!Schema::ensure(db, Schema::catalogue(), &error)) {
        std::fprintf(stderr, "Cannot bring the schema up to date: %s\n", qPrintable(error));
        return false;
    }
    // A database made by an earlier build climbs the update ladder, as at the desk program's start.
    const auto level = Sql::scalar(db, QStringLiteral("SELECT DBUpdateLevel FROM GlobalValues"));
    if (level && !Sql::isNull(*level) && level->toDouble() < kTopDBUpdateLevel) {
        QElapsedTimer timer;
        timer.start();
        GlobalValuesPass pass;
        if (!RunUpdateLadder(db, level->toInt(), pass)) {
            std::fprintf(stderr, "Cannot bring the database up to this build's level: %s\n",
                         qPrintable(pass.description));
            return false;
        }
        say(QStringLiteral("Brought up from level %1 to %2 in %3 s")
                .arg(level->toInt())
                .arg(kTopDBUpdateLevel)
                .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    } else if (!MakeIndexesLeftOut(db, &error)) {
        std::fprintf(stderr, "Cannot make the database's indexes: %s\n", qPrintable(error));
        return false;
    }
    // Card data only under the keys the database was started with, as the desk program does.
    const SiteKeyState keys = CheckSiteKeys(db, false, &error);
    if (keys == SiteKeyState::Unknown) {
        std::fprintf(stderr, "Cannot check the card data keys: %s\n", qPrintable(error));
        return false;
    }
    if (keys == SiteKeyState::Mismatch)
        say(QStringLiteral("The card data keys of site.ini are not this database's: no card is stored or read."));
    say(QStringLiteral("Database: ") + ConnectionString::masked(connectString));
    return true;
}

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace Tool
