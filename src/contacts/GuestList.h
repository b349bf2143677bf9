#pragma once

#include <QList>
#include <QString>

// The printed guest contact list: the contacts marked "Print on Guest List", not closed, of the
// language, whose keyword set holds the keyword anywhere and, when a city (or, byArea, an area)
// is given, of that city or area. Private contacts count only for administrators (gAuthorized),
// so the count always equals the rows listed.
struct GuestListCriteria
{
    QString keyword;
    int languageId = 0;
    QString city;
    bool byArea = false;
};

// The main window's print-context keys of the criteria the guest contact list was counted with.
namespace GuestListKeys {
inline const QString kKeyword = QStringLiteral("GuestList.Keyword");
inline const QString kLanguage = QStringLiteral("GuestList.LanguageID");
inline const QString kCity = QStringLiteral("GuestList.City");
inline const QString kByArea = QStringLiteral("GuestList.ByArea");
} // namespace GuestListKeys

// One listed contact: its name and its guest-list text (the notes of kind "G"; empty when none).
struct GuestListRow
{
    QString contactName;
    QString guestListText;
};

// The number of qualifying contacts; 0 when none qualify or on any failure (no message).
qint32 CountGuestListContacts(const QString& keyword, int languageId, const QString& city, bool byArea);

// The qualifying contacts ordered by name. A failure shows the error box and keeps the rows read
// before it.
QList<GuestListRow> GetGuestListData(const GuestListCriteria& criteria);
