/*
 * Converts between typed or stored text and numbers, booleans, dates and single-byte text,
 * following the rules of the older runtime that the data was written under. Text parsers return an
 * empty optional instead of failing, and the numeric ones pass IsNumeric before toNumber reads the
 * digits. Number conversions share one half-to-even rounding helper, while FormatNumber rounds
 * halves away from zero. Date parsing funnels into the two-argument CDate, and date output mostly
 * into Format for a QDateTime. The one piece of changeable state is the today source, consulted
 * only when a month and day come without a year.
 */
#include "VbCompat.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Vb {
namespace {

// Holds the replaceable clock in a function-local static, so it exists from the first use,
// whichever of setTodaySource or CDate comes first. An empty function means the system date.
std::function<QDate()>& todaySource()
{
    static std::function<QDate()> source;
    return source;
}

// Fixed to US English so that month and day names parse and print the same whatever the desk's own
// locale is.
const QLocale& english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Works from the floor, so negative halves follow the same path: 2.5 gives 2, 3.5 gives 4, and
// -2.5 has floor -3, which is odd, so it gives -2.
double roundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5)
        return floor + 1.0;
    if (diff < 0.5)
        return floor;
    // An exact half goes to the even neighbour. The remainder of a negative odd floor is -1, not
    // 1, which is why the test compares with 0.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

QString stripNumberDecorations(QString text)
{
    text = text.trimmed();
    // The system's symbol is tried first and "$" only when that one does not lead the text, so at
    // most one symbol is taken off. The second trim accepts "$ 5".
    const QString currency = QLocale::system().currencySymbol();
    if (!currency.isEmpty() && text.startsWith(currency))
        text = text.mid(currency.size()).trimmed();
    else if (text.startsWith(QLatin1Char('$')))
        text = text.mid(1).trimmed();
    return text;
}

// A time of day: "h", "h:mm" or "h:mm:ss", with or without "AM"/"PM" ("a"/"p" alone too).
std::optional<QTime> timeOfDay(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2})(?::(\\d{1,2})(?::(\\d{1,2}))?)?\\s*(?:([aApP])[mM]?)?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // A group that took no part in the match has length 0, which tells "9 AM" from "9:00 AM".
    const bool hasMinutes = match.capturedLength(2) > 0;
    const QString marker = match.captured(4).toLower();
    // A bare number is not a time.
    if (!hasMinutes && marker.isEmpty())
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const int minute = hasMinutes ? match.captured(2).toInt() : 0;
    const int second = match.capturedLength(3) > 0 ? match.captured(3).toInt() : 0;
    // Twelve-hour clock: 12 becomes 0 before the afternoon's 12 is added, so "12 am" is 0:00, "12
    // pm" is 12:00 and "2:30 pm" is 14:30. With a marker, "14:30 pm" is refused.
    if (!marker.isEmpty()) {
        if (hour > 12)
            return std::nullopt;
        if (hour == 12)
            hour = 0;
        if (marker == QLatin1String("p"))
            hour += 12;
    }
    // The pattern limits only the number of digits; QTime's own check refuses values such as
    // "9:75" or "25:00".
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

// The result is a plain int and its 16-bit range is not checked here; FitsCInt answers that
// beforehand. A value beyond int has no defined result in the cast.
int CInt(double value)
{
    return static_cast<int>(roundHalfEven(value));
}

qint32 CLng(double value)
{
    return static_cast<qint32>(roundHalfEven(value));
}

std::optional<double> CDbl(const QString& text)
{
    if (!IsNumeric(text))
        return std::nullopt;
    // A number too large for a double ("1e309", four hundred nines) overflows: stored, it would
    // be infinity.
    const double value = toNumber(text);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint32> CLng(const QString& text)
{
    if (!IsNumeric(text))
        return std::nullopt;
    // toNumber may give infinity for a huge exponent. Rounding leaves it infinite and FitsCLng
    // refuses it, so the cast below sees only values that fit.
    const double value = toNumber(text);
    if (!FitsCLng(value))
        return std::nullopt;
    return CLng(value);
}

bool FitsCInt(double value)
{
    // The range is tested after rounding, because rounding can cross the limit: 32767.4 fits,
    // 32767.5 becomes 32768 and does not, while -32768.5 rounds to -32768 and does.
    const double rounded = roundHalfEven(value);
    return rounded >= -32768.0 && rounded <= 32767.0;
}

bool FitsCLng(double value)
{
    const double rounded = roundHalfEven(value);
    return rounded >= -2147483648.0 && rounded <= 2147483647.0;
}

bool IsNumeric(const QString& text)
{
    // With commas, each group after the first must have exactly three digits: "1,234" passes and
    // "12,34" does not. Every part is optional, so the pattern alone would also match a text
    // without digits.
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d*)?([eE][+-]?\\d+)?$"));
    const QString body = stripNumberDecorations(text);
    if (body.isEmpty() || body == QLatin1String(".") || body == QLatin1String("+") || body == QLatin1String("-"))
        return false;
    // Refuses texts such as "+." that have no digit but would match the pattern.
    if (std::none_of(body.cbegin(), body.cend(), [](QChar c) { return c.isDigit(); }))
        return false;
    return pattern.match(body).hasMatch();
}

