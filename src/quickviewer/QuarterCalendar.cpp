#include "QuarterCalendar.h"

#include "frmQuickViewer.h"

#include <common/CalendarPanel.h>
#include <common/DesignParts.h>
#include <platform/VbCompat.h>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace DesignParts;

QuarterCalendar* QuarterCalendar::of(frmQuickViewer& window)
{
    if (auto* calendar = window.findChild<QuarterCalendar*>(QString(), Qt::FindDirectChildrenOnly))
        return calendar;
    return new QuarterCalendar(window);
}

QuarterCalendar::QuarterCalendar(frmQuickViewer& window) : QObject(&window), w(window)
{
    setObjectName(QStringLiteral("QuarterCalendar"));
    auto* strip = new QWidget;
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 0, 0, 0);
    auto* months = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* month = new QVBoxLayout;
        lblTitle[size_t(i)] = named(new QLabel, QStringLiteral("lblTitle"), i);
        lblTitle[size_t(i)]->setAlignment(Qt::AlignCenter);
        QFont font = lblTitle[size_t(i)]->font();
        font.setBold(true);
        lblTitle[size_t(i)]->setFont(font);
        Picture1[size_t(i)] = named(new CalendarPanel, QStringLiteral("Picture1"), i);
        for (int day = 0; day < 7; ++day)
            Picture1[size_t(i)]->header(day)->setStyleSheet(
                QStringLiteral("QLabel { background: rgb(128, 128, 255); color: white; font-weight: bold; }"));
        month->addWidget(lblTitle[size_t(i)]);
        month->addWidget(Picture1[size_t(i)]);
        months->addLayout(month);
    }
    months->addStretch(1);
    column->addLayout(months);
    hsbScroll = named(new QScrollBar(Qt::Horizontal), QStringLiteral("hsbScroll"));
    hsbScroll->setRange(0, 120);
    hsbScroll->setSingleStep(1);
    hsbScroll->setPageStep(3);
    column->addWidget(hsbScroll);
    hsbScroll->setFixedWidth(3 * Picture1[0]->width() + 2 * months->spacing());
    // Under the dashboard and the categories; the links keep their whole column.
    if (auto* grid = qobject_cast<QGridLayout*>(w.fraFrame[1]->layout())) {
        if (QLayoutItem* links = grid->itemAtPosition(0, 2)) {
            grid->removeItem(links);
            grid->addItem(links, 0, 2, 2, 1);
        }
        grid->addWidget(strip, 1, 0, 1, 2, Qt::AlignLeft);
    }
    connect(hsbScroll, &QScrollBar::valueChanged, this, &QuarterCalendar::hsbScroll_Change);
}

void QuarterCalendar::BuildMonthCalendar()
{
    const QDate first(w.mCalendarYear, w.mCalendarMonth, 1);
    for (int i = 0; i < 3; ++i) {
        const QDate month = first.addMonths(i);
        Picture1[size_t(i)]->DrawMonth(month.year(), month.month());
        lblTitle[size_t(i)]->setText(Vb::Format(month, QStringLiteral("mmmm yyyy")));
    }
}

void QuarterCalendar::hsbScroll_Change()
{
    const QDate month = w.mCalendarStart.addMonths(hsbScroll->value());
    w.mCalendarMonth = qint16(month.month());
    w.mCalendarYear = qint16(month.year());
    BuildMonthCalendar();
}
