#include "frmStatus.h"

#include <common/WindowHelpers.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// How long a new window may take to come on the screen before the work goes on regardless.
constexpr qint64 kMostExposeWaitMs = 2000;
// How often the window shows the progress and answers its events while the work goes on.
constexpr qint64 kEventsEveryMs = 40;

QFrame* line(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

} // namespace

frmStatus::frmStatus(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral(" Update Status"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    lblTopPanel = new QLabel(this);
    lblTopPanel->setObjectName(QStringLiteral("lblTopPanel"));
    lblTopPanel->setAutoFillBackground(true);
    lblTopPanel->setFixedHeight(8);
    QPalette panel = lblTopPanel->palette();
    panel.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x5f));
    lblTopPanel->setPalette(panel);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(CachedStandardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));

    lblHeader = new QLabel(QStringLiteral("Updating Database.  Please stand by..."), this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = lblHeader->font();
    bold.setBold(true);
    lblHeader->setFont(bold);

    lblProcess = new QLabel(this);
    lblProcess->setObjectName(QStringLiteral("lblProcess"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    Line1 = line(this, QStringLiteral("Line1"));
    Line2 = line(this, QStringLiteral("Line2"));

    auto* header = new QHBoxLayout;
    header->addWidget(Image1);
    header->addWidget(lblHeader, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTopPanel);
    layout->addLayout(header);
    layout->addWidget(Line1);
    layout->addWidget(lblProcess);
    layout->addWidget(lblStatus);
    layout->addWidget(Line2);
    setMinimumWidth(360);
}

StatusWindowProgress::StatusWindowProgress() = default;

StatusWindowProgress::~StatusWindowProgress() = default;

void StatusWindowProgress::open()
{
    if (!m_window)
        m_window = std::make_unique<frmStatus>();
    m_window->show();
    m_window->raise();
    // The window manager maps a new window some moments after it is shown; it is drawn once it is
    // on the screen, before the work goes on, so it never stands there black. A screen that never
    // shows it (none at all) is not waited for long.
    QElapsedTimer waited;
    waited.start();
    while (m_window->windowHandle() && !m_window->windowHandle()->isExposed() && waited.elapsed() < kMostExposeWaitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    m_window->repaint();
    QApplication::processEvents();
    m_sinceEvents.start();
}

void StatusWindowProgress::setProcess(const QString& text)
{
    if (m_window)
        m_window->lblProcess->setText(text);
}

void StatusWindowProgress::setStatus(const QString& text)
{
    if (!m_window)
        return;
    m_window->lblStatus->setText(text);
    // The work runs on the interface thread and may tell its progress thousands of times a second:
    // the window paints it, and answers, a few tens of times a second.
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventsEveryMs)
        return;
    QApplication::processEvents();
    m_sinceEvents.start();
}

void StatusWindowProgress::close()
{
    m_window.reset();
}