double toNumber(const QString& text)
{
    if (!IsNumeric(text))
        return 0.0;
    QString body = stripNumberDecorations(text);
    body.remove(QLatin1Char(','));
    return body.toDouble();
}

std::optional<bool> CBool(const QString& text)
{
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Words are tested first, then numbers: "-1" and "0.5" are true, "0.00" is false.
    if (IsNumeric(word))
        return toNumber(word) != 0.0;
    return std::nullopt;
}

QString shortDateFormat()
{
    return QStringLiteral("M/d/yyyy");
}

void setTodaySource(std::function<QDate()> source)
{
    todaySource() = std::move(source);
}

QString longDateFormat()
{
    return QStringLiteral("dddd, MMMM d, yyyy");
}

std::optional<QDate> CDate(const QString& text)
{
    // The desk's date is read only for a month and day without a year: reading the system
    // date means reading the time zone, which costs more than the parse.
    return CDate(text, QDate());
}

// Tries the stored form, then the listed formats, then a month and day alone; the first valid date
// wins. A text that looks stored but names no real day falls through to the later steps.
std::optional<QDate> CDate(const QString& text, const QDate& today)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The stored form "yyyy/mm/dd", read without the locale's parser (lists format thousands).
    if (t.size() >= 8 && t.size() <= 10 && t.at(4) == QLatin1Char('/')) {
        // For "2010/1/5" the second slash is at 6, so the month is the one character at 5 and the
        // day the rest. Without a second slash monthOk stays false and the shortcut is passed
        // over.
        const int slash = t.indexOf(QLatin1Char('/'), 5);
        bool yearOk = false, monthOk = false, dayOk = false;
        const int year = QStringView(t).left(4).toInt(&yearOk);
        const int month = slash > 5 ? QStringView(t).mid(5, slash - 5).toInt(&monthOk) : 0;
        const int day = slash > 0 ? QStringView(t).mid(slash + 1).toInt(&dayOk) : 0;
        // toInt would accept a sign, so every character must be a digit or a slash.
        const bool digits = std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit() || c == QLatin1Char('/'); });
        if (yearOk && monthOk && dayOk && digits && slash - 5 <= 2 && t.size() - slash - 1 <= 2 &&
            t.size() - slash - 1 >= 1) {
            const QDate date(year, month, day);
            if (date.isValid())
                return date;
        }
    }
    // Order matters: month comes before day in slashed and dashed dates, so "3/4/2010" is March 4.
    // The "/yy" ending is also what the century correction below looks for.
    static const QStringList formats = {
        QStringLiteral("M/d/yyyy"),    QStringLiteral("M/d/yy"),
        QStringLiteral("yyyy/M/d"),    QStringLiteral("yyyy-M-d"),
        QStringLiteral("M-d-yyyy"),    QStringLiteral("MMMM d, yyyy"),
        QStringLiteral("MMM d, yyyy"), QStringLiteral("dddd, MMMM d, yyyy"),
        QStringLiteral("d MMMM yyyy"),
    };
    for (const QString& format : formats) {
        QDate date = english().toDate(t, format);
        if (date.isValid()) {
            // Two-digit years follow the Windows window: 00-29 are 2000-2029.
            if (format.endsWith(QLatin1String("/yy")) && date.year() < 1930)
                date = date.addYears(100);
            return date;
        }
    }
    // A month and day without a year lie in the current year.
    static const QRegularExpression monthDay(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})$"));
    const QRegularExpressionMatch match = monthDay.match(t);
    if (match.hasMatch()) {
        // A valid 'today' from the caller wins, then the installed source, then the system date.
        // Only its year is used, so "2/29" gives nothing when that year is no leap year.
        const QDate deskToday = today.isValid() ? today : (todaySource() ? todaySource()() : QDate::currentDate());
        const QDate date(deskToday.year(), match.captured(1).toInt(), match.captured(2).toInt());
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

bool IsDate(const QString& text)
{
    return CDate(text).has_value();
}

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

// A whole-text date is tried first and gets midnight, then a whole-text time on zeroDate(), and
// only then a split into both.
std::optional<QDateTime> CDateTime(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (const auto date = CDate(t))
        return QDateTime(*date, QTime(0, 0));
    if (const auto time = timeOfDay(t))
        return QDateTime(zeroDate(), *time);
    // A date followed by a time; the date itself may hold blanks ("December 25, 2010 2:30 pm").
    for (qsizetype i = t.indexOf(QLatin1Char(' ')); i > 0; i = t.indexOf(QLatin1Char(' '), i + 1)) {
        // For "December 25, 2010 2:30 pm" the parts "December" and "December 25," are no dates;
        // the third blank leaves "December 25, 2010" and "2:30 pm", and both parse.
        const auto date = CDate(t.left(i));
        if (!date)
            continue;
        if (const auto time = timeOfDay(t.mid(i + 1)))
            return QDateTime(*date, *time);
    }
    return std::nullopt;
}

QString shortDate(const QDate& date)
{
    // "M/d/yyyy", built directly: result lists show thousands of dates.
    if (!date.isValid() || date.year() < 1)
        return english().toString(date, shortDateFormat());
    // The year is padded to four digits, so year 987 prints as "0987"; month and day are not
    // padded.
    return QString::number(date.month()) + QLatin1Char('/') + QString::number(date.day()) + QLatin1Char('/') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString longDate(const QDate& date)
{
    return english().toString(date, longDateFormat());
}

// Named formats are settled first, since their letters would otherwise be read as pattern letters.
// The rest is scanned left to right, each run of one letter being replaced as a unit. Any d, y, h,
// m, n or s in a pattern is taken as a field, even inside a word; the "at" of the audit stamp
// passes through because neither letter is one.
QString Format(const QDateTime& value, const QString& pattern)
{
    if (pattern.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0)
        return longDate(value.date());
    if (pattern.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
        return shortDate(value.date());

    const QDate d = value.date();
    const QTime t = value.time();
    // Looked up over the whole pattern in advance, because the marker usually stands after the
    // hour it affects.
    const bool twelveHour = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    QString out;
    // Set by an hour and cleared by the minutes that follow, so in "MM/DD/YYYY hh:mm" the first
    // pair is the month and the second the minutes. Separators between do not clear it.
    bool afterHour = false;
    int i = 0;
    auto run = [&](QChar c) {
        int n = 0;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const QChar c = pattern.at(i).toLower();
        // Taken as one block, otherwise the "m" in it would be read as a month or minutes. The
        // case of its first letter decides the case of the output.
        if (pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            const bool upper = pattern.at(i).isUpper();
            const QString marker = t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            out += upper ? marker.toUpper() : marker;
            i += 5;
            continue;
        }
        if (c == QLatin1Char('d')) {
            const int n = run(c);
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += QString::number(d.day()).rightJustified(2, QLatin1Char('0'));
            else if (n == 3)
                out += english().dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += english().dayName(d.dayOfWeek(), QLocale::LongFormat);
            i += n;
        } else if (c == QLatin1Char('y')) {
            const int n = run(c);
            out += n <= 2 ? QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'))
                          : QString::number(d.year());
            i += n;
        } else if (c == QLatin1Char('h')) {
            const int n = run(c);
            int hour = t.hour();
            if (twelveHour) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += n >= 2 ? QString::number(hour).rightJustified(2, QLatin1Char('0')) : QString::number(hour);
            afterHour = true;
            i += n;
        } else if (c == QLatin1Char('m')) {
            const int n = run(c);
            if (afterHour && n <= 2) {
                out += n == 2 ? QString::number(t.minute()).rightJustified(2, QLatin1Char('0'))
                              : QString::number(t.minute());
                afterHour = false;
            } else if (n == 1) {
                out += QString::number(d.month());
            } else if (n == 2) {
                out += QString::number(d.month()).rightJustified(2, QLatin1Char('0'));
            } else if (n == 3) {
                out += english().monthName(d.month(), QLocale::ShortFormat);
            } else {
                out += english().monthName(d.month(), QLocale::LongFormat);
            }
            i += n;
        } else if (c == QLatin1Char('n')) {
            const int n = run(c);
            out +=
                n >= 2 ? QString::number(t.minute()).rightJustified(2, QLatin1Char('0')) : QString::number(t.minute());
            i += n;
        } else if (c == QLatin1Char('s')) {
            const int n = run(c);
            out +=
                n >= 2 ? QString::number(t.second()).rightJustified(2, QLatin1Char('0')) : QString::number(t.second());
            i += n;
        } else {
            out += pattern.at(i);
            ++i;
        }
    }
    return out;
}

QString Format(const QDate& value, const QString& pattern)
{
    // Midnight of the day as a plain date-time: the local time zone plays no part, and reading
    // it for every date of a long list costs more than the formatting.
    return Format(QDateTime(value, QTime(0, 0), Qt::UTC), pattern);
}

QString Format(const QString& value, const QString& pattern)
{
    const auto date = CDate(value);
    return date ? Format(*date, pattern) : value;
}

// Formats the absolute value and adds the sign last, so padding and grouping never count it. With
// "#,##0.00", 1234.5 becomes "1234.50" and then "1,234.50"; with "000", 7 becomes "007".
QString FormatNumber(double value, const QString& pattern)
{
    const int dot = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const int decimals = fracPart.size();
    const int minIntDigits = intPart.count(QLatin1Char('0'));
    const bool grouping = intPart.contains(QLatin1Char(','));

    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(value) * scale) / scale; // Format rounds half away from zero
    QString digits = QString::number(rounded, 'f', decimals);
    QString whole = decimals > 0 ? digits.left(digits.indexOf(QLatin1Char('.'))) : digits;
    const QString frac = decimals > 0 ? digits.mid(digits.indexOf(QLatin1Char('.')) + 1) : QString();
    // A pattern with no "0" before the point drops a lone zero: 0.25 under "#.0" rounds to 0.3 and
    // prints ".3".
    if (whole == QLatin1String("0") && minIntDigits == 0)
        whole.clear();
    while (whole.size() < minIntDigits)
        whole.prepend(QLatin1Char('0'));
    if (grouping) {
        // Goes from right to left, so an inserted comma does not shift the positions still to
        // come: "1234567" takes one at 4, then one at 1.
        for (int pos = whole.size() - 3; pos > 0; pos -= 3)
            whole.insert(pos, QLatin1Char(','));
    }
    QString result = whole;
    if (dot >= 0)
        result += QLatin1Char('.') + frac;
    // Tests the rounded value too, so -0.04 under "0.0" prints "0.0" without a minus sign.
    if (value < 0 && rounded != 0.0)
        result.prepend(QLatin1Char('-'));
    return result;
}

namespace {

// Code page 1252 is Latin-1 except for 0x80-0x9F, which hold these characters (0 = unused).
constexpr char16_t kAnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

// Characters that equal their byte return at once; the rest are searched in the table, where the
// index plus 0x80 is the byte: U+20AC at index 0 gives 0x80.
int ansiByte(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (kAnsiHigh[i] != 0 && kAnsiHigh[i] == codePoint)
            return 0x80 + i;
    }
    // The five unused bytes read as the control characters of their own value and go back to them.
    if (codePoint >= 0x80 && codePoint < 0xA0 && kAnsiHigh[codePoint - 0x80] == 0)
        return static_cast<int>(codePoint);
    return -1;
}

QByteArray toAnsi(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Walks UTF-16 units, so the result has as many bytes as the text has units; a character
    // stored as a surrogate pair becomes two "?".
    for (const QChar c : text) {
        const int byte = ansiByte(c.unicode());
        bytes.append(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return bytes;
}

QString fromAnsi(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // A table entry of 0 marks an unused byte, which then keeps its own value: 0x81 becomes
        // U+0081, and ansiByte turns it back into 0x81.
        const char16_t high = value >= 0x80 && value < 0xA0 ? kAnsiHigh[value - 0x80] : 0;
        text.append(QChar(high != 0 ? high : char16_t(value)));
    }
    return text;
}

// Always pads month and day, which gives the ten-character form that CDate reads by its shortcut
// for four-digit years.
QString dbDate(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

QString auditDateText(const QDateTime& when)
{
    // The marker switches the hour to twelve-hour form: 14:30 on December 25, 2010 gives
    // "Saturday, 12/25/2010 at 02:30 pm".
    return Format(when, QStringLiteral("dddd, MM/DD/YYYY at hh:mm am/pm"));
}

} // namespace Vb
