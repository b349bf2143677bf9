// Measures what the desk's long lists cost in memory: each list filled into a grid the way its page
// fills it (GridListFill, with the page's cells and colours of each row), at the sizes a database of
// 1,000,000 entries gives them: every live entry (404,796), every archived entry (595,204), the
// profiles by last name (100,000), "Due and Overdue" (47,665) and the report writer over the whole
// archive (595,204). The rows are made here with the generator's words (tools/datagen), so no
// database is needed. Each list fills a grid in a process of its own, with the desk's allocator
// settings; the figure is its peak resident memory less that before the fill, per row, beyond the
// row's own text (two bytes a character of the cells the grid keeps); goal: at most 300 bytes.
//
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++
//   cmake --build build-release --target quorvel_grid_bench
//   build-release/tools/quorvel_grid_bench [--scale 1] [--list NAME]
//
// --scale multiplies every list's size (ctest runs it at a small one); --list fills one list only.

#include <datagen/GenContext.h>
#include <datagen/Vocabulary.h>

#include <common/GridColors.h>
#include <common/GridListFill.h>
#include <common/MSFlexGrid.h>
#include <logbook/LogbookGridFill.h>
#include <platform/Heap.h>
#include <profiles/ProfileSearch.h>
#include <reportwriter/ReportWriterQuery.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <functional>

