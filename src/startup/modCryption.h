#pragma once

#include <QString>

#include <optional>

// Cipher text of stored values and card data: deterministic, upper-case hexadecimal.
// Empty text on failure (the failure box has been shown).
QString EncryptStoredValue(const QString& text);
QString DecryptStoredValue(const QString& cipherText);
// Card data of the record with the given id. With EnhancedEncryption on, each record has a key
// of its own, drawn from the site key and the id (HKDF-SHA256): the data reads under its own
// record's id only, and equal numbers of two records encipher differently.
QString EncryptCCData(const QString& text, qint32 recordId);
// The same with the EnhancedEncryption option as the caller read it (with its other options).
QString EncryptCCData(const QString& text, qint32 recordId, bool enhancedEncryption);
QString DecryptCCData(const QString& cipherText, qint32 recordId);

// Re-keying of cards stored by earlier versions, which swapped digits of the id into the site
// key. True when it can run now: EnhancedEncryption on, the site key known and this
// workstation's keys those of the database.
bool CardDataRekeyable();
// The card cipher text of the record enciphered again under the record's own key; nothing when
// there is nothing to do: empty, already under the record's own key, or readable under
// neither key (left as it is). Shows no box.
std::optional<QString> RekeyedCardCipher(const QString& cipherText, qint32 recordId);
// The characters the hexadecimal pairs stand for; empty when the length is odd.
QString HexToString(const QString& text);
