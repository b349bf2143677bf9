#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The layout of an entry's running text and how it is stored: the first piece in the row's
// NoteField, the rest as numbered continuation rows (LogText / LogTextArch).
//
// Lengths are counted as the text was always measured: with every apostrophe doubled, 255
// such characters a piece. A piece never ends between the two halves of a doubled apostrophe
// nor inside a surrogate pair; the stored pieces hold the plain text (single apostrophes).

inline constexpr int kLogPieceLength = 255;

struct EntryTextSplit
{
    QString noteField; // the row's piece
    QString rest;      // everything after it, empty when the text fits
};

// A text that fits, trimmed of blanks, stays whole (trimmed) in the row; a longer one keeps
// its first piece untrimmed and the rest follows.
EntryTextSplit SplitEntryText(const QString& text);
// The continuation pieces of a rest, in Sequence order.
QStringList SplitLogText(const QString& rest);
// The length of the text with its apostrophes doubled.
qsizetype DoubledLength(const QString& text);

// The note separator of the running text; a note may not contain it.
inline const QString kNoteSeparator = QStringLiteral(" ~~~ ");
bool NoteHasSeparator(const QString& note);

// The author's stamp after a note: " (initials yyyy/mm/dd hh:mm)".
QString NoteStamp(const QString& initials, const QDateTime& when);
// The running text after a save with this note: the note and its author's stamp
// " (initials yyyy/mm/dd hh:mm)" appended (after the separator unless the text is blank);
// a blank text without a note becomes the bare stamp, which begins with a blank.
QString LogNoteStamp(const QString& runningText, const QString& note, const QString& initials, const QDateTime& when);