namespace {

// The goal: bytes a row beyond the row's own text.
constexpr double kGoalBytes = 300.0;

// Resident memory of this process now ("VmRSS") or at its peak ("VmHWM"), in bytes.
qint64 residentBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

QString dateText(Random& random)
{
    return QStringLiteral("%1/%2/%3")
        .arg(random.between(2022, 2026))
        .arg(random.between(1, 12), 2, 10, QLatin1Char('0'))
        .arg(random.between(1, 28), 2, 10, QLatin1Char('0'));
}

QString timeText(Random& random)
{
    return QStringLiteral("%1:%2").arg(random.between(7, 22)).arg(random.between(0, 5) * 10, 2, 10, QLatin1Char('0'));
}

QString room(Random& random)
{
    return random.chance(0.8) ? QString::number(random.between(101, 2450)) : QString();
}

LogbookGridRow logbookRow(Random& random, qint32 logId, bool archived, bool due)
{
    LogbookGridRow row;
    if (random.chance(0.5))
        row.profileMarker =
            archived ? kProfileMarker : random.pick(QStringList{kProfileMarker, QStringLiteral("(VIP)")});
    row.lastName = random.pick(LastNames());
    row.firstName = random.pick(FirstNames());
    row.cancelled = random.chance(0.03);
    row.roomNumber = room(random);
    row.category = random.pick(Categories()).name;
    row.notify = random.chance(0.3) ? random.pick(NotifiedTexts()) : QString();
    row.referDate = dateText(random);
    row.referTime = timeText(random);
    row.who = random.pick(Concierges()).initials;
    row.description = NoteText(random, false);
    row.logId = logId;
    row.enteredBy = random.pick(Concierges()).initials;
    row.complete = !due && random.chance(0.8);
    row.arrivalDate = random.chance(0.4) ? dateText(random) : QString();
    row.contactId = random.chance(0.2) ? qint32(random.between(1, 20000)) : 0;
    row.onHold = random.chance(0.02);
    row.pending = random.chance(0.05);
    return row;
}

ProfileSearchRow profileRow(Random& random, qint32 profileId)
{
    ProfileSearchRow row;
    const QString lastName = random.pick(LastNames());
    row.texts = {lastName,
                 random.pick(FirstNames()),
                 QStringLiteral("%1 Harbour Street").arg(random.between(1, 999)),
                 QStringLiteral("NY"),
                 QStringLiteral("New York"),
                 random.chance(0.5) ? dateText(random) : QString(),
                 random.chance(0.5) ? QStringLiteral("Gold") : QString(),
                 QString(),
                 QString::number(profileId),
                 random.chance(0.1) ? QStringLiteral("Do NOT Call") : QString(),
                 QString(),
                 random.chance(0.1) ? QStringLiteral("Do NOT EMail") : QString(),
                 QString(),
                 QStringLiteral("212 555 %1").arg(random.between(1000, 9999)),
                 QString(lastName.toLower() + QStringLiteral("@example.com")),
                 QString::number(random.between(10001, 10299))};
    row.fore = random.chance(0.1) ? 255 : -1;
    return row;
}

ReportWriterRow reportWriterRow(Random& random, qint32 logId)
{
    ReportWriterRow row;
    row.logId = logId;
    row.lastName = random.pick(LastNames()) + (random.chance(0.5) ? QStringLiteral(" (P)") : QString());
    row.firstName = random.pick(FirstNames());
    row.date = dateText(random);
    row.initials = random.pick(Concierges()).initials;
    row.roomNumber = room(random);
    row.whenEntered = dateText(random) + QLatin1Char(' ') + timeText(random);
    row.complete = random.chance(0.8);
    row.status = row.complete ? ReportWriterStatus::Complete : ReportWriterStatus::Incomplete;
    row.text = NoteText(random, random.chance(0.1));
    return row;
}

// A list whose rows are made as they are read, in the batches a reading hands on.
template <typename Row> ListReading<Row> madeList(qint32 rows, std::function<Row(Random&, qint32)> make)
{
    ListReading<Row> list;
    list.here = [rows, make](int, const typename ListReading<Row>::Sink& sink) -> std::optional<qint32> {
        Random random(1);
        QList<Row> batch;
        for (qint32 i = 0; i < rows; ++i) {
            batch.append(make(random, i + 1));
            if (batch.size() == kListBatchRows || i + 1 == rows) {
                sink(batch);
                batch.clear();
            }
        }
        return rows;
    };
    return list;
}

struct Figures
{
    qint64 rows = 0;
    qint64 textBytes = 0;
    qint64 addedBytes = 0;
};

// Fills 'grid' (as its page has set it up) with the list through the page's row shape and measures.
template <typename Row>
Figures fillAndMeasure(MSFlexGrid& grid, const ListReading<Row>& list,
                       std::function<MSFlexGrid::RowFill(const Row&, int)> fillOf, int lastSelectedColumn)
{
    typename GridListFill<Row>::Shape shape;
    shape.fillOf = std::move(fillOf);
    shape.lastSelectedColumn = lastSelectedColumn;
    GridListFill<Row> fill(&grid, shape);
    const qint64 before = residentBytes("VmRSS:");
    fill.fill(list, 0);
    Figures figures;
    figures.addedBytes = residentBytes("VmHWM:") - before;
    figures.rows = grid.Rows() - grid.FixedRows();
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        for (int col = 0; col < grid.Cols(); ++col)
            figures.textBytes += grid.TextMatrix(row, col).size() * qint64(sizeof(QChar));
    }
    return figures;
}

struct ListCase
{
    const char* name;
    qint64 rows;
};

const ListCase kLists[] = {
    {"Every live entry", 404796}, {"Every archived entry", 595204},   {"Profiles by last name", 100000},
    {"Due and Overdue", 47665},   {"Report writer, archive", 595204},
};

void setUpGrid(MSFlexGrid& grid, int cols)
{
    grid.setFixedCols(0);
    grid.setCols(cols);
    grid.setRows(1);
    for (int col = 0; col < cols; ++col)
        grid.setTextMatrix(0, col, QStringLiteral("Heading %1").arg(col));
    grid.resize(1200, 600);
}

