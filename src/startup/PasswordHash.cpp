/*
 * Turns passwords into salted PBKDF2 text and checks typed passwords against it, with OpenSSL
 * loaded at run time. StorePassword and VerifyPassword both go through derive, so the same
 * trimming and upper-casing applies on each side. Without the library nothing can be hashed, and
 * no password verifies.
 */
#include "PasswordHash.h"

#include "OpenSslLibrary.h"

#include <QByteArray>
#include <QStringList>

namespace {

// Must stay within the accepted range below, or newly stored passwords would never verify.
constexpr int kIterations = 120000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
const QString kScheme = QStringLiteral("pbkdf2-sha256");
// Stored counts outside this range are refused: a count written into a row by hand must not
// make a logon spend seconds, nor make the hash cheap to guess.
constexpr int kMinIterations = 10000;
constexpr int kMaxIterations = 1000000;

QByteArray derive(const OpenSslLibrary& crypto, const QString& password, const QByteArray& salt, int iterations)
{
    // Changing this normalisation would invalidate the stored hashes; " Abc1 " and "ABC1" give the
    // same secret.
    const QByteArray secret = password.trimmed().toUpper().toUtf8();
    QByteArray out(kHashBytes, '\0');
    if (crypto.PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                                 reinterpret_cast<const unsigned char*>(salt.constData()),
                                 static_cast<int>(salt.size()), iterations, crypto.EVP_sha256(), kHashBytes,
                                 reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}

} // namespace

QString StorePassword(const QString& password)
{
    const OpenSslLibrary& crypto = OpenSslLibrary::get();
    QByteArray salt(kSaltBytes, '\0');
    if (!crypto.loaded() || crypto.RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        return {};
    const QByteArray hash = derive(crypto, password, salt, kIterations);
    if (hash.isEmpty())
        return {};
    // Comes to 13 + 6 + 32 + 64 characters and three separators, 118 in all, within
    // kStoredPasswordWidth.
    return kScheme + QLatin1Char('$') + QString::number(kIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toHex()) + QLatin1Char('$') + QString::fromLatin1(hash.toHex());
}

bool IsStoredPassword(const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    // A count that is not a number leaves 'ok' false; both limits are themselves accepted.
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    return ok && iterations >= kMinIterations && iterations <= kMaxIterations;
}

bool VerifyPassword(const QString& password, const QString& stored)
{
    const OpenSslLibrary& crypto = OpenSslLibrary::get();
    if (!crypto.loaded() || !IsStoredPassword(stored))
        return false;
    const QStringList parts = stored.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(3).toLatin1());
    // Uses the row's own count, not kIterations, so raising the constant keeps older rows valid.
    const QByteArray actual = derive(crypto, password, salt, parts.at(1).toInt());
    // The sizes must agree first, because CRYPTO_memcmp reads that many bytes from both; its time
    // does not depend on where they differ.
    return !actual.isEmpty() && actual.size() == expected.size() &&
           crypto.CRYPTO_memcmp(actual.constData(), expected.constData(), static_cast<size_t>(actual.size())) == 0;
}
