#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The file list of the document-link window: the files of a chosen folder as full paths.

struct FolderPattern
{
    QString folder;  // up to and including the last "/"
    QString pattern; // the file-name pattern
};

// A folder path ending in "/" lists every file in it; one ending in "*" is a pattern as it
// stands; any other path is a folder whose every file is listed.
FolderPattern FolderFilePattern(const QString& path);

// The full paths of the ordinary files (no folders, hidden or special files) that match, in the
// order the file system gives them; nothing when the folder cannot be read.
std::optional<QStringList> ListFolderFiles(const QString& path);
