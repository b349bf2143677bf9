#include "GraphChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>

#include <algorithm>

// The view is built with its chart: a view built without one makes a chart of its own, which a
// later setChart lets go of without deleting it.
GraphChart::GraphChart(const QString& name, QWidget* parent) : QChartView(new QChart, parent)
{
    setObjectName(name);
    QChart* chart = this->chart();
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    m_xAxis = new QBarCategoryAxis;
    chart->addAxis(m_xAxis, Qt::AlignBottom);
    m_yAxis = new QValueAxis;
    m_yAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(m_yAxis, Qt::AlignLeft);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(360, 240);
}

void GraphChart::setPoints(const QStringList& labels, const QList<QList<qint32>>& series)
{
    m_series = series;
    const int points = series.isEmpty() ? int(labels.size()) : int(series.first().size());
    m_labels = labels;
    if (m_labels.isEmpty()) {
        for (int i = 1; i <= points; ++i)
            m_labels << QString::number(i);
    }
    // The axes stay; only the bars are replaced, so nothing of an earlier graph lingers.
    QChart* graph = chart();
    graph->removeAllSeries();
    auto* bars = new QBarSeries;
    static const char* const names[2] = {"This Year", "Last Year"};
    qint32 top = 0;
    for (int s = 0; s < series.size(); ++s) {
        auto* set = new QBarSet(QLatin1String(names[std::min(s, 1)]));
        for (qint32 value : series[s]) {
            *set << value;
            top = std::max(top, value);
        }
        bars->append(set);
    }
    graph->addSeries(bars);
    m_xAxis->clear();
    m_xAxis->append(m_labels);
    QFont font = m_xAxis->labelsFont();
    // Many bars (days, hours): small enough to leave every label whole.
    font.setPointSize(m_labels.size() > 12 ? 7 : QFont().pointSize());
    m_xAxis->setLabelsFont(font);
    m_xAxis->setLabelsAngle(m_labels.size() > 12 ? -90 : 0);
    bars->attachAxis(m_xAxis);
    // Whole counts only: a small scale gets a line per count.
    top = std::max(top, 1);
    m_yAxis->setRange(0, top);
    if (top <= 8)
        m_yAxis->setTickCount(top + 1);
    else
        m_yAxis->applyNiceNumbers();
    bars->attachAxis(m_yAxis);
    graph->legend()->setVisible(series.size() > 1);
}

QRect GraphChart::pointSlot(int index) const
{
    const QRectF plot = chart()->plotArea();
    if (m_labels.isEmpty() || plot.width() <= 0 || index < 0 || index >= m_labels.size())
        return {};
    const qreal slot = plot.width() / qreal(m_labels.size());
    const qreal left = plot.left() + index * slot;
    const QPoint from = viewport()->mapTo(this, mapFromScene(chart()->mapToScene(QPointF(left, plot.top()))));
    const QPoint to =
        viewport()->mapTo(this, mapFromScene(chart()->mapToScene(QPointF(left + slot, plot.bottom()))));
    return QRect(from, to - QPoint(1, 1));
}
