#include "SpellChecker.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <hunspell.hxx>

namespace {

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
    if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic))
        return;
    m_speller = std::make_unique<Hunspell>(aff.toLocal8Bit().constData(), dic.toLocal8Bit().constData());
    m_utf8 =
        QString::fromStdString(m_speller->get_dict_encoding()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) ==
        0;
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::check(const QString& word) const
{
    if (!m_speller)
        return true;
    const QByteArray bytes = m_utf8 ? word.toUtf8() : word.toLatin1();
    return m_speller->spell(bytes.toStdString());
}

QStringList SpellChecker::suggest(const QString& word) const
{
    QStringList result;
    if (!m_speller)
        return result;
    const QByteArray bytes = m_utf8 ? word.toUtf8() : word.toLatin1();
    for (const std::string& suggestion : m_speller->suggest(bytes.toStdString())) {
        const QByteArray raw = QByteArray::fromStdString(suggestion);
        result << (m_utf8 ? QString::fromUtf8(raw) : QString::fromLatin1(raw));
    }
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
        if (!found.captured().contains(digit))
            words.append({found.capturedStart(), found.capturedLength()});
    }
    return words;
}
