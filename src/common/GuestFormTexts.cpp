#include "GuestFormTexts.h"

#include "TextChunkStore.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSet>

namespace {

const QString kKind = QStringLiteral("I");
// Printed between a date and its time.
constexpr int kTimeWord = 30;
const QString kStoredLanguages = QStringLiteral("SELECT DISTINCT EvConKey FROM EvConText WHERE EvConType = ?");

} // namespace

QStringList GuestFormDefaults()
{
    return {
        QStringLiteral("Itinerary for:"),
        QStringLiteral("Completed by Zedodidur:"),
        QStringLiteral("Confirmation for:"),
        QStringLiteral("Room Number:"),
        QStringLiteral("is Confirmed as:"),
        QStringLiteral("Arriving:"),
        QStringLiteral("Your Request:"),
        QStringLiteral("For This Date:"),
        QStringLiteral("Additional Information:"),
        QStringLiteral("Signature:"),
        QStringLiteral("Date:"),
        QStringLiteral("For authorization of credit card charges for the applicable transactions listed above we "
                       "require a signature and date.  Thank you."),
        QStringLiteral("First Name:"),
        QStringLiteral("Last Name:"),
        QStringLiteral("Logbook ID:"),
        QStringLiteral("Reference Date:"),
        QStringLiteral("Type of Request:"),
        QStringLiteral("The Zedodidur Team"),
        QStringLiteral("Zedodidur Services"),
        QStringLiteral("Guest Name:"),
        QStringLiteral("Item:"),
        QStringLiteral("Return Date:"),
        QStringLiteral("Charge:"),
        QStringLiteral("Payment Method:"),
        QStringLiteral("per day or hour"),
        QStringLiteral("Rental Notes:"),
        QStringLiteral("Thank You"),
        QStringLiteral("Page:"),
        QStringLiteral("Guest Service Request for"),
        QStringLiteral("Spouse Name:"),
        QStringLiteral("at  (for Time following Date)"),
    };
}

QList<GuestFormLanguage> GuestFormLanguages()
{
    return {{QStringLiteral("English"), 0},     {QStringLiteral("French"), 1},     {QStringLiteral("German"), 2},
            {QStringLiteral("Italian"), 3},     {QStringLiteral("Portuguese"), 5}, {QStringLiteral("Spanish"), 6},
            {QStringLiteral("User Defined"), 4}};
}

QStringList LoadGuestFormTexts(int languageId)
{
    QStringList texts;
    for (int index = 0; index < kGuestFormTextCount; ++index)
        texts << GetECTLine(languageId, kKind, index, true);
    return texts;
}

bool SaveGuestFormTexts(int languageId, const QStringList& texts)
{
    const QStringList defaults = GuestFormDefaults();
    QStringList stored;
    for (int index = 0; index < kGuestFormTextCount; ++index) {
        const QString text = texts.value(index);
        stored << (text.trimmed().isEmpty() ? defaults.at(index) : text);
    }
    // The old set goes only together with the new one being written.
    Transaction transaction(ECTConnection(kKind));
    QSqlError error;
    if (DeleteECT(transaction, languageId, kKind, &error) &&
        InsertInternationalText(transaction.db(), languageId, stored, &error) && transaction.commit())
        return true;
    // Told once the old set is back, so the box holds nothing of the database.
    transaction.rollback();
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("SaveGuestFormTexts"),
                               QStringLiteral("Module modDatabase"), error.text());
    return false;
}

bool StoreMissingGuestFormTexts(const QSqlDatabase& db, QSqlError* error)
{
    QSqlQuery stored = Sql::run(db, kStoredLanguages, {kKind});
    if (stored.lastError().isValid()) {
        if (error)
            *error = stored.lastError();
        return false;
    }
    QSet<int> languages;
    while (stored.next())
        languages.insert(stored.value(0).toInt());
    stored.finish();
    QStringList texts = GuestFormDefaults();
    // The window's wording of the time word tells the user where the word goes; the paper
    // gets the word itself.
    texts[kTimeWord] = QStringLiteral("at");
    for (const GuestFormLanguage& language : GuestFormLanguages()) {
        if (!languages.contains(language.id) && !InsertInternationalText(db, language.id, texts, error))
            return false;
    }
    return true;
}
