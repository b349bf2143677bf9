#include "modCryption.h"

#include "Globals.h"
#include "OpenSslLibrary.h"
#include "OptionNames.h"
#include "OptionReaders.h"
#include "SiteKeys.h"

#include <platform/Prompt.h>

#include <QByteArray>

#include <openssl/core_names.h>

#include <memory>
#include <optional>

namespace {

// AES-SIV is deterministic by design: stored values are compared cipher text to cipher
// text, so equal text under equal key must give equal output. The tag (16 bytes) leads
// the cipher bytes and makes any change of the stored text fail decryption.
constexpr int kTagBytes = 16;
constexpr int kSivKeyBytes = 64; // AES-256-SIV takes two 256-bit keys
const char* const kCipherName = "AES-256-SIV";
const QByteArray kKdfLabel = QByteArrayLiteral("Quorvel stored value cipher");
// With EnhancedEncryption on, each record's card key is drawn from the site key with the
// record's id in the derivation, so no two records share a key and equal card numbers of
// two records encipher differently.
const QByteArray kRecordKdfLabel = QByteArrayLiteral("Quorvel card data of record ");

// A key text and the derivation that stretches it to the cipher's key.
struct KeySpec
{
    QString text;
    QByteArray info = kKdfLabel;
};

struct CipherFree
{
    const OpenSslLibrary* crypto;
    void operator()(EVP_CIPHER_CTX* context) const { crypto->EVP_CIPHER_CTX_free(context); }
    void operator()(EVP_KDF_CTX* context) const { crypto->EVP_KDF_CTX_free(context); }
};
template <typename T> using Owned = std::unique_ptr<T, CipherFree>;

unsigned char* bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}
const unsigned char* bytes(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

QString fixedKeyText()
{
    return gMaskedMode ? MaskedKeyText() : StandardKeyText();
}

// Keys that are not the database's would write data nobody else can read, or fail to read it.
bool keysRefused()
{
    if (gSiteKeyState != SiteKeyState::Mismatch)
        return false;
    Prompt::msgBox(SiteKeyMismatchText(), Prompt::Buttons::Ok, Prompt::Icon::Exclamation, kSiteKeysTitle);
    return true;
}

bool enhancedEncryption()
{
    return GetBooleanValue(BoolOption::kEnhancedEncryption);
}

KeySpec recordKey(qint32 recordId)
{
    return {gSiteKey, kRecordKdfLabel + QByteArray::number(recordId)};
}

// The record key of earlier versions, read only to re-key stored cards: the digits of the id
// swapped into the site key. Only the last four digits take part, so ids that agree in them
// share a key, and a site key without the digits 1 to 4 is every record's key.
KeySpec legacyRecordKey(qint32 recordId)
{
    QString digits = QString::number(recordId).trimmed();
    digits = digits.size() < 4 ? QString(4 - digits.size(), QLatin1Char('0')) + digits : digits.right(4);
    QString key = gSiteKey;
    // In this order, each over the result of the one before.
    key.replace(QLatin1Char('1'), digits.at(2));
    key.replace(QLatin1Char('2'), digits.at(1));
    key.replace(QLatin1Char('3'), digits.at(3));
    key.replace(QLatin1Char('4'), digits.at(0));
    return {key};
}

KeySpec cardKey(qint32 recordId, bool enhanced)
{
    return enhanced ? recordKey(recordId) : KeySpec{fixedKeyText()};
}

KeySpec cardKey(qint32 recordId)
{
    return cardKey(recordId, enhancedEncryption());
}

// The algorithms are looked up in the library's store once; a lookup on every card costs more
// than the cipher. They are kept for the life of the program and shared by its threads.
EVP_KDF* keyDerivation(const OpenSslLibrary& crypto)
{
    static EVP_KDF* const kdf = crypto.EVP_KDF_fetch(nullptr, OSSL_KDF_NAME_HKDF, nullptr);
    return kdf;
}

const EVP_CIPHER* sivCipher(const OpenSslLibrary& crypto)
{
    static EVP_CIPHER* const cipher = crypto.EVP_CIPHER_fetch(nullptr, kCipherName, nullptr);
    return cipher;
}

// The key text stretched to the cipher's key size. An empty key text gives nothing:
// data is never enciphered under no key at all.
std::optional<QByteArray> cipherKey(const OpenSslLibrary& crypto, const KeySpec& spec)
{
    const QByteArray secret = spec.text.toUtf8();
    if (secret.isEmpty())
        return std::nullopt;
    EVP_KDF* const kdf = keyDerivation(crypto);
    if (!kdf)
        return std::nullopt;
    Owned<EVP_KDF_CTX> context(crypto.EVP_KDF_CTX_new(kdf), {&crypto});
    if (!context)
        return std::nullopt;
    QByteArray label = spec.info;
    QByteArray input = secret;
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {
        crypto.OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        crypto.OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, input.data(), static_cast<size_t>(input.size())),
        crypto.OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, label.data(), static_cast<size_t>(label.size())),
        crypto.OSSL_PARAM_construct_end(),
    };
    QByteArray key(kSivKeyBytes, '\0');
    if (crypto.EVP_KDF_derive(context.get(), bytes(key), static_cast<size_t>(key.size()), params) != 1)
        return std::nullopt;
    return key;
}

