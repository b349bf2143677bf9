#include "DocumentFolder.h"

#include <QDir>
#include <QFileInfo>

FolderPattern FolderFilePattern(const QString& path)
{
    QString pattern = path;
    if (pattern.endsWith(QLatin1Char('/')))
        pattern += QLatin1Char('*');
    else if (!pattern.endsWith(QLatin1Char('*')))
        pattern += QStringLiteral("/*");
    const qsizetype slash = pattern.lastIndexOf(QLatin1Char('/'));
    return {pattern.left(slash + 1), pattern.mid(slash + 1)};
}

std::optional<QStringList> ListFolderFiles(const QString& path)
{
    const FolderPattern where = FolderFilePattern(path);
    const QFileInfo folder(where.folder.isEmpty() ? QStringLiteral(".") : where.folder);
    if (!folder.isDir() || !folder.isReadable() || !folder.isExecutable())
        return std::nullopt;
    const QDir dir(folder.filePath());
    QStringList paths;
    const QStringList names = dir.entryList({where.pattern}, QDir::Files, QDir::Unsorted);
    for (const QString& name : names)
        paths << where.folder + name;
    return paths;
}
