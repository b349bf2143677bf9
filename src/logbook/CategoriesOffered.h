#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

// The logbook categories offered to the logged-on user (gUserProfile, gAuthorized,
// gRestricted, gConciergeID). Restricted users see only categories open to them,
// reserved categories are for administrators, and a member without AllLogs sees only
// the categories granted to him. The procedures return the rows; the calling window
// fills its list. Nothing (no rows) means the list is to be left as it is: the member's
// staff row is missing (no message) or the lookup failed (its box has been shown).

struct CategoryItem
{
    QString name;
    qint32 logTypeId = 0;
};

// Caller codes of GetAllCategories with a list of their own; any other code is the main
// window's selection combo of that index.
enum CategoryCaller : qint16 {
    kCallerMainSearch = 3,
    kCallerTimedService = 95,
    kCallerStaff = 96,
    kCallerInterfaceOptions = 97,
    kCallerReportDefaults = 98,
    kCallerVendorComm = 99,
    kCallerQuickViewer = 100,
};

struct CategoryList
{
    QList<CategoryItem> items;
    // False where the list keeps no ids with its items (the quick viewer).
    bool withItemData = true;
    // The item to select (main search only: the item named as asked), -1 for none.
    int selected = -1;
};

// The staff window's grants list (kCallerStaff) never offers a reserved category: administrators
// need no grant and nobody else may use one.
std::optional<CategoryList> GetAllCategories(qint16 code, const QString& name);
// The categories of the entry windows' combo (an administrator's own AllLogs applies).
std::optional<QList<CategoryItem>> GetLogbookTypes();
// The names of the ten most used categories of the live logbook that the user may use.
std::optional<QStringList> GetLogbookTypes10();
// The number of entries of the live logbook (or of the archive) the user may see; 0 on failure.
qint32 GetLogbookCounts(bool archive);
// Every category, unfiltered.
std::optional<QList<CategoryItem>> GetAllCategories4Edit();
// Every category name in name order; 'names' is left untouched when there is none.
void GetLogbookTypesArray(QStringList& names);

// Whether the account may save an entry of the category now, by the account, its grants and the
// category as stored at this moment (not as the logon read them): an account that is inactive,
// read-only or no longer stored saves nothing; a restricted one only into categories open to
// restricted users; a reserved category takes an administrator; without AllLogs, administrators
// included, only the categories granted. Nothing, with 'error' set, when the database failed.
std::optional<bool> MaySaveIntoCategory(const QSqlDatabase& db, qint32 conciergeId, const QString& category,
                                        QSqlError* error);
