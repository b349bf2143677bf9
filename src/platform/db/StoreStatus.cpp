#include "StoreStatus.h"

#include "Db.h"

#include <platform/Prompt.h>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The runtime's "Invalid property value": a value outside what its control takes.
constexpr int kInvalidValue = 380;

// A bound as the desk writes numbers ("," and "."), whatever the workstation's regional settings.
QString boundText(double bound)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(bound, 'f', 2);
}

} // namespace

void ReportStoreFailure(const StoreStatus& status)
{
    if (status.ok() || status.told)
        return;
    Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), status.procedure, QStringLiteral("Module modDatabase"),
                               status.error.text());
}

QSqlError TypeMismatchError()
{
    return QSqlError(QString(), QStringLiteral("Type mismatch"), QSqlError::UnknownError, QStringLiteral("13"));
}

double MostInAmountBox(const AmountBox& box)
{
    if (box.length <= 0)
        return std::numeric_limits<double>::max();
    // The digits before the point: the length less the point and two cents.
    return std::pow(10.0, std::max(box.length - 3, 1)) - 0.01;
}

std::optional<QSqlError> AmountsRefusal(std::initializer_list<std::pair<double, AmountBox>> amounts)
{
    for (const auto& [amount, box] : amounts) {
        if (!std::isfinite(amount))
            return TypeMismatchError();
        const double most = MostInAmountBox(box);
        const double least = box.priceOrRate ? 0.0 : -most;
        if (amount >= least && amount <= most)
            continue;
        const QString caption = QLatin1String(box.caption);
        // The bound the amount passed: a price's 0, or what its box holds.
        const QString bound = amount < least ? QString(boundText(least) + QStringLiteral(" or more"))
                                             : QString(QStringLiteral("no more than ") + boundText(most));
        return QSqlError(QString(),
                         caption + QStringLiteral(" ") + QString::number(amount) +
                             QStringLiteral(" is not taken: the ") + caption + QStringLiteral(" must be ") + bound +
                             QLatin1Char('.'),
                         QSqlError::UnknownError, QString::number(kInvalidValue));
    }
    return std::nullopt;
}
