#pragma once

#include <common/MailHandOff.h>

#include <QList>

// A mail system without a sender program that records every message handed to the desktop's
// mail program, installed for the life of the object.
class RecordingMail final : public MailSystem
{
public:
    RecordingMail() : m_previous(SetMailSystem(this)) {}
    ~RecordingMail() override { SetMailSystem(m_previous); }
    RecordingMail(const RecordingMail&) = delete;
    RecordingMail& operator=(const RecordingMail&) = delete;

    bool startSender(const QString&, const QString&) override { return false; }
    MailOutcome compose(const MailMessage& message, QString*) override
    {
        composed << message;
        return MailOutcome::Sent;
    }
    QList<MailMessage> composed;

private:
    MailSystem* m_previous = nullptr;
};
