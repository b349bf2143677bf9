#pragma once

#include "DbTest.h"

#include <platform/ProfileFile.h>

#include <QDir>

// Points the configuration folder (and so site.ini) at a scratch folder for its lifetime.
class SiteFolder
{
public:
    SiteFolder() : m_previous(qgetenv("XDG_CONFIG_HOME")), m_folder(TestScratchFolder(QStringLiteral("site-config")))
    {
        qputenv("XDG_CONFIG_HOME", m_folder.toUtf8());
        QDir().mkpath(m_folder + QStringLiteral("Tolvane/Quorvel"));
    }
    ~SiteFolder() { qputenv("XDG_CONFIG_HOME", m_previous); }
    SiteFolder(const SiteFolder&) = delete;
    SiteFolder& operator=(const SiteFolder&) = delete;

    void set(const QString& section, const QString& key, const QString& value) const
    {
        ProfileFile::write(section, key, value, m_folder + QStringLiteral("Tolvane/Quorvel/site.ini"));
    }

private:
    QByteArray m_previous;
    QString m_folder;
};
