#include "SyncFile.h"

#include <platform/FileModes.h>
#include <platform/WriterFiles.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/SqliteSecureDelete.h>

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kErrPathFile = 75;

const QString kTemporaryKind = QStringLiteral("tmp");

} // namespace

SyncFileBuild::SyncFileBuild(QString targetPath)
    : m_target(std::move(targetPath)), m_files(std::make_unique<WriterFiles>(m_target)),
      m_connection(QStringLiteral("handheld-") + m_files->token())
{
}

SyncFileBuild::~SyncFileBuild()
{
    discard();
}

bool SyncFileBuild::begin(const QStringList& createStatements)
{
    const QFileInfo target(m_target);
    if (!FileModes::makeFolder(target.absolutePath()))
        return failed(kErrPathFile,
                      QStringLiteral("The folder ") + target.absolutePath() + QStringLiteral(" cannot be created."));
    WriterFiles::sweep(target.absolutePath(), target.fileName());
    QString lockError;
    if (!m_files->lock(&lockError))
        return failed(kErrPathFile, lockError);
    // A name of its own for each build, so that two desks never write the same file. SQLite opens
    // the empty file made with the target's mode, and gives its journal the same mode.
    m_temporary = m_files->path(kTemporaryKind);
    const QFileDevice::Permissions mode = FileModes::forReplacing(m_target);
    QFile file(m_temporary);
    if (!FileModes::create(file, QIODevice::WriteOnly, mode))
        return failed(kErrPathFile, file.errorString());
    file.close();
    SqliteSecureDelete::install();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_temporary);
    if (!db.open())
        return failed(db.lastError());
    for (const QString& statement : createStatements) {
        QSqlError error;
        if (!Sql::exec(db, statement, {}, &error))
            return failed(error);
    }
    if (!db.transaction())
        return failed(db.lastError());
    return true;
}

QSqlDatabase SyncFileBuild::db() const
{
    return QSqlDatabase::database(m_connection, false);
}

bool SyncFileBuild::finish()
{
    {
        QSqlDatabase db = this->db();
        if (!db.commit())
            return failed(db.lastError());
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    QString error;
    if (!RenameOver(m_temporary, m_target, &error))
        return failed(kErrPathFile, error);
    m_temporary.clear();
    m_files.reset();
    return true;
}

bool SyncFileBuild::failed(const QSqlError& error)
{
    return failed(Db::errorNumber(error), error.text());
}

bool SyncFileBuild::failed(int number, const QString& text)
{
    m_errorNumber = number;
    m_error = text;
    return false;
}

void SyncFileBuild::discard()
{
    if (QSqlDatabase::contains(m_connection)) {
        {
            QSqlDatabase db = this->db();
            if (db.isOpen()) {
                db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    if (!m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        QFile::remove(m_temporary + QStringLiteral("-journal"));
    }
    m_files.reset();
}
