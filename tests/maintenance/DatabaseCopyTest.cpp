// A site's database copied into an empty one of the other engine (and of the same): every table
// filled, then compared row by row and a new row saved in each identity table; real entries with
// their elements and a card, used at the copy; the refusals; a copy killed at each of its steps and
// run again; and the snapshot the source is read in.
#include <maintenance/DatabaseCopy.h>

#include <common/LogbookElements.h>
#include <logbook/DataEntryLines.h>
#include <logbook/LogbookStore.h>

#include "DbTest.h"
#include "ElementCheck.h"
#include "ProgramRace.h"
#include "QueryRows.h"

#include <platform/ProgramState.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/DbBeside.h>
#include <platform/db/Dialect.h>
#include <platform/db/DuplicateKey.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/SiteKeys.h>
#include <startup/StartupSchema.h>
#include <startup/modCryption.h>

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <csignal>
#include <functional>

namespace {

Backend otherEngineOf(Backend engine)
{
    return engine == Backend::Sqlite ? Backend::Postgres : Backend::Sqlite;
}

// A value of the column's type for the fill's row 'row': texts the COPY stream and the engines could
// get wrong (its escape and separators, an empty text beside NULL, characters of every plane),
// numbers at their edges and beyond a double's exact range.
QVariant fillValue(const Schema::Column& column, int row)
{
    // The level is the program's own, or the copy would refuse the database.
    if (column.name == QLatin1String("DBUpdateLevel"))
        return kTopDBUpdateLevel;
    const bool nullable = !column.notNull;
    switch (column.type) {
    case Schema::Type::Text:
    case Schema::Type::Memo: {
        const QString texts[] = {QStringLiteral("\\N"), QStringLiteral(""),
                                 QStringLiteral("tab\there, line\nend\r\n back\\slash \\. quote' \"q\" "
                                                "\u00e9t\u00e9 \u65e5\u672c \U0001F600 | end"),
                                 QStringLiteral("row %1").arg(row)};
        if (row == 3 && nullable)
            return Sql::null();
        return QString(texts[qMin(row, 3)] + (row > 3 ? QString::number(row) : QString()));
    }
    case Schema::Type::Integer: {
        const qint32 numbers[] = {-7, 2147483647, 42};
        return row < 3 ? QVariant(numbers[row]) : nullable && row == 3 ? Sql::null() : QVariant(row + 100);
    }
    case Schema::Type::Long: {
        const qint64 numbers[] = {Q_INT64_C(-9007199254740993), Q_INT64_C(9223372036854775807), 5};
        return row < 3 ? QVariant(numbers[row]) : nullable && row == 3 ? Sql::null() : QVariant(qint64(row));
    }
    case Schema::Type::Double: {
        const double numbers[] = {0.1, 1e300, 123456789.125};
        return row < 3 ? QVariant(numbers[row]) : nullable && row == 3 ? Sql::null() : QVariant(row + 0.5);
    }
    case Schema::Type::Boolean:
        return row % 2;
    case Schema::Type::Id:
        break;
    }
    return {};
}

const Schema::Column* idColumnOf(const Schema::Table& table)
{
    for (const Schema::Column& column : table.columns) {
        if (column.type == Schema::Type::Id)
            return &column;
    }
    return nullptr;
}

QList<Schema::Table> catalogueTables()
{
    QList<Schema::Table> tables;
    for (const Schema::Part& part : Schema::catalogue())
        tables << part.tables;
    return tables;
}

// Inserts the fill's row 'row' into the table, its id given by the database; the new id, 0 for a table
// without one, nothing when the row was refused for a key another row holds already (a trigger's).
std::optional<qint64> insertFillRow(const QSqlDatabase& db, const Schema::Table& table, int row)
{
    QStringList columns;
    QVariantList values;
    for (const Schema::Column& column : table.columns) {
        if (column.type == Schema::Type::Id)
            continue;
        columns << column.name;
        values << fillValue(column, row);
    }
    const Schema::Column* id = idColumnOf(table);
    QString sql = Sql::insertStatement(table.name, columns);
    QSqlError error;
    if (id) {
        sql += QStringLiteral(" RETURNING ") + id->name;
        if (const auto newId = Sql::insertId(db, sql, values, &error))
            return *newId;
    } else if (Sql::exec(db, sql, values, &error)) {
        return 0;
    }
    EXPECT_TRUE(Db::isDuplicateKey(error)) << table.name.toStdString() << ": " << error.text().toStdString();
    return std::nullopt;
}

// Every row of the table in one text each, sorted: numbers by their value, texts as stored, NULL
// apart from an empty text. Read through the engine's driver, apart from the copy's own reading.
QStringList tableRows(const QSqlDatabase& db, const Schema::Table& table)
{
    QStringList columns;
    for (const Schema::Column& column : table.columns)
        columns << column.name;
    QSqlQuery query = Sql::run(db, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                       QStringLiteral(" FROM ") + table.name);
    EXPECT_FALSE(query.lastError().isValid()) << query.lastError().text().toStdString();
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < table.columns.size(); ++i) {
            const QVariant value = query.value(i);
            if (Sql::isNull(value))
                values << QStringLiteral("<NULL>");
            else if (table.columns.at(i).type == Schema::Type::Double)
                values << QString::number(value.toDouble(), 'g', 17);
            else if (table.columns.at(i).type == Schema::Type::Text || table.columns.at(i).type == Schema::Type::Memo)
                values << QLatin1Char('"') + value.toString() + QLatin1Char('"');
            else
                values << QString::number(value.toLongLong());
        }
        rows << values.join(QChar(0x1F));
    }
    rows.sort();
    return rows;
}

QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(none)";
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

class DatabaseCopyTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gNetworkPath = TestScratchFolder(QStringLiteral("copy-site"));
    }
    void TearDown() override
    {
        Db::close(QStringLiteral("copy-check"));
        gNetworkPath.clear();
        DbTest::TearDown();
    }

    // Empty databases to copy into: of the other engine where it is there, and of the same.
    QList<std::pair<std::string, QString>> targets(const QString& label)
    {
        QList<std::pair<std::string, QString>> list;
        if (const QString other = emptyDatabaseString(otherEngineOf(backend()), label); !other.isEmpty())
            list.append({"into the other engine", other});
        list.append({"into the same engine", emptyDatabaseString(backend(), label)});
        return list;
    }

    CopyOutcome copy(const QString& target, const CopyTick& tick = {})
    {
        return CopyDatabase({gConnectString, target, {}}, tick);
    }

    // The copy opened as a connection of its own, for reading it.
    QSqlDatabase opened(const QString& target)
    {
        Db::close(QStringLiteral("copy-check"));
        QString error;
        EXPECT_TRUE(Db::openBeside(target, QStringLiteral("copy-check"), true, &error)) << error.toStdString();
        return QSqlDatabase::database(QStringLiteral("copy-check"), false);
    }

    // Fills every table of the catalogue, then takes the last row of each identity table out again,
    // so that the last id its identity gave lies past its largest: the ids given, by table.
    QHash<QString, qint64> fillEveryTable()
    {
        QHash<QString, qint64> lastIds;
        for (const Schema::Table& table : catalogueTables()) {
            qint64 last = 0;
            for (int row = 0; row < 5; ++row) {
                if (const auto id = insertFillRow(db(), table, row))
                    last = qMax(last, *id);
            }
            if (const Schema::Column* id = idColumnOf(table); id && last > 0) {
                EXPECT_TRUE(Sql::exec(db(),
                                      QStringLiteral("DELETE FROM ") + table.name + QStringLiteral(" WHERE ") +
                                          id->name + QStringLiteral(" = ?"),
                                      {last}));
                lastIds.insert(table.name, last);
            }
            EXPECT_GT(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + table.name)->toInt(), 0)
                << table.name.toStdString() << " holds no row";
        }
        return lastIds;
    }
};

