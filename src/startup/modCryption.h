#pragma once

#include <QString>

// Cipher text of stored values and card data: deterministic, upper-case hexadecimal.
// Empty text on failure (the failure box has been shown).
QString EncryptStoredValue(const QString& text);
QString DecryptStoredValue(const QString& cipherText);
// Card data of the record with the given id (the id keys the data when EnhancedEncryption is on).
QString EncryptCCData(const QString& text, qint32 recordId);
QString DecryptCCData(const QString& cipherText, qint32 recordId);
// The characters the hexadecimal pairs stand for; empty when the length is odd.
QString HexToString(const QString& text);
