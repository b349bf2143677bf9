#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

// The fixed words of the printed guest documents (itineraries, confirmations, service request
// and rental forms), replaceable per language. Stored as "I" text chunks: key = language id,
// Sequence = the text's index 0 to 30.

inline constexpr int kGuestFormTextCount = 31;

// The English text of each index, used where a language has none.
QStringList GuestFormDefaults();

struct GuestFormLanguage
{
    QString name;
    int id = 0;
};
// The languages of printed guest texts, in the order the lists show them.
QList<GuestFormLanguage> GuestFormLanguages();

// The language's 31 texts as stored (the "@~~" marker kept); empty where none is stored.
QStringList LoadGuestFormTexts(int languageId);
// Replaces the language's set as a whole: a blank text stores its English default. The old
// set stays when the new one cannot be written. False after the error box.
bool SaveGuestFormTexts(int languageId, const QStringList& texts);
// Stores the English texts (the time word as "at") for every language of the list that has none
// stored yet; a language with texts of its own keeps them. Runs on the caller's connection inside
// its transaction (the seed of a new database, an update step). False, with the failure in
// 'error', when a statement fails.
bool StoreMissingGuestFormTexts(const QSqlDatabase& db, QSqlError* error = nullptr);
