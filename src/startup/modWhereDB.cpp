#include "modWhereDB.h"

#include "Globals.h"
#include "OptionNames.h"
#include "OptionReaders.h"
#include "OptionsLoad.h"
#include "SchemaUpgrade.h"
#include "SiteKeys.h"
#include "SiteSettings.h"
#include "StartupSchema.h"
#include "UpdateLadder.h"
#include "modCryption.h"

#include <common/Files.h>

#include <platform/AppPaths.h>
#include <platform/FileModes.h>
#include <platform/LaunchSource.h>
#include <platform/Prompt.h>
#include <platform/Registry.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <atomic>

namespace {

void (*g_splashReleaser)() = nullptr;

const QString kModule = QStringLiteral("Module modWhereDB");

void showOpenErrorBox(qint32 number, const QString& description)
{
    ReleaseMainSplash();
    // The password never appears in a box.
    Prompt::msgBox(QStringLiteral("An error occurred opening the database.\r\nConnection String: ") +
                       ConnectionString::masked(gConnectString) + QStringLiteral("\r\nError: ") +
                       QString::number(number) + QStringLiteral("\r\nDescription: ") + description,
                   Prompt::Buttons::Ok, Prompt::Icon::Critical, QStringLiteral("Error"));
}

// A connection that did not reach the open state: one box with the connection and the driver's
// reason (a refused connection, a wrong password, a file this account may not open and what mends
// it ...), which says all there is.
qint32 notOpenFailure(const QString& connectString, qint32 code, const QString& reason)
{
    ReleaseMainSplash();
    Prompt::msgBox(QStringLiteral("Could not open the connection:  ") + ConnectionString::masked(connectString) +
                   QStringLiteral("\r\n\r\n") + reason.trimmed());
    gOpenFailureTold = true;
    return code;
}

// Any other failure while opening: remembered, shown in the one error box, code 99.
qint32 runtimeFailure(const QString& description)
{
    gLastErrorNumber = Db::kProviderError;
    gLastErrorDescription = description;
    showOpenErrorBox(gLastErrorNumber, description);
    gOpenFailureTold = true;
    return 99;
}

// The schema check and the seeds of a database just opened.
bool EnsureSchema(QSqlDatabase& db, QString* error)
{
    return Schema::ensure(db, Schema::catalogue(), error);
}

// Which database a check refused for its level (1 the main, 2 the common one), set by the checks
// below, which may run on the thread of the look taken ahead, and taken by OpenDatabase.
std::atomic<int> g_refusedForLevel{0};

// A database updated by a newer version of the program holds tables, columns and rows this one
// does not know; writing to it could break what that version relies on. Read before anything
// is written (Db::open's look). 'which' names the database in the refusal.
bool SchemaLevelKnown(const QSqlDatabase& db, const QString& which, QString* error)
{
    if (!Sql::scalar(db, Dialect::of(db).tableExistsSql(), {QStringLiteral("GlobalValues")}))
        return true; // a new database: the schema check makes it at this program's level
    QSqlError sqlError;
    const auto level = Sql::scalar(db, QStringLiteral("SELECT MAX(DBUpdateLevel) FROM GlobalValues"), {}, &sqlError);
    if (sqlError.isValid()) {
        *error = sqlError.text();
        return false;
    }
    if (!level || Sql::isNull(*level) || level->toDouble() <= kTopDBUpdateLevel)
        return true;
    *error = which + QStringLiteral(" is at level ") + QString::number(level->toDouble(), 'f', 0) +
             QStringLiteral(", later than level ") + QString::number(kTopDBUpdateLevel, 'f', 0) +
             QStringLiteral(", the last this program knows: a newer version of the program has updated it. "
                            "Please start that version; this one opens neither database, so nothing in them "
                            "is changed.");
    return false;
}

Db::BeforeWriting commonLevelCheck(const QString& commonString)
{
    const QString which =
        QStringLiteral("The common contacts and events database ") + ConnectionString::shownName(commonString);
    return [which](const QSqlDatabase& db, QString* error) {
        if (SchemaLevelKnown(db, which, error))
            return true;
        g_refusedForLevel = 2;
        return false;
    };
}

// The common database a main one names, when its options turn it on; empty otherwise.
QString CommonDatabaseOf(const QSqlDatabase& main)
{
    if (!Sql::scalar(main, Dialect::of(main).tableExistsSql(), {QStringLiteral("GlobalValues")}))
        return QString();
    QSqlQuery flags = Sql::run(main, QStringLiteral("SELECT FutureB4, FutureB5 FROM GlobalValues"));
    if (!flags.next() || (flags.value(0).toInt() == 0 && flags.value(1).toInt() == 0))
        return QString();
    const auto text = Sql::scalar(main, QStringLiteral("SELECT StringValue FROM GlobalString WHERE StringName = ?"),
                                  {StringOptionName(QStringLiteral("CommonContacts"))});
    return text && !Sql::isNull(*text) ? text->toString() : QString();
}

// The look at the main database before anything is written: its level, and the level of the common
// database it names, which is looked at read-only too, so that a refusal of either leaves both as
// they were. A common database that cannot be opened now is left to the open that follows.
bool LevelsKnown(const QSqlDatabase& main, QString* error)
{
    if (!SchemaLevelKnown(main, QStringLiteral("The database ") + ConnectionString::shownName(gConnectString), error)) {
        g_refusedForLevel = 1;
        return false;
    }
    const QString common = CommonDatabaseOf(main);
    return common.isEmpty() || Db::lookAt(common, commonLevelCheck(common), error) != Db::Look::Refused;
}

// A database of a newer program: the refusal says all in one box, and the main window adds none.
qint32 newerLevelRefusal(const QString& text, qint32 code)
{
    gLastErrorNumber = Db::kProviderError;
    gLastErrorDescription = text;
    gOpenFailureTold = true;
    ReleaseMainSplash();
    Prompt::msgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Critical, QStringLiteral("Error"));
    return code;
}

} // namespace

