#pragma once

#include "GenContext.h"

#include <QList>
#include <QString>
#include <QStringList>

// The words a concierge desk writes: categories with their panel designs, guests, staff and
// the phrases of notes. Kept as plain lists so later generators (profiles, contacts) reuse them.

struct CategorySpec
{
    QString name;
    int weight = 1;  // how often the desk logs it
    int dayLogs = 0; // daily maximum, 0 = none
    bool restricted = false;
    QStringList panel; // data-entry labels, in slot order; empty = no panel
};
const QList<CategorySpec>& Categories();

struct Concierge
{
    QString name;
    QString initials;
};
const QList<Concierge>& Concierges();

const QStringList& FirstNames();
const QStringList& LastNames(); // several with apostrophes
const QStringList& NotifiedTexts();

// A value a concierge would type into the panel line of that label.
QString PanelValue(const QString& label, Random& random);
// One note: a sentence or two, or with 'long' a paragraph of several hundred characters.
QString NoteText(Random& random, bool isLong);
