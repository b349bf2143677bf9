#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Lengths of the report builder. Everything inside is in twips (1440 per inch, 20 per point);
// reports hand lengths over as numbers (twips) or as texts with a unit ("1.0in", ".5in", "8pt").
namespace Units {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
// A picture's own size: its pixels at 96 per inch, as the desk's screens showed them.
constexpr double kTwipsPerPixel = 15.0;

// A length in twips: a number, or a text with the unit "in", "pt", "cm", "mm" or "tw" (none = twips).
// Nothing for any other value.
std::optional<double> parseLength(const QVariant& value);

// The pattern "#.0in": one decimal, no leading zero below one inch (0.5 gives ".5in").
QString inchText(double inches);
// The pattern "#%": a fraction as a whole percentage (0.85 gives "85%").
QString percentText(double fraction);

} // namespace Units
