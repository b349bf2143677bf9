#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The data-entry lines of a category's panel (DEDesign) and the text form of their values
// at the head of an entry's text: one line per filled panel line, in slot order,
// label + one blank + value + CR LF, with any CR LF inside a value stored as LF.

inline constexpr int kDESlotCount = 15;
inline const QString kDamagedData = QStringLiteral("** Damaged Data");

struct DEDesignLine
{
    qint32 designId = 0;
    qint32 logTypeId = 0;
    qint32 sequenceNo = 0;
    QString labelText; // as designed, ampersands single
    bool encryptThis = false;
    bool doNotPrint = false;
    bool mvciLocked = false;
    qint32 contact2DE = 0;
};

// One lookup of a label in an entry text, from a 0-based position on.
struct DataElementFound
{
    bool found = false;   // the label occurs
    bool damaged = false; // ... but no line end follows it
    QString value;
    qint64 valueStart = 0; // 0-based position of the value, after the label and its separator
    qint64 next = 0;       // 0-based position just after the value's line end
};
// Plain, unanchored search ignoring letter case: the first occurrence of the label
// anywhere from 'from' on, even inside an earlier line's label or value. The character
// after the label is the separator and is skipped.
DataElementFound FindDataElement(const QString& text, const QString& label, qint64 from = 0);

// The value of the line labelled 'label' in the entry text; "** Damaged Data" when the label
// has no line end after it; empty when it does not occur.
QString GetDataElement(const QString& text, const QString& label);

// One line of the block for a label as stored (single ampersands) and a box's text.
QString DEElementLine(const QString& label, const QString& value);

// What one panel slot holds when the block is written.
struct DESlotValue
{
    bool shown = false;
    QString label; // as stored, ampersands single
    QString value; // the box text
};
// The block of lines of the shown, non-empty slots in slot order. 'skipBlankValues' also
// leaves out boxes holding only blanks (the timed-service booking's rule).
QString BuildDEElementBlock(const QList<DESlotValue>& slots, bool skipBlankValues);
// The panel's card line: the first line whose label holds "credit card" (any letter case) and
// whose value is longer than 13 characters; -1 when there is none. Whatever the screening option,
// a card found on it is never kept in the clear.
int PanelCardLine(const QList<DESlotValue>& slots);
// Whether the label makes its line a card line: it holds "credit card" (any letter case), whatever
// else it says ("Credit Card (taken by phone)").
bool IsCardLineLabel(const QString& label);
// Whether the label names a telephone or a shipment ("phone", "tracking", any letter case): its
// number is not asked about, nor taken for a card line's card.
bool NamesPhoneOrShipment(const QString& label);
// The card lines of a panel, whose every card is kept out of the clear whatever the screening
// option: each shown line whose label makes it one; and when no such line holds a card and none is
// the card line PanelCardLine names, the first shown line holding one (CheckForCCNumber) whose label
// names no telephone or shipment ("phone", "tracking").
QList<int> PanelCardLines(const QList<DESlotValue>& slots);
// What a card line keeps of its value: every card in it masked as MaskCardNumbers masks it, and
// each card's digits ("0" to "9", whatever script they were typed in), in the order of the text.
struct CardLineCards
{
    QString value;
    QStringList cards;
};
CardLineCards TakeCardLineCards(const QString& value);
// The plain text an entry's card cipher keeps for the cards held: one card is its digits, as
// earlier versions stored it; several are their digits with one blank between two.
QString HeldCardsText(const QStringList& cards);

// The design lines of a category in slot order; nothing when they cannot be read.
std::optional<QList<DEDesignLine>> GetDEDesignLines(qint32 logTypeId);
// The label of a slot for display and print (ampersands doubled); " " when the slot has
// no line, the line is do-not-print, or on any failure.
QString GetDELabel(qint32 logTypeId, qint32 sequenceNo);
// The labels of the category's lines in slot order, as stored; nothing after the error box.
std::optional<QStringList> GetDEElements(qint32 logTypeId);
// Every distinct label of every category in alphabetical order; empty after the error box.
QStringList GetUniqueDEs();
// True when the named category exists and has lines; 'labels' then holds them in
// alphabetical order. False leaves 'labels' untouched.
bool GetLogbookCustomItems(QStringList& labels, const QString& categoryName);
