/*
 * Lets the user pick a day from a month grid steered by a month list and a year list. The first
 * show fills the lists and selects the start month; after that the lists lead, and their change
 * handlers copy the choice into m_month and m_year and redraw. The arrows therefore move the
 * lists, not the fields. m_suppressDraw holds the drawing back while month and year change
 * together. A picked day is stored and accepts the dialog.
 */
#include "frmCalendar.h"

#include "CalendarPanel.h"
#include "Clock.h"
#include "ClickLabel.h"
#include "WindowHelpers.h"

#include <platform/VbCompat.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// With today in 2024 the year list runs from 2021 to 2034, 14 entries.
constexpr int kYearsBack = 3;
constexpr int kYearsAhead = 10;

} // namespace

frmCalendar::frmCalendar(const QDate& start, QWidget* parent) : QDialog(parent), m_start(start)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Click to Select Date"));

    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboYear = new QComboBox(this);
    cboYear->setObjectName(QStringLiteral("cboYear"));
    for (int index = 0; index < 2; ++index) {
        auto* arrow = new ClickLabel(QString(), this);
        arrow->setObjectName(QStringLiteral("imgMove"));
        arrow->setPixmap(CachedStandardIcon(index == 0 ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight).pixmap(16, 16));
        arrow->setToolTip(index == 0 ? QStringLiteral("Double-click for the previous month")
                                     : QStringLiteral("Double-click for the next month"));
        connect(arrow, &ClickLabel::doubleClicked, this, [this, index] { imgMove_DblClick(index); });
        imgMove[static_cast<size_t>(index)] = arrow;
    }
    Picture1 = new CalendarPanel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    cmdToday = new QPushButton(QStringLiteral("&Today"), this);
    cmdToday->setObjectName(QStringLiteral("cmdToday"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* top = new QHBoxLayout;
    top->addWidget(imgMove[0]);
    top->addWidget(cboMonth, 1);
    top->addWidget(cboYear);
    top->addWidget(imgMove[1]);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdToday);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Picture1, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    // The dialog follows the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // currentIndexChanged also fires when code sets the index, which is how Form_Activate and the
    // arrows get their month drawn.
    connect(cboMonth, &QComboBox::currentIndexChanged, this, [this] { cboMonth_Click(); });
    connect(cboYear, &QComboBox::currentIndexChanged, this, [this] { cboYear_Click(); });
    connect(Picture1, &CalendarPanel::dayClicked, this, &frmCalendar::lblNumber_Click);
    connect(cmdToday, &QPushButton::clicked, this, &frmCalendar::cmdToday_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCalendar::cmdCancel_Click);
}

void frmCalendar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show goes to the start date; a later one keeps the month last displayed.
    if (!m_activated)
        Form_Activate();
}

int frmCalendar::firstListedYear() const
{
    // Also the offset between a year and its row: row = year - firstListedYear().
    return Clock::today().year() - kYearsBack;
}

void frmCalendar::Form_Activate()
{
    m_activated = true;
    const QDate start = m_start.isValid() ? m_start : Clock::today();
    m_month = start.month();
    m_year = start.year();
    m_startDay = start.day();
    // A year the list does not hold gives way to the current one, while month and day stay: with
    // today in 2024, 15 March 2010 opens at March 2024.
    if (m_year < firstListedYear() || m_year > Clock::today().year() + kYearsAhead)
        m_year = Clock::today().year();

    LoadMonthYearLists();
    // The year's handler would draw at once; the month chosen below draws for both.
    m_suppressDraw = true;
    cboYear->setCurrentIndex(m_year - firstListedYear());
    m_suppressDraw = false;
    // Set the month list afresh so that choosing it draws even when the index is unchanged.
    cboMonth->setCurrentIndex(-1);
    // The step to -1 left m_month alone, because cboMonth_Click returns on a negative index, so
    // m_month - 1 is still the wanted row.
    cboMonth->setCurrentIndex(m_month - 1);

    // The mark belongs to the cell, so it stays on the same day number in every month.
    Picture1->cell(m_startDay - 1)
        ->setStyleSheet(QStringLiteral("QLabel { background: white; color: #000080; border: 1px solid #d0d0a0; }"));
}

void frmCalendar::LoadMonthYearLists()
{
    // Adding the first item to an empty combo box selects it. Unblocked, that would run the
    // handlers and overwrite the m_month and m_year that Form_Activate has just set.
    const QSignalBlocker monthBlock(cboMonth);
    const QSignalBlocker yearBlock(cboYear);
    cboMonth->clear();
    cboYear->clear();
    const QLocale locale = QLocale::system();
    for (int month = 1; month <= 12; ++month)
        cboMonth->addItem(locale.standaloneMonthName(month, QLocale::LongFormat), month);
    for (int year = firstListedYear(); year <= Clock::today().year() + kYearsAhead; ++year)
        cboYear->addItem(QString::number(year), year);
    // With no row chosen, selecting any row afterwards counts as a change, even the first.
    cboMonth->setCurrentIndex(-1);
    cboYear->setCurrentIndex(-1);
}

void frmCalendar::DrawMonth()
{
    Picture1->DrawMonth(m_year, m_month);
}

void frmCalendar::cboMonth_Click()
{
    // No row means no data, which would read as month 0.
    if (cboMonth->currentIndex() < 0)
        return;
    m_month = cboMonth->currentData().toInt();
    if (!m_suppressDraw)
        DrawMonth();
}

void frmCalendar::cboYear_Click()
{
    if (cboYear->currentIndex() < 0)
        return;
    m_year = cboYear->currentData().toInt();
    if (!m_suppressDraw)
        DrawMonth();
}

void frmCalendar::imgMove_DblClick(int index)
{
    if (index == 0) {
        if (m_month > 1) {
            // Months count from 1 and rows from 0: from March (3), row 1 is February.
            cboMonth->setCurrentIndex(m_month - 2);
        } else if (cboYear->currentIndex() > 0) {
            // Year first without drawing, then the month draws once.
            m_suppressDraw = true;
            cboYear->setCurrentIndex(cboYear->currentIndex() - 1);
            m_suppressDraw = false;
            cboMonth->setCurrentIndex(11);
        }
        // January of the first listed year: the picker stays where it is.
    } else {
        if (m_month < 12) {
            // The same shift forward: from March (3), row 3 is April. December of the last listed
            // year stays where it is.
            cboMonth->setCurrentIndex(m_month);
        } else if (cboYear->currentIndex() < cboYear->count() - 1) {
            m_suppressDraw = true;
            cboYear->setCurrentIndex(cboYear->currentIndex() + 1);
            m_suppressDraw = false;
            cboMonth->setCurrentIndex(0);
        }
    }
}

void frmCalendar::pick(const QDate& date)
{
    // Stored before accept(), so picked() already holds the day when the dialog reports that it
    // finished.
    m_picked = date;
    accept();
}

void frmCalendar::lblNumber_Click(int index)
{
    // The cell index counts from 0. A cell past the month's end, such as index 30 in April, makes
    // an invalid date and the click does nothing.
    const QDate date(m_year, m_month, index + 1);
    if (date.isValid())
        pick(date);
}

void frmCalendar::cmdToday_Click()
{
    // Picks the current day whatever month is displayed.
    pick(Clock::today());
}

void frmCalendar::cmdCancel_Click()
{
    reject();
}
