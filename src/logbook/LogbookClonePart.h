#pragma once

#include <QObject>
#include <QString>

class frmLogbook;

// Cloning in the entry window: the open entry into a new one ("Clone This Entry"), the last saved
// panel into a new entry's panel ("Clone Last Entry"), and the card gate both share. The window's
// handlers of the two commands hand over to the part.
class LogbookClonePart : public QObject
{
public:
    explicit LogbookClonePart(frmLogbook& frame);
    ~LogbookClonePart() override;

    // The answers are the message-box answer values.
    enum class CloneAnswer { CloneWithCard = 6, CloneWithoutCard = 7, CancelClone = 2 };
    // The card gate of both clone commands; with CloneWithCard the card is held for the clone's insert.
    CloneAnswer AuthorizedToClone(bool cloneLast);
    void cmdCloneEntry_Click();
    void cmdClone_Click();

private:
    // The card gate of the clone commands: false when the clone is abandoned. 'plainNumber'
    // gets the card left out, only to find its masked form on the panel.
    bool cloneCardGate(bool cloneLast, bool hasCard, bool& withCard, QString& plainNumber);
    // For each card of the number (several are held with a blank between two), the first panel line
    // showing it masked is emptied.
    void blankMaskedCardLine(const QString& plainNumber);
    void releaseBookingLines();
    void offerBookingIcon();

    frmLogbook& w;
};
