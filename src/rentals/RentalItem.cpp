#include "RentalItem.h"

#include <common/SqlText.h>
#include <platform/VbCompat.h>

#include <cmath>

namespace {

QString rentalShortDate(const QString& stored)
{
    return stored.isEmpty() ? QString() : Vb::Format(stored, QStringLiteral("Short Date"));
}

// A number as the desk's runtime wrote it without a format: "12.5", "0".
QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

QString RentalStoredText(const QString& typed)
{
    QString text = typed;
    return SingleApostrophes(PrepareSQLText(text, false));
}

std::optional<qint32> RentalWholeNumber(const QString& text)
{
    return Vb::CLng(text);
}

std::optional<double> RentalAmount(const QString& text)
{
    return Vb::CDbl(text);
}

std::optional<qint32> RentalQuantity(const QString& text)
{
    if (!Vb::IsNumeric(text))
        return std::nullopt;
    const double value = Vb::toNumber(text);
    // A share of an item, nothing or a negative count (which would raise the stock) is no issue.
    if (value < 1 || value != std::floor(value) || !Vb::FitsCLng(value))
        return std::nullopt;
    return Vb::CLng(value);
}

QString RentalQuantityMessage()
{
    return QStringLiteral("Please enter the Quantity as a whole number of 1 or more.  Thank you.");
}

QStringList RentalItemCells(const RentalRow& row)
{
    const RentalItem& item = row.item;
    return {item.category,
            item.itemName,
            item.itemNumber,
            QString::number(item.rentalDays),
            Vb::FormatNumber(item.rentalCharge, QStringLiteral("####.00")),
            QString::number(item.par),
            QString::number(item.onHand),
            QString(),
            QString::number(item.stuffId),
            row.renterName,
            row.roomNumber,
            rentalShortDate(row.returnDate)};
}

QStringList DueBackCells(const RentalRow& row)
{
    const RentalItem& item = row.item;
    return {rentalShortDate(row.returnDate) + QLatin1Char(' ') + row.returnTime,
            item.itemName,
            item.itemNumber,
            row.renterName,
            row.roomNumber,
            QString(),
            QString::number(item.stuffId),
            plainNumber(item.rentalCharge),
            QString::number(int(item.kind)),
            item.category};
}

int ReturnTimeMinutes(const QString& time)
{
    if (time.trimmed().isEmpty())
        return -1;
    const auto parsed = Vb::CDateTime(time);
    if (!parsed || parsed->date() != Vb::zeroDate())
        return 24 * 60;
    return parsed->time().hour() * 60 + parsed->time().minute();
}