LaunchParts ParseLaunchText(const QString& launchText)
{
    LaunchParts parts;
    const QString text = launchText.trimmed();
    const qsizetype p = text.indexOf(QLatin1String("NetworkPath:")); // 0-based
    if (p < 0)
        return parts;
    parts.hasMarker = true;
    if (p < 4)
        return parts; // the marker lies within the unused characters
    parts.connectString = text.mid(4, p - 4);
    parts.connectionCut = true;

    const qsizetype folderStart = p + 12;
    const qsizetype lastSlash = text.lastIndexOf(QLatin1Char('/'));
    QString folder;
    if (lastSlash < 0) {
        folder = text.mid(folderStart);
    } else {
        const qsizetype length = lastSlash - folderStart + 1;
        if (length < 0)
            return parts; // the last separator lies before the folder part
        folder = text.mid(folderStart, length);
    }
    if (folder == kMaskedMarker + QLatin1Char('/'))
        folder = kMaskedMarker;
    parts.networkPath = folder;
    parts.folderCut = true;
    return parts;
}

std::optional<QString> MaskedDataFolder()
{
    const auto location = Registry::value(
        Registry::Root::LocalMachine, QStringLiteral("Software\\Tolvane\\QRDatabase"), QStringLiteral("Location"));
    if (!location)
        return std::nullopt;
    return location->left(1024).section(QChar(0), 0, 0);
}

QString LaunchSiteKeyPart(const QString& launchText)
{
    const QString text = launchText.trimmed();
    const qsizetype lastSlash = text.lastIndexOf(QLatin1Char('/'));
    return lastSlash < 0 ? text : text.mid(lastSlash + 1);
}

