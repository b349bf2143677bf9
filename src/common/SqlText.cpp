#include "SqlText.h"

QString TrimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString DoubleApostrophes(const QString& text) { return QString(text).replace(QLatin1String("'"), QLatin1String("''")); }

QString SingleApostrophes(const QString& text) { return QString(text).replace(QLatin1String("''"), QLatin1String("'")); }

QString ApostrophesToBackticks(const QString& text) { return QString(text).replace(QLatin1Char('\''), QLatin1Char('`')); }

QString DoubleAmpersands(const QString& text) { return QString(text).replace(QLatin1String("&"), QLatin1String("&&")); }

QString SingleAmpersands(const QString& text) { return QString(text).replace(QLatin1String("&&"), QLatin1String("&")); }

QString PrepareSQLText(QString& text, bool doubleApostrophes)
{
    text = TrimBlanks(text);
    if (text.isEmpty())
        return QStringLiteral(" ");
    QString result = text;
    if (doubleApostrophes)
        result = DoubleApostrophes(SingleApostrophes(result));
    result.replace(QLatin1Char('|'), QLatin1Char('!'));
    result.replace(QLatin1String("&"), QLatin1String("and"));
    text = result;
    return result;
}

QString PrepareSQLTextKeepAmp(QString& text)
{
    text = TrimBlanks(text);
    if (text.isEmpty())
        return QStringLiteral(" ");
    QString result = DoubleApostrophes(SingleApostrophes(text));
    result.replace(QLatin1Char('|'), QLatin1Char('!'));
    text = result;
    return result;
}

QString RemoveLineBreaks(const QString& text)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String(" "));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return TrimBlanks(result);
}

QString RemoveCarriageReturns(const QString& text) { return TrimBlanks(QString(text).remove(QLatin1Char('\r'))); }
