#include "EntrySnapshot.h"

#include <common/SqlText.h>
#include <platform/VbCompat.h>

#include <QRegularExpression>

namespace {

// "txtTextBox(3)" -> ("txtTextBox", 3); a name without an index gives -1.
std::pair<QString, int> splitIndex(const QString& control)
{
    static const QRegularExpression indexed(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = indexed.match(control);
    if (!match.hasMatch())
        return {control, -1};
    return {match.captured(1), match.captured(2).toInt()};
}

} // namespace

QVariant EntrySnapshotValue(const EntrySnapshot& entry, const QString& control)
{
    static const QString visible = QStringLiteral(".Visible");
    if (control.endsWith(visible)) {
        const auto [name, index] = splitIndex(control.chopped(visible.size()));
        if (index < 0 || index >= entry.lines.size())
            return {};
        if (name == QLatin1String("lblLabel"))
            return entry.lines.at(index).labelShown;
        if (name == QLatin1String("txtTextBox"))
            return entry.lines.at(index).valueShown;
        return {};
    }
    const auto [name, index] = splitIndex(control);
    if (index >= 0) {
        if (name == QLatin1String("txtSelect")) {
            const QString dates[] = {entry.referenceDate, entry.arrivalDate, entry.departureDate};
            return index < 3 ? QVariant(dates[index]) : QVariant();
        }
        if (index >= entry.lines.size())
            return {};
        const EntryPanelLine& line = entry.lines.at(index);
        if (name == QLatin1String("txtTextBox"))
            return line.value;
        if (name == QLatin1String("lblLabel"))
            return line.label;
        if (name == QLatin1String("lblDNP"))
            return line.dnp;
        if (name == QLatin1String("lblC2DE"))
            return line.c2de;
        return {};
    }
    // clang-format off
    const std::pair<const char*, QVariant> values[] = {
        {"txtFirstName", entry.firstName},
        {"txtLastName", entry.lastName},
        {"txtRoomNumber", entry.roomNumber},
        {"txtReferTime", entry.referTime},
        {"lblLogTypeID", entry.logTypeId},
        {"lblLineCount", entry.lineCount},
        {"cboTypes", entry.category},
        {"lblEntryType", entry.entryType},
        {"lblGroupID", entry.groupId},
        {"cboGroup", entry.groupName},
        {"chkComplete", entry.complete},
        {"chkCancelled", entry.cancelled},
        {"chkOnHold", entry.onHold},
        {"chkPending", entry.pending},
        {"cboNotified", entry.notified},
        {"lblLogBookID", entry.logBookId},
        {"lblProfileID", entry.profileId},
        {"lblContactID", entry.contactId},
        {"lblWhoEntered", entry.author},
        {"cboLanguage", entry.languageId},
        {"chkFontPlus", entry.largeFont},
        {"chkUseLHLogo", entry.useLogo},
        {"txtLogEntry", entry.entryText},
        {"txtDescription", entry.description},
    };
    // clang-format on
    for (const auto& [known, value] : values) {
        if (name == QLatin1String(known))
            return value;
    }
    return {};
}

QString EntryExportLine(const EntrySnapshot& entry)
{
    QString line = SingleAmpersands(entry.entryType).toUpper() + QStringLiteral(" - ");
    line += Vb::Format(entry.arrivalDate, QStringLiteral("Short Date")) + QStringLiteral(" - ");
    for (const EntryPanelLine& panelLine : entry.lines) {
        if (!panelLine.valueShown || panelLine.value.trimmed().isEmpty() || !panelLine.dnp.isEmpty())
            continue;
        line += SingleAmpersands(panelLine.label) + QLatin1Char(' ') + panelLine.value + QStringLiteral(" / ");
    }
    line.chop(3);
    return line;
}
