#pragma once

#include <QObject>

// Tells the open windows of the contacts area that the contact types changed, once per stored
// change, so each refills what it shows of them; no window refreshes another by hand.
class ContactTypeChanges : public QObject
{
    Q_OBJECT
public:
    static ContactTypeChanges& instance();

Q_SIGNALS:
    // A type was added, changed or deleted, or the list was renumbered.
    void changed();
};
