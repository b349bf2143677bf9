#pragma once

#include "ProfileStore.h"

#include <QDate>
#include <QString>

// Letters to a guest written from the property's templates (pick list "B", texts in the
// text-chunk store under type "B"), filled with the guest's values as the profile window
// shows them, saved or not.

// The window the letter is written from: the guest's current values, and its contact-history
// list to refresh after a posting.
class ProfileLetterSource
{
public:
    virtual ~ProfileLetterSource() = default;
    // Names, addresses, job title, e-mail address and profile id as the window shows them.
    virtual ProfileRecord CurrentProfile() const = 0;
    // The text of the window's group box.
    virtual QString CurrentGroupName() const = 0;
    virtual void RefreshContactHistory() = 0;
};

// What the placeholders of a template are filled with.
struct LetterValues
{
    ProfileRecord profile;
    QString groupName;
    QString senderName;
    QString spouseName;
    QDate today;
};

// The template with every placeholder ("~~~NameFirst" ...) replaced, case-sensitively and at
// every occurrence, in a fixed order. A placeholder of an address line, the group or the job
// title whose value is blank goes together with the CR LF right after it, so that no empty
// line is left; one without a line break after it stays as it is.
QString MergeLetter(const QString& letterTemplate, const LetterValues& values);

// The template's text (CR LF line breaks); empty when it has none.
QString GetLetterTemplate(qint32 otherId);

// Records in the guest's contact history that the letter was sent today. False after the error box.
bool PostLetter(qint32 profileId, const QString& templateName, const QDate& today);
