#include "ReportFonts.h"

#include "Units.h"

namespace ReportFonts {

QString family(const QString& name)
{
    static const QHash<QString, QString> substitutes = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
    };
    return substitutes.value(name.trimmed().toLower(), name);
}

QFont font(const FontSpec& spec)
{
    QFont result(family(spec.name));
    result.setPixelSize(qMax(1, qRound(spec.size * Units::kTwipsPerPoint)));
    result.setBold(spec.bold);
    result.setItalic(spec.italic);
    result.setUnderline(spec.underline);
    result.setStrikeOut(spec.strike);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(false);
    // Latin text needs no shaping; without it no ligature replaces letters (and layout is faster).
    result.setStyleStrategy(QFont::PreferNoShaping);
    return result;
}

const QFontMetricsF& Cache::metrics(const FontSpec& spec)
{
    if (m_last && spec == m_lastSpec)
        return *m_last;
    // Underline and strike-through do not change the metrics.
    const QString key = spec.name.toLower() + QLatin1Char('|') + QString::number(spec.size) +
                        (spec.bold ? QLatin1Char('b') : QLatin1Char('-')) +
                        (spec.italic ? QLatin1Char('i') : QLatin1Char('-'));
    auto found = m_metrics.find(key);
    if (found == m_metrics.end())
        found = m_metrics.insert(key, std::make_shared<QFontMetricsF>(font(spec)));
    m_lastSpec = spec;
    m_last = found.value().get();
    return *m_last;
}

} // namespace ReportFonts
