#include "EntryText.h"

#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <platform/VbCompat.h>

namespace {

int weight(QChar c)
{
    return c == QLatin1Char('\'') ? 2 : 1;
}

// The end of the piece that starts at 'from': as many characters as fit into 'limit'
// doubled characters. An apostrophe that no longer fits with its double, or a surrogate
// pair that would be cut, opens the next piece.
qsizetype pieceEnd(const QString& text, qsizetype from, int limit)
{
    qsizetype end = from;
    qsizetype used = 0;
    while (end < text.size()) {
        const int w = weight(text.at(end));
        if (used + w > limit)
            break;
        used += w;
        ++end;
    }
    return WholeCharacterCut(text, from, end);
}

} // namespace

qsizetype DoubledLength(const QString& text)
{
    return text.size() + text.count(QLatin1Char('\''));
}

EntryTextSplit SplitEntryText(const QString& text)
{
    const QString trimmed = TrimBlanks(text);
    if (DoubledLength(trimmed) <= kLogPieceLength)
        return {trimmed, QString()};
    const qsizetype end = pieceEnd(text, 0, kLogPieceLength);
    return {text.left(end), text.mid(end)};
}

QStringList SplitLogText(const QString& rest)
{
    QStringList pieces;
    qsizetype from = 0;
    while (from < rest.size()) {
        const qsizetype end = pieceEnd(rest, from, kLogPieceLength);
        pieces << rest.mid(from, end - from);
        from = end;
    }
    return pieces;
}

bool NoteHasSeparator(const QString& note)
{
    return note.contains(kNoteSeparator);
}

QString NoteStamp(const QString& initials, const QDateTime& when)
{
    return QStringLiteral(" (") + initials + QLatin1Char(' ') + Vb::Format(when, QStringLiteral("yyyy/mm/dd hh:mm")) +
           QLatin1Char(')');
}

QString LogNoteStamp(const QString& runningText, const QString& note, const QString& initials, const QDateTime& when)
{
    const QString stamp = NoteStamp(initials, when);
    QString text = runningText;
    if (!TrimBlanks(note).isEmpty()) {
        if (TrimBlanks(text).isEmpty())
            text = note + stamp;
        else
            text += kNoteSeparator + note + stamp;
    }
    if (TrimBlanks(text).isEmpty())
        text = stamp;
    return text;
}
