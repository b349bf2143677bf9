#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The record windows a follow-up reminder can be about, besides a logbook entry.
enum class ReminderSourceKind { Contact, Profile, Group, Event };

// What the reminder window reads of the record window that opened it, as that window stands
// (unsaved changes included). The contact, profile, group and event windows implement it.
class ReminderSource
{
public:
    virtual ~ReminderSource() = default;
    virtual ReminderSourceKind sourceKind() const = 0;
    // The caption of the window's label lblCaption(index).
    virtual QString labelCaption(int index) const = 0;
    // The current text of a field by its control name; an element of a control array is
    // named with its index in parentheses ("txtSelect(1)"), a combo box by its shown text
    // ("cboGroupManager"), a list by the entry at its selected position ("cboEventType").
    virtual QString fieldValue(const QString& field) const = 0;
    // The text of the window's notes box (contacts and events).
    virtual QString notes() const = 0;
    // The contact information grid below its heading row: first and second cell of each row.
    virtual QList<QPair<QString, QString>> contactInformation() const = 0;
};

// The word that names the source where a card number was questioned ("Contact Msg", ...).
QString ReminderSourceWord(ReminderSourceKind kind);

// Whether the notes are left out of the reminder text: for restricted users while the
// option HideCN (contacts) or HideEN (events) is on.
bool ReminderNotesHidden(ReminderSourceKind kind);

// The reminder text describing the record: a heading, an empty line, one line per field
// (caption, three blanks, value), then the notes line unless hidden (contacts and events)
// and, for a contact with contact information, that block.
QString ReminderText(const ReminderSource& source, bool notesHidden);