TEST_P(DatabaseCopyTest, EveryTableIsCopiedWholeAndEachIdentityGoesOnPastTheLastIdItGave)
{
    const QHash<QString, qint64> lastIds = fillEveryTable();
    ASSERT_FALSE(lastIds.isEmpty());
    const QString file = ConnectionString::parse(gConnectString).value(QStringLiteral("Data Source"));
    const bool embedded = backend() == Backend::Sqlite;
    const QByteArray sourceFile = embedded ? fileDigest(file) : QByteArray();
    const QByteArray sourceLog = embedded ? fileDigest(file + QStringLiteral("-wal")) : QByteArray();
    QList<QStringList> sourceRows;
    for (const Schema::Table& table : catalogueTables())
        sourceRows << tableRows(db(), table);

    for (const auto& [label, target] : targets(QStringLiteral("filled"))) {
        SCOPED_TRACE(label);
        QStringList steps;
        const CopyOutcome outcome = copy(target, [&](const CopyProgress& progress) {
            if (steps.isEmpty() || steps.constLast() != progress.step.section(QLatin1Char(' '), 0, 0))
                steps << progress.step.section(QLatin1Char(' '), 0, 0);
        });
        ASSERT_EQ(outcome.result, CopyOutcome::Result::Copied) << outcome.message.toStdString();
        EXPECT_EQ(steps, TextList({"Reading", "Making", "Copying", "Making", "Continuing", "Bringing", "Checking",
                                   "Committing"}));
        EXPECT_EQ(outcome.checks.size(), catalogueTables().size());
        for (const TableCheck& check : outcome.checks)
            EXPECT_TRUE(check.same()) << check.table.toStdString();

        const QSqlDatabase copied = opened(target);
        const QList<Schema::Table> tables = catalogueTables();
        for (qsizetype i = 0; i < tables.size(); ++i)
            EXPECT_EQ(tableRows(copied, tables.at(i)), sourceRows.at(i)) << tables.at(i).name.toStdString();
        EXPECT_EQ(Sql::scalar(copied, QStringLiteral("SELECT MAX(DBUpdateLevel) FROM GlobalValues"))->toDouble(),
                  kTopDBUpdateLevel);
        // Each identity gives the id after the last one its table gave at the source, never one again.
        for (const Schema::Table& table : tables) {
            if (!lastIds.contains(table.name))
                continue;
            EXPECT_EQ(insertFillRow(copied, table, 7), lastIds.value(table.name) + 1) << table.name.toStdString();
        }
    }
    // Read in place, never written: the file and its log hold the same bytes.
    if (embedded) {
        EXPECT_EQ(fileDigest(file), sourceFile);
        EXPECT_EQ(fileDigest(file + QStringLiteral("-wal")), sourceLog);
    }
}

class DatabaseCopyUseTest : public DatabaseCopyTest
{
protected:
    void SetUp() override
    {
        DatabaseCopyTest::SetUp();
        prompt.allowUnexpected();
        QString error;
        ASSERT_NE(CheckSiteKeys(db(), false, &error), SiteKeyState::Unknown) << error.toStdString();
    }
    qint32 save(const QString& category, const QString& text, const CardInput& card = CardInput::none())
    {
        LogbookEntry entry;
        entry.entryType = category;
        entry.lastName = QStringLiteral("Okafor");
        entry.referDate = QStringLiteral("2026/05/04");
        entry.referTime = QStringLiteral("19:00");
        entry.text = text;
        const SaveStamp stamp{QStringLiteral("Ann Lee"), QStringLiteral("AL"),
                              QDateTime(QDate(2026, 5, 4), QTime(9, 30))};
        const qint32 id = InsertLogBook(entry, card, stamp);
        EXPECT_GT(id, 0);
        return id;
    }
};

// The copy serves the desk as the source did: the element index whole, the card read under the
// site's keys, a new entry saved with its elements and an id past the copied ones.
TEST_P(DatabaseCopyUseTest, TheCopyKeepsTheElementsAndTheCardsAndTakesTheNextSave)
{
    AddCategoryWithPanel(db(), QStringLiteral("Dining"), {QStringLiteral("Party Size"), QStringLiteral("Time")});
    save(QStringLiteral("Dining"), DEElementLine(QStringLiteral("Party Size"), QStringLiteral("4")) +
                                       QString(400, QLatin1Char('x')) + QStringLiteral(" Time"));
    const qint32 carded = save(QStringLiteral("Dining"), DEElementLine(QStringLiteral("Time"), QStringLiteral("20:00")),
                               CardInput::of(QStringLiteral("4111111111111111")));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE TABLE HotelNotes (Note TEXT)")));
    const auto cipherOf = [](const QSqlDatabase& database, qint32 id) {
        return QueryRows(database, QStringLiteral("SELECT EncCC FROM Logbook WHERE LogID = ") + QString::number(id));
    };
    const QStringList cipher = cipherOf(db(), carded);
    ASSERT_FALSE(cipher.value(0).isEmpty());

    for (const auto& [label, target] : targets(QStringLiteral("used"))) {
        SCOPED_TRACE(label);
        QStringList asked;
        const CopyOutcome outcome = CopyDatabase({gConnectString, target,
                                                  [&](const QStringList& unknown) {
                                                      asked = unknown;
                                                      return true;
                                                  }},
                                                 {});
        ASSERT_EQ(outcome.result, CopyOutcome::Result::Copied) << outcome.message.toStdString();
        EXPECT_EQ(asked, TextList({"hotelnotes"}));

        const QString source = gConnectString;
        QString error;
        gConnectString = target;
        ASSERT_TRUE(Db::open(target, Db::kMain, &error)) << error.toStdString();
        EXPECT_EQ(CheckSiteKeys(db(), false, &error), SiteKeyState::Match) << error.toStdString();
        EXPECT_FALSE(Sql::scalar(db(), Dialect::of(db()).tableExistsSql(), {QStringLiteral("HotelNotes")}));
        EXPECT_EQ(cipherOf(db(), carded), cipher);
        EXPECT_EQ(DecryptCCData(cipher.value(0), carded), QStringLiteral("4111111111111111"));
        const qint32 next =
            save(QStringLiteral("Dining"), DEElementLine(QStringLiteral("Party Size"), QStringLiteral("2")));
        EXPECT_GT(next, carded);
        for (const bool archive : {false, true}) {
            const ElementCheck check = CheckElements(db(), archive);
            EXPECT_EQ(ElementLines(check.kept), ElementLines(check.expected));
        }
        EXPECT_EQ(CheckElements(db(), false).kept.size(), 4);
        gConnectString = source;
        ASSERT_TRUE(Db::open(source, Db::kMain, &error)) << error.toStdString();
    }
}

