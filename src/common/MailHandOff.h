#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Handing an e-mail to the site's mail sender program or to the desktop's mail program.

struct MailMessage
{
    QString recipients;
    QString subject;
    QString body;
    QString attachment; // a file path, may be empty
    // Numbers in the body that a label named as a shipment's (MaskUnderLabel): they leave as judged.
    QStringList spared;
};

enum class MailOutcome { Sent, Cancelled, NoMailSystem, Failed };

// The outside programs a message is handed to; tests install a fake.
class MailSystem
{
public:
    virtual ~MailSystem() = default;
    // Starts the site's mail sender with the request file as its one argument; does not wait.
    virtual bool startSender(const QString& program, const QString& requestFile) = 0;
    // Lets the user review and send the message in the desktop's mail program.
    virtual MailOutcome compose(const MailMessage& message, QString* error) = 0;
};

// Installs the mail system; nullptr restores the desktop one. Returns the one replaced.
MailSystem* SetMailSystem(MailSystem* system);

// The mail sender program ("QrMail" in the program folder).
QString MailSenderPath();
// "qremail" + mmddyyyyhmss + ".dat"; a second request in the same second gets "-2", "-3"...
// before ".dat" so that it does not overwrite the first.
QString MailRequestFileName(const QDateTime& when, const QString& folder);
// The one line of a request file: "email:" recipients, "subject:", "body:" and, with an
// attachment, "attachment:", separated by "QRMAILPART".
QString MailRequestText(const MailMessage& message);

// The recipient of a request file that names none, and the placeholder of a letter the desk
// addresses in the mail program.
inline const QString kNoRecipient = QStringLiteral("Receipient");

// The message as it leaves the program: subject and body masked (the spared numbers left as
// judged). The recipient, one plain address checked before, and the attachment's path are kept.
MailMessage OutgoingMail(const MailMessage& message);

// Hands the message on, as OutgoingMail gives it: to the mail sender through a request file in
// the work folder when it is installed, otherwise to the desktop's mail program. True when
// handed on. A recipient other than one plain address (IsPlainEmailAddress) or a placeholder
// (kNoRecipient, "Recipient") is refused with a message naming it, and nothing is handed on.
bool SendMapiMessage(const MailMessage& message);
bool SendMapiMessage(const QString& recipients, const QString& subject, const QString& body, const QString& attachment);
