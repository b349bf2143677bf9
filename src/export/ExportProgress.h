#pragma once

#include <platform/Prompt.h>

#include <QElapsedTimer>
#include <QString>

#include <memory>

// The progress box of an export that writes rows as it reads them: begun with the export, it shows
// once the export has lasted a moment (the prompt layer's box) and counts the lines written, so the
// windows go on painting while a long file is written.
class ExportProgress
{
public:
    explicit ExportProgress(const QString& what);

    // The rows written so far; told to the box a few times a second at most.
    void written(qint64 rows);

private:
    void tell(qint64 rows);

    QString m_what;
    std::unique_ptr<Prompt::Waiting> m_box;
    QElapsedTimer m_sinceTold;
};
