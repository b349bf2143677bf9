#include "RestaurantList.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

namespace {

const QString kMdbFile = QStringLiteral("OTList.mdb");
const QString kCsvFile = QStringLiteral("OTList.csv");
const QString kTable = QStringLiteral("Restaurant");
constexpr int kExportTimeoutMs = 60000;

// The rows of the text, by the heading row's column names (any letter case).
QList<RestaurantRow> rowsOf(const QString& text)
{
    const QList<QStringList> cells = ParseCsvText(text);
    QList<RestaurantRow> rows;
    if (cells.isEmpty())
        return rows;
    QHash<QString, int> column;
    for (int k = 0; k < cells.first().size(); ++k)
        column.insert(cells.first().at(k).trimmed().toLower(), k);
    for (int r = 1; r < cells.size(); ++r) {
        const QStringList& line = cells.at(r);
        if (line.size() == 1 && line.first().isEmpty())
            continue;
        const auto cell = [&](const char* name) { return line.value(column.value(QLatin1String(name), -1)); };
        RestaurantRow row;
        row.metroArea = cell("metroarea");
        row.imported = cell("imported");
        row.restaurant = cell("restaurant");
        row.phone = cell("phone");
        row.address = cell("address");
        row.city = cell("city");
        row.state = cell("state");
        row.postalCode = cell("postalcode");
        row.cuisine = cell("cuisine");
        row.neighborhood = cell("neighborhood");
        row.price = cell("price");
        row.otListId = cell("otlistid").trimmed().toInt();
        row.otId = cell("otid").trimmed().toInt();
        rows.append(row);
    }
    return rows;
}

} // namespace

RestaurantListSource::RestaurantListSource(QString folder, QString exporter)
    : m_folder(std::move(folder)), m_exporter(std::move(exporter))
{
}

bool RestaurantListSource::exists() const
{
    return QFileInfo::exists(m_folder + kMdbFile) || QFileInfo::exists(m_folder + kCsvFile);
}

std::optional<QList<RestaurantRow>> RestaurantListSource::rows(QString* error) const
{
    if (QFileInfo::exists(m_folder + kMdbFile)) {
        // An argument list, never a shell: the folder's name is only ever a file name here.
        QProcess process;
        process.start(m_exporter, {m_folder + kMdbFile, kTable});
        if (!process.waitForFinished(kExportTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            *error = process.error() == QProcess::FailedToStart
                         ? QStringLiteral("The program %1 could not be started.").arg(m_exporter)
                         : QString::fromUtf8(process.readAllStandardError()).trimmed();
            process.kill();
            return std::nullopt;
        }
        return rowsOf(QString::fromUtf8(process.readAllStandardOutput()));
    }
    QFile file(m_folder + kCsvFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    return rowsOf(QString::fromUtf8(file.readAll()));
}

QList<RestaurantRow> RowsToImport(const QList<RestaurantRow>& rows, const QString& area, const QList<qint32>& marked)
{
    QList<RestaurantRow> listed;
    for (const RestaurantRow& row : rows) {
        if (row.metroArea == area && row.imported != QLatin1String("Yes") && !marked.contains(row.otListId))
            listed.append(row);
    }
    return listed;
}

QString FormatListPhone(const QString& phone)
{
    return QStringLiteral("(") + phone.mid(0, 3) + QStringLiteral(") ") + phone.mid(3, 3) + QStringLiteral("-") +
           phone.mid(6, 4);
}

QList<QStringList> ParseCsvText(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool any = false;
    for (int k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        any = true;
        if (quoted) {
            if (c == u'"') {
                if (k + 1 < text.size() && text.at(k + 1) == u'"') {
                    cell += c;
                    ++k;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && k + 1 < text.size() && text.at(k + 1) == u'\n')
                ++k;
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
        }
    }
    if (any) {
        row << cell;
        rows << row;
    }
    return rows;
}
