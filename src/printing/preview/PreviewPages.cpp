#include "PreviewPages.h"

#include <printing/engine/PagePainter.h>
#include <printing/engine/Units.h>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kPageGap = 12;            // pixels around and between pages
constexpr double kLetterWidth = 12240;  // twips: narrower pages are not blown up past a letter's width
constexpr double kLetterHeight = 15840; // twips
constexpr double kSmallestZoom = 0.1;
constexpr double kLargestZoom = 4.0;

} // namespace

// Paints the pages where the view laid them out.
class PreviewPages::Canvas : public QWidget
{
public:
    explicit Canvas(PreviewPages* view) : QWidget(view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QList<Page>& pages = m_view->m_document.pages;
        const int count = qMin(m_view->pageCount(), static_cast<int>(pages.size()));
        for (int index = 0; index < count; ++index) {
            const QRect area = m_view->m_rects[index];
            if (!area.adjusted(0, 0, 3, 3).intersects(event->rect()))
                continue;
            const Page& page = pages[index];
            painter.fillRect(area.translated(3, 3), QColor(0x40, 0x40, 0x40));
            painter.fillRect(area, Qt::white);
            painter.save();
            painter.setClipRect(area);
            painter.translate(area.topLeft());
            painter.scale(area.width() / page.size.width(), area.height() / page.size.height());
            PagePainter::paint(painter, page);
            painter.restore();
        }
    }

private:
    PreviewPages* m_view;
};

PreviewPages::PreviewPages(const ReportDocument& document, QWidget* parent)
    : QScrollArea(parent), m_document(document), m_canvas(new Canvas(this))
{
    setObjectName(QStringLiteral("picPages"));
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The page column always scrolls, so the width the pages fit does not change as it is filled.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setBackgroundRole(QPalette::Dark);
    const auto scrolled = [this] {
        if (!m_moving)
            pickCurrentFromView();
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
}

int PreviewPages::shownPages() const
{
    const int count = static_cast<int>(m_document.pages.size());
    return m_shown < 0 ? count : qMin(m_shown, count);
}

double PreviewPages::pixelsPerTwip() const
{
    if (m_zoom == Zoom::Custom)
        return m_customScale;
    double widest = kLetterWidth;
    const int shown = shownPages();
    double tallest = shown == 0 ? kLetterHeight : 0;
    for (int index = 0; index < shown; ++index) {
        const Page& page = m_document.pages.at(index);
        widest = qMax(widest, page.size.width());
        tallest = qMax(tallest, page.size.height());
    }
    double scale = (viewport()->width() - 2.0 * kPageGap) / widest;
    if (m_zoom == Zoom::WholePage)
        scale = qMin(scale, (viewport()->height() - 2.0 * kPageGap) / tallest);
    return qMax(0.001, scale);
}

double PreviewPages::zoom() const
{
    return pixelsPerTwip() * Units::kTwipsPerInch / logicalDpiY();
}

void PreviewPages::setZoomMode(Zoom zoom)
{
    if (zoom == Zoom::Custom)
        m_customScale = pixelsPerTwip();
    m_zoom = zoom;
    relayout();
}

void PreviewPages::zoomBy(double factor)
{
    const double realSize = logicalDpiY() / Units::kTwipsPerInch;
    m_customScale = qBound(kSmallestZoom * realSize, pixelsPerTwip() * factor, kLargestZoom * realSize);
    m_zoom = Zoom::Custom;
    relayout();
}

void PreviewPages::relayout()
{
    // Where the view stood: a point of the current page at the top, the centre across.
    const QRect before = m_rects.value(m_current);
    const double down = before.isEmpty() ? 0 : (verticalScrollBar()->value() - before.top()) / double(before.height());
    const double across =
        m_canvas->width() > 0 ? (horizontalScrollBar()->value() + viewport()->width() / 2.0) / m_canvas->width() : 0.5;

    // The bars move while the pages are laid out; the current page stays what it was.
    m_moving = true;
    // Showing or hiding the horizontal bar changes the room the pages fit into; a second pass settles it.
    for (int pass = 0; pass < 2; ++pass) {
        const QSize room = viewport()->size();
        layoutPages();
        if (viewport()->size() == room)
            break;
    }

    const int count = pageCount();
    m_current = count == 0 ? -1 : qBound(0, m_current, count - 1);
    if (m_current >= 0) {
        const QRect after = m_rects[m_current];
        verticalScrollBar()->setValue(after.top() + qRound(down * after.height()));
    }
    horizontalScrollBar()->setValue(qRound(across * m_canvas->width() - viewport()->width() / 2.0));
    m_moving = false;
    m_canvas->update();
    Q_EMIT currentPageChanged();
}

void PreviewPages::layoutPages()
{
    const double scale = pixelsPerTwip();
    int widest = 0;
    QList<QSize> sizes;
    const int shown = shownPages();
    sizes.reserve(shown);
    for (int index = 0; index < shown; ++index) {
        const Page& page = m_document.pages.at(index);
        sizes << QSize(qMax(1, qRound(page.size.width() * scale)), qMax(1, qRound(page.size.height() * scale)));
        widest = qMax(widest, sizes.last().width());
    }
    const int width = qMax(viewport()->width(), widest + 2 * kPageGap);
    m_rects.clear();
    int top = kPageGap;
    for (const QSize& size : sizes) {
        m_rects << QRect(QPoint((width - size.width()) / 2, top), size);
        top += size.height() + kPageGap;
    }
    m_canvas->setFixedSize(width, qMax(top, 1));
}

void PreviewPages::showPage(int index)
{
    if (pageCount() == 0)
        return;
    m_current = qBound(0, index, pageCount() - 1);
    m_moving = true;
    verticalScrollBar()->setValue(m_rects[m_current].top() - kPageGap);
    m_moving = false;
    Q_EMIT currentPageChanged();
}

void PreviewPages::pickCurrentFromView()
{
    // The page that fills most of the view; the earlier one of two that fill it alike.
    const QRect seen(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()), viewport()->size());
    int best = m_current;
    qint64 bestArea = -1;
    for (int index = 0; index < pageCount(); ++index) {
        const QRect overlap = m_rects[index] & seen;
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (area > bestArea) {
            best = index;
            bestArea = area;
        }
    }
    if (best != m_current) {
        m_current = best;
        Q_EMIT currentPageChanged();
    }
}

void PreviewPages::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}
