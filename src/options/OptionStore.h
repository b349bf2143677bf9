#pragma once

#include <QList>
#include <QMap>
#include <QSqlError>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class Transaction;

// The site options of the configuration window: which option lives in which store, under which
// name and of which kind, and the one writer that stores them. The names are those the readers
// of start-up take (GetBooleanValue, GetIntegerValue, GetDoubleValue, GetStringValue,
// GetValueFromKey), so what is written here reads back through them.

enum class OptionPlace {
    GlobalString, // a named text (its row is added when missing)
    GlobalValues, // a column of the one-row table
    QrSettings,   // a key/value setting
};

enum class OptionKind {
    Text,    // stored as typed
    Boolean, // stored as 1 or 0
    Integer, // 16-bit
    Long,    // 32-bit
};

struct OptionEntry
{
    OptionPlace place;
    // The logical name of a GlobalString or GlobalValues option ("ColorCancel", "UseGuestID",
    // "PasswordDays", the words "TrueValue" and "FalseValue"), or the QrSettings key.
    QString name;
    OptionKind kind;
};

// Every option of the window in the order a save writes them: the named texts, the two words,
// the GlobalValues options, then the QrSettings keys with the status colour settings last.
const QList<OptionEntry>& OptionCatalogue();
// The GlobalValues column or GlobalString name behind a catalogue entry (the key itself for a
// setting); an empty text for a name the readers do not know.
QString OptionStorageName(const OptionEntry& entry);

// Values by catalogue name: QString for texts, bool for switches, a number for the rest.
using OptionValues = QMap<QString, QVariant>;

// Writes every option present in 'values' as part of the caller's change (entries that are
// absent keep their stored value): each value bound, the GlobalValues options in one statement
// of the one row, a named text without a row added. False at the first failure, with it in 'error'.
bool SetOptions(Transaction& transaction, const OptionValues& values, QSqlError* error);

// The database's words for true and false as stored (a NULL reads as an empty text); nothing
// when they cannot be read.
std::optional<std::pair<QString, QString>> GetTrueFalseValues();
// The stored MapPoint class key and data key.
std::pair<QString, QString> GetMapPointSettings();

// One Save of the configuration window.
struct ConfigOptionsSave
{
    OptionValues options;
    // Gives every account today as its last logon day (the inactivity rule is being switched on).
    bool stampLastLogons = false;
    // Marks every ordinary account for a strong password change (the strong rules are being switched on).
    bool markPasswordChanges = false;
    // Adds the guest-profile indicator type "GuestID" when it is missing.
    bool addGuestIdType = false;
};

// Stores the whole Save in one transaction under the lock "ConfigOptions", so two
// workstations saving at once store one whole set each, the later last. Nothing is stored
// when it fails; false with the failure in 'error'.
bool StoreConfigOptions(const ConfigOptionsSave& save, QSqlError* error);