qint32 OpenDatabase()
{
    gLastErrorNumber = 0;
    gLastErrorDescription.clear();
    gOpenFailureTold = false;

    QString error;
    bool notOpen = false;
    if (!Db::open(gConnectString, Db::kMain, &error, &notOpen, LevelsKnown, EnsureSchema)) {
        if (const int refused = g_refusedForLevel.exchange(0))
            return newerLevelRefusal(error, refused == 2 ? 2 : 99);
        return notOpen ? notOpenFailure(gConnectString, 1, error) : runtimeFailure(error);
    }
    g_refusedForLevel = 0;

    QSqlDatabase db = Db::main();

    gCommonContacts = GetBooleanValue(BoolOption::kCommonContacts);
    gCommonEvents = GetBooleanValue(BoolOption::kCommonEvents);

    // The site key travels in the launch text as cipher text; a refused one leaves the
    // key empty (the cipher has said so) and the start goes on.
    gSiteKey.clear();
    const bool enhanced = GetBooleanValue(BoolOption::kEnhancedEncryption);
    if (CheckSiteKeys(db, enhanced, &error) == SiteKeyState::Unknown)
        return runtimeFailure(error);
    if (enhanced)
        gSiteKey = DecryptStoredValue(LaunchSiteKeyPart(LaunchSource::launchText()));

    if (gCommonContacts || gCommonEvents) {
        const QString commonString = GetStringValue(QStringLiteral("CommonContacts"));
        if (!Db::open(commonString, Db::kCommon, &error, &notOpen, commonLevelCheck(commonString))) {
            if (g_refusedForLevel.exchange(0))
                return newerLevelRefusal(error, 2);
            return notOpenFailure(commonString, 2, error);
        }
        // Checked apart from the open: a failed open of the common database is code 2, a failed
        // check a run-time error.
        QSqlDatabase common = Db::common();
        if (!EnsureSchema(common, &error) || !MakeIndexesLeftOut(common, &error))
            return runtimeFailure(error);
    }

    // The schema is brought up to this program's level as a step of its own, before the options are
    // read from it: a step that fails is undone, then told, and the start stops there. Provider
    // errors are negative numbers: any code but 0 is a failed step or pass, which its box has told.
    std::optional<QSqlRecord> rowRead;
    qint32 rc = SchemaUpgrade::run(&rowRead);
    if (rc == 0)
        rc = GetGlobalValues(rowRead ? &*rowRead : nullptr);
    if (rc != 0) {
        gOpenFailureTold = true;
        return rc;
    }
    gGlobalsLoaded = true;
    return 0;
}

QString DatabaseEngineOf(const QString& connectString)
{
    switch (ConnectionString::parse(connectString).provider()) {
    case ConnectionString::Provider::Sqlite:
        return Dialect(Dialect::Engine::Sqlite).engineName();
    case ConnectionString::Provider::Postgres:
        return Dialect(Dialect::Engine::Postgres).engineName();
    case ConnectionString::Provider::Unknown:
        break;
    }
    return QString();
}

void LookAtDatabaseAhead()
{
    g_refusedForLevel = 0;
    Db::lookAhead(gConnectString, Db::kMain, LevelsKnown);
}

void CloseDatabase()
{
    Db::close(Db::kMain);
}

bool TableExists(const QString& tableName)
{
    Db::ScopedConnection connection(gConnectString);
    if (!connection.isOpen()) {
        Prompt::errorBoxProcedure(Db::kProviderError, connection.error(), QStringLiteral("TableExists"), kModule);
        return false;
    }
    QSqlError error;
    const auto row = Sql::scalar(connection.db(), Dialect::of(connection.db()).tableExistsSql(), {tableName}, &error);
    if (error.isValid()) {
        Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), QStringLiteral("TableExists"), kModule);
        return false;
    }
    return row.has_value();
}

void ClearParameters(QVariantList& parameters)
{
    parameters.clear();
}

