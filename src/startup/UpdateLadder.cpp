#include "UpdateLadder.h"

#include "OptionReaders.h"

#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QRegularExpression>

namespace {

UpdateProgress* g_progress = nullptr;

const QString kOverflow = QStringLiteral("Overflow");
constexpr int kSliceRows = 500;

// Statement numbers shown after "Line Number:" in the pass's error box.
enum Line {
    kLineLogbookCCV = 1049,
    kLineLostAndFound = 1050,
    kLineFailedLogOns = 1051,
    kLineReferTimes = 1052,
    kLineAllRentals = 1053,
    kLineSalutation = 1054,
};

enum class StepResult { Done, Failed, LevelNotWritten };

class Ladder
{
public:
    Ladder(QSqlDatabase& db, GlobalValuesPass& pass) : m_db(db), m_pass(pass), m_dialect(Dialect::of(db)) {}

    bool run(qint32 storedLevel);

private:
    // A statement through the pass's statement buffer (shown in the error box).
    bool exec(const QString& sql, const QVariantList& params, int line)
    {
        m_pass.sql = sql;
        return execLocal(sql, params, line);
    }

    // A statement kept out of the statement buffer.
    bool execLocal(const QString& sql, const QVariantList& params, int line)
    {
        QSqlError error;
        if (Sql::exec(m_db, sql, params, &error))
            return true;
        failWith(error, line);
        return false;
    }

    void failWith(const QSqlError& error, int line)
    {
        const int number = Db::errorNumber(error);
        m_pass.fail(number != 0 ? number : Db::kProviderError, error.text(), line);
    }

    bool hasColumn(const QString& table, const QString& column) const
    {
        const QStringList columns = m_dialect.columnNames(m_db, table);
        return std::any_of(columns.cbegin(), columns.cend(),
                           [&](const QString& name) { return name.compare(column, Qt::CaseInsensitive) == 0; });
    }

    // Adds a column unless a schema check or an earlier pass already added it. Table and
    // column names come from the fixed steps below.
    bool addColumn(const QString& table, const QString& column, const QString& type, int line, bool* added = nullptr)
    {
        const bool missing = !hasColumn(table, column);
        if (added)
            *added = missing;
        if (!missing)
            return true;
        return execLocal(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + column + QLatin1Char(' ') +
                             type,
                         {}, line);
    }

    bool step81049()
    {
        return exec(QStringLiteral("UPDATE LogbookCCV SET MsgSource = ?"), {QStringLiteral("L")}, kLineLogbookCCV);
    }

    bool step81050()
    {
        return addColumn(QStringLiteral("LostAndFound"), QStringLiteral("RoomNumber"), m_dialect.textType(),
                         kLineLostAndFound) &&
               addColumn(QStringLiteral("LostAndFound"), QStringLiteral("LastStatusBy"), m_dialect.textType(),
                         kLineLostAndFound) &&
               addColumn(QStringLiteral("LostAndFound"), QStringLiteral("LastStatusDateTime"), m_dialect.textType(),
                         kLineLostAndFound);
    }

    bool step81051()
    {
        return addColumn(QStringLiteral("FailedLogOns"), QStringLiteral("MsgSource"), m_dialect.textType(),
                         kLineFailedLogOns) &&
               exec(QStringLiteral("UPDATE FailedLogOns SET MsgSource = ?"), {QStringLiteral("U")}, kLineFailedLogOns);
    }

    bool step81052();
    bool convertTable(const QString& table, const QString& key, const QString& process, bool timeSegments);

    bool step81053()
    {
        bool added = false;
        if (!addColumn(QStringLiteral("Zedodidur"), QStringLiteral("AllRentals"), m_dialect.booleanType(),
                       kLineAllRentals, &added))
            return false;
        if (!added) {
            // The schema check of this start may have added the column before the ladder ran:
            // then it holds no value yet and the accounts still need theirs.
            QSqlError error;
            const QString count = QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE AllRentals IS NOT NULL");
            m_pass.sql = count;
            const auto set = Sql::scalar(m_db, count, {}, &error);
            if (error.isValid()) {
                failWith(error, kLineAllRentals);
                return false;
            }
            if (set && set->toInt() > 0)
                return true;
        }
        return exec(QStringLiteral("UPDATE Zedodidur SET AllRentals = ? WHERE Restricted = ?"), {true, false},
                    kLineAllRentals);
    }

    bool step81054()
    {
        return addColumn(QStringLiteral("Profile"), QStringLiteral("Salutation"), m_dialect.textType(),
                         kLineSalutation);
    }

    StepResult runStep(qint32 level, bool (Ladder::*body)());

