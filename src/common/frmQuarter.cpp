/*
 * Shows three consecutive months side by side and redraws them when the scroll bar moves. The held
 * month and year act as a cursor: Form_Load and hsbScroll_Change set them to the first panel's
 * month, and DrawThreeMonths steps them on as it draws. After a draw they therefore stand at the
 * third panel's month, so the cursor must be set again before each new draw.
 */
#include "frmQuarter.h"

#include "CalendarPanel.h"
#include "Clock.h"
#include "ClickLabel.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// How far the view scrolls, in months either way of the current month.
constexpr int kScrollMonths = 24;

} // namespace

frmQuarter::frmQuarter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQuarter"));
    setWindowTitle(QStringLiteral("Three Month Calendar View"));

    auto* panels = new QGridLayout;
    for (int panel = 0; panel < 3; ++panel) {
        auto* title = new QLabel(this);
        title->setObjectName(QStringLiteral("lblTitle"));
        title->setAlignment(Qt::AlignCenter);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        lblTitle[static_cast<size_t>(panel)] = title;
        auto* month = new CalendarPanel(this);
        month->setObjectName(QStringLiteral("Picture1"));
        Picture1[static_cast<size_t>(panel)] = month;
        panels->addWidget(title, 0, panel);
        panels->addWidget(month, 1, panel);
    }

    hsbScroll = new QScrollBar(Qt::Horizontal, this);
    hsbScroll->setObjectName(QStringLiteral("hsbScroll"));
    hsbScroll->setRange(-kScrollMonths, kScrollMonths);
    hsbScroll->setSingleStep(1);
    // A page is a whole view: going from -1 to 2 shows no month twice.
    hsbScroll->setPageStep(3);

    // Index 1 stands on the left, index 0 on the right.
    for (int index = 0; index < 2; ++index) {
        auto* button = new QPushButton(QStringLiteral("&Close"), this);
        button->setObjectName(QStringLiteral("cmdClose"));
        connect(button, &QPushButton::clicked, this, [this, index] { cmdClose_Click(index); });
        cmdClose[static_cast<size_t>(index)] = button;
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdClose[1]);
    bottom->addWidget(hsbScroll, 1);
    bottom->addWidget(cmdClose[0]);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(hsbScroll, &QScrollBar::valueChanged, this, [this] { hsbScroll_Change(); });
}

ClickLabel* frmQuarter::lblNumber(int index) const
{
    // The hundreds pick the panel and the rest the cell: 230 gives panel 2, cell 30. An index of
    // 300 or more makes at() throw.
    return Picture1.at(static_cast<size_t>(index / 100))->cell(index % 100);
}

void frmQuarter::hold(const QDate& date)
{
    m_month = date.month();
    m_year = date.year();
}

void frmQuarter::Form_Load()
{
    m_loaded = true;
    hold(Clock::today().addMonths(-1));
    {
        // Without the blocker setValue would run hsbScroll_Change, which draws the months a first
        // time and moves the focus.
        const QSignalBlocker block(hsbScroll);
        hsbScroll->setValue(-1);
    }
    DrawThreeMonths();
}

void frmQuarter::showEvent(QShowEvent* event)
{
    // A dialog shown again keeps its scroll position, as showing it loads it just the first time.
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
    Form_Activate();
}

void frmQuarter::Form_Activate()
{
    cmdClose[1]->setFocus();
}

void frmQuarter::DrawThreeMonths()
{
    const QLocale locale = QLocale::system();
    for (int panel = 0; panel < 3; ++panel) {
        // Stepping from day 1 avoids clamping in short months, and December 2024 goes on to
        // January 2025.
        if (panel > 0)
            hold(QDate(m_year, m_month, 1).addMonths(1));
        Picture1[static_cast<size_t>(panel)]->DrawMonth(m_year, m_month);
        lblTitle[static_cast<size_t>(panel)]->setText(locale.standaloneMonthName(m_month, QLocale::LongFormat) +
                                                      QLatin1Char(' ') + QString::number(m_year));
    }
}

void frmQuarter::hsbScroll_Change()
{
    // Counted from today, not from the held month, which the last draw left two months further on.
    // In May a value of 2 shows July to September.
    hold(Clock::today().addMonths(hsbScroll->value()));
    DrawThreeMonths();
    cmdClose[0]->setFocus();
}

void frmQuarter::cmdClose_Click(int /*index*/)
{
    accept();
}
