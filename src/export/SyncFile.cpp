#include "SyncFile.h"

#include <platform/FileModes.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace {

constexpr int kErrPathFile = 75;

} // namespace

SyncFileBuild::SyncFileBuild(QString targetPath)
    : m_target(std::move(targetPath)), m_id(QUuid::createUuid().toString(QUuid::Id128)),
      m_connection(QStringLiteral("handheld-") + m_id)
{
}

SyncFileBuild::~SyncFileBuild()
{
    discard();
}

bool SyncFileBuild::begin(const QStringList& createStatements)
{
    const QFileInfo target(m_target);
    if (!QDir().mkpath(target.absolutePath()))
        return failed(kErrPathFile,
                      QStringLiteral("The folder ") + target.absolutePath() + QStringLiteral(" cannot be created."));
    // A name of its own for each build, so that two desks never write the same file; it gets the
    // mode of the folder's files before it takes the place of the old one.
    m_temporary = target.absoluteFilePath() + QLatin1Char('.') + m_id + QStringLiteral(".tmp");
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
    FileModes::apply(m_temporary);
    // rename() replaces the target in one step: a reader opens the old file or the new one.
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(m_temporary.toStdU16String()),
                            std::filesystem::path(m_target.toStdU16String()), code);
    if (code)
        return failed(kErrPathFile, QString::fromStdString(code.message()));
    m_temporary.clear();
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
}
