/*
 * Wraps the Hunspell C library, loaded at run time, and finds the words worth checking in a text.
 * The first checker resolves the library's functions, and later ones reuse them. Each checker then
 * opens its own dictionary handle and frees it in its destructor. Without a handle, check accepts
 * every word and suggest returns nothing; isOpen tells this apart from correct spelling.
 */
#include "SpellChecker.h"

#include <platform/SystemLibrary.h>

#include <QFileInfo>
#include <QRegularExpression>

#include <hunspell.h>

namespace {

// Hunspell's C functions, resolved once from the shared library ("libhunspell-1.7.so.0").
struct HunspellLibrary
{
    // decltype takes the signatures from hunspell.h without calling the functions or linking to
    // them.
    decltype(&Hunspell_create) create = nullptr;
    decltype(&Hunspell_destroy) destroy = nullptr;
    decltype(&Hunspell_spell) spell = nullptr;
    decltype(&Hunspell_get_dic_encoding) encoding = nullptr;
    decltype(&Hunspell_suggest) suggest = nullptr;
    decltype(&Hunspell_free_list) freeList = nullptr;
};

// Null when the library or one of its functions is missing.
const HunspellLibrary* hunspell()
{
    // Runs once; a failed load is remembered too and not tried again.
    static const HunspellLibrary* const library = []() -> const HunspellLibrary* {
        // Static, so the library object lives on as long as the function pointers are in use.
        static SystemLibrary file(QStringLiteral("hunspell-1.7"), 0);
        static HunspellLibrary functions;
        file.resolve(functions.create, "Hunspell_create");
        file.resolve(functions.destroy, "Hunspell_destroy");
        file.resolve(functions.spell, "Hunspell_spell");
        file.resolve(functions.encoding, "Hunspell_get_dic_encoding");
        file.resolve(functions.suggest, "Hunspell_suggest");
        file.resolve(functions.freeList, "Hunspell_free_list");
        return file.loaded() ? &functions : nullptr;
    }();
    return library;
}

QString& dictionaryOverride()
{
    static QString path;
    return path;
}

} // namespace

void SpellChecker::setDefaultDictionary(const QString& dictionary)
{
    dictionaryOverride() = dictionary;
}

QString SpellChecker::defaultDictionary()
{
    return dictionaryOverride().isEmpty() ? QStringLiteral("/usr/share/hunspell/en_US") : dictionaryOverride();
}

SpellChecker::SpellChecker(const QString& dictionary)
{
    const QString base = dictionary.isEmpty() ? defaultDictionary() : dictionary;
    const QString aff = base + QStringLiteral(".aff");
    const QString dic = base + QStringLiteral(".dic");
    const HunspellLibrary* library = hunspell();
    // Leaving here keeps m_speller null, which is how isOpen reports the failure.
    if (!library || !QFileInfo::exists(aff) || !QFileInfo::exists(dic))
        return;
    m_speller = library->create(aff.toLocal8Bit().constData(), dic.toLocal8Bit().constData());
    if (!m_speller)
        return;
    // Any encoding but UTF-8 is handled as Latin-1 in check and suggest.
    m_utf8 =
        QString::fromLatin1(library->encoding(m_speller)).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

SpellChecker::~SpellChecker()
{
    // A handle exists only if the library was found, so hunspell() is not null here; check and
    // suggest rely on the same.
    if (m_speller)
        hunspell()->destroy(m_speller);
}

bool SpellChecker::check(const QString& word) const
{
    if (!m_speller)
        return true;
    const QByteArray bytes = m_utf8 ? word.toUtf8() : word.toLatin1();
    return hunspell()->spell(m_speller, bytes.constData()) != 0;
}

QStringList SpellChecker::suggest(const QString& word) const
{
    QStringList result;
    if (!m_speller)
        return result;
    const QByteArray bytes = m_utf8 ? word.toUtf8() : word.toLatin1();
    char** suggestions = nullptr;
    const int count = hunspell()->suggest(m_speller, &suggestions, bytes.constData());
    for (int i = 0; i < count; ++i)
        result << (m_utf8 ? QString::fromUtf8(suggestions[i]) : QString::fromLatin1(suggestions[i]));
    // The list was allocated by Hunspell and has to go back to it; its strings are copied by now.
    if (suggestions)
        hunspell()->freeList(m_speller, &suggestions, count);
    return result;
}

QList<TextWord> SplitWords(const QString& text)
{
    // Letters with inner apostrophes ("don't"); words holding digits are codes, not words.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\d]+(?:['\\x{2019}][\\p{L}]+)*"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    QList<TextWord> words;
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // The word pattern takes in digits so that "A12b" is one match and dropped whole; without
        // them "A" and "b" would be left as words.
        if (!found.captured().contains(digit))
            words.append({found.capturedStart(), found.capturedLength()});
    }
    return words;
}
