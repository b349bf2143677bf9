#include "SiteKeys.h"

#include "SiteSettings.h"

#include <platform/ProfileFile.h>
#include <platform/db/Dialect.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSqlError>

namespace {

const QString kSection = QStringLiteral("Cipher");
const QString kStandard = QStringLiteral("StandardKey");
const QString kMasked = QStringLiteral("MaskedKey");
const QByteArray kCheckText = QByteArrayLiteral("Quorvel site key check");
constexpr int kRandomKeyLength = 32;

const QString kSelectChecks = QStringLiteral("SELECT KeyName, KeyCheck FROM SiteKeyCheck");
const QString kInsertCheck = QStringLiteral("INSERT INTO SiteKeyCheck (KeyName, KeyCheck) SELECT ?, ? "
                                            "WHERE NOT EXISTS (SELECT 1 FROM SiteKeyCheck WHERE KeyName = ?)");

QString randomKeyText()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString text;
    for (int i = 0; i < kRandomKeyLength; ++i)
        text += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return text;
}

// The file is made owner-only before any key goes into it; later writes keep its mode.
bool writeKey(const QString& key, const QString& value)
{
    const QString path = SiteSettings::filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!QFile::exists(path)) {
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) && !QFile::exists(path))
            return false;
    }
    QFile::setPermissions(path, ownerOnly);
    return ProfileFile::write(kSection, key, value, path);
}

bool hasKeyEntry(const QString& key)
{
    return !ProfileFile::read(kSection, key, QString(), SiteSettings::filePath(), 1024).isEmpty();
}

// Whether any column declared as holding cipher text holds some.
bool holdsCipherData(const QSqlDatabase& db, QSqlError* error)
{
    const Dialect dialect = Dialect::of(db);
    for (const Schema::Part& part : Schema::catalogue()) {
        for (const Schema::Table& table : part.tables) {
            for (const Schema::Column& column : table.columns) {
                if (!column.cipher)
                    continue;
                // Identifiers come from the declarations in the code.
                const auto row = Sql::scalar(db,
                                             QStringLiteral("SELECT 1 FROM ") + table.name + QStringLiteral(" WHERE ") +
                                                 column.name + QStringLiteral(" <> ''") + dialect.limit(1),
                                             {}, error);
                if (row)
                    return true;
                if (error->isValid())
                    return false;
            }
        }
    }
    return false;
}

} // namespace

QString StandardKeyText()
{
    return SiteSettings::read(kSection, kStandard, QStringLiteral("Rj3mYc9TuKa5NwQd"));
}

QString MaskedKeyText()
{
    return SiteSettings::read(kSection, kMasked, QStringLiteral("Wq7hTzPn4LmVbXe2"));
}

QString SiteKeyCheckOf(const QString& keyText)
{
    // HMAC-SHA256 as databases of earlier versions hold it; QtCore's keeps libcrypto out of every start.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(kCheckText, keyText.toUtf8(), QCryptographicHash::Sha256).toHex().toUpper());
}

SiteKeyState CheckSiteKeys(const QSqlDatabase& db, bool launchCarriesSiteKey, QString* error)
{
    gSiteKeyState = SiteKeyState::Unknown;
    // Held until the checks are written: a second program waits and then reads them, and
    // one on the same workstation reads the keys the first one wrote.
    Transaction transaction(db, QStringLiteral("SiteKeys"));
    QSqlError sqlError;
    auto failed = [&] {
        *error = sqlError.isValid() ? sqlError.text() : db.lastError().text();
        return SiteKeyState::Unknown;
    };
    if (!transaction.isActive())
        return failed();

    QHash<QString, QString> checks;
    QSqlQuery query = Sql::run(db, kSelectChecks);
    if (query.lastError().isValid())
        return failed();
    while (query.next())
        checks.insert(query.value(0).toString().toLower(), query.value(1).toString());

    if (checks.isEmpty()) {
        const bool holdsData = launchCarriesSiteKey || holdsCipherData(db, &sqlError);
        if (sqlError.isValid())
            return failed();
        if (!holdsData) {
            for (const QString& key : {kStandard, kMasked}) {
                if (!hasKeyEntry(key) && !writeKey(key, randomKeyText())) {
                    *error = QStringLiteral("The site settings file ") + SiteSettings::filePath() +
                             QStringLiteral(" could not be written.");
                    return SiteKeyState::Unknown;
                }
            }
        }
    }
    const QString standard = SiteKeyCheckOf(StandardKeyText());
    const QString masked = SiteKeyCheckOf(MaskedKeyText());
    if (!checks.contains(kStandard.toLower())) {
        if (!Sql::exec(db, kInsertCheck, {kStandard, standard, kStandard}, &sqlError))
            return failed();
        checks.insert(kStandard.toLower(), standard);
    }
    if (!checks.contains(kMasked.toLower())) {
        if (!Sql::exec(db, kInsertCheck, {kMasked, masked, kMasked}, &sqlError))
            return failed();
        checks.insert(kMasked.toLower(), masked);
    }
    if (!transaction.commit())
        return failed();

    const bool match = checks.value(kStandard.toLower()) == standard && checks.value(kMasked.toLower()) == masked;
    gSiteKeyState = match ? SiteKeyState::Match : SiteKeyState::Mismatch;
    return gSiteKeyState;
}

SiteKeyState CompareSiteKeys(const QSqlDatabase& db, QString* error)
{
    QSqlQuery query = Sql::run(db, kSelectChecks);
    if (query.lastError().isValid()) {
        *error = query.lastError().text();
        return SiteKeyState::Unknown;
    }
    const QHash<QString, QString> own{{kStandard.toLower(), SiteKeyCheckOf(StandardKeyText())},
                                      {kMasked.toLower(), SiteKeyCheckOf(MaskedKeyText())}};
    while (query.next()) {
        const QString key = query.value(0).toString().toLower();
        if (own.contains(key) && own.value(key) != query.value(1).toString())
            return SiteKeyState::Mismatch;
    }
    return SiteKeyState::Match;
}

QString SiteKeyMismatchText()
{
    return QStringLiteral("The card data keys of this workstation are not those of the database, so card numbers "
                          "are neither stored nor shown here.\r\nCopy the site settings file \"") +
           SiteSettings::filePath() +
           QStringLiteral("\" of the desk account that first opened this database (on this workstation or another) "
                          "to the same place for this account, readable by this account only, then start the "
                          "program again.");
}
