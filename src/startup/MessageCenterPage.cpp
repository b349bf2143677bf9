#include "MessageCenterPage.h"

#include "Globals.h"

#include <common/BoundedRead.h>
#include <common/CardMasking.h>
#include <common/Files.h>
#include <platform/FileModes.h>
#include <platform/RegularFile.h>
#include <platform/VbCompat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// One write takes milliseconds; a workstation that cannot have the lock in this time
// reports the page as busy rather than hang the desk.
constexpr int kLockWaitMs = 5000;
const QString kLockFileName = QStringLiteral("MsgPages.lck");

} // namespace

QString MessageCenterTemplate()
{
    return QStringLiteral(
        "<HTML><HEAD><title>Tolvane Message Center</title></HEAD>\r\n"
        "<body bgcolor=\"#FFFFFF\" TEXT=\"#000000\" link=\"#003366\" alink=\"#336699\" vlink=\"#336699\">\r\n"
        "<BR>\r\n"
        "<font color=\"#336699\">\r\n"
        "<P><img src=\"TVN.gif\" Align=\"left\">\r\n"
        "<font size=\"5\"><Strong><BR>&nbsp;&nbsp;&nbsp;The Zedodidur Message "
        "Center<BR></Strong></font></P><BR><BR><BR>\r\n"
        "<font color=\"#000000\" align=\"left\">\r\n"
        "<table cellpadding=\"5\" cellborder = \"5\">\r\n"
        "<!-- ~~Message Text~~ --><BR>\r\n"
        "\r\n"
        "</table></font></BODY></HTML>\r\n");
}

QString MessagePagesFolder()
{
    return gNetworkPath + QStringLiteral("WebPages/");
}

QString GeneralMessagePagePath()
{
    return MessagePagesFolder() + QStringLiteral("Messages.htm");
}

QString PersonalMessagePagePath(const QString& initials)
{
    if (!IsPlainName(initials))
        return QString();
    return MessagePagesFolder() + QStringLiteral("MsgCtr") + initials + QStringLiteral(".htm");
}

QString PersonalMessagePage(const QString& templateText, const QString& displayName)
{
    // The page leaves the program for the shared folder: the name and the template are typed text,
    // each masked before it is escaped or joined, so an "&amp;" never parts a card's groups.
    QString page = MaskPageText(templateText);
    page.replace(kMessageCenterPhrase,
                 QStringLiteral("Personal Message Center for ") + MaskOutgoingText(displayName).toHtmlEscaped(),
                 Qt::CaseSensitive);
    return page;
}

QString MaskPageText(const QString& page)
{
    if (!page.contains(QLatin1Char('&')))
        return MaskOutgoingText(page);
    // The markup characters stay references: written as they are they would be markup.
    static const QRegularExpression reference(QStringLiteral("&(?:#([0-9]{1,7})|#[xX]([0-9a-fA-F]{1,6})|nbsp);"));
    QString read;
    read.reserve(page.size());
    qsizetype last = 0;
    auto matches = reference.globalMatch(page);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const bool decimal = match.capturedLength(1) > 0;
        const bool hex = match.capturedLength(2) > 0;
        const uint code = decimal ? match.captured(1).toUInt() : hex ? match.captured(2).toUInt(nullptr, 16) : 0xA0;
        const bool markup = code == '<' || code == '>' || code == '&' || code == '"' || code == '\'';
        if (code < 0x20 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || markup)
            continue;
        read += QStringView(page).sliced(last, match.capturedStart() - last);
        const char32_t point = code;
        read += QString::fromUcs4(&point, 1);
        last = match.capturedEnd();
    }
    read += QStringView(page).sliced(last);
    const QString masked = MaskOutgoingText(read);
    return masked == read ? page : masked;
}

bool CreatePersonalMessagePage(const QString& templateText, const QString& displayName, const QString& initials,
                               QString* error)
{
    const QString path = PersonalMessagePagePath(initials);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("The initials \"") + initials + QStringLiteral("\" cannot name a page file.");
        return false;
    }
    FileModes::makeFolder(MessagePagesFolder());
    MessagePageLock lock;
    if (!lock.isLocked()) {
        if (error)
            *error = lock.error();
        return false;
    }
    if (QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return true;
    return WriteMessagePageFiles({{path, PersonalMessagePage(templateText, displayName) + kPageLineEnd}}, error);
}

std::optional<QString> ReadMessagePageFile(const QString& path, QString* error)
{
    const BoundedRead read = ReadFileWithin(path, kMessagePageReadLimits);
    if (!read.ok()) {
        if (error)
            *error = read.refusal;
        return std::nullopt;
    }
    return Vb::fromAnsi(read.bytes);
}

QByteArray MessagePageBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t codePoint : text.toUcs4()) {
        const int byte = Vb::ansiByte(codePoint);
        if (byte >= 0)
            bytes.append(static_cast<char>(byte));
        else
            bytes.append("&#" + QByteArray::number(static_cast<quint32>(codePoint)) + ';');
    }
    return bytes;
}

bool WriteMessagePageFiles(const QList<std::pair<QString, QString>>& pages, QString* error)
{
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (const auto& [path, text] : pages) {
        // A page file is replaced, never written through a link someone placed in the shared folder.
        if (QFileInfo(path).isSymLink()) {
            if (error)
                *error = path + QStringLiteral(": a link, not a page file");
            return false;
        }
        auto file = std::make_unique<QSaveFile>(path);
        const QByteArray bytes = MessagePageBytes(text);
        const bool opened = FileModes::open(*file, QIODevice::WriteOnly);
        if (!opened || file->write(bytes) != bytes.size()) {
            if (error)
                *error = path + QStringLiteral(": ") + file->errorString();
            return false; // the unfinished temporary files go with their objects
        }
        files.push_back(std::move(file));
    }
    // The first page is replaced last, so it never links to a page that is not in place yet.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (!(*file)->commit()) {
            if (error)
                *error = (*file)->fileName() + QStringLiteral(": ") + (*file)->errorString();
            return false;
        }
    }
    return true;
}

MessagePageLock::MessagePageLock(const QString& folder)
    : m_folder(folder), m_lock(std::make_unique<QLockFile>(folder + kLockFileName))
{
    // A lock held by another workstation is read to see whether its holder still runs: a named pipe
    // under its name would hold this desk until someone wrote to it.
    m_notRegular = NotARegularFile(folder + kLockFileName);
    m_locked = m_notRegular.isEmpty() && m_lock->tryLock(kLockWaitMs);
    // Made at the umask's mode: the other desks of the group read it to see whether its holder runs.
    if (m_locked)
        FileModes::settle(folder + kLockFileName);
}

MessagePageLock::~MessagePageLock() = default;

QString MessagePageLock::error() const
{
    if (m_locked)
        return QString();
    if (!m_notRegular.isEmpty())
        return m_notRegular + QStringLiteral("  It must be removed before the message pages can be changed.");
    if (m_lock->error() == QLockFile::LockFailedError)
        return QStringLiteral("The message pages are being changed at another workstation.  Please try again.");
    return QStringLiteral("The folder ") + m_folder + QStringLiteral(" cannot be written.");
}
