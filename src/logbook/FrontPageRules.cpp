/*
 * Stateless rules for the front page: each function works from its arguments alone, so they can be
 * called in any order and without a window.
 */
#include "FrontPageRules.h"

#include <common/TextFormat.h>
#include <platform/VbCompat.h>

#include <optional>

std::optional<QString> NormalizeReferTime(const QString& typed)
{
    QString t = typed.trimmed();
    if (t.isEmpty())
        return typed;
    // A bare number gets its colon first: "9" becomes "9:00", "930" becomes "9:30" and "1445"
    // becomes "14:45"; a longer one goes on unchanged.
    if (Vb::IsNumeric(t)) {
        if (t.size() <= 2)
            t += QStringLiteral(":00");
        else if (t.size() == 3)
            t = t.left(1) + QLatin1Char(':') + t.right(2);
        else if (t.size() == 4)
            t = t.left(2) + QLatin1Char(':') + t.right(2);
    }
    if (const auto time = Vb::CDateTime(t))
        t = Vb::Format(*time, QStringLiteral("hh:mm"));
    if (!IsValidDate(t))
        return std::nullopt;
    return t;
}

bool ReferenceDateFollowsArrival(const QString& arrival, const QString& reference, const QDate& today)
{
    const auto arrivalDate = Vb::CDate(arrival, today);
    const auto referenceDate = Vb::CDate(reference, today);
    return arrivalDate && referenceDate && *arrivalDate > *referenceDate && *referenceDate == today;
}

QString MaskedCardForm(const QString& number)
{
    // Up to four characters come back unmasked; "1234567" becomes "xxx4567".
    if (number.size() <= 4)
        return number;
    return QString(number.size() - 4, QLatin1Char('x')) + number.right(4);
}

bool IsSkipCardWord(const QString& answer)
{
    const QString upper = answer.toUpper();
    return upper == QLatin1String("SKIP") || upper == QLatin1String("'SKIP'");
}
