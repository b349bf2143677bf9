// The module "quorvel_graphs": the graph panes' bar charts drawn with Qt Charts.

#include "GraphDrawing.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include <algorithm>

namespace {

class ChartDrawing : public QChartView, public GraphDrawing
{
public:
    // The view is built with its chart: a view built without one makes a chart of its own, which a
    // later setChart lets go of without deleting it.
    explicit ChartDrawing(QWidget* parent) : QChartView(new QChart, parent)
    {
        QChart* graph = chart();
        graph->legend()->hide();
        graph->setMargins(QMargins(2, 2, 2, 2));
        graph->setBackgroundRoundness(0);
        m_xAxis = new QBarCategoryAxis;
        graph->addAxis(m_xAxis, Qt::AlignBottom);
        m_yAxis = new QValueAxis;
        m_yAxis->setLabelFormat(QStringLiteral("%d"));
        graph->addAxis(m_yAxis, Qt::AlignLeft);
        setRenderHint(QPainter::Antialiasing);
    }

    QWidget* view() override { return this; }

    void draw(const QStringList& labels, const QList<QList<qint32>>& series) override
    {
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
        m_xAxis->append(labels);
        QFont font = m_xAxis->labelsFont();
        // Many bars (days, hours): small enough to leave every label whole.
        font.setPointSize(labels.size() > 12 ? 7 : QFont().pointSize());
        m_xAxis->setLabelsFont(font);
        m_xAxis->setLabelsAngle(labels.size() > 12 ? -90 : 0);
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

    QRect pointSlot(int index, int points) const override
    {
        const QRectF plot = chart()->plotArea();
        if (points <= 0 || plot.width() <= 0 || index < 0 || index >= points)
            return {};
        const qreal slot = plot.width() / qreal(points);
        const qreal left = plot.left() + index * slot;
        const QPoint from = viewport()->mapTo(this, mapFromScene(chart()->mapToScene(QPointF(left, plot.top()))));
        const QPoint to =
            viewport()->mapTo(this, mapFromScene(chart()->mapToScene(QPointF(left + slot, plot.bottom()))));
        return QRect(from, to - QPoint(1, 1));
    }

    QColor barColour(int series) const override
    {
        const QList<QAbstractSeries*> drawn = chart()->series();
        if (drawn.isEmpty())
            return {};
        const QList<QBarSet*> sets = static_cast<QBarSeries*>(drawn.first())->barSets();
        return series >= 0 && series < sets.size() ? sets[series]->color() : QColor();
    }

    void onPlotAreaChanged(std::function<void()> changed) override
    {
        connect(chart(), &QChart::plotAreaChanged, this, [changed = std::move(changed)] { changed(); });
    }

private:
    QBarCategoryAxis* m_xAxis = nullptr;
    QValueAxis* m_yAxis = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT GraphDrawing* QuorvelNewGraphDrawing(QWidget* parent)
{
    return new ChartDrawing(parent);
}
