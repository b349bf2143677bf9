#pragma once

#include <common/DocumentLinks.h>

#include <QString>

// Whose document links the document-link window keeps, as the window that opens it hands it
// over: the kind letter and id the links are filed under, and the name the window shows (as the
// opener's boxes hold it).
struct ContactDocOwner
{
    DocumentOwner link;
    QString name;

    static ContactDocOwner Contact(qint32 contactId, const QString& name);
    static ContactDocOwner Event(qint32 eventId, const QString& name);
    static ContactDocOwner LogbookEntry(qint32 logId, const QString& firstName, const QString& lastName);
    // The one list of links shared by every sign-up sheet of the reservation window.
    static ContactDocOwner SignUpSheets();
    static ContactDocOwner Group(qint32 groupId, const QString& name);
    static ContactDocOwner Profile(qint32 profileId, const QString& firstName, const QString& lastName);

    // "Maintain Contact Document Links", "Maintain SignUp Sheet Links" ...
    QString title() const;
};
