/*
 * Collects the texts that C++ sources spell out, each with its file and the line it begins on.
 * SourceTexts walks the src folder and hands each file's contents to SourceTextsOf, which runs a
 * Reader over them. The Reader makes one pass with a single position, skips comments, directives
 * and character literals, and joins literals that form one text. It goes by the look of the
 * characters and does not parse the language.
 */
#include "SourceTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// All helpers share m_at, and those that skip or read leave it just behind what they took. A
// Reader serves one call of texts(): a second would begin at the end and find nothing.
class Reader
{
public:
    Reader(const QString& file, const QString& text) : m_file(file), m_text(text) {}

    // The order of the tries matters. Comments go first, so quotes in them open no text;
    // directives next, so an include's name is not taken for one; character literals before
    // strings, so '"' does not start a string.
    QList<SourceText> texts()
    {
        QList<SourceText> found;
        while (m_at < m_text.size()) {
            if (skipCommentOrSpace())
                continue;
            const QChar c = m_text.at(m_at);
            if (c == QLatin1Char('#') && atLineStart()) {
                skipDirective();
                continue;
            }
            if (c == QLatin1Char('\'')) {
                skipCharacter();
                continue;
            }
            if (const qsizetype start = literalStart(); start >= 0) {
                // The line is taken before reading moves the position, so a text joined over
                // several lines carries the line of its first literal.
                SourceText text{m_file, lineOf(m_at), QString()};
                m_at = start;
                text.text = readLiteral();
                while (continues())
                    text.text += readLiteral();
                found.append(text);
                continue;
            }
            ++m_at;
        }
        return found;
    }

private:
    // Past the end this gives a null character, so looking one ahead at the last character needs
    // no check of its own.
    QChar at(qsizetype i) const { return i < m_text.size() ? m_text.at(i) : QChar(); }

    int lineOf(qsizetype position) const { return int(m_text.left(position).count(QLatin1Char('\n'))) + 1; }

    // Looks back to the previous line break: an indented # still begins a directive, one behind
    // other code does not.
    bool atLineStart() const
    {
        for (qsizetype i = m_at - 1; i >= 0 && m_text.at(i) != QLatin1Char('\n'); --i)
            if (!m_text.at(i).isSpace())
                return false;
        return true;
    }

    // Takes one space or one comment and returns true if it moved. A line comment stops before its
    // line break, which the next call takes as space. An unclosed block comment runs to the end of
    // the text.
    bool skipCommentOrSpace()
    {
        if (m_text.at(m_at).isSpace()) {
            ++m_at;
            return true;
        }
        if (m_text.at(m_at) != QLatin1Char('/'))
            return false;
        if (at(m_at + 1) == QLatin1Char('/')) {
            const qsizetype end = m_text.indexOf(QLatin1Char('\n'), m_at);
            m_at = end < 0 ? m_text.size() : end;
            return true;
        }
        if (at(m_at + 1) == QLatin1Char('*')) {
            const qsizetype end = m_text.indexOf(QLatin1String("*/"), m_at + 2);
            m_at = end < 0 ? m_text.size() : end + 2;
            return true;
        }
        return false;
    }

    // A directive goes to its line's end, lines continued with a backslash included.
    void skipDirective()
    {
        while (m_at < m_text.size() && m_text.at(m_at) != QLatin1Char('\n')) {
            // Steps over the character behind the backslash too, which for a continued line is its
            // line break.
            if (m_text.at(m_at) == QLatin1Char('\\'))
                ++m_at;
            ++m_at;
        }
    }

    void skipCharacter()
    {
        // A digit separator (1'000) is no character literal.
        if (m_at > 0 && m_text.at(m_at - 1).isDigit()) {
            // In 1'000 the mark follows a digit: only the mark is passed, as skipping to a closing
            // quote would swallow the code behind it.
            ++m_at;
            return;
        }
        ++m_at;
        while (m_at < m_text.size() && m_text.at(m_at) != QLatin1Char('\'')) {
            // An escaped quote, as in '\'', does not end the literal.
            if (m_text.at(m_at) == QLatin1Char('\\'))
                ++m_at;
            ++m_at;
        }
        ++m_at;
    }

