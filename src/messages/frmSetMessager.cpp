/*
 * Schedules a follow-up reminder, tied to one log id, for one or more recipients. The constructor
 * builds the widgets, and the first show loads their starting values through Form_Load. Recipients
 * move between the two lists of m_recipients, while the date and time come from the pickers or
 * from the quick buttons that set them. Sending checks the sender and the recipients, then stores
 * one message per recipient. Closing without sending goes through reject, which consults m_closing
 * and m_sent.
 */
#include "frmSetMessager.h"

#include "MessageStore.h"
#include "ReminderSender.h"

#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/UnsavedChanges.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace DesignParts;

namespace {

// One quick button: its caption, where & marks the shortcut letter, and the hour it sets.
struct QuickTime
{
    const char* caption;
    // On the 24-hour clock, so 15 is 3:00 pm. The -1 of the first row is not used as an hour,
    // because cmdNow_Click handles index 0 separately.
    int hour;
};
// Index 0 is "now"; the others set a fixed hour.
constexpr QuickTime kQuickTimes[] = {
    {"Set Reminder Time to  &Now", -1},
    {"Early Morning - 5:00 am", 5},
    {"Before Noon - 11:00 am", 11},
    {"Early Evening- 3:00 pm", 15},
};

} // namespace

frmSetMessager::frmSetMessager(const QString& referenceDate, qint32 logId, QWidget* parent)
    : QDialog(parent), m_referenceDate(referenceDate), m_logId(logId)
{
    setObjectName(QStringLiteral("frmSetMessager"));
    setWindowTitle(QStringLiteral("Send Message Reminder"));
    // Both pointers refer to the list widgets m_recipients already has; no second pair is created.
    lstConcierges = m_recipients.lstConcierges;
    lstSelected = m_recipients.lstSelected;
    datepickMain = named(new QDateEdit, QStringLiteral("datepickMain"));
    datepickMain->setCalendarPopup(true);
    datepickMain->setDisplayFormat(Vb::shortDateFormat());
    timepickMain = named(new QTimeEdit, QStringLiteral("timepickMain"));
    timepickMain->setDisplayFormat(QStringLiteral(" hh : mm : AP"));
    // The index ties a button to its row in kQuickTimes. It is captured by value, so each button
    // keeps its own number after the loop ends.
    for (int i = 0; i < static_cast<int>(std::size(kQuickTimes)); ++i) {
        cmdNow[i] = button(QStringLiteral("cmdNow"), QString::fromLatin1(kQuickTimes[i].caption), i);
        connect(cmdNow[i], &QPushButton::clicked, this, [this, i] { cmdNow_Click(i); });
    }
    txtMessageText = named(new QLineEdit, QStringLiteral("txtMessageText"));
    txtMessageText->hide();
    cmdSave = button(QStringLiteral("cmdSave"), QStringLiteral("&Send Message"));
    cmdExit = button(QStringLiteral("cmdExit"), QStringLiteral("&Cancel"));
    connect(lstConcierges, &QListWidget::itemDoubleClicked, this, &frmSetMessager::lstConcierges_DblClick);
    connect(lstSelected, &QListWidget::itemDoubleClicked, this, &frmSetMessager::lstSelected_DblClick);
    connect(cmdSave, &QPushButton::clicked, this, &frmSetMessager::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSetMessager::cmdExit_Click);

    auto* when = new QGridLayout;
    when->addWidget(new QLabel(QStringLiteral("for a \"follow-up\" reminder to be sent")), 0, 0, 1, 2);
    when->addWidget(new QLabel(QStringLiteral("on this date")), 1, 0);
    when->addWidget(datepickMain, 1, 1);
    when->addWidget(new QLabel(QStringLiteral("at")), 2, 0);
    when->addWidget(timepickMain, 2, 1);
    auto* quick = new QVBoxLayout;
    for (QPushButton* quickButton : std::as_const(cmdNow))
        quick->addWidget(quickButton);
    auto* timing = new QHBoxLayout;
    timing->addLayout(when);
    timing->addStretch(1);
    timing->addLayout(quick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    // Labels made above without a parent become children of the dialog when their layouts are
    // added to this one, and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    m_recipients.addTo(layout);
    layout->addLayout(timing);
    layout->addWidget(txtMessageText);
    layout->addLayout(buttons);
    resize(px(7200), px(5400));
    ForwardFunctionKeys(this);
}

// Sets the starting values: the reference date, the current time and the recipient lists.
void frmSetMessager::Form_Load()
{
    // Set at the start so that showEvent does not load again and overwrite what the user has
    // entered.
    m_loaded = true;
    const QDateTime now = Clock::now();
    const auto reference = Vb::CDate(m_referenceDate);
    // A reference date that cannot be read as a date falls back to today.
    datepickMain->setDate(reference ? *reference : now.date());
    // The hidden box only mirrors the id; cmdSave_Click sends m_logId itself.
    txtMessageText->setText(QString::number(m_logId));
    timepickMain->setTime(now.time());
    m_recipients.fill();
}

void frmSetMessager::lstConcierges_DblClick()
{
    m_recipients.choose();
}

void frmSetMessager::lstSelected_DblClick()
{
    m_recipients.unchoose();
}

void frmSetMessager::cmdNow_Click(int index)
{
    const QDateTime now = Clock::now();
    if (index == 0) {
        timepickMain->setTime(now.time());
        datepickMain->setDate(now.date());
    } else if (index > 0 && index < static_cast<int>(std::size(kQuickTimes))) {
        // Example: at 11:20 with today picked, the 11:00 button moves the date to tomorrow, while
        // the 3:00 pm button leaves it at today. A later date already picked is kept.
        const QTime chosen(kQuickTimes[index].hour, 0);
        timepickMain->setTime(chosen);
        // A time already past today moves to tomorrow, so that the reminder lies ahead.
        const QTime nowToTheMinute(now.time().hour(), now.time().minute());
        if (datepickMain->date() <= now.date() && chosen <= nowToTheMinute)
            datepickMain->setDate(now.date().addDays(1));
    }
    // Leaves the focus on Send Message, the usual next step after picking a time.
    cmdSave->setFocus();
}

// Both checks come before the first insert, so a refused sender or a missing choice of recipients
// stores nothing and leaves the window open.
void frmSetMessager::cmdSave_Click()
{
    if (!ReminderSenderPasses())
        return;
    const std::optional<QStringList> recipients = m_recipients.chosenOrAsked();
    if (!recipients)
        return;
    // Worked out once, like the clock reading below, so that the messages to all recipients carry
    // the same times.
    const QString deliveryTime = ReminderDeliveryTime(datepickMain->date(), timepickMain->time());
    const QDateTime now = Clock::now();
    for (const QString& recipient : *recipients)
        InsertTheMessage(MessageSend{gConciergeName, recipient, deliveryTime, QString(), false, m_logId}, now);
    gLastActivity = Clock::now();
    // Set before the window closes: from here on hasUnsavedChanges answers false, and a reject
    // that is still running does not close a second time.
    m_sent = true;
    accept();
}

// Marks the close as coming from the Cancel button; Escape and the title bar's close box reach
// reject without passing here.
void frmSetMessager::cmdExit_Click()
{
    m_closing = true;
    reject();
}

// Only chosen recipients count as unsaved work; a changed date or time alone does not.
bool frmSetMessager::hasUnsavedChanges() const
{
    return !m_sent && m_recipients.anyChosen();
}

// Passes MayCloseWindow the test for unsaved work and the action that sends it; when the answer is
// no, the window stays open.
void frmSetMessager::reject()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); }))
        return;
    // A reminder sent by the answer has closed the window already.
    if (!m_sent)
        QDialog::reject();
}

void frmSetMessager::showEvent(QShowEvent* event)
{
    // Loads on the first show only, so hiding and showing the window again keeps the entries.
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}
