#include "GapCheckBox.h"

#include <QLineEdit>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Blank space either side of the box inside the gap.
constexpr int kGapMargin = 6;

} // namespace

GapCheckBox::GapCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    // The gap is the longest run of blanks of the caption.
    for (int at = 0; at < caption.size();) {
        if (caption.at(at) != QLatin1Char(' ')) {
            ++at;
            continue;
        }
        int end = at;
        while (end < caption.size() && caption.at(end) == QLatin1Char(' '))
            ++end;
        if (end - at > m_runLength) {
            m_runStart = at;
            m_runLength = end - at;
        }
        at = end;
    }
}

void GapCheckBox::setGapBox(QLineEdit* box, int width)
{
    m_box = box;
    m_boxWidth = width;
    box->setParent(this);
    box->setFixedWidth(width);
    placeBox();
    updateGeometry();
}

int GapCheckBox::textLeft() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).left();
}

int GapCheckBox::gapWidth() const
{
    const int blanks = fontMetrics().horizontalAdvance(text().mid(m_runStart, m_runLength));
    return m_box ? std::max(blanks, m_boxWidth + 2 * kGapMargin) : blanks;
}

QSize GapCheckBox::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width =
        textLeft() + metrics.horizontalAdvance(before()) + gapWidth() + metrics.horizontalAdvance(after()) + 4;
    const int height = std::max(QCheckBox::sizeHint().height(), m_box ? m_box->sizeHint().height() + 2 : 0);
    return {width, height};
}

void GapCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);

    // The caption in two parts, the gap between them.
    const QFontMetrics metrics = fontMetrics();
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    const int beforeWidth = metrics.horizontalAdvance(before());
    const QRect first(contents.left(), 0, beforeWidth, height());
    const QRect second(first.right() + 1 + gapWidth(), 0, metrics.horizontalAdvance(after()) + 2, height());
    for (const auto& [place, part] : {std::pair{first, before()}, std::pair{second, after()}})
        style()->drawItemText(&painter, place, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), part,
                              QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = first.united(second).adjusted(-1, 2, 1, -2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void GapCheckBox::resizeEvent(QResizeEvent* event)
{
    QCheckBox::resizeEvent(event);
    placeBox();
}

void GapCheckBox::placeBox()
{
    if (!m_box)
        return;
    const int gapLeft = textLeft() + fontMetrics().horizontalAdvance(before());
    const int boxHeight = m_box->sizeHint().height();
    m_box->setGeometry(gapLeft + (gapWidth() - m_boxWidth) / 2, std::max(0, (height() - boxHeight) / 2), m_boxWidth,
                       boxHeight);
}
