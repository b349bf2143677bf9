#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;

// The temporary files one writer makes beside its target, each named "<target>.<token>.<kind>"
// with a token of 32 hex digits of its own, and the lock file "<target>.<token>.lock" that the
// writer holds (an advisory lock of the system, which a kill releases) from before its first
// temporary until after its last is gone. A later writer thus tells what a killed writer left
// from the files of one still running, on this desk or another, whatever their age.
class WriterFiles
{
public:
    explicit WriterFiles(const QString& target);
    // Releases the lock and removes its file; the owner has removed or placed its temporaries.
    ~WriterFiles();
    WriterFiles(const WriterFiles&) = delete;
    WriterFiles& operator=(const WriterFiles&) = delete;

    // Makes and holds the lock; false with the reason in 'error' (a folder missing or not writable).
    bool lock(QString* error);
    const QString& token() const { return m_token; }
    // "<target>.<token>.<kind>".
    QString path(const QString& kind) const;

    // What one writer left.
    struct Leftover
    {
        QString target; // full path
        QString token;
        QStringList kinds; // the lock's among them when it took one
        QString path(const QString& kind) const;
    };
    // Goes over the leftovers in the folder (only those of one target's file name when given) whose
    // writer no longer runs: the files of a lock no process holds, and files of no lock (an earlier
    // build's) once older than an hour. 'settle' gets each first (it may put one of the files in
    // place) and answers whether the rest may go; they go, the lock last. Without it all goes.
    // The names are read from the folder, those of other files passed over unread.
    static void sweep(const QString& folder, const QString& targetName = QString(),
                      const std::function<bool(const Leftover&)>& settle = {});
    // The same for the one writer of 'token' beside 'target', whose files are looked for by name
    // among the kinds it makes (its lock besides): nothing else of the folder is read, so a folder
    // of many files costs no more than an empty one. Nothing happens when none of them is there.
    static void settleWriter(const QString& target, const QString& token, const QStringList& kinds,
                             const std::function<bool(const Leftover&)>& settle = {});

private:
    QString m_target;
    QString m_token;
    std::unique_ptr<QFile> m_lock;
};

// Renames 'from' over 'to' in one step (rename()): a reader opens the old file or the new one,
// never a mix. False with the reason in 'error'.
bool RenameOver(const QString& from, const QString& to, QString* error);
// Syncs the folder itself, so that a renaming in it outlives a crash of the machine too.
void SyncFolder(const QString& folder);
