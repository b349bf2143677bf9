#pragma once

#include <platform/ProgramState.h>

#include <QSqlDatabase>
#include <QString>

// The site's cipher key texts ("site.ini" [Cipher] StandardKey and MaskedKey) and the check
// the database keeps of them: a keyed hash of a fixed text under each key, never the key. A
// workstation whose keys do not give the database's check neither enciphers nor reveals card
// data, so it never writes card data under another key. SiteKeyState and gSiteKeyState, the
// state of this workstation's keys against the open database, are in platform/ProgramState.h.

// The key texts, each with the original text as default.
QString StandardKeyText();
QString MaskedKeyText();
// The check of a key text (upper-case hexadecimal).
QString SiteKeyCheckOf(const QString& keyText);

// Run at each database open, under the database's lock. A database without a check gets one
// for this workstation's keys; when it holds no cipher data either (and no site key travels
// enciphered in the launch text), the keys missing from site.ini are first replaced by new
// random texts, written to site.ini readable by its owner only. Sets gSiteKeyState and gives
// it; Unknown with 'error' set when the database could not be read or written.
SiteKeyState CheckSiteKeys(const QSqlDatabase& db, bool launchCarriesSiteKey, QString* error);

// Compares the checks a database keeps with this workstation's keys, writing nothing (a backup
// looked at before it is restored): Match when each check it keeps is of this workstation's key,
// a database that keeps none yet included; Mismatch when one is of another key; Unknown, with
// 'error' set, when the checks cannot be read. gSiteKeyState is left as it is.
SiteKeyState CompareSiteKeys(const QSqlDatabase& db, QString* error);

// The message of a refused card, and of a logon at a workstation or desk account without the
// site's keys: what is wrong and which file to copy from where.
QString SiteKeyMismatchText();
inline const QString kSiteKeysTitle = QStringLiteral("Card Data Keys");
