#pragma once

#include <common/BoundedRead.h>

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class QLockFile;

// The message-centre pages: HTML pages in the network data folder's "WebPages" folder, one
// for all users ("Messages.htm") and one per user ("MsgCtr" + initials + ".htm"), all made
// from one template. The main window keeps the template in its hidden txtMsgCenter box.
// A page is single-byte text in code page 1252 with CR LF line ends, read and written whole.
// Every write goes through a temporary file that replaces the page only once it is complete,
// under the folder's lock file, so a failed write keeps the old page and two workstations
// never interleave their writes.

// The eleven template lines, each followed by CR LF; the heading holds kMessageCenterPhrase
// and message rows go right after the marker line.
QString MessageCenterTemplate();
inline const QString kMessageCenterPhrase = QStringLiteral("The Zedodidur Message Center");
inline const QString kMessageRowMarker = QStringLiteral("<!-- ~~Message Text~~ -->");
inline const QString kMessageMarkerLine = QStringLiteral("<!-- ~~Message Text~~ --><BR>");
inline const QString kPageLineEnd = QStringLiteral("\r\n");

// gNetworkPath + "WebPages/".
QString MessagePagesFolder();
// The page for all users.
QString GeneralMessagePagePath();
// The page path of a user, or an empty text when the initials are empty or could lead out of
// the folder (a path separator or "..").
QString PersonalMessagePagePath(const QString& initials);
// The page text for a user: every occurrence of the phrase becomes
// "Personal Message Center for " and the HTML-escaped display name; card numbers masked.
QString PersonalMessagePage(const QString& templateText, const QString& displayName);
// Page text (HTML as a page file holds it) with its card numbers masked. The numbers of character
// references are no digits: a page read back holds every character outside the code page as its
// reference ("&#1054;"), and a name of another script would read as a run of digits. Each numeric
// reference and "&nbsp;" is read as the character it stands for, so a card written in them is found
// too; a text without a card comes back as it was, one with a card comes back with those characters
// in place of their references, which MessagePageBytes writes as references again.
QString MaskPageText(const QString& page);
// Creates the user's page from the template, followed by one more line break, unless it
// exists. False (with the reason in 'error') when the initials were refused or the file
// could not be written.
bool CreatePersonalMessagePage(const QString& templateText, const QString& displayName, const QString& initials,
                               QString* error = nullptr);

// What a page file of the shared folder may hold when it is read: far more than a page the desk
// keeps (the main window warns its owner past 36,000 bytes), never more.
inline constexpr ReadLimits kMessagePageReadLimits{8 * 1024 * 1024, 200000};

// The whole text of a page file; nothing (with the reason in 'error') when it cannot be read or
// exceeds kMessagePageReadLimits.
std::optional<QString> ReadMessagePageFile(const QString& path, QString* error = nullptr);
// A page text in code page 1252; a character the code page lacks becomes its HTML character
// reference, so nothing is lost in the browser or the page editor.
QByteArray MessagePageBytes(const QString& text);
// Writes each (path, whole text) through a temporary file; the old files are replaced only
// when every new one was written, so after a failure (reason in 'error') all of them stand as
// they were. The caller holds the MessagePageLock.
bool WriteMessagePageFiles(const QList<std::pair<QString, QString>>& pages, QString* error = nullptr);

// The advisory lock file of the pages folder, held from the read to the write of a change.
// Waits a few seconds for another workstation; isLocked() says whether it was had.
class MessagePageLock
{
public:
    explicit MessagePageLock(const QString& folder = MessagePagesFolder());
    ~MessagePageLock();
    MessagePageLock(const MessagePageLock&) = delete;
    MessagePageLock& operator=(const MessagePageLock&) = delete;

    bool isLocked() const { return m_locked; }
    // Why the lock could not be had (another workstation holds it, or the folder cannot be written).
    QString error() const;

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
    QString m_notRegular; // the lock's name taken by something that is no file
};
