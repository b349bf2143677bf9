#pragma once

#include "PageModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <memory>

// Fonts of the report builder. The desk's reports name Windows fonts; they map to metric-compatible
// free families (Arial and Times New Roman to Liberation, Tahoma to DejaVu Sans). Fonts are made
// with a pixel size in twips, so measuring and painting on a 1440-per-inch device agree exactly.
namespace ReportFonts {

QString family(const QString& name);
QFont font(const FontSpec& spec);

// Metrics cached per font: the layout measures every line, so each font is resolved once.
class Cache
{
public:
    const QFontMetricsF& metrics(const FontSpec& spec);
    double lineHeight(const FontSpec& spec) { return metrics(spec).lineSpacing(); }
    double width(const FontSpec& spec, const QString& text) { return metrics(spec).horizontalAdvance(text); }

private:
    QHash<QString, std::shared_ptr<QFontMetricsF>> m_metrics;
    FontSpec m_lastSpec;
    QFontMetricsF* m_last = nullptr;
};

} // namespace ReportFonts
