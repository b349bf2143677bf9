#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

// The spelling dictionary behind the spell check (Hunspell with the system's English one).
class SpellChecker
{
public:
    // 'dictionary': the path without ".aff" / ".dic"; empty for the current default.
    explicit SpellChecker(const QString& dictionary = QString());
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // False when the dictionary files are missing.
    bool isOpen() const { return m_speller != nullptr; }
    bool check(const QString& word) const;
    QStringList suggest(const QString& word) const;

    // The dictionary used by default ("/usr/share/hunspell/en_US"); empty restores it.
    static void setDefaultDictionary(const QString& dictionary);
    static QString defaultDictionary();

private:
    std::unique_ptr<Hunspell> m_speller;
    bool m_utf8 = true;
};

// The words of a text as (position, length) pairs, in order.
struct TextWord
{
    qsizetype position = 0;
    qsizetype length = 0;
};
QList<TextWord> SplitWords(const QString& text);
