#pragma once

#include "LostFoundMatches.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class MSFlexGrid;
class QPushButton;
class QWidget;

// What the found and lost item windows reach outside themselves; tests replace the parts they
// observe.
struct LostFoundItemHooks
{
    std::function<bool(const QString& area, int position)> userRight;
    // Shows the match window modally for the pair; it leaves "Matched" in gOtherType when it
    // recorded the return.
    std::function<void(const MatchRequest& request, QWidget* owner)> openMatch;
    // Runs the print request of the print globals in the letterhead window.
    std::function<void()> showPrint;
};
LostFoundItemHooks& lostFoundItemHooks();
LostFoundItemHooks defaultLostFoundItemHooks();

// What a save, delete or match finds when the item left the file meanwhile.
inline const QString kItemNoLongerOnFile =
    QStringLiteral("This item is no longer on file.  It may have been matched or deleted at another workstation.");

// One column of a candidate grid.
struct MatchGridColumn
{
    const char* heading;
    int width; // twips
};

// Lays the candidate grid out: the heading row alone, every column left-aligned, no highlight.
void FormatMatchGrid(MSFlexGrid* grid, const QList<MatchGridColumn>& columns);
// Reduces the grid to its heading row, the highlight off and Match disabled.
void EmptyMatchGrid(MSFlexGrid* grid, QPushButton* cmdMatch);
// One grid row per candidate: category, description, date, location, person, an empty cell,
// the id and, when 'withPhoto', the photograph's name.
void FillMatchGrid(MSFlexGrid* grid, const QList<MatchCandidate>& rows, bool withPhoto);
// A click on a data row selects the whole row, turns the highlight on and enables Match.
bool SelectClickedMatchRow(MSFlexGrid* grid, QPushButton* cmdMatch);

// The "yyyy/mm/dd" form of a date box's text; empty for an empty or unreadable text.
QString StoredDateOf(const QString& shown);
// The information box that counts the candidates a save found.
void ShowPossibleMatches(int rows);
// The activity-log line of a deleted item ("Found" or "Lost").
void LogItemDeleted(const QString& kind, const QString& description);
// The path of a photograph name when it is a picture file inside the photo folder itself;
// empty for anything else (no name, a missing file, a name that leaves the folder).
QString PhotoPathInFolder(const QString& fileName);
// An estimated value box as the store takes it: empty as 0, unreadable text as nothing.
std::optional<double> EstimatedValueOf(const QString& typed);
