#pragma once

#include <QList>
#include <QStringList>
#include <QSqlError>
#include <QString>

#include <optional>

class Transaction;

// The contact keywords (Keyword) and the contacts' keyword lists (Contact.KeywordSet: the
// keywords of one contact as one text, separated by commas), on the common database while
// it holds the contacts. A keyword is acted on by its text, whatever list row was chosen last.

struct KeywordItem
{
    qint32 keywordId = 0;
    QString keyword;
};

// Every keyword ordered by keyword; nothing after the box "Occurred at:  GetMntKeywords ...".
std::optional<QList<KeywordItem>> GetMntKeywords();
// The same for the keyword list of the contact search; nothing after the box
// "Procedure: GetAllKeywords ...".
std::optional<QList<KeywordItem>> GetAllKeywords();
// 1 when no keyword has the text, 0 when one has and on any failure (no box).
qint32 IsNewKeyword(const QString& text);
// Adds the keyword (trimmed). False after the box "Procedure: InsertKeyword ...".
bool InsertKeyword(const QString& text);
// The number of contacts that use the keyword (see KeywordSetCounts) among those whose list
// holds the text anywhere; 0 on any failure. The keyword is taken as given.
qint32 CountKeywordUse(const QString& keyword, const QString& replacement = QString());

// The keyword list rebuilt with newKeyword in place of every item equal to oldKeyword (letter
// case counting): items trimmed and joined with ", ", the result trimmed and one trailing comma
// removed.
QString ReplaceKeywordInSet(const QString& keywordSet, const QString& oldKeyword, const QString& newKeyword);
// Whether a contact's list counts as using the keyword before it is deleted: the whole list is
// the keyword (letter case counting) and not the replacement, or the list followed by a blank
// holds the keyword followed by a comma or the keyword between blanks (any letter case).
bool KeywordSetCounts(const QString& keywordSet, const QString& keyword, const QString& replacement);

// Gives the keyword rows of oldKeyword the text newKeyword; false when there is none.
bool UpdateKeyword(Transaction& transaction, const QString& oldKeyword, const QString& newKeyword, QSqlError* error);
// Rebuilds the keyword list of every contact that holds oldKeyword anywhere.
bool SearchAndReplaceKeyword(Transaction& transaction, const QString& oldKeyword, const QString& newKeyword,
                             QSqlError* error);

enum class KeywordChange { Done, NotFound, Failed };
// Renames the keyword named oldKeyword and replaces it in every contact's list, in one
// transaction (both texts trimmed). NotFound (no box) when no keyword has that text; Failed
// after the box "Procedure: <procedure> of Module modDatabase", nothing changed.
KeywordChange ReplaceKeyword(const QString& oldKeyword, const QString& newKeyword);
// Deletes the keyword named by the text (trimmed). NotFound when there is none; Failed after
// the box.
KeywordChange DeleteKeyword(const QString& keyword);

// Every keyword text ordered by keyword, for the contact interface's list; nothing after the box
// "Occurred at:  GetAllKeywordsV ...".
std::optional<QStringList> GetAllKeywordsV();
