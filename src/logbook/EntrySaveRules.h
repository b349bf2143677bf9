#pragma once

#include "EntryStatus.h"

#include <QDate>
#include <QString>

#include <optional>

// The checks the entry window runs before it saves an entry, in the order the desk has
// always met them: the note separator, the guest id, the category, then the arrival,
// departure and reference dates. Dates are the texts as typed (the short date form).

enum class EntryField { Note, GuestId, Category, ArrivalDate, DepartureDate, ReferenceDate };

struct EntrySaveCheck
{
    QString note;
    QString guestId;
    bool guestIdMandatory = false;
    bool categoryChosen = false;
    bool categoriesListed = true; // the user has any category to choose from
    QString arrivalDate;
    QString departureDate;
    QString referenceDate;
    bool isNew = false;
};

struct EntryRefusal
{
    QString message;
    EntryField field = EntryField::Note;
};

// The first check that fails, or nothing. For a new entry a date typed without its year that
// lies more than 90 days back is moved one year ahead first; the check's date text is
// rewritten then, also when a later check refuses. A new entry's dates may lie at most 180
// days back and 730 days ahead of 'today'; a stored entry's dates only have to be dates.
std::optional<EntryRefusal> CheckEntryForSave(EntrySaveCheck& check, const QDate& today);

// The refusal of an entry without a category when the user has none to choose from: where the
// categories are added and granted.
QString NoCategoriesMessage();

// The refusal of a note that holds the separator of the running text.
extern const QString kSeparatorRefusal;

// The GlobalString colour of a saved entry's list row: cancelled before complete before on
// hold before pending, else incomplete.
QString SavedRowColorName(const EntryStatus& status);
