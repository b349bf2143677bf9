#pragma once

#include "LogbookEntry.h"

#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Transaction;

// Saving a category's data-entry panel design. The lines are replaced as a whole, and a
// label whose text changed is rewritten in every stored entry of the category, live and
// archived, so that the values stored under it are still found by their label.

inline constexpr int kDELabelLength = 50;
inline const QString kReasonDesignChanged = QStringLiteral("Data Entry Design Changed.");

// One row of the designer's grid as the save takes it.
struct DEDesignRow
{
    int row = 0;         // grid row 1 to 15; the line is stored with SequenceNo row - 1
    QString label;       // empty: the row holds no line
    QString loadedLabel; // the label the row's line had when the design was loaded; empty for a new line
    bool numbersOnly = false;
    bool doNotPrint = false;
    QString contact2DE; // the link code as text; anything but a number stores 0
    bool locked = false;
};

struct DELabelRename
{
    QString from;
    QString to;
};

// The label changes a save of these rows makes: rows with a label whose loaded label holds
// more than blanks and differs from it (letter case counts).
QList<DELabelRename> DELabelRenames(const QList<DEDesignRow>& rows);

// The text with every occurrence of each old label (letter case counts) replaced by its new
// label. All labels change at once, so labels swapped or passed on between rows never mix.
QString RenameDELabels(const QString& text, const QList<DELabelRename>& renames);

// Two labels the value lookup could not tell apart (compared without regard to case).
struct DELabelClash
{
    enum class Kind { Duplicate, Contained };
    Kind kind = Kind::Duplicate;
    QString label; // the duplicate label, or the contained one
    QString other; // the label that contains it
};
// The first clash among the labels of a design, given in row order: first an equal pair in
// alphabetical order, then, row by row, a label found inside another.
std::optional<DELabelClash> FindDELabelClash(const QStringList& labels);

// An entry the rewrite left alone because its continuation text could not be read whole.
struct DESkippedEntry
{
    LogSource source = LogSource::Current;
    qint32 logId = 0;
};

// Reports the rewrite's progress: entries looked at so far out of all of the category's.
using DERewriteProgress = std::function<void(const QList<DELabelRename>& renames, int done, int total)>;

// Rewrites the renamed labels in the category's live and archived entries. A changed live
// entry gets one history row. Entries whose continuation rows are damaged are skipped.
bool UpdateDEDesign(Transaction& transaction, const QString& categoryName, const QList<DELabelRename>& renames,
                    const SaveStamp& stamp, const DERewriteProgress& progress, QList<DESkippedEntry>* skipped,
                    QSqlError* error = nullptr);

// Stores the rows as the category's design and carries the renamed labels into its entries,
// in one transaction under the category lock: on any failure the design and the entries stay
// as they were, and the error box names the failing procedure. Labels that clash, are longer
// than a line's label may be or sit in a row outside 1 to 15 are refused. Skipped entries
// are named in one message at the end. Returns 0, or the error number.
qint32 UpdateDEDefinition(qint32 logTypeId, const QList<DEDesignRow>& rows, const DERewriteProgress& progress = {},
                          const SaveStamp& stamp = CurrentSaveStamp());
