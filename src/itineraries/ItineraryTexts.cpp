/*
 * Reads, replaces and removes the three texts of a language as rows of key 0, one row per kind.
 * Loading goes straight to the text store, while replacing and removing run in a transaction under
 * a shared lock, so the three rows change together or not at all. A replacement clears the old
 * rows first and then inserts the texts that are not blank.
 */
#include "ItineraryTexts.h"

#include <common/TextChunkStore.h>
#include <platform/db/Db.h>
#include <platform/db/Transaction.h>

#include <array>

namespace {

// The lock that orders the replacements of these texts among the workstations.
const QString kLock = QStringLiteral("ItineraryTexts");

// Fixes the order header, footer, confirmation footer, by which load and save index the result;
// language 4 gives H4, F4 and S4.
std::array<QString, 3> kinds(int languageId)
{
    const QString id = QString::number(languageId);
    return {QStringLiteral("H") + id, QStringLiteral("F") + id, QStringLiteral("S") + id};
}

bool deleteAll(Transaction& transaction, int languageId, QSqlError* error)
{
    for (const QString& kind : kinds(languageId)) {
        if (!DeleteECT(transaction, 0, kind, error))
            return false;
    }
    return true;
}

} // namespace

ItineraryTexts LoadItineraryTexts(int languageId)
{
    const auto kind = kinds(languageId);
    return {GetECT(0, kind[0]), GetECT(0, kind[1]), GetECT(0, kind[2])};
}

bool SaveItineraryTexts(int languageId, const ItineraryTexts& texts, int* errorNumber, QString* description)
{
    QSqlError error;
    bool ok = false;
    {
        Transaction transaction(ECTConnection(kinds(languageId)[0]), kLock);
        // Clearing first is what leaves a now blank text without a row. The first failure turns ok
        // false, which ends the inserts and skips the commit.
        ok = transaction.isActive() && deleteAll(transaction, languageId, &error);
        const auto kind = kinds(languageId);
        const QString values[3] = {texts.header, texts.footer, texts.confirmationFooter};
        for (int i = 0; i < 3 && ok; ++i) {
            if (!values[i].trimmed().isEmpty())
                ok = InsertECT(transaction, 0, kind[i], values[i], &error);
        }
        ok = ok && transaction.commit();
    }
    if (!ok) {
        // A transaction that is not active or does not commit fills no QSqlError here, so the
        // general number and text are reported for it.
        if (errorNumber)
            *errorNumber = error.isValid() ? Db::errorNumber(error) : Db::kProviderError;
        if (description)
            *description = error.isValid() ? error.text() : QStringLiteral("The transaction failed.");
    }
    return ok;
}

bool DeleteItineraryTexts(int languageId)
{
    Transaction transaction(ECTConnection(kinds(languageId)[0]), kLock);
    return transaction.isActive() && deleteAll(transaction, languageId, nullptr) && transaction.commit();
}
