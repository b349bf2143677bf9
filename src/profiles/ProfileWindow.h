#pragma once

#include <QString>

#include <functional>
#include <optional>

class ProfileEntrySource;
class QWidget;

// The main window's list of found profiles as the profile window sees it: row 0 is the heading
// row, a selected row below 1 means none.
class ProfileList
{
public:
    virtual ~ProfileList() = default;
    virtual int SelectedRow() const = 0;
    virtual int RowCount() const = 0;
    virtual qint32 ProfileIdOfRow(int row) const = 0;
    // Selects the row across the list's columns.
    virtual void SelectRow(int row) = 0;
    // Removes a data row; the last data row leaves the heading row alone.
    virtual void RemoveRow(int row) = 0;
    virtual void SetRedraw(bool on) = 0;
    virtual void ClearHighlight() = 0;
    // The main window's count line of the list.
    virtual void SetCountLine(const QString& text) = 0;
};

// The names typed in the logbook entry window, which a new profile opened from there takes.
struct LogbookGuestNames
{
    QString lastName;
    QString firstName;
};

// How the profile window is opened.
struct ProfileOpening
{
    qint32 profileId = 0;
    // The main window's list when opened from it: next and previous step through it.
    ProfileList* list = nullptr;
    std::optional<LogbookGuestNames> fromLogbook;
};

// What the photo picker handed back.
struct PhotoChoice
{
    enum class Kind { Unchanged, Chosen, NoPhoto };
    Kind kind = Kind::Unchanged;
    QString path; // the chosen file's full path
};

// The windows the profile window opens, and the main window's filter it refills, that live in
// other areas; tests replace them. An empty photo picker changes nothing; an empty document-link
// window opens a plain window captioned as that window; an empty filter refill does nothing.
struct ProfileWindowOpeners
{
    std::function<PhotoChoice(QWidget* parent, const QString& profileId)> choosePhoto;
    std::function<void(QWidget* parent, qint32 profileId)> showContactDoc;
    // The About window; empty opens a plain window captioned as it.
    std::function<void(QWidget* parent)> showAbout;
    // Refills the main window's profile type filter from the "ProType" list, keeping its choice.
    std::function<void()> refillProfileTypeFilter;
    // Shows the logbook entry window modally for the profile window as it stands; false, with
    // nothing shown, when an entry window is already shown. Empty: a plain window captioned as it.
    std::function<bool(const ProfileEntrySource& source, QWidget* parent)> showLogbook;
};
ProfileWindowOpeners& profileWindowOpeners();
