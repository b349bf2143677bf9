/*
 * Checks picture kinds and brings a picture into a photo folder in three steps: a name is
 * proposed, the typed answer is checked, and the file is copied under the accepted name. The steps
 * share no state, so a name that was free at the check may be taken by the time of the copy. The
 * copy therefore creates its target as a new file and reports a clash through 'present'.
 */
#include "PhotoImport.h"

#include "PhotoFolder.h"

#include <platform/FileModes.h>
#include <platform/RegularFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool taken(const QString& folder, const QString& name)
{
    return QFileInfo::exists(QDir(folder).filePath(name));
}

} // namespace

bool IsPictureFile(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix();
    for (const QString& pattern : PhotoPatterns()) {
        // A pattern starts with "*.", so mid(2) leaves the bare suffix: "*.jpg" gives "jpg", which
        // matches "Cat.JPG".
        if (suffix.compare(pattern.mid(2), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ProposedPhotoName(const QString& folder, const QString& hint, const QString& source)
{
    const QFileInfo info(source);
    QString name = info.fileName();
    if (!hint.isEmpty()) {
        const QString item = QStringLiteral("Item_") + hint + QLatin1Char('.') + info.suffix();
        if (!taken(folder, item))
            name = item;
    }
    return taken(folder, name) ? QString() : name;
}

PhotoNameCheck CheckPhotoName(const QString& folder, const QString& typed, const QString& source, QString* name)
{
    QString answer = typed.trimmed();
    name->clear();
    if (answer.isEmpty())
        return PhotoNameCheck::Again;
    if (answer.contains(QLatin1Char('/')) || answer.contains(QLatin1Char('\\')) || answer == QLatin1String(".") ||
        answer == QLatin1String(".."))
        return PhotoNameCheck::Folder;
    if (!answer.contains(QLatin1Char('.')))
        answer += QLatin1Char('.') + QFileInfo(source).suffix();
    if (taken(folder, answer))
        return PhotoNameCheck::Present;
    *name = answer;
    // The suffix counts: "a.jpg" has 5 characters and is asked again, with *name already filled as
    // the next proposal; "ab.jpg" has 6 and passes.
    return answer.size() <= 5 ? PhotoNameCheck::Again : PhotoNameCheck::Accepted;
}

bool CopyPhotoIntoFolder(const QString& source, const QString& folder, const QString& name, bool* present)
{
    const QString target = QDir(folder).filePath(name);
    *present = false;
    // Only a regular file is read (a named pipe would hold the desk), and the copy is made at the
    // folder's mode, the other desks' to see, whatever the mode of the source.
    QFile from(source);
    if (!OpenRegularFile(from, QIODevice::ReadOnly))
        return false;
    QFile to(target);
    // A new file only: one that appeared meanwhile is never replaced.
    if (!FileModes::open(to, QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *present = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
        return false;
    }
    bool copied = true;
    while (copied && !from.atEnd()) {
        const QByteArray block = from.read(1 << 16);
        copied = !block.isEmpty() && to.write(block) == block.size();
    }
    // close() returns nothing, so buffered bytes that cannot be written, as on a full disk, are
    // noticed here.
    copied = copied && to.flush();
    to.close();
    // A partial copy would keep the name taken and show as a picture.
    if (!copied)
        to.remove();
    return copied;
}
