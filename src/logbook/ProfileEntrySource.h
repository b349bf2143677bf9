#pragma once

#include "LogbookOpening.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class MSFlexGrid;

// The profile window as the entry window reads it when it is opened from there; the profile
// window implements it.
class ProfileEntrySource
{
public:
    virtual ~ProfileEntrySource() = default;
    // The entry to open (lblLogBookID); "0" starts a new entry for the guest.
    virtual QString LogBookID() const = 0;
    // The choice of the Current/Archive switch (cmdWhich): whether the list shows live or archived entries.
    virtual LogSource WhichSource() const = 0;
    // The guest's entry list (grdLogbook, LogIDs in column 4); the entry window steps through it.
    virtual MSFlexGrid* LogbookList() const = 0;
    // The guest as the window shows it.
    virtual qint32 ProfileID() const = 0;
    virtual QString LastName() const = 0;
    virtual QString FirstName() const = 0;
    virtual QString Salutation() const = 0;
    virtual bool UnitShown() const = 0;
    virtual QString Unit() const = 0;
    // The GroupID of the chosen group; nothing when none is chosen.
    virtual std::optional<qint32> ChosenGroupID() const = 0;
    // The indicator rows: caption and value ("Arrival Date", "Departure Date", "GuestID" ...).
    virtual QList<QPair<QString, QString>> IndicatorRows() const = 0;
};

// The opening of the entry window from the profile window: the entry named by lblLogBookID from
// the tables the switch names, or a new entry for the guest.
LogbookOpening OpeningFromProfileWindow(const ProfileEntrySource& source);
