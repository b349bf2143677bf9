#include "MessageCenterPage.h"

#include "Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString MessageCenterTemplate()
{
    return QStringLiteral(
        "<html>\r\n"
        "<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
        "<title>Message Center</title>\r\n"
        "<style>\r\n"
        "body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; background-color: #ffffff; }\r\n"
        "h2 { color: #1f3f6f; border-bottom: 1px solid #1f3f6f; }\r\n"
        "table { border-collapse: collapse; width: 100%; }\r\n"
        "td { border: 1px solid #c0c0c0; padding: 4px; vertical-align: top; }\r\n"
        "</style>\r\n"
        "</head>\r\n"
        "<body>\r\n"
        "<h2>The Zedodidur Message Center</h2>\r\n"
        "<table>\r\n"
        "<!-- ~~Message Text~~ -->\r\n"
        "</table>\r\n"
        "</body>\r\n"
        "</html>");
}

QString PersonalMessagePagePath(const QString& initials)
{
    if (initials.isEmpty() || initials.contains(QLatin1Char('/')) || initials.contains(QLatin1Char('\\')) ||
        initials.contains(QLatin1String("..")))
        return QString();
    return gNetworkPath + QStringLiteral("WebPages/MsgCtr") + initials + QStringLiteral(".htm");
}

QString PersonalMessagePage(const QString& templateText, const QString& displayName)
{
    QString page = templateText;
    page.replace(kMessageCenterPhrase, QStringLiteral("Personal Message Center for ") + displayName.toHtmlEscaped(),
                 Qt::CaseSensitive);
    return page;
}

bool CreatePersonalMessagePage(const QString& templateText, const QString& displayName, const QString& initials)
{
    const QString path = PersonalMessagePagePath(initials);
    if (path.isEmpty())
        return false;
    if (QFileInfo::exists(path))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write((PersonalMessagePage(templateText, displayName) + QStringLiteral("\r\n")).toUtf8());
    return file.error() == QFileDevice::NoError;
}
