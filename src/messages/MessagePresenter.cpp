#include "MessagePresenter.h"

#include "DueMessages.h"
#include "LogbookMessage.h"
#include "MessageStore.h"
#include "MessengerHost.h"
#include "frmPresentMsg.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <exception>

namespace {

MessengerHost* g_host = nullptr;
bool g_presenting = false;

// How the presented lists and the reminder pop-up show a delivery time.
const QString kListTime = QStringLiteral("mm/dd/yyyy hh:mm am/pm");
constexpr qint32 kUrgentColor = 255;

class PresentationGuard
{
public:
    PresentationGuard() { g_presenting = true; }
    ~PresentationGuard() { g_presenting = false; }
    PresentationGuard(const PresentationGuard&) = delete;
    PresentationGuard& operator=(const PresentationGuard&) = delete;
};

std::optional<QDateTime> storedTime(const QString& text)
{
    const QDateTime when = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy/MM/dd HH:mm"));
    if (when.isValid())
        return when;
    return Vb::CDateTime(text);
}

QString listTime(const QString& stored)
{
    const auto when = storedTime(stored);
    return when ? Vb::Format(*when, kListTime) : stored;
}

QString shortDateOf(const QString& stored)
{
    const auto date = Vb::CDate(stored);
    return date ? Vb::shortDate(*date) : stored;
}

void paintUrgent(frmPresentMsg& window)
{
    for (QLabel* label : {window.lblTarget, window.lblSender, window.lblDateTime, window.lblCrtDateTime}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, MSFlexGrid::toQColor(kUrgentColor));
        label->setPalette(palette);
    }
}

// True when the user ticked the pop-up's defer box.
bool presentPlain(MessengerHost& host, const DueMessage& message, const QString& text, bool urgent)
{
    host.addPresented(PresentedList::Plain, {listTime(message.msgDateTime), message.conciergeName, message.sentFrom,
                                             text, QString(), QString::number(message.timerId)});
    frmPresentMsg window(&host);
    window.imgLogbook->hide();
    window.showHeader(message.conciergeName, message.sentFrom, message.msgDateTime, message.timerId);
    window.lblCrtDateTime->setText(message.createDateTime);
    if (urgent)
        paintUrgent(window);
    window.picFrame->show();
    window.imgMyMessages->show();
    window.txtNote->setPlainText(text);
    Prompt::showModal(&window);
    return window.deferRequested();
}

// True when the pop-up's defer box ended the check.
bool runCheck(bool urgentOnly)
{
    MessengerHost* host = g_host;
    if (g_presenting || !host)
        return false;
    PresentationGuard guard;
    try {
        const auto due = DueMessages(gConciergeName, Clock::now(), urgentOnly);
        if (!due)
            return false;
        for (const DueMessage& message : *due) {
            bool deferred = false;
            if (message.logbookId == 0) {
                const auto text = GetMessageText(message.timerId);
                if (!text)
                    return false;
                if (host->isPresented(PresentedList::Plain, message.timerId))
                    continue;
                deferred = presentPlain(*host, message, *text, urgentOnly || message.urgent());
            } else {
                const auto delivery = storedTime(message.msgDateTime);
                deferred = GetLogbookMessage(*host, message.logbookId, message.sentFrom, message.conciergeName,
                                             delivery.value_or(QDateTime(Vb::zeroDate(), QTime(0, 0))),
                                             storedTime(message.createDateTime), message.timerId);
            }
            if (deferred)
                return true;
        }
    } catch (const std::exception&) {
        // The messages not presented yet come at the next check.
    }
    return false;
}

} // namespace

void SetMessengerHost(MessengerHost* host)
{
    g_host = host;
}

MessengerHost* CurrentMessengerHost()
{
    return g_host;
}

bool CheckForMessages()
{
    return runCheck(false);
}

void CheckForMessagesU()
{
    runCheck(true);
}

int CountMessages()
{
    return CountDueMessages(gConciergeName, Clock::now());
}

bool MessagePresentationOpen()
{
    return g_presenting;
}

bool GetLogbookMessage(MessengerHost& host, qint32 logId, const QString& sender, const QString& recipient,
                       const QDateTime& delivery, const std::optional<QDateTime>& created, qint32 timerId)
{
    const LogbookMessageRead read = ReadLogbookMessage(logId, timerId);
    if (read.status == LogbookMessageRead::Status::Failed)
        return false;
    QStringList cells{Vb::Format(delivery, kListTime), recipient, sender};
    if (read.status == LogbookMessageRead::Status::Missing) {
        // The entry was deleted or archived: the reminder has nothing left to show.
        host.addPresented(PresentedList::Logbook, cells);
        MarkMessageDelivered(timerId);
        return false;
    }
    const LogbookMessageEntry& entry = read.entry;
    cells << entry.guestName << entry.roomNumber << entry.entryType << shortDateOf(entry.referDate) << entry.initials
          << entry.text << QString::number(logId) << QString::number(timerId);
    host.addPresented(PresentedList::Logbook, cells);

    frmPresentMsg window(&host);
    window.imgMyMessages->hide();
    window.showHeader(recipient, sender, Vb::Format(delivery, kListTime), timerId);
    window.lblCrtDateTime->setText(created ? Vb::Format(*created, kListTime) : QString());
    window.showLogId(logId);
    window.imgLogbook->show();
    window.txtName->setText(entry.guestName);
    window.txtType->setText(entry.entryType);
    window.txtRefDate->setText(shortDateOf(entry.referDate));
    window.txtArrivalDate->setText(shortDateOf(entry.arrivalDate));
    window.txtRoomNumber->setText(entry.roomNumber);
    window.txtDescription->setPlainText(entry.text);
    window.chkComplete->setChecked(entry.complete);
    Prompt::showModal(&window);
    return window.deferRequested();
}
