#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QObject;

// The one way the system asks or tells the user something. Every message box, input
// box, file choice and modal show goes through the installed handler: the desktop
// handler shows Qt dialogs, tests install a scripted one so that nothing blocks.
namespace Prompt {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message
{
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title;
    // The button that Enter presses: the first of the box unless the caller names another.
    Answer defaultButton = Answer::Ok;
};

struct InputRequest
{
    QString prompt;
    QString title;
    QString defaultText;
};

struct FileRequest
{
    bool save = false;
    QString title;
    QString directory;
    QString filter;
};

// A wait on something outside the program (a slow service) that the user may end with Cancel,
// or on long work of the program's own (a purge), which tells its progress and has no Cancel.
struct WaitRequest
{
    QString text;
    QString title;
    bool cancellable = true;
};
// Shown while it lives; its end closes the box.
class Waiting
{
public:
    virtual ~Waiting() = default;
    // How far the work is: 'done' of 'total', and what it does now; a total of 0 when how far is not
    // known (one long step), which the box shows as work going on. The box shows it and the
    // program's windows answer their events meanwhile, so the caller tells it at least every few
    // tenths of a second.
    virtual void progress(qint64 done, qint64 total, const QString& text);
};

class Handler
{
public:
    virtual ~Handler() = default;
    virtual Answer message(const Message& message) = 0;
    // The typed text, or nothing when the user cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString file(const FileRequest& request) = 0;
    // Shows a window modally and returns its result code (QDialog::Accepted = 1).
    virtual int showModal(QObject* window) = 0;
    // Shows the wait, with a Cancel that runs 'cancel', until the returned object ends. The waiting
    // code keeps running events meanwhile; a handler without a screen shows nothing.
    virtual std::unique_ptr<Waiting> wait(const WaitRequest& request, std::function<void()> cancel);
    // A box asked for where none may be shown (misplacedWhy): the default writes it to the log. A
    // test's handler fails the running test and returns true, which spares the assertion a debug
    // build makes of a box off the window thread.
    virtual bool misplaced(const QString& why);
};

// Why a box may not be shown here and now, or an empty text when it may: a box belongs to the
// window thread (data code that runs on a thread of its own returns what happened instead), and
// no box waits for the desk while a transaction of this thread is open, as it would hold the
// database's write lock, and every other workstation's saves and starts, for as long as it waits.
QString misplacedWhy(bool waitsForAnswer);

// The safe answer of a box nobody answers: OK, No where there is a No, else Cancel.
Answer defaultAnswer(Buttons buttons);
// The first button of a box: the one Enter presses unless the box names another.
Answer firstButton(Buttons buttons);

// Installs the handler for the whole process; returns the one it replaces.
Handler* setHandler(Handler* handler);
Handler* handler();

// The application title used when a box names none ("The Quorvel" or "The QR Maintenance").
QString applicationTitle();
void setApplicationTitle(const QString& title);

Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = QString(), std::optional<Answer> defaultButton = std::nullopt);
std::optional<QString> inputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString());
QString chooseFile(const FileRequest& request);
int showModal(QObject* window);
// The wait box of the installed handler, titled with the application title unless named.
std::unique_ptr<Waiting> beginWait(const QString& text, std::function<void()> cancel, const QString& title = QString());
// The progress box of long work of the program's own, without Cancel (Waiting::progress).
std::unique_ptr<Waiting> beginProgress(const QString& text, const QString& title = QString());

// The three error-box layouts every procedure uses. 'where' is the procedure name,
// 'owner' e.g. "Module modWhereDB" or "Form frmSearch".
// "Error: n" / "Occurred at:  proc of owner" / "Description:text", exclamation icon.
void errorBoxOccurredAt(int number, const QString& procedure, const QString& owner, const QString& description);
// "Error n (description)" / "Procedure: proc of owner", plain box.
void errorBoxProcedure(int number, const QString& description, const QString& procedure, const QString& owner);
// "Error n (description) in procedure proc of owner", plain box.
void errorBoxInProcedure(int number, const QString& description, const QString& procedure, const QString& owner);

} // namespace Prompt
