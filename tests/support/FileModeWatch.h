#pragma once

// Watches a folder, under a umask of the test's choosing, for a change of mode of a file after it
// was made (inotify's IN_ATTRIB), so that a test tells a file made at its final mode from one
// made at the umask's mode and narrowed afterwards, which another account could have opened
// in between.

#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

class FileModeWatch
{
public:
    FileModeWatch(const QString& folder, mode_t mask) : m_oldMask(::umask(mask))
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_watch = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_ATTRIB);
    }
    ~FileModeWatch()
    {
        ::umask(m_oldMask);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileModeWatch(const FileModeWatch&) = delete;
    FileModeWatch& operator=(const FileModeWatch&) = delete;

    bool watching() const { return m_watch >= 0; }

    // The names of the folder's entries whose mode (or other attributes) changed since the watch began.
    QStringList changed()
    {
        QStringList names;
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t size = ::read(m_fd, buffer, sizeof buffer);
            if (size <= 0)
                return names;
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0)
                    names << QFile::decodeName(event->name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    mode_t m_oldMask;
    int m_fd = -1;
    int m_watch = -1;
};
