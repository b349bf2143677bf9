#pragma once

#include <printing/engine/PageModel.h>

#include <QList>
#include <QRect>
#include <QScrollArea>

// The page view of the preview control: the document's pages one below the other, centred, at
// the width of the view, whole, or at a chosen zoom; it knows which page is the current one.
class PreviewPages : public QScrollArea
{
    Q_OBJECT
public:
    enum class Zoom { FitWidth, WholePage, Custom };

    PreviewPages(const ReportDocument& document, QWidget* parent = nullptr);

    // Lays the pages out again for the document as it now stands, keeping the current page in view.
    void relayout();
    // Shows only the first 'count' pages of the document (-1: all), while the rest are laid out.
    void setShownPages(int count) { m_shown = count; }

    Zoom zoomMode() const { return m_zoom; }
    void setZoomMode(Zoom zoom);
    // Multiplies the scale in use by 'factor' (within 10% and 400% of the paper's real size).
    void zoomBy(double factor);
    // The scale in use, 1 being the paper's real size on the screen.
    double zoom() const;

    int pageCount() const { return static_cast<int>(m_rects.size()); }
    // The index of the current page (-1 without pages).
    int currentPage() const { return m_current; }
    // Makes the page the current one and scrolls its top into view.
    void showPage(int index);
    // Where a page stands inside the scrolled area, in pixels.
    QRect pageRect(int index) const { return m_rects.value(index); }

Q_SIGNALS:
    void currentPageChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;

    double pixelsPerTwip() const;
    void layoutPages();
    void pickCurrentFromView();

    const ReportDocument& m_document;
    Canvas* m_canvas = nullptr;
    Zoom m_zoom = Zoom::FitWidth;
    double m_customScale = 0; // pixels per twip, while the zoom is custom
    QList<QRect> m_rects;
    int m_current = -1;
    bool m_moving = false; // our own scrolling, which keeps the current page as set
    int m_shown = -1;
    int shownPages() const;
};
