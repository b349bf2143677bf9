#pragma once

#include <QDateTime>
#include <QString>

// Notes added to an archived entry: the archive keeps the entry as it was moved, and a note
// only ever grows its text behind a post-archive marker.

// The running text after the note: " ~~~Post-Archive Note~~~ " (" ~~Post-Archive Note~~ "
// when the text is blank), the note with each "|" made "!", and the author's stamp. The old
// text stays exactly as it was.
QString ArchiveNoteText(const QString& runningText, const QString& note, const QString& initials,
                        const QDateTime& when);

// Stores the archived entry's new text: its NoteField and every LogTextArch row rewritten in
// one transaction. 0, or the error number after the error box (then nothing has changed).
qint32 UpdateArchiveText(qint32 logId, const QString& text);
