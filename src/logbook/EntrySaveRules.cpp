#include "EntrySaveRules.h"

#include "EntryText.h"

#include <common/SetUpLists.h>
#include <common/SqlText.h>
#include <platform/VbCompat.h>

const QString kSeparatorRefusal = QStringLiteral("The character string '~~~' is not allowed\r"
                                                 "in the text of your Logbook entry.  These\r"
                                                 "characters are reserved for message separators.");

namespace {

const QString kThankYou = QStringLiteral(" Logbook Entry.  Thank you.");

struct DateBox
{
    QString* text;
    EntryField field;
    const char* name; // "Arrival", "Departure", "Reference"
};

EntryRefusal validityRefusal(const DateBox& box)
{
    return {QStringLiteral("Please enter a valid ") + QLatin1String(box.name) + QStringLiteral(" Date for this") +
                kThankYou,
            box.field};
}

// The rule for the dates of a new entry; nothing for an empty box.
std::optional<EntryRefusal> newEntryDateRule(const DateBox& box, const QDate& today)
{
    const QString trimmed = TrimBlanks(*box.text);
    if (trimmed.isEmpty())
        return std::nullopt;
    auto date = Vb::CDate(*box.text, today);
    if (!date)
        return std::nullopt;
    if (trimmed.size() < 6 && date->daysTo(today) > 90) {
        *date = date->addYears(1);
        *box.text = Vb::shortDate(*date);
    }
    const qint64 daysBack = date->daysTo(today);
    const QString head = QStringLiteral("The ") + QLatin1String(box.name) + QStringLiteral(" Date is greater than ");
    if (daysBack > 180)
        return EntryRefusal{head + QStringLiteral("180 days in the past.  This is not acceptable for a new entry."),
                            box.field};
    if (daysBack < -730)
        return EntryRefusal{head + QStringLiteral("730 days in the future.  This is not acceptable for a new entry."),
                            box.field};
    return std::nullopt;
}

} // namespace

std::optional<EntryRefusal> CheckEntryForSave(EntrySaveCheck& check, const QDate& today)
{
    if (NoteHasSeparator(check.note))
        return EntryRefusal{kSeparatorRefusal, EntryField::Note};
    if (check.guestIdMandatory && TrimBlanks(check.guestId).isEmpty())
        return EntryRefusal{QStringLiteral("Please enter a Guest ID for this Logbook Entry.  Thank you."),
                            EntryField::GuestId};
    if (!check.categoryChosen)
        return EntryRefusal{check.categoriesListed
                                ? QStringLiteral("Please select a Type for this Logbook Entry.  Thank you.")
                                : NoCategoriesMessage(),
                            EntryField::Category};

    const DateBox boxes[] = {
        {&check.arrivalDate, EntryField::ArrivalDate, "Arrival"},
        {&check.departureDate, EntryField::DepartureDate, "Departure"},
        {&check.referenceDate, EntryField::ReferenceDate, "Reference"},
    };
    for (const DateBox& box : boxes) {
        const bool required = box.field == EntryField::ReferenceDate;
        const bool empty = TrimBlanks(*box.text).isEmpty();
        if ((required && empty) || (!empty && !Vb::CDate(*box.text, today)))
            return validityRefusal(box);
        if (check.isNew) {
            if (auto refusal = newEntryDateRule(box, today))
                return refusal;
        }
    }
    return std::nullopt;
}

QString NoCategoriesMessage()
{
    return EmptyListMessage(QStringLiteral("Logbook Categories"),
                            QStringLiteral("An administrator adds them on the Administration tab of the main window, "
                                           "under \"Logbook Categories\", and grants them to the staff in the "
                                           "\"Zedodidur Staff\" window."));
}

QString SavedRowColorName(const EntryStatus& status)
{
    if (status.cancelled)
        return QStringLiteral("ColorCancel");
    if (status.complete)
        return QStringLiteral("ColorComplete");
    if (status.onHold)
        return QStringLiteral("ColorOnHold");
    if (status.pending)
        return QStringLiteral("ColorPending");
    return QStringLiteral("ColorIncomplete");
}
