#include "TabOrder.h"

#include "DeskScreen.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// A part of a compound control (the text box of a combo or spin box, the editor of a grid's
// cell): the compound control takes the Tab.
bool partOfCompound(const QWidget* control, const QWidget* window)
{
    for (const QWidget* parent = control->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
            qobject_cast<const QAbstractItemView*>(parent))
            return true;
    }
    return false;
}

bool takesTab(const QWidget* control, const QWidget* window)
{
    return control != window && !control->isWindow() && control->isVisibleTo(window) && !control->size().isEmpty() &&
           (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !control->focusProxy() &&
           !partOfCompound(control, window);
}

QRect placed(const QWidget* control, const QWidget* window)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// The scrolled area whose content holds the control, if any.
const QAbstractScrollArea* scrolledArea(const QWidget* control, const QWidget* window)
{
    for (const QWidget* parent = control->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            area && area->viewport() == parent)
            return area;
    }
    return nullptr;
}

// Where two controls stand for the reading: a scrolled area reads as one block of its page, and
// its content in its own order, wherever it is scrolled to.
std::pair<QRect, QRect> placedForReading(const QWidget* from, const QWidget* to, const QWidget* window)
{
    const QAbstractScrollArea* fromArea = scrolledArea(from, window);
    const QAbstractScrollArea* toArea = scrolledArea(to, window);
    if (fromArea && fromArea == toArea)
        return {placed(from, fromArea->viewport()), placed(to, toArea->viewport())};
    return {fromArea ? placed(fromArea, window) : placed(from, window),
            toArea ? placed(toArea, window) : placed(to, window)};
}

// Tab steps back against the reading: to a control wholly above that starts further left, or
// to one on the same line that ends before this one starts. Up and to the right is the top of
// the next column; down and to the left the start of the next line.
bool stepsBack(const QRect& from, const QRect& to)
{
    const bool above = to.bottom() < from.top();
    const bool sameLine = !above && to.top() <= from.bottom();
    return (above && to.left() < from.left()) || (sameLine && to.right() < from.left());
}

} // namespace

QStringList TabOrderFaults(const QWidget* window)
{
    QList<const QWidget*> shown;
    for (const QWidget* control : window->findChildren<const QWidget*>()) {
        if (takesTab(control, window))
            shown << control;
    }
    if (shown.size() < 2)
        return {};
    QList<const QWidget*> walked{shown.first()};
    for (const QWidget* next = walked.first()->nextInFocusChain(); next && next != walked.first();
         next = next->nextInFocusChain()) {
        if (shown.contains(next) && !walked.contains(next))
            walked.append(next);
    }
    QStringList faults;
    for (const QWidget* control : shown) {
        if (!walked.contains(control))
            faults << ControlName(control) + QStringLiteral(" is not reached by Tab");
    }
    // The chain is a ring, and one step back closes it: from the end of the page to its start,
    // the longest way back. Any other step back leaves the reading order.
    struct Step
    {
        const QWidget* from;
        const QWidget* to;
        int distance;
    };
    QList<Step> back;
    for (qsizetype i = 0; i < walked.size(); ++i) {
        const QWidget* from = walked[i];
        const QWidget* to = walked[(i + 1) % walked.size()];
        const auto [a, b] = placedForReading(from, to, window);
        if (stepsBack(a, b))
            back << Step{from, to, (a.top() - b.top()) + (a.left() - b.left())};
    }
    if (!back.isEmpty())
        back.erase(std::max_element(back.begin(), back.end(),
                                    [](const Step& x, const Step& y) { return x.distance < y.distance; }));
    for (const Step& step : back)
        faults << QStringLiteral("Tab from ") + ControlName(step.from) + QStringLiteral(" goes back to ") +
                      ControlName(step.to);
    return faults;
}