// What the copy refuses, and that nothing is changed on either side when it does.
TEST_P(DatabaseCopyTest, ATargetThatIsNotEmptyOrASourceOfAnotherLevelIsRefusedAndNothingChanges)
{
    const auto tables = [](const QString& connection) {
        Db::ScopedConnection opened(connection);
        return QueryRows(opened.db(), Dialect::of(opened.db()).engine() == Dialect::Engine::Sqlite
                                          ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                           "AND name NOT LIKE 'sqlite%' ORDER BY name")
                                          : QStringLiteral("SELECT relname FROM pg_class WHERE relkind = 'r' AND "
                                                           "relnamespace = CAST(current_schema() AS regnamespace) "
                                                           "ORDER BY relname"))
            .size();
    };
    struct Case
    {
        const char* name;
        std::function<QString()> target; // made as the case needs it
        std::function<void()> before;
        const char* says;
    };
    const QString level = QString::number(kTopDBUpdateLevel, 'f', 0);
    const QList<Case> cases = {
        {"a target holding a table",
         [&] {
             const QString target = emptyDatabaseString(otherEngineOf(backend()), QStringLiteral("held"));
             const QString used = target.isEmpty() ? emptyDatabaseString(backend(), QStringLiteral("held")) : target;
             Db::ScopedConnection opened(used);
             Sql::exec(opened.db(), QStringLiteral("CREATE TABLE Guests (Name TEXT)"));
             return used;
         },
         {},
         "is not empty: it holds 1 table."},
        {"a target of another level",
         [&] {
             const QString target = newDatabaseString(QStringLiteral("older"));
             Db::ScopedConnection opened(target);
             Sql::exec(opened.db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81040"));
             return target;
         },
         {},
         "is not empty: it holds a database at level 81040, and the one to copy is at level "},
        {"a source of an earlier level", [&] { return emptyDatabaseString(backend(), QStringLiteral("fresh")); },
         [&] { Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81060")); },
         "is at level 81060, and this program copies a database of its own level, "},
        {"the source itself", [&] { return gConnectString; }, {}, "cannot be copied into itself."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = c.target();
        if (c.before)
            c.before();
        const qsizetype targetTables = tables(target);
        const QStringList sourceLevel = QueryRows(db(), QStringLiteral("SELECT DBUpdateLevel FROM GlobalValues"));
        const CopyOutcome outcome = copy(target);
        EXPECT_EQ(outcome.result, CopyOutcome::Result::Refused);
        EXPECT_TRUE(outcome.message.contains(QLatin1String(c.says))) << outcome.message.toStdString();
        EXPECT_EQ(tables(target), targetTables);
        EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT DBUpdateLevel FROM GlobalValues")), sourceLevel);
        Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ") + level);
    }

    // A source that is not there is not made, and one holding tables the program does not know is
    // copied only when the question says so.
    const QString missing = QStringLiteral("Provider=SQLite;Data Source=") + TestScratchFolder(QStringLiteral("none")) +
                            QStringLiteral("Quorvel.db");
    EXPECT_EQ(CopyDatabase({missing, emptyDatabaseString(backend(), QStringLiteral("none")), {}}, {}).result,
              CopyOutcome::Result::Refused);
    EXPECT_FALSE(QFile::exists(ConnectionString::parse(missing).value(QStringLiteral("Data Source"))));
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE TABLE HotelNotes (Note TEXT)")));
    const QString target = emptyDatabaseString(backend(), QStringLiteral("unknown"));
    const CopyOutcome declined = CopyDatabase({gConnectString, target, [](const QStringList&) { return false; }}, {});
    EXPECT_EQ(declined.result, CopyOutcome::Result::Refused);
    EXPECT_EQ(tables(target), 0);
}

// The program side of the next test: a copy killed at the step named.
const char* const kCopyKillSource = "QUORVEL_COPY_KILL_SOURCE";
const char* const kCopyKillTarget = "QUORVEL_COPY_KILL_TARGET";
const char* const kCopyKillStep = "QUORVEL_COPY_KILL_STEP";

TEST(DatabaseCopyKillProgram, CopiesUntilItIsKilledWhenStartedByTheTest)
{
    const QString source = qEnvironmentVariable(kCopyKillSource);
    if (source.isEmpty())
        GTEST_SKIP() << "runs only as the program a copy test kills";
    ScriptedPrompt prompt;
    const QString step = qEnvironmentVariable(kCopyKillStep);
    if (step == QLatin1String("commit"))
        Transaction::setBeforeCommit([] {
            std::raise(SIGKILL);
            return true;
        });
    CopyDatabase({source, qEnvironmentVariable(kCopyKillTarget), {}}, [&](const CopyProgress& progress) {
        if (progress.step.startsWith(step))
            std::raise(SIGKILL);
    });
    ADD_FAILURE() << "the copy ended without reaching " << step.toStdString();
}

TEST_P(DatabaseCopyTest, ACopyKilledAtAnyStepLeavesTheTargetEmptyForTheCopyAgain)
{
    fillEveryTable();
    QList<QStringList> sourceRows;
    for (const Schema::Table& table : catalogueTables())
        sourceRows << tableRows(db(), table);
    for (const char* step : {"Copying Logbook", "Making index", "commit"}) {
        SCOPED_TRACE(step);
        // Into the other engine where it is there: the copy a site makes.
        const QString target = targets(QStringLiteral("killed")).constFirst().second;
        RunProgramToItsKill(
            QStringLiteral("DatabaseCopyKillProgram.*"),
            {{kCopyKillSource, gConnectString}, {kCopyKillTarget, target}, {kCopyKillStep, QLatin1String(step)}});
        const CopyOutcome outcome = copy(target);
        ASSERT_EQ(outcome.result, CopyOutcome::Result::Copied) << outcome.message.toStdString();
        const QSqlDatabase copied = opened(target);
        const QList<Schema::Table> tables = catalogueTables();
        for (qsizetype i = 0; i < tables.size(); ++i)
            EXPECT_EQ(tableRows(copied, tables.at(i)), sourceRows.at(i)) << tables.at(i).name.toStdString();
    }
}

// The source is read at one moment: a save at another desk while the copy runs is not in it, and
// the check compares the copy with what was read.
TEST_P(DatabaseCopyTest, TheSourceIsCopiedAsItWasWhenTheCopyBegan)
{
    const Schema::Table last = catalogueTables().constLast();
    insertFillRow(db(), last, 0);
    const qint64 before = Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + last.name)->toLongLong();
    const QString target = targets(QStringLiteral("snapshot")).constFirst().second;
    bool saved = false;
    const CopyOutcome outcome = copy(target, [&](const CopyProgress& progress) {
        if (!saved && progress.step.startsWith(QLatin1String("Copying"))) {
            saved = true;
            ASSERT_TRUE(insertFillRow(db(), last, 2).has_value());
        }
    });
    ASSERT_EQ(outcome.result, CopyOutcome::Result::Copied) << outcome.message.toStdString();
    EXPECT_TRUE(saved);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + last.name)->toLongLong(), before + 1);
    EXPECT_EQ(Sql::scalar(opened(target), QStringLiteral("SELECT COUNT(*) FROM ") + last.name)->toLongLong(), before);
}

} // namespace

QUORVEL_DB_TEST_SUITE(DatabaseCopyTest);
QUORVEL_DB_TEST_SUITE(DatabaseCopyUseTest);
