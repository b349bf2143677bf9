#include "TSLogText.h"

#include <common/SqlText.h>
#include <logbook/DataEntryLines.h>

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
// Where an author's stamp " (initials yyyy/mm/dd hh:mm" begins.
const QRegularExpression kStampStart(QStringLiteral(" \\([^()\\r\\n]* \\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}"));

// The label as its line shows it.
QString lineLabel(const QString& label)
{
    return SingleAmpersands(label);
}

} // namespace

std::optional<TSLogLinkPanel> LoadTSLogLinkPanel(qint32 categoryId, int languageId, TSStoreStatus* status)
{
    const auto link = GetTSLogLinkForLanguage(categoryId, languageId, status);
    if (!link)
        return std::nullopt;
    const auto lines = GetDEDesignLines(link->logTypeId);
    if (!lines) {
        SetTSStoreStatus(status, TSStoreStatus::refused(QStringLiteral("LoadTSLogLinkPanel"), 0,
                                                        QStringLiteral("The data-entry lines could not be read.")));
        return std::nullopt;
    }
    TSLogLinkPanel panel;
    panel.logType = link->logType;
    panel.logTypeId = link->logTypeId;
    for (const DEDesignLine& line : *lines) {
        if (line.sequenceNo >= 0 && line.sequenceNo < kTSLinkPositions)
            panel.labels[line.sequenceNo] = line.labelText;
    }
    panel.captions = link->captions;
    for (int k = 0; k < kTSLinkPositions; ++k) {
        const QString& element = link->elements.at(k);
        if (!element.trimmed().isEmpty() &&
            std::find(panel.labels.cbegin(), panel.labels.cend(), element) != panel.labels.cend())
            panel.mapped[k] = element;
    }
    return panel;
}

QString BuildTSLogText(const TSLogLinkPanel& panel, const TSLogValues& details, TSLogValues boxes)
{
    for (int k = 0; k < kTSLinkPositions; ++k) {
        if (panel.captions.at(k).trimmed().isEmpty() || panel.mapped.at(k).trimmed().isEmpty())
            continue;
        for (int j = 0; j < kTSLinkPositions; ++j) {
            if (!panel.labels.at(j).isEmpty() && panel.labels.at(j) == panel.mapped.at(k)) {
                boxes[j] = details.at(k);
                break;
            }
        }
    }
    QList<DESlotValue> slots;
    for (int j = 0; j < kTSLinkPositions; ++j)
        slots.append({!panel.labels.at(j).isEmpty(), lineLabel(panel.labels.at(j)), boxes.at(j)});
    return BuildDEElementBlock(slots, true);
}

TSOldLogText TakeBackTSLogText(const TSLogLinkPanel& panel, const QString& oldText)
{
    TSOldLogText old;
    qsizetype position = 0;
    while (position < oldText.size()) {
        qsizetype end = oldText.indexOf(kLineEnd, position);
        qsizetype next = end + kLineEnd.size();
        // A last line without its line end runs up to the stamp that follows it, if any.
        if (end < 0) {
            const QRegularExpressionMatch stamp = kStampStart.match(oldText, position);
            end = stamp.hasMatch() ? stamp.capturedStart() : oldText.size();
            next = end;
        }
        const QString line = oldText.mid(position, end - position);
        // The longest label that starts the line, so "Service" does not take "Service Name" lines.
        int slot = -1;
        qsizetype longest = -1;
        for (int j = 0; j < kTSLinkPositions; ++j) {
            if (panel.labels.at(j).isEmpty())
                continue;
            const QString prefix = lineLabel(panel.labels.at(j)) + QLatin1Char(' ');
            if (line.startsWith(prefix, Qt::CaseInsensitive) && prefix.size() > longest) {
                slot = j;
                longest = prefix.size();
            }
        }
        if (slot < 0)
            break;
        if (old.boxes[slot].isEmpty())
            old.boxes[slot] = line.mid(longest);
        position = next;
    }
    old.tail = oldText.mid(position);
    return old;
}
