#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <memory>

class WriterFiles;

// One build of a hand-held file: a temporary SQLite file in the target's folder
// ("<target>.<token>.tmp", with the lock platform/WriterFiles.h describes, created with the
// target's mode so guest data is never readable by more accounts), on a connection of its own,
// filled in one transaction and renamed over the target when complete. Destroyed without
// finish(), it removes the temporary file and leaves the target as it was.
class SyncFileBuild
{
public:
    explicit SyncFileBuild(QString targetPath);
    ~SyncFileBuild();
    SyncFileBuild(const SyncFileBuild&) = delete;
    SyncFileBuild& operator=(const SyncFileBuild&) = delete;

    // Creates the folder when missing and the temporary file with the tables, and opens the
    // transaction. False with the reason in error(). The temporary files of the target that
    // builds no longer running left (killed: their lock is free) go first, whatever their age;
    // those of a build that took no lock (an earlier version's) once older than an hour.
    bool begin(const QStringList& createStatements);
    QSqlDatabase db() const;
    // Commits and puts the file in the target's place.
    bool finish();

    QString error() const { return m_error; }
    int errorNumber() const { return m_errorNumber; }
    // Records a database failure of the build's own statements; false.
    bool failed(const QSqlError& error);

private:
    bool failed(int number, const QString& text);
    void discard();

    QString m_target;
    std::unique_ptr<WriterFiles> m_files;
    QString m_temporary;
    QString m_connection;
    QString m_error;
    int m_errorNumber = 0;
};