// Fills one list in this process and prints "rows text-bytes added-bytes".
int measureOne(int which, qint32 rows)
{
    MSFlexGrid view;
    Figures figures;
    switch (which) {
    case 0:
    case 1:
    case 3: {
        setUpGrid(view, LogbookGrid::kColumnCount);
        const bool archived = which == 1;
        const bool due = which == 3;
        figures = fillAndMeasure<LogbookGridRow>(
            view,
            madeList<LogbookGridRow>(
                rows, [archived, due](Random& random, qint32 id) { return logbookRow(random, id, archived, due); }),
            LogbookGridRowFill, LogbookGrid::Who);
        break;
    }
    case 2:
        setUpGrid(view, 16);
        // As the Profiles page shapes its rows (frmSearchProfiles).
        figures = fillAndMeasure<ProfileSearchRow>(
            view, madeList<ProfileSearchRow>(rows, profileRow),
            [](const ProfileSearchRow& row, int gridRow) -> MSFlexGrid::RowFill {
                return {row.texts, row.fore, GridBandColor(gridRow), 8};
            },
            7);
        break;
    default:
        setUpGrid(view, kReportWriterColumns);
        // As the report writer shapes its rows (frmVenCom), the status colours its settings' defaults.
        figures = fillAndMeasure<ReportWriterRow>(
            view, madeList<ReportWriterRow>(rows, reportWriterRow),
            [](const ReportWriterRow& row, int) -> MSFlexGrid::RowFill {
                return {ReportWriterCells(row), row.complete ? 32768 : 255, -1, 7};
            },
            7);
        break;
    }
    std::printf("%lld %lld %lld\n", static_cast<long long>(figures.rows), static_cast<long long>(figures.textBytes),
                static_cast<long long>(figures.addedBytes));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Heap::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Multiplies every list's size."),
                                   QStringLiteral("factor"), QStringLiteral("1"));
    QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("Fills only the list of that name."),
                                  QStringLiteral("name"));
    // One list in this process, for the parent's table.
    QCommandLineOption childOption(QStringLiteral("one"), QStringLiteral("(internal)"), QStringLiteral("index"));
    childOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({scaleOption, listOption, childOption});
    parser.process(app);
    const double scale = parser.value(scaleOption).toDouble();
    if (scale <= 0) {
        std::fprintf(stderr, "--scale wants a positive number\n");
        return 2;
    }
    const auto sizeOf = [scale](const ListCase& list) { return qint32(qMax<qint64>(1, qint64(list.rows * scale))); };
    if (parser.isSet(childOption)) {
        const int which = parser.value(childOption).toInt();
        return measureOne(which, sizeOf(kLists[which]));
    }

    std::printf("Memory of the long lists filled as their pages fill them, each in a process of its own: peak\n"
                "resident memory less that before the fill, per row, beyond the row's own text (2 bytes a\n"
                "character of its cells). Goal: at most %.0f bytes a row.\n",
                kGoalBytes);
    std::printf("%-24s %8s %10s %10s %12s %6s\n", "list", "rows", "text B/row", "peak MB", "beyond B/row", "goal");
    bool allMet = true;
    bool anyRun = false;
    for (int which = 0; which < int(std::size(kLists)); ++which) {
        if (parser.isSet(listOption) && parser.value(listOption) != QLatin1String(kLists[which].name))
            continue;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), QString::number(which),
                                                              QStringLiteral("--scale"), parser.value(scaleOption)});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::fprintf(stderr, "%s: the measuring process failed\n", kLists[which].name);
            return 1;
        }
        const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
        if (values.size() != 3 || values.at(0).toLongLong() <= 0) {
            std::fprintf(stderr, "%s: no figures\n", kLists[which].name);
            return 1;
        }
        anyRun = true;
        const double rows = double(values.at(0).toLongLong());
        const double textPerRow = double(values.at(1).toLongLong()) / rows;
        const double added = double(values.at(2).toLongLong());
        const double beyond = added / rows - textPerRow;
        const bool met = beyond <= kGoalBytes;
        allMet = allMet && met;
        std::printf("%-24s %8.0f %10.0f %10.1f %12.0f %6s\n", kLists[which].name, rows, textPerRow,
                    added / (1024.0 * 1024.0), beyond, met ? "met" : "missed");
    }
    if (!anyRun) {
        std::fprintf(stderr, "No list of that name.\n");
        return 2;
    }
    std::printf("%s\n", allMet ? "Every list within the goal." : "Not every list within the goal.");
    return 0;
}
