#include "RentalItem.h"

#include <common/SqlText.h>
#include <platform/VbCompat.h>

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
    if (!Vb::IsNumeric(text))
        return std::nullopt;
    const double value = Vb::toNumber(text);
    if (!Vb::FitsCLng(value))
        return std::nullopt;
    return Vb::CLng(value);
}

std::optional<double> RentalAmount(const QString& text)
{
    if (!Vb::IsNumeric(text))
        return std::nullopt;
    return Vb::toNumber(text);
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
