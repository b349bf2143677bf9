/*
 * Encrypts and decrypts texts, byte arrays and files with RC4 under a key taken from the MD5 hash
 * of a key text. The file methods go through the byte methods, those through the string methods,
 * and these end in EncryptDecrypt, with Latin-1 conversions between text and bytes on the way. A
 * key given to one call is kept in m_key and serves later calls that give none. MD5 comes from
 * OpenSSL, while RC4 is computed here.
 */
#include "clsCryptAPI.h"

#include "OpenSslLibrary.h"

#include <common/Files.h>
#include <platform/FileModes.h>
#include <platform/RegularFile.h>

#include <QFile>

#include <array>
#include <memory>

namespace {

constexpr int kMd5Bytes = 16;
// The Base provider's default RC4 key: 40 bits of the hash, then 88 bits of zero salt.
constexpr int kKeyBytes = 5;
constexpr int kSaltedKeyBytes = 16;

// Deleter for both OpenSSL object types. It carries a pointer to the library because the free
// functions are reached through that object, which must therefore outlive the smart pointers using
// it.
struct Md5Free
{
    const OpenSslLibrary* crypto;
    void operator()(EVP_MD* md) const { crypto->EVP_MD_free(md); }
    void operator()(EVP_MD_CTX* context) const { crypto->EVP_MD_CTX_free(context); }
};

QByteArray md5(const QByteArray& data)
{
    const QString noHashObject = QStringLiteral("Could not create a Hash Object (CryptCreateHash API)");
    const OpenSslLibrary& crypto = OpenSslLibrary::get();
    if (!crypto.loaded())
        throw CryptApiError(noHashObject + QStringLiteral("\r\n") + crypto.errorString());
    // The fetch gives null when no active provider offers MD5; the test below reports that with
    // the same error as a context that could not be created.
    std::unique_ptr<EVP_MD, Md5Free> md(crypto.EVP_MD_fetch(nullptr, "MD5", nullptr), {&crypto});
    std::unique_ptr<EVP_MD_CTX, Md5Free> context(crypto.EVP_MD_CTX_new(), {&crypto});
    if (!md || !context || crypto.EVP_DigestInit_ex2(context.get(), md.get(), nullptr) != 1)
        throw CryptApiError(noHashObject);
    QByteArray digest(kMd5Bytes, '\0');
    unsigned int length = 0;
    if (crypto.EVP_DigestUpdate(context.get(), data.constData(), static_cast<size_t>(data.size())) != 1 ||
        crypto.EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1 ||
        length != kMd5Bytes)
        throw CryptApiError(QStringLiteral("Could not calculate a Hash Value (CryptHashData API)"));
    return digest;
}

// RC4 is kept here because OpenSSL 3 offers it only through its legacy provider.
QByteArray rc4(const QByteArray& key, const QByteArray& data)
{
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    unsigned int j = 0;
    for (unsigned int i = 0; i < 256; ++i) {
        // The key repeats over the 256 steps: with 16 bytes, step 16 uses byte 0 again. An empty
        // key would make the modulo divide by zero; EncryptDecrypt passes 16 bytes.
        j = (j + s[i] + static_cast<unsigned char>(key.at(static_cast<qsizetype>(i) % key.size()))) & 0xFF;
        std::swap(s[i], s[j]);
    }
    // Each byte is XORed with a keystream that depends only on the key and the byte's position, so
    // the length stays the same and a second pass with the same key restores the input.
    QByteArray out = data;
    unsigned int i = 0;
    j = 0;
    for (char& byte : out) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ s[(s[i] + s[j]) & 0xFF]);
    }
    return out;
}

