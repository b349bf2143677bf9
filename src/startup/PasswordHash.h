#pragma once

#include <QString>

// Logon and card-viewer passwords are never stored reversibly: the stored form is a salted,
// slow hash of the trimmed, upper-cased password, checked in code.
// Stored form: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".

// The stored form of a password (trimmed and upper-cased first).
QString StorePassword(const QString& password);
// True when the typed password (trimmed and upper-cased first) matches the stored form.
bool VerifyPassword(const QString& password, const QString& stored);
// True when the text is a stored form made by StorePassword, with an iteration count in the
// range this program accepts (a form outside it never verifies).
bool IsStoredPassword(const QString& stored);

// Width the password columns need for the stored form.
inline constexpr int kStoredPasswordWidth = 150;
