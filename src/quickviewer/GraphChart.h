#pragma once

#include <QChartView>
#include <QList>
#include <QRect>
#include <QStringList>

class QBarCategoryAxis;
class QValueAxis;

// A graph pane's bar chart: one bar per point in one or two series (this year, last year).
class GraphChart : public QChartView
{
    Q_OBJECT
public:
    explicit GraphChart(const QString& name, QWidget* parent = nullptr);

    // Draws the points; without labels the bars are numbered from 1, as the grid's "X" column.
    void setPoints(const QStringList& labels, const QList<QList<qint32>>& series);
    int pointCount() const { return int(m_labels.size()); }
    int seriesCount() const { return int(m_series.size()); }
    QList<qint32> values(int series = 0) const { return m_series.value(series); }
    QStringList labels() const { return m_labels; }
    // The strip of the plot area that point index (from 0) owns, its bar centred in it, in this
    // widget's coordinates; empty before the chart has been laid out.
    QRect pointSlot(int index) const;

private:
    QBarCategoryAxis* m_xAxis = nullptr;
    QValueAxis* m_yAxis = nullptr;
    QStringList m_labels;
    QList<QList<qint32>> m_series;
};
