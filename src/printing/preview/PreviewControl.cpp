#include "PreviewControl.h"

#include <printing/engine/PagePainter.h>

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QResizeEvent>

namespace {

constexpr int kGap = 12; // pixels around and between pages

class QtPrinter : public PrinterSink
{
public:
    void print(const ReportDocument& document) override
    {
        if (QPrinterInfo::defaultPrinter().isNull() || document.pages.isEmpty())
            return;
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        printer.setFullPage(true);
        QPainter painter;
        for (int index = 0; index < document.pages.size(); ++index) {
            const Page& page = document.pages[index];
            const QSizeF portrait = page.orientation == 1 ? page.size.transposed() : page.size;
            printer.setPageSize(QPageSize(portrait / 20.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
            printer.setPageOrientation(page.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
            if (index == 0 ? !painter.begin(&printer) : !printer.newPage())
                return;
            painter.save();
            const double scale = printer.resolution() / 1440.0;
            painter.scale(scale, scale);
            PagePainter::paint(painter, page);
            painter.restore();
        }
        painter.end();
    }
};

} // namespace

// The pages of the document, drawn at the width of the view.
class PreviewControl::Pages : public QWidget
{
public:
    explicit Pages(PreviewControl* owner) : QWidget(owner), m_owner(owner) {}

    double scale() const
    {
        double widest = 12240;
        for (const Page& page : m_owner->document().pages)
            widest = qMax(widest, page.size.width());
        return qMax(0.01, (width() - 2.0 * kGap) / widest);
    }
    void fit(int viewWidth)
    {
        setFixedWidth(viewWidth);
        double height = kGap;
        for (const Page& page : m_owner->document().pages)
            height += page.size.height() * scale() + kGap;
        setFixedHeight(qMax(1, static_cast<int>(height)));
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double s = scale();
        double top = kGap;
        for (const Page& page : m_owner->document().pages) {
            const QRectF area(kGap, top, page.size.width() * s, page.size.height() * s);
            top = area.bottom() + kGap;
            if (!area.toAlignedRect().intersects(event->rect()))
                continue;
            painter.fillRect(area.translated(3, 3), QColor(0x40, 0x40, 0x40));
            painter.fillRect(area, Qt::white);
            painter.save();
            painter.setClipRect(area);
            painter.translate(area.topLeft());
            painter.scale(s, s);
            PagePainter::paint(painter, page);
            painter.restore();
        }
    }

private:
    PreviewControl* m_owner;
};

PreviewControl::PreviewControl(QWidget* parent) : QScrollArea(parent), m_pages(new Pages(this))
{
    setObjectName(QStringLiteral("vp"));
    setWidget(m_pages);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundRole(QPalette::Dark);
}

PreviewControl::~PreviewControl() = default;

void PreviewControl::refresh()
{
    m_pages->fit(viewport()->width());
}

void PreviewControl::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    refresh();
}

bool PdfControl::ConvertDocument(const PreviewControl* vp, const QString& path, QString* error) const
{
    return PdfOutput::write(vp->document(), path, error);
}

void InstallDefaultPrinter()
{
    static QtPrinter printer;
    if (!defaultPrinterSink())
        setDefaultPrinterSink(&printer);
}
