#pragma once

#include <QList>
#include <QString>

// What the single-card reveal window is handed by the window that opens it: the record whose
// card is shown and the card's cipher text (kept by the opener in its hidden label).
struct CardHandOff
{
    QString source; // "L" logbook entry, "F" lost-and-found item
    qint32 recordId = 0;
    QString cipherText;
};

// One stored card of a guest profile as the caller's card grid holds it.
struct StoredCard
{
    QString numberCipher; // column 6
    QString expiryCipher; // column 7
    QString cardId;       // column 4; when blank, column 5 names the card
    QString fallbackCardId;
};

// Implemented by the window whose profile cards are revealed all at once (the logbook entry
// window): the viewer reads its cards and writes the plain values back into its grid.
class ProfileCardCaller
{
public:
    virtual ~ProfileCardCaller() = default;
    // The profile shown (lblProfileID): the record id of the cipher of every card.
    virtual qint32 cardProfileId() const = 0;
    // The grid rows from row 1.
    virtual QList<StoredCard> storedCards() const = 0;
    // Columns 1 and 2 of the card's row (index 0 = grid row 1).
    virtual void showCard(int index, const QString& number, const QString& expiry) = 0;
    // The reason typed in the caller (txtActualCCN(0)).
    virtual QString viewReason() const = 0;
    // Receives the typed card-viewer password (txtActualCCN(1)).
    virtual void setViewPassword(const QString& password) = 0;
    // The card whose view is being recorded (lblProfileCCID).
    virtual void setProfileCCID(const QString& cardId) = 0;
};
