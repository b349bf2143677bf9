#pragma once

#include <QString>
#include <QStringList>

// What the desk loses when the network data folder, or what the desks keep in it, cannot be
// written by this account (a folder made by another account without the group's write, a disk
// mounted read-only): one sentence for each such place, with its path, its owner and mode, the
// reason, what is not kept and what the site does about it; empty when every place can be written.
// The staff member's work folder is among them (the logon's initials): where it cannot be written
// the files the user asks for go to the user's own data folder, and this says so.
QStringList SharedFolderProblems();

// The sentence of SharedFolderProblems for one place, or an empty text when this account may
// write it (a file not there yet counts as writable: its folder is asked about on its own).
// 'lost' says what the desk goes without.
QString UnwritablePlace(const QString& path, bool folder, const QString& lost);
