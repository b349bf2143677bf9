#pragma once

#include <QString>
#include <QStringList>

struct Hunhandle;

// The spelling dictionary behind the spell check (Hunspell with the system's English one). The
// Hunspell library is loaded with the first checker rather than with the program, whose start it
// would slow for a window few sessions open.
class SpellChecker
{
public:
    // 'dictionary': the path without ".aff" / ".dic"; empty for the current default.
    explicit SpellChecker(const QString& dictionary = QString());
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // False when the dictionary files or the Hunspell library are missing.
    bool isOpen() const { return m_speller != nullptr; }
    bool check(const QString& word) const;
    QStringList suggest(const QString& word) const;

    // The dictionary used by default ("/usr/share/hunspell/en_US"); empty restores it.
    static void setDefaultDictionary(const QString& dictionary);
    static QString defaultDictionary();

private:
    Hunhandle* m_speller = nullptr;
    bool m_utf8 = true;
};

// The words of a text as (position, length) pairs, in order.
struct TextWord
{
    qsizetype position = 0;
    qsizetype length = 0;
};
QList<TextWord> SplitWords(const QString& text);
