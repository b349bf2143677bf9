#include "ProfileCardStore.h"

#include <common/TextFormat.h>
#include <platform/Prompt.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <startup/cards/CardViewRecords.h>
#include <startup/modCryption.h>
#include <startup/modLuhn.h>

#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

const QString kInsert = QStringLiteral("INSERT INTO ProfileCC (ProfileID, CreditCardType, CardNumber, Expires, EncCC, "
                                       "EncExp) VALUES (?, ?, ?, ?, ?, ?) RETURNING ProfileCCID");
// A NULL keeps the stored number or expiry with its cipher text.
const QString kUpdate = QStringLiteral(
    "UPDATE ProfileCC SET CreditCardType = ?, CardNumber = COALESCE(?, CardNumber), EncCC = COALESCE(?, EncCC), "
    "Expires = COALESCE(?, Expires), EncExp = COALESCE(?, EncExp), RowVersion = RowVersion + 1 "
    "WHERE ProfileCCID = ? AND ProfileID = ? AND RowVersion = ?");
const QString kStored = QStringLiteral("SELECT 1 FROM ProfileCC WHERE ProfileCCID = ? AND ProfileID = ?");
const QString kSelect = QStringLiteral("SELECT ProfileCCID, CreditCardType, CardNumber, Expires, EncCC, EncExp, "
                                       "RowVersion FROM ProfileCC WHERE ProfileID = ? ORDER BY CreditCardType, "
                                       "ProfileCCID");
const QString kDelete = QStringLiteral("DELETE FROM ProfileCC WHERE ProfileCCID = ? AND ProfileID = ?");

// The cipher text of one typed value; nothing when it cannot be made (the box has been shown).
std::optional<QString> cipher(const QString& text, qint32 profileId)
{
    const QString sealed = EncryptCCData(text, profileId);
    if (sealed.isEmpty())
        return std::nullopt;
    return sealed;
}

// Why a card must not be stored as given; empty when it may.
QString refusal(qint32 profileId, const QString& type, const std::optional<QString>& number,
                const std::optional<QString>& expiry)
{
    if (profileId <= 0)
        return QStringLiteral("The profile is not stored.");
    if (type.trimmed().isEmpty())
        return QStringLiteral("No card type was chosen.");
    if (number && !IsValidCCNumber(*number))
        return QStringLiteral("This is NOT a valid Credit Card Number.");
    if (expiry && expiry->trimmed().isEmpty())
        return QStringLiteral("No expiry was typed.");
    return QString();
}

// Shows why nothing can be enciphered here; true when that is so.
bool cardDataLocked()
{
    if (!CardDataLocked())
        return false;
    Prompt::msgBox(kCardDataLockedMessage);
    return true;
}

bool finish(ChangeSteps& change, const QString& procedure, QSqlError* failure = nullptr)
{
    if (failure)
        *failure = change.error();
    if (!change.failed())
        return true;
    // A card changed at another desk meanwhile is the window's to tell.
    if (!RecordChanged(change.error()))
        Prompt::errorBoxOccurredAt(Db::errorNumber(change.error()), procedure, kModule, change.error().text());
    return false;
}

} // namespace

QString MaskedCardNumber(const QString& typed)
{
    QString text = typed.trimmed();
    MaskCardDigits(text);
    // A long last group (or a stray blank early in the number) would leave more than the last
    // four digits readable.
    int visible = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (!text.at(i).isDigit())
            continue;
        if (++visible > 4)
            text[i] = QLatin1Char('x');
    }
    return text;
}

qint32 InsertProfileCC(const ProfileCardInput& card)
{
    const QString procedure = QStringLiteral("InsertProfileCC");
    const QString number = card.number.trimmed();
    const QString expiry = card.expiry.trimmed();
    // The locked card data is told before the change's transaction begins, so its box holds no lock.
    const QString why = refusal(card.profileId, card.cardType, number, expiry);
    if (why.isEmpty() && cardDataLocked())
        return 0;
    ChangeSteps change(Db::main());
    if (!why.isEmpty()) {
        change.refuse(procedure, why);
        finish(change, procedure);
        return 0;
    }
    const auto encCC = cipher(number, card.profileId);
    const auto encExp = encCC ? cipher(expiry, card.profileId) : std::nullopt;
    if (!encCC || !encExp)
        return 0;
    qint32 cardId = 0;
    change.step(procedure,
                [&](Transaction& transaction, QSqlError* error) {
                    const auto id = Sql::insertId(
                        transaction.db(), kInsert,
                        {card.profileId, card.cardType, MaskedCardNumber(number), kMaskedExpiry, *encCC, *encExp},
                        error);
                    cardId = id ? static_cast<qint32>(*id) : 0;
                    return id.has_value();
                }) &&
        change.commit();
    return finish(change, procedure) ? cardId : 0;
}

bool UpdateProfileCC(const ProfileCardChange& card, QSqlError* failure)
{
    const QString procedure = QStringLiteral("UpdateProfileCC");
    std::optional<QString> number = card.number ? std::optional(card.number->trimmed()) : std::nullopt;
    std::optional<QString> expiry = card.expiry ? std::optional(card.expiry->trimmed()) : std::nullopt;
    const QString why = refusal(card.profileId, card.cardType, number, expiry);
    if (why.isEmpty() && (number || expiry) && cardDataLocked())
        return false;
    ChangeSteps change(Db::main());
    if (!why.isEmpty()) {
        change.refuse(procedure, why);
        return finish(change, procedure);
    }
    std::optional<QString> encCC;
    std::optional<QString> encExp;
    if (number || expiry) {
        if (number && !(encCC = cipher(*number, card.profileId)))
            return false;
        if (expiry && !(encExp = cipher(*expiry, card.profileId)))
            return false;
    }
    const std::optional<QString> masked = number ? std::optional(MaskedCardNumber(*number)) : std::nullopt;
    const std::optional<QString> shownExpiry = expiry ? std::optional(kMaskedExpiry) : std::nullopt;
    change.step(procedure,
                [&](Transaction& transaction, QSqlError* error) {
                    const RowVersion::Write written = RowVersion::update(
                        transaction.db(), kUpdate,
                        {card.cardType, Sql::textOrNull(masked), Sql::textOrNull(encCC), Sql::textOrNull(shownExpiry),
                         Sql::textOrNull(encExp), card.profileCCId, card.profileId, card.rowVersion},
                        kStored, {card.profileCCId, card.profileId}, error);
                    if (written == RowVersion::Write::Gone)
                        *error = QSqlError(QString(), QStringLiteral("The card no longer exists."),
                                           QSqlError::TransactionError);
                    return written == RowVersion::Write::Saved;
                }) &&
        change.commit();
    return finish(change, procedure, failure);
}

std::optional<QList<ProfileCardRow>> GetProfileCC(qint32 profileId)
{
    QSqlQuery query = Sql::run(Db::main(), kSelect, {profileId});
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetProfileCC"), kModule,
                                   query.lastError().text());
        return std::nullopt;
    }
    QList<ProfileCardRow> cards;
    while (query.next())
        cards.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                      query.value(6).toInt()});
    return cards;
}

qint32 DeleteProfileCC(qint32 profileId, qint32 profileCCId)
{
    QSqlError error;
    if (Sql::exec(Db::main(), kDelete, {profileCCId, profileId}, &error))
        return 0;
    return Db::errorNumber(error);
}

QStringList ProfileCardGridTexts(const ProfileCardRow& card)
{
    return {card.cardType, card.cardNumber, card.expires, QString(), QString(), QString::number(card.profileCCId),
            card.encCC,    card.encExp};
}
