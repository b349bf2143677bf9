#pragma once

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

class GraphDrawing;

// A graph pane's bar chart: one bar per point in one or two series (this year, last year). The bars
// are drawn by the graphs module, loaded with the first chart; without it the chart says so and
// keeps its points.
class GraphChart : public QWidget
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
    // The colour the bars of a series are drawn in; invalid before the first drawing.
    QColor barColour(int series = 0) const;

Q_SIGNALS:
    // The plot area moved or changed size (the window was resized, or other labels were drawn).
    void plotAreaChanged();

private:
    GraphDrawing* m_drawing = nullptr;
    QStringList m_labels;
    QList<QList<qint32>> m_series;
};
