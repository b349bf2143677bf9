#include "CutTexts.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

namespace {

// A caption as drawn: "&&" shows one ampersand, a single "&" marks the mnemonic and shows nothing.
QString drawnCaption(const QString& text)
{
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        drawn += text.at(i);
    }
    return drawn;
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The part of the widget's rectangle that its parents leave in view, in its own coordinates.
// What a scrolled area holds is all in view: the area scrolls it there.
QRect inView(const QWidget* widget, const QWidget* window)
{
    const QPoint origin = widget->mapTo(window, QPoint(0, 0));
    QRect area(origin, widget->size());
    for (const QWidget* parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        if (const auto* scrolled = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            scrolled && scrolled->viewport() == parent)
            return area.translated(-origin);
        area &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    }
    area &= window->rect();
    return area.translated(-origin);
}

QString where(const QObject* control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

void checkLabel(const QLabel* label, const QRect& view, QStringList& cuts)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return;
    const QString text = label->buddy() ? drawnCaption(label->text()) : label->text();
    const QFontMetrics metrics = label->fontMetrics();
    const QRect area = label->contentsRect() & view;
    const int width = area.width() - 2 * label->margin() - std::max(0, label->indent());
    const int height = area.height() - 2 * label->margin();
    int needWidth = widestLine(metrics, text);
    int needHeight = int(text.count(QLatin1Char('\n')) + 1) * metrics.height();
    if (label->wordWrap()) {
        needWidth = 0;
        needHeight = label->heightForWidth(label->width());
    }
    if (needWidth > width || needHeight > height + 1)
        cuts << where(label) + QStringLiteral(": ") + label->text();
}

void checkButton(const QAbstractButton* button, const QRect& view, QStringList& cuts)
{
    if (button->text().isEmpty() || !button->icon().isNull())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.rect = view;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    const QRect textArea = button->style()->subElementRect(contents, &option, button);
    // A caption of several lines ("Use Last\nGuest Info") needs its widest line and every line's height.
    const QString drawn = drawnCaption(button->text());
    const int need = widestLine(button->fontMetrics(), drawn);
    const int lines = int(drawn.count(QLatin1Char('\n'))) + 1;
    if (need > textArea.width() || lines * button->fontMetrics().height() > textArea.height() + 2)
        cuts << where(button) + QStringLiteral(": ") + button->text();
}

// A tool button with a caption (a tab of a strip of tabs): its caption as the button's style
// and font draw it, the bold of a chosen tab included.
void checkToolButton(const QToolButton* button, const QRect& view, QStringList& cuts)
{
    if (button->text().isEmpty() || !button->icon().isNull())
        return;
    if (button->sizeHint().width() > std::min(button->width(), view.width()))
        cuts << where(button) + QStringLiteral(": ") + button->text();
}

// A frame title where the box's style (a skin's style sheet included) puts it: indented, it can
// run past the frame's right edge.
void checkGroupBox(const QGroupBox* box, const QRect& view, QStringList& cuts)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    option.lineWidth = 1;
    const QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box) & view;
    // The style sizes the title by its ink, so a closing blank, which shows nothing, is not asked for.
    QString drawn = drawnCaption(box->title());
    while (drawn.endsWith(QLatin1Char(' ')))
        drawn.chop(1);
    const int need = box->fontMetrics().horizontalAdvance(drawn);
    // The frame is drawn inside the box: a title that reaches the box's right edge runs into the
    // frame's own right margin, so it keeps its indent on that side too.
    if (need > title.width() || title.left() + need + title.left() > view.right() + 1)
        cuts << where(box) + QStringLiteral(": ") + box->title();
}

void checkTabs(const QTabBar* bar, QStringList& cuts)
{
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    // A bar too narrow for its tabs scrolls them; the scroll buttons cover the tabs below them.
    QRect shown = bar->rect();
    for (const QToolButton* scroll : bar->findChildren<QToolButton*>()) {
        if (scroll->isVisible())
            shown.setRight(std::min(shown.right(), scroll->x() - 1));
    }
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const int need = bar->fontMetrics().horizontalAdvance(drawnCaption(bar->tabText(i))) + space;
        if (need > bar->tabRect(i).width() || !shown.contains(bar->tabRect(i)))
            cuts << where(bar->parentWidget() ? bar->parentWidget() : bar) + QStringLiteral(" tab: ") + bar->tabText(i);
    }
}

void checkHeadings(const QHeaderView* header, QStringList& cuts)
{
    const QAbstractItemModel* model = header->model();
    if (!model || header->orientation() != Qt::Horizontal)
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            continue;
        const int need = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
        if (need > header->sectionSize(section))
            cuts << where(header->parentWidget() ? header->parentWidget() : header) + QStringLiteral(" heading: ") +
                        text;
    }
}

} // namespace

QStringList CutTexts(const QWidget* window)
{
    QStringList cuts;
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (const QWidget* control : controls) {
        if (!control->isVisibleTo(window))
            continue;
        const QRect view = inView(control, window);
        if (view.isEmpty())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(control))
            checkLabel(label, view, cuts);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control);
                 button && (qobject_cast<const QPushButton*>(control) || qobject_cast<const QCheckBox*>(control) ||
                            qobject_cast<const QRadioButton*>(control)))
            checkButton(button, view, cuts);
        else if (const auto* tool = qobject_cast<const QToolButton*>(control))
            checkToolButton(tool, view, cuts);
        else if (const auto* box = qobject_cast<const QGroupBox*>(control))
            checkGroupBox(box, view, cuts);
        else if (const auto* bar = qobject_cast<const QTabBar*>(control))
            checkTabs(bar, cuts);
        else if (const auto* header = qobject_cast<const QHeaderView*>(control))
            checkHeadings(header, cuts);
    }
    return cuts;
}
