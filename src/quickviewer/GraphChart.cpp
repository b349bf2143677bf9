/*
 * Hosts the drawing made by the graphs module and keeps the labels and series itself, so its
 * counts and values answer even when the module did not load. The constructor decides once between
 * drawing and error label; later calls test m_drawing.
 */
#include "GraphChart.h"

#include "GraphDrawing.h"

#include <platform/OnDemandModule.h>

#include <QLabel>
#include <QVBoxLayout>

GraphChart::GraphChart(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setMinimumSize(360, 240);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QString error;
    if (const auto make = reinterpret_cast<NewGraphDrawing>(
            OnDemandModule::resolve(QString::fromLatin1(kGraphModule), kNewGraphDrawing, &error))) {
        m_drawing = make(this);
        m_drawing->onPlotAreaChanged([this] { Q_EMIT plotAreaChanged(); });
        layout->addWidget(m_drawing->view());
    } else {
        auto* missing = new QLabel(QStringLiteral("The graph cannot be drawn. ") + error, this);
        missing->setAlignment(Qt::AlignCenter);
        missing->setWordWrap(true);
        layout->addWidget(missing);
    }
}

void GraphChart::setPoints(const QStringList& labels, const QList<QList<qint32>>& series)
{
    m_series = series;
    const int points = series.isEmpty() ? int(labels.size()) : int(series.first().size());
    m_labels = labels;
    // Numbering follows the first series: three values without labels give "1", "2", "3".
    // pointCount and pointSlot then go by the number of labels.
    if (m_labels.isEmpty()) {
        for (int i = 1; i <= points; ++i)
            m_labels << QString::number(i);
    }
    if (m_drawing)
        m_drawing->draw(m_labels, m_series);
}

QRect GraphChart::pointSlot(int index) const
{
    if (!m_drawing)
        return {};
    const QRect slot = m_drawing->pointSlot(index, int(m_labels.size()));
    // The drawing answers in its view's coordinates; adding the view's position converts them to
    // this widget's.
    return slot.isEmpty() ? slot : slot.translated(m_drawing->view()->pos());
}

QColor GraphChart::barColour(int series) const
{
    return m_drawing ? m_drawing->barColour(series) : QColor();
}
