#include "TextFormat.h"

#include <platform/VbCompat.h>

#include <QRegularExpression>

namespace {

bool isWordBreak(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QChar(0);
}

QString properCase(const QString& text)
{
    QString out = text;
    bool startOfWord = true;
    for (QChar& c : out) {
        if (isWordBreak(c)) {
            startOfWord = true;
            continue;
        }
        c = startOfWord ? c.toUpper() : c.toLower();
        startOfWord = false;
    }
    return out;
}

void upperAt(QString& text, qsizetype index)
{
    if (index >= 0 && index < text.size())
        text[index] = text.at(index).toUpper();
}

void replaceFirst(QString& text, QLatin1String from, QLatin1String to)
{
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, from.size(), to);
}

QString digitsPadded(const QString& numeric, int length)
{
    const auto value = static_cast<qint64>(Vb::toNumber(numeric));
    return QString::number(value).rightJustified(length, QLatin1Char('0'));
}

} // namespace

QString FormatPhoneNumber(QString& text, const QString& defaultCountry, const QString& defaultAreaCode)
{
    if (defaultCountry != QLatin1String("Canada") && defaultCountry != QLatin1String("USA"))
        return text;
    const QString asTyped = text;
    static const QRegularExpression punctuation(QStringLiteral("[()\\-. ]"));
    text.remove(punctuation);
    if (!Vb::IsNumeric(text))
        return asTyped;
    if (text.size() == 7) {
        const QString d = digitsPadded(text, 7);
        return defaultAreaCode + QLatin1Char(' ') + d.left(3) + QLatin1Char('-') + d.mid(3);
    }
    if (text.size() == 10) {
        const QString d = digitsPadded(text, 10);
        return QLatin1Char('(') + d.left(3) + QStringLiteral(") ") + d.mid(3, 3) + QLatin1Char('-') + d.mid(6);
    }
    return asTyped;
}

QString FormatTimeText(const QString& text)
{
    const QString oops = QStringLiteral("Oops");
    const auto value = Vb::CDateTime(text);
    if (!value)
        return oops;
    static const QRegularExpression decimal(QStringLiteral("\\d.*\\..*\\d"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pastNoon(QStringLiteral("^(1[3-9]|2[0-3]).*[aApP]"),
                                             QRegularExpression::DotMatchesEverythingOption);
    if (decimal.match(text).hasMatch() || pastNoon.match(text).hasMatch() || value->date() != Vb::zeroDate())
        return oops;
    return Vb::Format(*value, QStringLiteral("hh:mm AM/PM"));
}

QString ProperCaseText(QString& text)
{
    QString result = properCase(text);
    if (result.trimmed().size() > 3) {
        if (result.size() > 2 && result.at(1) == QLatin1Char('\''))
            upperAt(result, 2);
        if (const qsizetype hyphen = result.indexOf(QLatin1Char('-')); hyphen >= 0)
            upperAt(result, hyphen + 1);
        if (const qsizetype mc = result.indexOf(QLatin1String("Mc")); mc >= 0) {
            if (result.mid(mc + 2, 1) != QLatin1String(" "))
                upperAt(result, mc + 2);
        }
        if (result.startsWith(QLatin1String("M/m ")))
            result.replace(0, 4, QStringLiteral("M/M "));
        replaceFirst(result, QLatin1String(" And "), QLatin1String(" and "));
        replaceFirst(result, QLatin1String(" Iii"), QLatin1String(" III"));
        replaceFirst(result, QLatin1String(" Ii"), QLatin1String(" II"));
        replaceFirst(result, QLatin1String(" Iv"), QLatin1String(" IV"));
    }
    text = result;
    return result;
}

QString DaysToText(const QString& mask)
{
    static const char* const names[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    QString out;
    for (int i = 0; i < 7 && i < mask.size(); ++i) {
        if (mask.at(i) == QLatin1Char('1'))
            out += QLatin1String(names[i]);
    }
    return out;
}

bool IsTodaySelected(const QString& mask, const QDate& today)
{
    const int position = today.dayOfWeek() % 7; // Sunday first, counted from 0
    return position < mask.size() && mask.at(position) == QLatin1Char('1');
}

bool IsValidDate(const QString& text)
{
    return Vb::CDateTime(text).has_value();
}

QDate FirstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

QDate FirstOfPreviousMonth(const QDate& date)
{
    return FirstOfMonth(date).addMonths(-1);
}

QDate StartOfWeek(const QDate& date)
{
    return date.addDays(-(date.dayOfWeek() % 7));
}

QDateTime StartOfWeek(const QDateTime& date)
{
    return QDateTime(StartOfWeek(date.date()), date.time());
}

int DaysInMonth(int month, int year)
{
    return QDate(year, month, 1).daysInMonth();
}

QString MaskCardDigits(QString& text)
{
    const qsizetype lastBlank = text.lastIndexOf(QLatin1Char(' '));
    const qsizetype count = lastBlank >= 0 ? lastBlank + 1 : text.size() - 4;
    for (qsizetype i = 0; i < count; ++i) {
        if (text.at(i) != QLatin1Char(' ') && text.at(i) != QLatin1Char('-'))
            text[i] = QLatin1Char('x');
    }
    return text;
}

qsizetype WholeCharacterCut(const QString& text, qsizetype start, qsizetype end)
{
    if (end < text.size() && end - start > 1 && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        return end - 1;
    return end;
}

QStringList SplitTextChunks(const QString& text, qsizetype maxUnits)
{
    Q_ASSERT(maxUnits >= 2);
    QStringList pieces;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = WholeCharacterCut(text, start, start + qMin(maxUnits, text.size() - start));
        pieces << text.mid(start, end - start);
        start = end;
    }
    return pieces;
}

QString ValedictionOpening(const QString& valediction)
{
    return valediction.trimmed().isEmpty() ? QString() : valediction + QStringLiteral(", ");
}

QString CityAndState(const QString& city, const QString& state)
{
    const bool both = !city.trimmed().isEmpty() && !state.trimmed().isEmpty();
    return both ? city + QStringLiteral(", ") + state : (city.trimmed().isEmpty() ? state : city);
}

QString CityStatePostal(const QString& city, const QString& state, const QString& postal, const QString& gap)
{
    const QString place = CityAndState(city, state);
    if (postal.trimmed().isEmpty())
        return place;
    return place.trimmed().isEmpty() ? postal : place + gap + postal;
}

QString URLEncode(const QString& text)
{
    // Only blanks count as empty: a tab is encoded.
    if (QString(text).remove(QLatin1Char(' ')).isEmpty())
        return QStringLiteral("%20");
    QString out;
    for (const char byte : Vb::toAnsi(text)) {
        const auto b = static_cast<unsigned char>(byte);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
            out += QLatin1Char(static_cast<char>(b));
        else if (b == ' ')
            out += QLatin1Char('+');
        else
            out += QLatin1Char('%') + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return out;
}

bool IsEmailAddress(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    return at >= 0 && text.indexOf(QLatin1Char('.'), at) >= 0;
}

bool IsWebAddress(const QString& text)
{
    return text.contains(QLatin1Char('.'));
}

QString CountOf(qint64 count, const QString& one, const QString& many)
{
    return Vb::FormatNumber(static_cast<double>(count), QStringLiteral("###,##0")) + QLatin1Char(' ') +
           (count == 1 ? one : many);
}
