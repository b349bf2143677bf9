/*
 * Chooses the status text of a search tab and passes it to the writer installed for the pane. The
 * texts live in one global per searchable tab, which this code reads or empties but does not fill.
 */
#include "SearchStatus.h"

#include "TextFormat.h"

#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <exception>

namespace {

StatusPaneWriter& paneWriter()
{
    static StatusPaneWriter writer;
    return writer;
}

} // namespace

void SetStatusPaneWriter(StatusPaneWriter writer)
{
    paneWriter() = std::move(writer);
}

void SetSearchStatus(const QString& tab, bool clear)
{
    QString text;
    if (clear) {
        gContactSearchStatus.clear();
        gEventSearchStatus.clear();
        gLogbookSearchStatus.clear();
        gProfileSearchStatus.clear();
        text = QStringLiteral(" ");
    } else {
        if (tab == QLatin1String("0"))
            text = gContactSearchStatus;
        else if (tab == QLatin1String("1"))
            text = gEventSearchStatus;
        else if (tab == QLatin1String("2"))
            text = gLogbookSearchStatus;
        else if (tab == QLatin1String("5"))
            text = gProfileSearchStatus;
        else
            text = QStringLiteral(" ");
        // An empty line stands for a tab without a search result; the single blank of an unknown
        // tab is not empty and stays.
        if (text.isEmpty())
            text = QStringLiteral(" 0 Entries were selected.");
    }
    // With 'clear' the stored lines are already emptied here, even when no writer is installed.
    if (!paneWriter())
        return;
    // A standard exception from the writer ends in an error box and does not reach the caller.
    try {
        paneWriter()(text);
    } catch (const std::exception& error) {
        Prompt::errorBoxProcedure(5, QString::fromLocal8Bit(error.what()), QStringLiteral("SetSearchStatus"),
                                  QStringLiteral("Module modCommon"));
    }
}

QString EntriesSelectedLine(qint64 rows)
{
    return CountOf(rows, QStringLiteral("Entry"), QStringLiteral("Entries")) +
           (rows == 1 ? QStringLiteral(" was selected") : QStringLiteral(" were selected"));
}
