/*
 * Sends each request for a box to one replaceable handler, kept with the application title as
 * state for the whole process. The request functions first pass through mayShow, which uses
 * misplacedWhy to look at the thread and any open transaction; a refused request returns a
 * fallback and the handler shows nothing. The error boxes first let LostConnection take the
 * message over, then build their text and go through msgBox like any other caller.
 */
#include "Prompt.h"

#include "db/LostConnection.h"
#include "db/Transaction.h"
#include "db/WriteWait.h"

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>

namespace Prompt {
namespace {

// Used until a real handler is installed (a program without a screen, or a test that
// forgot to script): answers the safe default and never blocks.
class SilentHandler final : public Handler
{
public:
    Answer message(const Message& message) override { return defaultAnswer(message.buttons); }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
    QString file(const FileRequest&) override { return QString(); }
    // 0 is QDialog::Rejected, so a window nobody can see counts as dismissed.
    int showModal(QObject*) override { return 0; }
};

SilentHandler g_silent;
// Never null, so it is called without a check: setHandler turns a null argument back into the
// silent handler. It does not own what it points to.
Handler* g_handler = &g_silent;
QString g_title = QStringLiteral("The Quorvel");

} // namespace

Answer defaultAnswer(Buttons buttons)
{
    // The default case also takes AbortRetryIgnore, so its caller can receive Cancel although that
    // box has no such button.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

Answer firstButton(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::RetryCancel:
        return Answer::Retry;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    }
    return Answer::Ok;
}

// Does nothing, so a plain Waiting can stand in where no box is shown and the working code can
// still report to it.
void Waiting::progress(qint64, qint64, const QString&) {}

std::unique_ptr<Waiting> Handler::wait(const WaitRequest&, std::function<void()>)
{
    // The cancel callback is dropped here and never runs.
    return std::make_unique<Waiting>();
}

bool Handler::misplaced(const QString& why)
{
    // The text goes in as an argument, not as the format, because it contains the box's own words
    // and a percent sign there would be misread. Returning false leaves the assertion in mayShow
    // armed.
    qWarning("%s", qPrintable(why));
    return false;
}

namespace {

bool onWindowThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // Before an application object exists there is no window thread to compare with, so every
    // thread passes.
    return !application || QThread::currentThread() == application->thread();
}

// Whether the box may go to the handler: one off the window thread never does (the handler's
// windows live there), and is told and answered with its safe default; one inside a transaction
// is told and still shown.
bool mayShow(bool waitsForAnswer, const QString& what)
{
    const QString why = misplacedWhy(waitsForAnswer);
    if (why.isEmpty())
        return true;
    // Runs on the asking thread, so an override of misplaced must cope with being called off the
    // window thread.
    const bool told = g_handler->misplaced(why + QStringLiteral(": ") + what);
    // On the window thread the only reason left is the open transaction, which is reported but
    // does not stop the box.
    if (onWindowThread())
        return true;
    Q_ASSERT_X(told, "Prompt", "a box was asked for off the window thread");
    Q_UNUSED(told);
    return false;
}

} // namespace

QString misplacedWhy(bool waitsForAnswer)
{
    // The thread is tested first, so a box that breaks both rules is reported for its thread.
    if (!onWindowThread())
        return QStringLiteral("A box was asked for off the window thread");
    if (waitsForAnswer && Transaction::openOnThisThread() > 0)
        return QStringLiteral("A box was asked for while a transaction is open");
    return QString();
}

Handler* setHandler(Handler* handler)
{
    // Handed back so that a caller can reinstall it later; it may be the silent handler.
    Handler* previous = g_handler;
    g_handler = handler ? handler : &g_silent;
    return previous;
}

Handler* handler() { return g_handler; }

QString applicationTitle() { return g_title; }
void setApplicationTitle(const QString& title) { g_title = title; }

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
              std::optional<Answer> defaultButton)
{
    // The fallback ignores defaultButton: a refused YesNo box gives No even when the caller named
    // Yes.
    if (!mayShow(true, text))
        return defaultAnswer(buttons);
    // With no button named, Enter on a YesNo box presses Yes, though the unattended answer to the
    // same box is No.
    return g_handler->message(
        {text, buttons, icon, title.isEmpty() ? g_title : title, defaultButton.value_or(firstButton(buttons))});
}

std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    // A refusal looks the same to the caller as a user who cancelled.
    if (!mayShow(true, prompt))
        return std::nullopt;
    return g_handler->input({prompt, title.isEmpty() ? g_title : title, defaultText});
}

QString chooseFile(const FileRequest& request)
{
    if (!mayShow(true, request.title))
        return QString();
    return g_handler->file(request);
}

int showModal(QObject* window)
{
    if (!mayShow(true, window ? window->objectName() : QString()))
        return 0;
    return g_handler->showModal(window);
}

std::unique_ptr<Waiting> beginWait(const QString& text, std::function<void()> cancel, const QString& title)
{
    // A wait box runs its course without an answer: inside a transaction it tells of the wait.
    if (!mayShow(false, text))
        return std::make_unique<Waiting>();
    // The callback moves to the handler; when the box was refused above, it is discarded without
    // running.
    return g_handler->wait({text, title.isEmpty() ? g_title : title}, std::move(cancel));
}

std::unique_ptr<Waiting> beginProgress(const QString& text, const QString& title)
{
    if (!mayShow(false, text))
        return std::make_unique<Waiting>();
    // The false clears cancellable, and the callback is empty: a handler must look at the flag
    // first, since calling an empty std::function throws.
    return g_handler->wait({text, title.isEmpty() ? g_title : title, false}, {});
}

namespace {

// A change that gave up waiting for another workstation's write is told so in plain words,
// whatever the engine called it.
QString cause(const QString& description)
{
    return WriteWait::isBusyText(description) ? WriteWait::busyMessage() : description;
}

} // namespace

void errorBoxOccurredAt(int number, const QString& procedure, const QString& owner, const QString& description)
{
    // Asked with the original description, before cause() may replace it; true means no box
    // appears.
    if (LostConnection::toldInPlaceOfBox(description))
        return;
    // Number 5 in Save of Form frmSearch reads "Error: 5", then "Occurred at:  Save of Form
    // frmSearch", then the description directly after its colon.
    msgBox(QStringLiteral("Error: ") + QString::number(number) + QStringLiteral("\r\nOccurred at:  ") + procedure
               + QStringLiteral(" of ") + owner + QStringLiteral("\r\nDescription:") + cause(description),
           Buttons::Ok, Icon::Exclamation);
}

void errorBoxProcedure(int number, const QString& description, const QString& procedure, const QString& owner)
{
    if (LostConnection::toldInPlaceOfBox(description))
        return;
    msgBox(QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" (") + cause(description)
           + QStringLiteral(")\r\nProcedure: ") + procedure + QStringLiteral(" of ") + owner);
}

void errorBoxInProcedure(int number, const QString& description, const QString& procedure, const QString& owner)
{
    if (LostConnection::toldInPlaceOfBox(description))
        return;
    msgBox(QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" (") + cause(description)
           + QStringLiteral(") in procedure ") + procedure + QStringLiteral(" of ") + owner);
}

} // namespace Prompt