QString ConvertSQLBooleans(const QString& sql)
{
    QString text = sql;
    const QString t = gTrueValue;
    const QString f = gFalseValue;
    if (!t.isEmpty())
        text.replace(t + QLatin1Char(' '), QStringLiteral("1 "));
    if (!f.isEmpty())
        text.replace(f + QLatin1Char(' '), QStringLiteral("0 "));
    if (!t.isEmpty())
        text.replace(t + QLatin1Char(')'), QStringLiteral("1)"));
    if (!f.isEmpty())
        text.replace(f + QLatin1Char(')'), QStringLiteral("0)"));
    if (!t.isEmpty())
        text.replace(t + QLatin1Char(','), QStringLiteral("1,"));
    if (!f.isEmpty())
        text.replace(f + QLatin1Char(','), QStringLiteral("0,"));
    if (!f.isEmpty() && text.endsWith(f))
        text = text.left(text.size() - f.size()) + QLatin1Char('0');
    else if (!t.isEmpty() && text.endsWith(t))
        text = text.left(text.size() - t.size()) + QLatin1Char('1');
    return text;
}

bool ProbeFolderWritable(const QString& folder)
{
    // A new file of a free name: an existing "Test.txt" (or a link of that name) is left alone.
    const QString base = AppPaths::withSlash(folder) + QStringLiteral("Test");
    QFile probe;
    const QString path = CreateNextFreeFile(probe, [&](int n) -> QString {
        return base + (n == 1 ? QString() : QString::number(n)) + QStringLiteral(".txt");
    });
    if (path.isEmpty()) {
        // Path and permission failures are what the original knew as error 75.
        return !(probe.error() == QFileDevice::OpenError || probe.error() == QFileDevice::PermissionsError);
    }
    probe.close();
    QCoreApplication::processEvents();
    probe.remove();
    return true;
}

void SetWorkAreaPath()
{
    // A user's files never go into the program's folder, even where it can be written (a program
    // run from its build tree or by root): they go to the user's folder of the shared folder, or,
    // for initials that would lead out of it, a link, or a folder this account may not write, to
    // the user's own data folder (the logon has said why: SharedFolderProblems). In a folder the
    // desks' group shares the work folder is the group's too (2770), so that the staff member's
    // other desk accounts write it as well; elsewhere it is the user's alone (0700).
    const QString shared = gNetworkPath + gConciergeInitials;
    if (!gNetworkPath.isEmpty() && IsPlainName(gConciergeInitials) &&
        FileModes::makeFolder(shared, FileModes::Existing::Narrowed)) {
        gWorkAreaPath = shared + QLatin1Char('/');
        return;
    }
    gWorkAreaPath = AppPaths::dataFolder();
    FileModes::makeFolder(gWorkAreaPath, FileModes::Existing::Narrowed);
}

bool IsMapPointInstalled()
{
    // Route maps come from the site's routing service; without one no address leaves the desk.
    return !SiteSettings::read(QStringLiteral("Map"), QStringLiteral("RouteService"), QString()).trimmed().isEmpty();
}

QString GetMapPointDataPath()
{
    const QString key = GetStringValue(QStringLiteral("MapPointDataPath"));
    if (key.trimmed().isEmpty())
        return QString();
    if (!Registry::keyExists(Registry::Root::CurrentUser, key))
        return QString();
    const auto value = Registry::value(Registry::Root::CurrentUser, key, QStringLiteral("DataPath"));
    if (!value)
        return QString();
    const QString path = value->left(1024).section(QChar(0), 0, 0);
    if (path == QLatin1String("xxx")) {
        ReleaseMainSplash();
        Prompt::msgBox(
            QStringLiteral(
                "Your MapPoint Installation is imcomplete\rPlease contact your IT Department and request that they\r"
                "update the DataPath value in the registry file ") +
            Registry::filePath() + QStringLiteral(",\runder the key:\r[HKEY_CURRENT_USER\\") + key +
            QStringLiteral("]\rwith the location of your MapPoint data.  Thank you."));
        return QString();
    }
    return path;
}

void ReleaseMainSplash()
{
    if (g_splashReleaser)
        g_splashReleaser();
}

void SetMainSplashReleaser(void (*releaser)())
{
    g_splashReleaser = releaser;
}
