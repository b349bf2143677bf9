#pragma once

#include <QIODevice>
#include <QString>

class QFile;

// Any desk account may put anything in the shared data folder, a named pipe or a device under a
// file's name among it. Opening such a thing waits, without end, for a writer or a reader that never
// comes (a pipe), or reads without end (a device); so a file the desk did not make itself is opened
// only when it is a regular file, judged by the type of what was opened, without waiting.

// Opens the existing file named by 'file' in 'mode' when it is a regular file (a link is followed).
// Anything else is refused at once by its type, nothing of it read, with errorString() saying what
// it is; a failed open leaves the system's reason there. The file is opened by the handle whose type
// was judged, so what it reads is what was judged; QFile then forgets its name (fileName() is
// empty from the open on): a caller keeps the path itself.
bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode);

// Why the path cannot be read as a file, "The file <path> is a named pipe, not a regular file,"
// and the like, for a reader that opens the path itself (a library); empty for a regular file or
// a name that is not there.
QString NotARegularFile(const QString& path);
