#pragma once

#include <QList>
#include <QString>

// The definition of a card in typed text (src/common/CardFinder.h), read the plain way: the text is
// read character by character into digits, passed-over characters, joiners and what parts numbers;
// every stretch of whole groups of every run is tried against the rules one by one; cards that share
// a group are clustered and masked as the definition says. Nothing is passed over, kept in a window
// or read lazily, and the character classes are written out here from the definition's words, not
// taken from the finder, so the finder, built for speed, is checked against its definition. The
// words around a run (CardWordBefore, CardWordAfter) and the issuer ranges (CardIssuerOf) are the
// definition's tables and are asked, not copied; tests/support/CardKinds.h checks those tables
// against the published lists.

// How the definition reads a character.
enum class OracleReading { Digit, Ignored, Joiner, LineEnd, Parting };
OracleReading OracleReadingOf(char32_t code);

struct OracleCard
{
    QString digits;
    qsizetype first = 0;    // position of its first digit
    qsizetype last = 0;     // of its last digit's last unit
    qsizetype lastFour = 0; // of the first of its last four digits
    qsizetype maskFirst = 0;
    qsizetype maskLast = 0;
    bool certain = true;
    bool named = false; // begins its run after a card's word
};

// The chosen card of each cluster, in the order of the text.
QList<OracleCard> OracleCards(const QString& text, bool wholeRunsOnly);
// The text as the masking of outgoing text must give it (a shipment's number kept), or as
// MaskCardNumbers must (withShipments false).
QString OracleMasked(const QString& text, bool keepShipments);
// The same, of the cards OracleCards found in the text (searched in every stretch).
QString OracleMasked(const QString& text, const QList<OracleCard>& cards, bool keepShipments);
