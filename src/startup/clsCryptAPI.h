#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failure of clsCryptAPI, raised to the caller with the object-error number.
class CryptApiError : public std::exception
{
public:
    static constexpr qint32 kNumber = static_cast<qint32>(0x80040000u);

    explicit CryptApiError(QString description) : m_description(std::move(description)), m_what(m_description.toUtf8())
    {
    }
    qint32 number() const { return kNumber; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_description;
    QByteArray m_what;
};

// RC4 under a session key derived from the MD5 hash of a key text, the way the Windows
// Base Cryptographic Provider derives it (40-bit key with eleven zero salt bytes), so the
// results agree with codes computed on Windows. Texts are byte strings: one character
// (code 0 to 255) per byte. Every failure raises CryptApiError; nothing is shown.
class clsCryptAPI
{
public:
    // Two upper-case hexadecimal digits per byte, pairs apart by as many characters as the
    // separator has, each the separator's first character.
    QString StrToHex(const QString& text, const QString& separator);
    void EncryptByte(QByteArray& data, const QString& key = QString());
    QString EncryptString(const QString& text, const QString& key = QString());
    void DecryptByte(QByteArray& data, const QString& key = QString());
    QString DecryptString(const QString& text, const QString& key = QString());
    void EncryptFile(const QString& sourcePath, const QString& destinationPath, const QString& key = QString());
    void DecryptFile(const QString& sourcePath, const QString& destinationPath, const QString& key = QString());
    // Sets the key text (write-only).
    void Key(const QString& key);

private:
    void InitHexTables();
    QByteArray EncryptDecrypt(const QByteArray& data, bool encrypt);
    void processFile(const QString& sourcePath, const QString& destinationPath, const QString& key, bool encrypt);

    QString m_key;
    QString m_hexTable[256];
    bool m_hexTablesBuilt = false;
};