    QSqlDatabase& m_db;
    GlobalValuesPass& m_pass;
    Dialect m_dialect;
};

bool writeLevel(const QSqlDatabase& db, qint32 level)
{
    QSqlError error;
    if (Sql::exec(db, QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ?"), {level}, &error))
        return true;
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("UpdateDBLevel"),
                               QStringLiteral("Module modWhereDB"), error.text());
    return false;
}

StepResult Ladder::runStep(qint32 level, bool (Ladder::*body)())
{
    Transaction transaction(m_db);
    if (!(this->*body)())
        return StepResult::Failed; // rolled back: the step stays undone and runs again
    if (!writeLevel(m_db, level))
        return StepResult::LevelNotWritten;
    if (!transaction.commit()) {
        failWith(m_db.lastError(), 0);
        return StepResult::Failed;
    }
    return StepResult::Done;
}

bool Ladder::run(qint32 storedLevel)
{
    struct Step
    {
        qint32 level;
        bool (Ladder::*body)();
    };
    static const Step steps[] = {
        {81049, &Ladder::step81049}, {81050, &Ladder::step81050}, {81051, &Ladder::step81051},
        {81052, &Ladder::step81052}, {81053, &Ladder::step81053}, {81054, &Ladder::step81054},
    };
    for (const Step& step : steps) {
        if (storedLevel >= step.level)
            continue;
        const StepResult result = runStep(step.level, step.body);
        if (g_progress && step.level == 81052)
            g_progress->close();
        if (result == StepResult::Failed)
            return false;
        // A later step would write a higher level over the undone one and it would never
        // run again: the climb stops here and goes on at the next start.
        if (result == StepResult::LevelNotWritten)
            return true;
    }
    return true;
}

bool Ladder::step81052()
{
    if (g_progress)
        g_progress->open();
    const bool timeSegments = GetBooleanValue(QStringLiteral("TimeSegments"));
    return convertTable(QStringLiteral("Logbook"), QStringLiteral("LogID"), QStringLiteral("Updating LogBook entries"),
                        timeSegments) &&
           convertTable(QStringLiteral("LogbookArch"), QStringLiteral("LogID"),
                        QStringLiteral("Updating LogBook Archive entries"), timeSegments) &&
           convertTable(QStringLiteral("GroupLog"), QStringLiteral("GroupLogID"),
                        QStringLiteral("Updating GroupLog entries"), timeSegments);
}

bool Ladder::convertTable(const QString& table, const QString& key, const QString& process, bool timeSegments)
{
    // Table and key names come from the fixed list of step 81052.
    QSqlError error;
    const auto total = Sql::scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM ") + table, {}, &error);
    if (error.isValid()) {
        failWith(error, kLineReferTimes);
        return false;
    }
    const QString totalText = total ? total->toString() : QString();
    if (g_progress)
        g_progress->setProcess(process);

    // Read in slices by key: a statement cannot run on a connection while another one
    // still streams its rows, and a whole table is not held in memory.
    const QString select = QStringLiteral("SELECT ") + key + QStringLiteral(", ReferTime FROM ") + table;
    const QString order = QStringLiteral(" ORDER BY ") + key + QLatin1Char(' ') + m_dialect.limit(kSliceRows);
    const QString firstSlice = select + order;
    const QString nextSlice = select + QStringLiteral(" WHERE ") + key + QStringLiteral(" > ?") + order;
    const QString update =
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ReferTime = ? WHERE ") + key + QStringLiteral(" = ?");
    qint64 row = 0;
    QVariant lastKey;
    for (;;) {
        m_pass.sql = lastKey.isValid() ? nextSlice : firstSlice;
        QSqlQuery rows = lastKey.isValid() ? Sql::run(m_db, nextSlice, {lastKey}) : Sql::run(m_db, firstSlice);
        if (rows.lastError().isValid()) {
            failWith(rows.lastError(), kLineReferTimes);
            return false;
        }
        QList<std::pair<QVariant, QVariant>> slice;
        while (rows.next())
            slice.append({rows.value(0), rows.value(1)});
        rows.finish();
        for (const auto& [id, referTime] : slice) {
            ++row;
            if (g_progress)
                g_progress->setStatus(QStringLiteral("Updating ") + QString::number(row) + QStringLiteral(" of ") +
                                      totalText);
            const std::optional<QString> time = ConvertReferTime(referTime, timeSegments);
            if (!time) {
                m_pass.fail(kErrOverflow, kOverflow, kLineReferTimes);
                return false;
            }
            if (table != QLatin1String("LogbookArch"))
                m_pass.sql = update;
            if (!execLocal(update, {*time, id}, kLineReferTimes))
                return false;
        }
        if (slice.size() < kSliceRows)
            break;
        lastKey = slice.last().first;
    }
    return true;
}

} // namespace

void SetUpdateProgress(UpdateProgress* progress)
{
    g_progress = progress;
}

UpdateProgress* CurrentUpdateProgress()
{
    return g_progress;
}

void GlobalValuesPass::fail(qint32 errorNumber, const QString& errorDescription, int atLine)
{
    number = errorNumber;
    description = errorDescription;
    line = atLine;
}

bool RunUpdateLadder(QSqlDatabase& db, qint32 storedLevel, GlobalValuesPass& pass)
{
    Ladder ladder(db, pass);
    const bool ok = ladder.run(storedLevel);
    return ok && !pass.failed();
}

void UpdateDBLevel(qint32 level)
{
    writeLevel(Db::main(), level);
}

std::optional<QString> ConvertReferTime(const QVariant& referTime, bool timeSegments)
{
    // Empty, not NULL: the column holds a time or an empty text from now on.
    const QString empty = QStringLiteral("");
    const QString text = Sql::isNull(referTime) ? QString() : referTime.toString();
    if (text == QLatin1String("00"))
        return empty;
    // A pass that stopped part-way leaves converted rows behind; they keep their time.
    static const QRegularExpression clock(QStringLiteral("^\\d{2}:\\d{2}$"));
    if (clock.match(text).hasMatch())
        return text;

    int code = 0;
    if (Vb::IsNumeric(text)) {
        const double value = Vb::toNumber(text);
        if (!Vb::FitsCInt(value))
            return std::nullopt;
        code = Vb::CInt(value);
    }
    if (timeSegments) {
        static const QStringList segments = {QStringLiteral(""),      QStringLiteral("08:00"), QStringLiteral("10:00"),
                                             QStringLiteral("12:00"), QStringLiteral("15:00"), QStringLiteral("18:00"),
                                             QStringLiteral("20:00")};
        // A code outside the segments names no time of day.
        return code >= 0 && code < segments.size() ? segments.at(code) : empty;
    }
    if (code < 1)
        return empty;
    if (code * 30 > 32767)
        return std::nullopt;
    const int minutes = ((code - 1) * 30) % (24 * 60);
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
