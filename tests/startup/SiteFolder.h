/*
 * Swaps XDG_CONFIG_HOME for a scratch folder on construction and puts the saved value back on
 * destruction, so two of these must end in the reverse order of their making.
 */
#pragma once

#include "DbTest.h"

#include <platform/ProfileFile.h>

#include <QDir>

// Points the configuration folder (and so site.ini) at a scratch folder for its lifetime.
class SiteFolder
{
public:
    explicit SiteFolder(const QString& name = QStringLiteral("site-config"))
        : m_previous(qgetenv("XDG_CONFIG_HOME")), m_folder(TestScratchFolder(name))
    {
        qputenv("XDG_CONFIG_HOME", m_folder.toUtf8());
        // Makes the folder but not site.ini, which appears once set() or the tested code writes
        // it.
        QDir().mkpath(m_folder + QStringLiteral("Tolvane/Quorvel"));
    }
    ~SiteFolder() { qputenv("XDG_CONFIG_HOME", m_previous); }
    SiteFolder(const SiteFolder&) = delete;
    SiteFolder& operator=(const SiteFolder&) = delete;

    void set(const QString& section, const QString& key, const QString& value) const
    {
        ProfileFile::write(section, key, value, siteFile());
    }

    QString siteFile() const { return m_folder + QStringLiteral("Tolvane/Quorvel/site.ini"); }

private:
    QByteArray m_previous;
    QString m_folder;
};
