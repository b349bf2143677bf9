#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One logbook entry as stored in Logbook (live) or LogbookArch (archived). Every reader and
// writer of entries passes this record; dates are stored text "YYYY/MM/DD", times "HH:MM".

// Where an entry lives. A window with a "Current"/"Archive" switch keeps the choice as this value
// and writes the switch's caption from it (LogSwitchCaption); LogSourceOfSwitch reads a caption
// that comes as text, as a print's control values do. A window that is not open counts as "Current".
enum class LogSource { Current, Archive };

inline QString LogSwitchCaption(LogSource source)
{
    return source == LogSource::Archive ? QStringLiteral("Archive") : QStringLiteral("Current");
}

inline LogSource LogSourceOfSwitch(const QString& caption)
{
    return caption.compare(QLatin1String("Archive"), Qt::CaseInsensitive) == 0 ? LogSource::Archive
                                                                               : LogSource::Current;
}

inline constexpr int kNotifiedLength = 50;

struct LogbookEntry
{
    qint32 logId = 0; // 0 until the entry is stored
    QString guestId;
    QString firstName;
    QString lastName;
    qint32 profileId = 0; // 0 = no link
    qint32 groupId = 0;
    qint32 contactId = 0;
    QString entryType; // the category's name
    QString notified;  // at most 50 characters are stored
    QString referDate; // stored as "YYYY/MM/DD"; the writers also take any date the desk accepts
    QString referTime;
    QString arrivalDate;
    QString departureDate;
    QString roomNumber;
    bool complete = false;
    bool cancelled = false;
    bool onHold = false;
    bool pending = false;
    QString text;     // the whole entry text: the panel head and the stamped notes
    QString msgNotes; // live entries only; the archive does not keep them
    QString openTableId;

    // Written once when the entry is created; the writers set them, a read fills them.
    QString enteredBy;
    QString initials;
    QString entryDate;
    QString entryTime;
    QString updatedDate;
    bool restricted = false; // the category's Restricted mark when the entry was created

    QString encCC; // the card as cipher text, never the number
    QString webResId;
    QString webDnp;

    // Whether the entry was cancelled when it was loaded or last saved: the update's history
    // reason compares the new Cancelled with it.
    bool loadedCancelled = false;
    // The row version read with a live entry or stored by its last save: an update writes only
    // while the stored entry still has it (see RowVersion).
    qint32 rowVersion = 0;
};

// What a save does with the entry's card.
struct CardInput
{
    enum class Kind {
        Unchanged, // keep the stored cipher text (a new entry gets no card)
        Number,    // encrypt this number (dashes are removed) under the entry's id
        None,      // store no card
    };
    Kind kind = Kind::Unchanged;
    QString number;

    static CardInput unchanged() { return {}; }
    static CardInput none() { return {Kind::None, QString()}; }
    static CardInput of(const QString& number) { return {Kind::Number, number}; }
};

// Who saves and when: the author of a new entry, the initials of a history row, the dates.
struct SaveStamp
{
    QString name;
    QString initials;
    QDateTime when;
    // The desk account that saves (ConciergeID), whose right to the entry's category the store
    // asks at the save; none for an entry the program writes itself.
    std::optional<qint32> account;
};
// The logged-on user, now by the clock every desk of the database shares (Clock::sharedNow): the
// entries' stamps are ordered as the desks saved them, whatever each desk's own clock says.
SaveStamp CurrentSaveStamp();
