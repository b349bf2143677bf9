#include "GraphChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>

#include <algorithm>

GraphChart::GraphChart(const QString& name, QWidget* parent) : QChartView(parent)
{
    setObjectName(name);
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    setChart(chart);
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
    QChart* graph = chart();
    graph->removeAllSeries();
    for (QAbstractAxis* axis : graph->axes())
        graph->removeAxis(axis);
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
    auto* xAxis = new QBarCategoryAxis;
    xAxis->append(m_labels);
    graph->addAxis(xAxis, Qt::AlignBottom);
    bars->attachAxis(xAxis);
    auto* yAxis = new QValueAxis;
    yAxis->setRange(0, std::max(top, 1));
    yAxis->setLabelFormat(QStringLiteral("%d"));
    yAxis->applyNiceNumbers();
    graph->addAxis(yAxis, Qt::AlignLeft);
    bars->attachAxis(yAxis);
    graph->legend()->setVisible(series.size() > 1);
}
