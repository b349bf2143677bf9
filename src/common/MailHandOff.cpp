#include "MailHandOff.h"

#include "Clock.h"
#include "EmailAddress.h"
#include "Files.h"
#include "OutgoingText.h"

#include <platform/AppPaths.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>

namespace {

const QString kPart = QStringLiteral("QRMAILPART");

// xdg-email's exit code when no mail program can be found.
constexpr int kXdgToolMissing = 3;
// The mail system's number for an unspecified failure.
constexpr int kMailFailure = 32002;

class DesktopMailSystem final : public MailSystem
{
public:
    bool startSender(const QString& program, const QString& requestFile) override
    {
        return QProcess::startDetached(program, {requestFile});
    }

    MailOutcome compose(const MailMessage& message, QString* error) override
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        if (tool.isEmpty())
            return MailOutcome::NoMailSystem;
        QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject,
                              QStringLiteral("--body"), message.body};
        if (!message.attachment.isEmpty())
            arguments << QStringLiteral("--attach") << message.attachment;
        if (!message.recipients.isEmpty())
            arguments << message.recipients;
        QProcess process;
        process.start(tool, arguments);
        if (!process.waitForStarted() || !process.waitForFinished(-1)) {
            *error = process.errorString();
            return MailOutcome::Failed;
        }
        if (process.exitStatus() != QProcess::NormalExit) {
            *error = QStringLiteral("The mail program ended unexpectedly.");
            return MailOutcome::Failed;
        }
        if (process.exitCode() == kXdgToolMissing)
            return MailOutcome::NoMailSystem;
        if (process.exitCode() != 0) {
            *error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
            return MailOutcome::Failed;
        }
        return MailOutcome::Sent;
    }
};

DesktopMailSystem g_desktopMail;
MailSystem* g_mail = &g_desktopMail;

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The ANSI code page of the desk; Latin-1 where the platform has no Windows-1252 codec.
QByteArray ansiBytes(const QString& text)
{
    QStringEncoder encoder("windows-1252");
    if (encoder.isValid())
        return encoder.encode(text);
    return text.toLatin1();
}

// The desktop names no mail program: the desk learns what the site does about it, and where the
// file it meant to send is kept, to send it another way.
void noMailSystemBox(const QString& attachment)
{
    QString text = QStringLiteral("There is no email program on this desktop to perform the requested \r\n"
                                  "action. Please install an email program or, if one is already \r\n"
                                  "installed, choose it as the desktop's mail program.");
    if (!attachment.isEmpty())
        text += QStringLiteral("\r\n\r\nThe file to send is kept at:\r\n") + attachment;
    Prompt::msgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("No Email System Found"));
}

void failureBox(int number, int step, const QString& description)
{
    Prompt::errorBoxOccurredAt(number, QStringLiteral("SendMapiMessage"),
                               QStringLiteral("Module modCommon at line# ") + QString::number(step) + QLatin1Char('.'),
                               description);
}

} // namespace

MailSystem* SetMailSystem(MailSystem* system)
{
    MailSystem* previous = g_mail;
    g_mail = system ? system : &g_desktopMail;
    return previous;
}

QString MailSenderPath()
{
    return AppPaths::programFolder() + QStringLiteral("QrMail");
}

QString MailRequestFileName(const QDateTime& when, const QString& folder)
{
    const QDate date = when.date();
    const QTime time = when.time();
    // mm dd yyyy, then hour and minutes without leading zeros, then two-digit seconds.
    const QString stamp = twoDigits(date.month()) + twoDigits(date.day()) + QString::number(date.year()) +
                          QString::number(time.hour()) + QString::number(time.minute()) + twoDigits(time.second());
    const QString base = QStringLiteral("qremail") + stamp;
    QString name = base + QStringLiteral(".dat");
    for (int counter = 2; FileExists(folder + name); ++counter)
        name = base + QLatin1Char('-') + QString::number(counter) + QStringLiteral(".dat");
    return name;
}

QString MailRequestText(const MailMessage& message)
{
    QString text = QStringLiteral("email:") + message.recipients + kPart + QStringLiteral("subject:") +
                   message.subject + kPart + QStringLiteral("body:") + message.body;
    if (!message.attachment.isEmpty())
        text += kPart + QStringLiteral("attachment:") + message.attachment;
    return text;
}

MailMessage OutgoingMail(const MailMessage& message)
{
    MailMessage outgoing = message;
    outgoing.subject = MaskOutgoingSparing(message.subject, message.spared);
    outgoing.body = MaskOutgoingSparing(message.body, message.spared);
    return outgoing;
}

bool SendMapiMessage(const QString& recipients, const QString& subject, const QString& body, const QString& attachment)
{
    return SendMapiMessage(MailMessage{recipients, subject, body, attachment, {}});
}

bool SendMapiMessage(const MailMessage& composed)
{
    // The recipient comes from stored guest, contact and indicator data: anything but one plain
    // address (or the program's own placeholder) could make the mail program add fields (an
    // attachment) or open something else.
    const QString recipient = composed.recipients.trimmed();
    if (!recipient.isEmpty() && recipient != kNoRecipient && recipient != QLatin1String("Recipient") &&
        !IsPlainEmailAddress(recipient)) {
        Prompt::msgBox(RefusedEmailAddressMessage(MaskOutgoingSparing(recipient, {})), Prompt::Buttons::Ok,
                       Prompt::Icon::Exclamation);
        return false;
    }
    // Whatever field a composer filled, nothing of a card but its last four digits leaves here.
    MailMessage message = OutgoingMail(composed);
    message.recipients = recipient.isEmpty() ? kNoRecipient : recipient;

    if (FileExists(MailSenderPath())) {
        // A name nobody holds: two requests in one second, or a file placed there, never mix.
        const QString first = MailRequestFileName(Clock::now(), gWorkAreaPath);
        const QString base = first.left(first.size() - 4);
        QFile file;
        const QString path = CreateNextFreeFile(file, [&](int n) -> QString {
            return gWorkAreaPath +
                   (n == 1 ? first : base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".dat"));
        });
        if (path.isEmpty() || file.write(ansiBytes(MailRequestText(message) + QStringLiteral("\r\n"))) < 0) {
            failureBox(75, 2, QStringLiteral("Path/File access error"));
            return false;
        }
        file.close();
        if (!g_mail->startSender(MailSenderPath(), path)) {
            failureBox(53, 3, QStringLiteral("File not found"));
            return false;
        }
        return true;
    }

    // The desktop's mail program gets no placeholder address: the user fills in the blank one.
    if (recipient.isEmpty())
        message.recipients.clear();
    QString error;
    switch (g_mail->compose(message, &error)) {
    case MailOutcome::Sent:
        return true;
    case MailOutcome::Cancelled:
        return false;
    case MailOutcome::NoMailSystem:
        noMailSystemBox(message.attachment);
        return false;
    case MailOutcome::Failed:
        failureBox(kMailFailure, 4, error);
        return false;
    }
    return false;
}