    // Where the literal at the current place begins (its quote or its raw marker), -1 when none does:
    // a quote, or an encoding prefix (u8, u, U, L) and an R right before it, not inside a name.
    qsizetype literalStart() const
    {
        // \G ties the match to the current place; without it a literal further on would count as
        // one here.
        static const QRegularExpression prefix(QStringLiteral("\\G(?:u8|u|U|L)?R?\""));
        if (m_at > 0 && (m_text.at(m_at - 1).isLetterOrNumber() || m_text.at(m_at - 1) == QLatin1Char('_')))
            return -1;
        const QRegularExpressionMatch match = prefix.match(m_text, m_at);
        return match.hasMatch() ? m_at : -1;
    }

    // Must be called at a literal, as literalStart() or continues() has made sure: the first loop
    // passes an encoding prefix and looks for the quote or the R without a check for the end.
    QString readLiteral()
    {
        while (m_text.at(m_at) != QLatin1Char('"') && m_text.at(m_at) != QLatin1Char('R'))
            ++m_at;
        if (m_text.at(m_at) == QLatin1Char('R'))
            return readRaw();
        ++m_at; // the opening quote
        QString text;
        while (m_at < m_text.size() && m_text.at(m_at) != QLatin1Char('"')) {
            QChar c = m_text.at(m_at++);
            if (c == QLatin1Char('\\') && m_at < m_text.size()) {
                const QChar escaped = m_text.at(m_at++);
                switch (escaped.unicode()) {
                case 'n':
                    c = QLatin1Char('\n');
                    break;
                case 'r':
                    c = QLatin1Char('\r');
                    break;
                case 't':
                    c = QLatin1Char('\t');
                    break;
                default:
                    // An escape such as \x41 loses its backslash and reads as x41.
                    c = escaped; // \\ \" \' and the rest, as far as a check of words goes
                    break;
                }
            }
            text += c;
        }
        ++m_at; // the closing quote
        return text;
    }

    QString readRaw()
    {
        m_at += 2; // R"
        const qsizetype open = m_text.indexOf(QLatin1Char('('), m_at);
        // The closing mark is built from the delimiter between the quote and the bracket. For
        // R"(C:\temp)" it is empty, the mark is )" and the text is C:\temp, its backslash
        // untouched; for R"cpp( the mark is )cpp".
        const QString closing = QLatin1Char(')') + m_text.mid(m_at, open - m_at) + QLatin1Char('"');
        const qsizetype end = m_text.indexOf(closing, open);
        const QString text = m_text.mid(open + 1, end - open - 1);
        m_at = end + closing.size();
        return text;
    }

    // True when the text goes on in another literal, the current place then at it: literals side
    // by side, or a literal macro closed and "+" another.
    bool continues()
    {
        // "a") + QStringLiteral("b") is read as ab, while a name between the two ends the text.
        // The lookahead leaves the next literal unread, so the position stops at its prefix or
        // quote, where readLiteral() expects it.
        static const QRegularExpression next(QStringLiteral(
            "\\G(?:\\s|//[^\\n]*\\n)*(?:\\)\\s*\\+\\s*(?:QStringLiteral|QLatin1String|QLatin1StringView)\\s*\\(\\s*)?"
            "(?=(?:u8|u|U|L)?R?\")"));
        const QRegularExpressionMatch match = next.match(m_text, m_at);
        if (!match.hasMatch())
            return false;
        m_at = match.capturedEnd();
        return true;
    }

    QString m_file;
    QString m_text;
    qsizetype m_at = 0;
};

} // namespace

QList<SourceText> SourceTextsOf(const QString& file, const QString& contents)
{
    return Reader(file, contents).texts();
}

QList<SourceText> SourceTexts(const QString& sourceRoot)
{
    const QString root = sourceRoot + QStringLiteral("/src");
    QList<SourceText> found;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Files are named relative to src, as in platform/Registry.cpp, so the names do not depend
        // on where the sources lie. A file that cannot be opened adds no texts.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        found.append(SourceTextsOf(QDir(root).relativeFilePath(path), QString::fromUtf8(file.readAll())));
    }
    return found;
}
