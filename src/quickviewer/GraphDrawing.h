#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QStringList>

#include <functional>

class QWidget;

// How a graph pane's bars are drawn. The drawing lives in the module "quorvel_graphs", loaded with
// the first graph (OnDemandModule), so that Qt Charts is not loaded with the program.
class GraphDrawing
{
public:
    virtual ~GraphDrawing() = default;

    // The drawing's widget, a child of the parent it was made with, which owns it.
    virtual QWidget* view() = 0;
    // One bar per label in each series; the series are named "This Year" and "Last Year".
    virtual void draw(const QStringList& labels, const QList<QList<qint32>>& series) = 0;
    // The strip of the plot area that point 'index' of 'points' owns, in the view's coordinates;
    // empty before the view has been laid out.
    virtual QRect pointSlot(int index, int points) const = 0;
    virtual QColor barColour(int series) const = 0;
    // Called whenever the plot area moves or changes size.
    virtual void onPlotAreaChanged(std::function<void()> changed) = 0;
};

// The module's one entry point: a new drawing whose view is a child of 'parent'.
using NewGraphDrawing = GraphDrawing* (*)(QWidget* parent);
inline constexpr char kGraphModule[] = "quorvel_graphs";
inline constexpr char kNewGraphDrawing[] = "QuorvelNewGraphDrawing";
