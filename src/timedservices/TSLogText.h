#pragma once

#include "TSLogLinks.h"

#include <QString>

#include <array>
#include <optional>

// The text of a booking's logbook entry: the booking's details written on the data-entry lines
// of the logbook category its link names, one "label value" line each in the category's order.

using TSLogValues = std::array<QString, kTSLinkPositions>;

// A link with the data-entry lines of its logbook category.
struct TSLogLinkPanel
{
    QString logType; // the category the entry is filed under
    qint32 logTypeId = 0;
    TSLogValues labels;   // slot j: the label of the category's line j as stored; empty for no line
    TSLogValues captions; // IFDEk
    TSLogValues mapped;   // the label receiving detail k; empty when none or no longer a label
};

// The link of the category in the print language (else language "0") with its category's lines;
// nothing when there is no link or a read fails (the status tells the two apart).
std::optional<TSLogLinkPanel> LoadTSLogLinkPanel(qint32 categoryId, int languageId, TSStoreStatus* status = nullptr);

// The data-entry lines of a booking: 'boxes' (slot values taken back from an earlier text) with
// each mapped detail written over its line, later details over earlier ones; then one line per
// slot whose value is not blank. Empty when nothing qualifies.
QString BuildTSLogText(const TSLogLinkPanel& panel, const TSLogValues& details, TSLogValues boxes = {});

// An entry's stored text taken apart for an update: the values of the leading lines that start
// with one of the panel's labels (up to the first line that does not), and everything after
// them, byte for byte: the creation stamp and the later notes.
struct TSOldLogText
{
    TSLogValues boxes;
    QString tail;
};
TSOldLogText TakeBackTSLogText(const TSLogLinkPanel& panel, const QString& oldText);
