#include "ExportProgress.h"

#include <common/TextFormat.h>

namespace {

// Often enough for the windows to paint, seldom enough to cost nothing beside the rows.
constexpr qint64 kTellEveryMs = 100;

} // namespace

ExportProgress::ExportProgress(const QString& what) : m_what(what), m_box(Prompt::beginProgress(what))
{
    tell(0);
}

void ExportProgress::written(qint64 rows)
{
    if (m_sinceTold.elapsed() >= kTellEveryMs)
        tell(rows);
}

void ExportProgress::tell(qint64 rows)
{
    // How many rows there are is not known until the last is read: the box tells the count so far.
    m_box->progress(rows, 0,
                    m_what + QLatin1Char(' ') + CountOf(rows, QStringLiteral("row"), QStringLiteral("rows")) +
                        QStringLiteral(" written."));
    m_sinceTold.start();
}
