/*
 * Reads lengths into twips and formats inches and fractions as report texts. What inchText gives
 * can go back through parseLength: ".5in" becomes 720.
 */
#include "Units.h"

#include <platform/VbCompat.h>

namespace Units {

std::optional<double> parseLength(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() != QMetaType::QString) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    // Trimming and lowering the case let " 1.5 IN " through as 2160 twips.
    const QString text = value.toString().trimmed().toLower();
    if (text.isEmpty())
        return std::nullopt;
    struct Unit
    {
        const char* suffix;
        double twips;
    };
    static const Unit units[] = {{"in", kTwipsPerInch},
                                 {"pt", kTwipsPerPoint},
                                 {"cm", kTwipsPerInch / 2.54},
                                 {"mm", kTwipsPerInch / 25.4},
                                 {"tw", 1.0}};
    double factor = 1.0;
    QString number = text;
    for (const Unit& unit : units) {
        if (text.endsWith(QLatin1String(unit.suffix))) {
            factor = unit.twips;
            // Every suffix in the table has two letters, which this cut relies on. A bare "in"
            // leaves an empty number, fails the conversion below and yields nothing.
            number = text.chopped(2).trimmed();
            break;
        }
    }
    bool ok = false;
    const double amount = number.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return amount * factor;
}

// Takes inches, not twips.
QString inchText(double inches)
{
    return Vb::FormatNumber(inches, QStringLiteral("#.0")) + QStringLiteral("in");
}

QString percentText(double fraction)
{
    return Vb::FormatNumber(fraction * 100.0, QStringLiteral("#")) + QStringLiteral("%");
}

} // namespace Units
