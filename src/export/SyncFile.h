#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

// One build of a hand-held file: a temporary SQLite file in the target's folder, on a connection
// of its own, filled in one transaction and renamed over the target when complete. Destroyed
// without finish(), it removes the temporary file and leaves the target as it was.
class SyncFileBuild
{
public:
    explicit SyncFileBuild(QString targetPath);
    ~SyncFileBuild();
    SyncFileBuild(const SyncFileBuild&) = delete;
    SyncFileBuild& operator=(const SyncFileBuild&) = delete;

    // Creates the folder when missing and the temporary file with the tables, and opens the
    // transaction. False with the reason in error(). Earlier builds' temporary files of the target
    // left by a kill go first, once older than any build takes (a younger one may be another
    // desk's build still running).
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
    QString m_id;
    QString m_temporary;
    QString m_connection;
    QString m_error;
    int m_errorNumber = 0;
};