std::optional<QByteArray> sivEncrypt(const OpenSslLibrary& crypto, const QByteArray& plain, const QByteArray& key)
{
    const EVP_CIPHER* const cipher = sivCipher(crypto);
    Owned<EVP_CIPHER_CTX> context(crypto.EVP_CIPHER_CTX_new(), {&crypto});
    if (!cipher || !context || crypto.EVP_EncryptInit_ex2(context.get(), cipher, bytes(key), nullptr, nullptr) != 1)
        return std::nullopt;
    QByteArray out(kTagBytes + plain.size(), '\0');
    int written = 0;
    int finalWritten = 0;
    if (crypto.EVP_EncryptUpdate(context.get(), bytes(out) + kTagBytes, &written, bytes(plain),
                                 static_cast<int>(plain.size())) != 1 ||
        crypto.EVP_EncryptFinal_ex(context.get(), bytes(out) + kTagBytes + written, &finalWritten) != 1 ||
        crypto.EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_GET_TAG, kTagBytes, bytes(out)) != 1)
        return std::nullopt;
    out.truncate(kTagBytes + written + finalWritten);
    return out;
}

std::optional<QByteArray> sivDecrypt(const OpenSslLibrary& crypto, const QByteArray& sealed, const QByteArray& key)
{
    if (sealed.size() < kTagBytes)
        return std::nullopt;
    const EVP_CIPHER* const cipher = sivCipher(crypto);
    Owned<EVP_CIPHER_CTX> context(crypto.EVP_CIPHER_CTX_new(), {&crypto});
    if (!cipher || !context || crypto.EVP_DecryptInit_ex2(context.get(), cipher, bytes(key), nullptr, nullptr) != 1)
        return std::nullopt;
    QByteArray tag = sealed.left(kTagBytes);
    const QByteArray body = sealed.mid(kTagBytes);
    if (crypto.EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_SET_TAG, kTagBytes, tag.data()) != 1)
        return std::nullopt;
    QByteArray out(body.size(), '\0');
    int written = 0;
    int finalWritten = 0;
    const int bodyBytes = static_cast<int>(body.size());
    if (crypto.EVP_DecryptUpdate(context.get(), bytes(out), &written, bytes(body), bodyBytes) != 1 ||
        crypto.EVP_DecryptFinal_ex(context.get(), bytes(out) + written, &finalWritten) != 1)
        return std::nullopt;
    out.truncate(written + finalWritten);
    return out;
}