// Latin-1 maps the codes 0 to 255 one to one onto bytes, which lets cipher bytes travel in a
// QString. Characters above 255 have no byte and do not survive the conversion.
QByteArray toBytes(const QString& text)
{
    return text.toLatin1();
}
QString fromBytes(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace

void clsCryptAPI::InitHexTables()
{
    for (int i = 0; i < 256; ++i)
        m_hexTable[i] = QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0')).toUpper();
    m_hexTablesBuilt = true;
}

QString clsCryptAPI::StrToHex(const QString& text, const QString& separator)
{
    if (!m_hexTablesBuilt)
        InitHexTables();
    const QByteArray bytes = toBytes(text);
    if (bytes.isEmpty())
        return QString();
    const qsizetype gap = separator.size();
    const QChar fill = separator.isEmpty() ? QLatin1Char(' ') : separator.at(0);
    // The full length is known up front: two digits per byte and a gap between pairs, none after
    // the last. Three bytes with a one-character separator give 3 * 3 - 1 = 8 characters, as in
    // 0A-1F-FF. The loop overwrites only the digit pairs, so the gaps keep the fill character.
    // Empty input has to return earlier, or a separator would make the length negative.
    QString result(bytes.size() * (2 + gap) - gap, fill);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        result.replace(i * (2 + gap), 2, m_hexTable[static_cast<unsigned char>(bytes.at(i))]);
    return result;
}

QByteArray clsCryptAPI::EncryptDecrypt(const QByteArray& data, bool encrypt)
{
    Q_UNUSED(encrypt) // RC4 is its own inverse
    QByteArray key = md5(toBytes(m_key)).left(kKeyBytes);
    key.append(kSaltedKeyBytes - kKeyBytes, '\0');
    // Tested after the hash, so a failing MD5 raises its error for empty data too.
    if (data.isEmpty())
        return data;
    return rc4(key, data);
}

void clsCryptAPI::Key(const QString& key)
{
    if (key != m_key)
        m_key = key;
}

QString clsCryptAPI::EncryptString(const QString& text, const QString& key)
{
    // An empty argument keeps the current key text; clearing it takes a call to Key().
    if (!key.isEmpty())
        Key(key);
    return fromBytes(EncryptDecrypt(toBytes(text), true));
}

QString clsCryptAPI::DecryptString(const QString& text, const QString& key)
{
    if (!key.isEmpty())
        Key(key);
    return fromBytes(EncryptDecrypt(toBytes(text), false));
}

void clsCryptAPI::EncryptByte(QByteArray& data, const QString& key)
{
    data = toBytes(EncryptString(fromBytes(data), key));
}

void clsCryptAPI::DecryptByte(QByteArray& data, const QString& key)
{
    data = toBytes(DecryptString(fromBytes(data), key));
}

void clsCryptAPI::processFile(const QString& sourcePath, const QString& destinationPath, const QString& key,
                              bool encrypt)
{
    if (!FileExists(sourcePath)) {
        throw CryptApiError(
            encrypt ? QStringLiteral("Error in Skipjack EncryptFile procedure (Source file does not exist).")
                    : QStringLiteral("Error in Skipjack DecryptFile procedure (Source file does not exist)."));
    }
    QFile source(sourcePath);
    if (!OpenRegularFile(source, QIODevice::ReadOnly))
        throw CryptApiError(source.errorString());
    // The source is read whole and closed before the destination is removed, so both paths may
    // name the same file.
    QByteArray data = source.readAll();
    source.close();
    if (encrypt)
        EncryptByte(data, key);
    else
        DecryptByte(data, key);
    if (QFile::exists(destinationPath) && !QFile::remove(destinationPath))
        throw CryptApiError(QStringLiteral("Could not replace ") + destinationPath);
    QFile destination(destinationPath);
    const bool opened = FileModes::open(destination, QIODevice::WriteOnly);
    if (!opened || destination.write(data) != data.size())
        throw CryptApiError(destination.errorString());
}

void clsCryptAPI::EncryptFile(const QString& sourcePath, const QString& destinationPath, const QString& key)
{
    processFile(sourcePath, destinationPath, key, true);
}

void clsCryptAPI::DecryptFile(const QString& sourcePath, const QString& destinationPath, const QString& key)
{
    processFile(sourcePath, destinationPath, key, false);
}
