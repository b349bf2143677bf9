#pragma once

#include <QString>

// Reader and writer of Windows profile-string files ("[Section]" headers and
// "key=value" lines), with the platform's rules: section and key names compare
// without regard to case, values are trimmed and lose one pair of enclosing quotes,
// a read fills a buffer of 'bufferSize' characters (so at most bufferSize - 1 come
// back), and a write keeps every other line of the file as it was.
namespace ProfileFile {

QString read(const QString& section, const QString& key, const QString& defaultValue, const QString& path,
             int bufferSize = 255);
// False when the file could not be written, and for a section, key or value holding a line
// break (CR or LF), which is refused so that no write can add a section or a key.
bool write(const QString& section, const QString& key, const QString& value, const QString& path);
// Deletes the key from the section (a write without any value); the rest of the file stays as
// it was. True when the key is gone, also when it was never there.
bool removeKey(const QString& section, const QString& key, const QString& path);

} // namespace ProfileFile