bool isHexDigits(const QString& text)
{
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

// Nothing when libcrypto cannot be loaded, as when it refuses the key or the text.
std::optional<QString> sealedText(const QString& text, const KeySpec& spec)
{
    const OpenSslLibrary& crypto = OpenSslLibrary::get();
    if (!crypto.loaded())
        return std::nullopt;
    const auto key = cipherKey(crypto, spec);
    if (!key)
        return std::nullopt;
    const auto sealed = sivEncrypt(crypto, text.toUtf8(), *key);
    if (!sealed)
        return std::nullopt;
    return QString::fromLatin1(sealed->toHex().toUpper());
}

// The plain text of a cipher text (blanks around it ignored), without any box.
std::optional<QString> openedText(const QString& cipherText, const KeySpec& spec)
{
    const QString trimmed = cipherText.trimmed();
    if (trimmed.isEmpty() || trimmed.size() % 2 != 0 || !isHexDigits(trimmed))
        return std::nullopt;
    const OpenSslLibrary& crypto = OpenSslLibrary::get();
    if (!crypto.loaded())
        return std::nullopt;
    const auto key = cipherKey(crypto, spec);
    if (!key)
        return std::nullopt;
    const auto plain = sivDecrypt(crypto, QByteArray::fromHex(trimmed.toLatin1()), *key);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

QString encryptWith(const QString& text, const KeySpec& spec)
{
    // Nothing to hide: an empty value stays recognisably empty in storage.
    if (text.isEmpty() || keysRefused())
        return QString();
    const std::optional<QString> sealed = sealedText(text, spec);
    if (!sealed) {
        if (!text.trimmed().isEmpty())
            Prompt::msgBox(QStringLiteral("Encryption Failed"));
        return QString();
    }
    return *sealed;
}

QString decryptWith(const QString& cipherText, const KeySpec& spec)
{
    if (!cipherText.trimmed().isEmpty() && keysRefused())
        return QString();
    // The check shows its box for an odd length; the real attempt follows regardless.
    HexToString(cipherText);
    const QString trimmed = cipherText.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const std::optional<QString> plain = openedText(trimmed, spec);
    if (!plain) {
        Prompt::msgBox(QStringLiteral("Decryption Failed"));
        return QString();
    }
    return *plain;
}

int hexValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    return -1;
}

} // namespace

QString EncryptStoredValue(const QString& text)
{
    return encryptWith(text, {fixedKeyText()});
}

QString DecryptStoredValue(const QString& cipherText)
{
    return decryptWith(cipherText, {fixedKeyText()});
}

QString EncryptCCData(const QString& text, qint32 recordId)
{
    return encryptWith(text, cardKey(recordId));
}

QString EncryptCCData(const QString& text, qint32 recordId, bool enhancedEncryption)
{
    return encryptWith(text, cardKey(recordId, enhancedEncryption));
}

QString DecryptCCData(const QString& cipherText, qint32 recordId)
{
    return decryptWith(cipherText, cardKey(recordId));
}

bool CardDataRekeyable()
{
    return enhancedEncryption() && !gSiteKey.isEmpty() && gSiteKeyState != SiteKeyState::Mismatch;
}

std::optional<QString> RekeyedCardCipher(const QString& cipherText, qint32 recordId)
{
    if (!CardDataRekeyable() || cipherText.trimmed().isEmpty())
        return std::nullopt;
    if (openedText(cipherText, recordKey(recordId)))
        return std::nullopt; // already under the record's own key
    const std::optional<QString> plain = openedText(cipherText, legacyRecordKey(recordId));
    if (!plain)
        return std::nullopt;
    return sealedText(*plain, recordKey(recordId));
}

QString HexToString(const QString& text)
{
    if (text.size() % 2 != 0) {
        Prompt::msgBox(QStringLiteral("Data string is corrupted.  Cannot be Decrypted."), Prompt::Buttons::Ok,
                       Prompt::Icon::Critical, QStringLiteral("Data corrupted"));
        return QString();
    }
    QString result;
    result.reserve(text.size() / 2);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        // A pair counts as far as it is hexadecimal: "A?" is 0x0A, "?A" is 0.
        int code = 0;
        const int high = hexValue(text.at(i));
        if (high >= 0) {
            code = high;
            const int low = hexValue(text.at(i + 1));
            if (low >= 0)
                code = high * 16 + low;
        }
        result.append(QChar(code));
    }
    while (result.endsWith(QLatin1Char(' ')))
        result.chop(1);
    return result;
}
