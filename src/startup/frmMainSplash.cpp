/*
 * Shows a picture drawn in code while the program starts, so no image file is needed. The
 * constructor draws it and fits the window to it, DoShow puts it on the screen at once, and a
 * double-click releases it through clsMainSplash.
 */
#include "frmMainSplash.h"

#include "clsMainSplash.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Needs a running QApplication, as every QPixmap does.
QPixmap productPicture()
{
    QPixmap picture(480, 240);
    picture.fill(QColor(0x1f, 0x3a, 0x5f));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Sans Serif"), 30, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(0, 50, 480, 70), Qt::AlignCenter, QStringLiteral("The Quorvel"));
    painter.setFont(QFont(QStringLiteral("Sans Serif"), 12));
    painter.drawText(QRect(0, 130, 480, 30), Qt::AlignCenter, QStringLiteral("Concierge desk"));
    painter.drawText(QRect(0, 190, 480, 30), Qt::AlignCenter, QStringLiteral("Starting..."));
    return picture;
}

} // namespace

frmMainSplash::frmMainSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMainSplash"));
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(productPicture());
    // QLabel has no double-click signal, so the window watches the label's events instead.
    imgLogo->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imgLogo);
    // Comes after setPixmap because Form_Load takes the window's size from the picture.
    Form_Load();
}

void frmMainSplash::Form_Load()
{
    // Only the picture shows.
    setFixedSize(imgLogo->pixmap().size());
}

// Paints and handles pending events right away, since start-up work may keep the event loop from
// running.
void frmMainSplash::DoShow()
{
    show();
    repaint();
    QApplication::processEvents();
}

void frmMainSplash::imgLogo_DblClick() { clsMainSplash::release(); }

bool frmMainSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgLogo && event->type() == QEvent::MouseButtonDblClick) {
        imgLogo_DblClick();
        // Marks the double-click as handled and leaves without using the window again after the
        // release.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
