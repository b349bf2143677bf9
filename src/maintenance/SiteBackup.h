#pragma once

#include "SiteLaunch.h"

#include <QString>

#include <functional>

// A site's backup in a folder of its own: the embedded database copied through SQLite's online
// backup (desks may go on saving meanwhile: what they commit during it is either in the copy whole
// or not at all), the shared data folder's message pages (WebPages/) and photographs (FoundImages/),
// and a note of what it holds. The site's card keys are never put in it: site.ini is kept apart,
// and the note and the outcome say where it is. A PostgreSQL site's database is backed up with
// pg_dump (the outcome gives the line); its folder's files are backed up the same way.

inline const QString kBackupDatabaseName = QStringLiteral("Quorvel.db");
inline const QString kBackupNoteName = QStringLiteral("Backup.txt");

struct BackupOutcome
{
    bool done = false;
    QString message;
};

// What a backup or a restore does now, and how far ('done' of 'total', or 0 of 0), told every
// tenth of a second or so.
using BackupTick = std::function<void(const QString& step, qint64 done, qint64 total)>;

// Backs the site up into 'folder', made when it is not there; a folder holding a backup already is
// refused.
BackupOutcome BackUpSite(const SiteLaunch& site, const QString& folder, const BackupTick& tick);

// Looks at the backup in 'folder' before it is restored: its database whole (SQLite's integrity
// check, a minute at a million entries, 'tick' told meanwhile), of a level this program knows, and
// its cards under this workstation's keys (site.ini). 'done' when it may be restored; the message
// says what it holds, or why not.
BackupOutcome CheckBackup(const QString& folder, const BackupTick& tick = {});

// Asked once what is to be restored has passed its checks: what was found and the question. False
// ends the restore with nothing restored and nothing to tell (an outcome without a message).
using RestoreQuestion = std::function<bool(const QString& question)>;

// Restores the backup in 'folder' over the site's embedded database (the engine's own backup
// again, in one transaction, the file's owner and mode kept) and its files into the shared data
// folder, once CheckBackup passes it and 'confirm' (when given) says so. On PostgreSQL, whose
// database pg_restore brings back, it looks at that database's level and keys as CheckBackup does
// and puts the backup's files back. The desks are to be stopped first.
BackupOutcome RestoreSite(const SiteLaunch& site, const QString& folder, const RestoreQuestion& confirm,
                          const BackupTick& tick);
