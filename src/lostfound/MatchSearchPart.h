#pragma once

#include "LostFoundMatches.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class MSFlexGrid;
template <typename Row> class GridListFill;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// One column of a candidate grid.
struct MatchGridColumn
{
    const char* heading;
    int width; // twips
};

// The search of an item window for candidates of the other kind (a found item's owner among the
// lost items, a lost item among the found ones): its three options, the search word, Search and
// Match, and the grid of candidates, whose rest may still be coming. The window keeps the controls'
// names as its own and hands its handlers over to the part.
class MatchSearchPart
{
public:
    struct Design
    {
        const char* frame;     // "Lost Item Search"
        const char* checks[3]; // the captions of chkSearch(0..2)
        const char* search;    // the caption of cmdSearchFor
        int gridHeight;        // twips
        QList<MatchGridColumn> columns;
        // The candidates' photograph names in a column after the id.
        bool withPhoto = false;
    };
    explicit MatchSearchPart(const Design& design);
    ~MatchSearchPart();
    MatchSearchPart(const MatchSearchPart&) = delete;
    MatchSearchPart& operator=(const MatchSearchPart&) = delete;

    QGroupBox* frame = nullptr;
    std::array<QCheckBox*, 3> chkSearch{};
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearchFor = nullptr;
    QPushButton* cmdMatch = nullptr;
    MSFlexGrid* grdSearch = nullptr;

    // Lays the grid out: the heading row alone, every column left-aligned, no highlight.
    void formatGrid();
    // Reduces the grid to its heading row, the highlight off and Match disabled.
    void emptyGrid();
    // The search word cleared and the grid emptied, for an item shown afresh.
    void clear();
    // The candidate criteria the options give: a ticked option with nothing chosen (no entry, no
    // date) is left out.
    MatchCriteria criteria(const QComboBox* category, const QComboBox* location, const QLineEdit* date) const;
    // One grid row per candidate: category, description, date, location, person, an empty cell,
    // the id and, with photographs, the photograph's name. The first screen shows at once and the
    // rest arrives beside the window; a failure shows its box.
    void fill(const MatchList& list);
    // Every candidate of the last fill, waiting for the rest: how many there are.
    int completeRows();
    // The search runs for a saved item only: false after saying so.
    static bool searchable(bool saved);
    // A click on a data row selects the whole row, turns the highlight on and enables Match.
    bool selectClickedRow();
    // The id of the candidate chosen for Match: nothing after the refusal ('refusal', without the
    // match right) or the box that no row is chosen.
    std::optional<qint32> chosenForMatch(const QString& refusal) const;
    // A cell of the chosen row.
    QString chosenCell(int column) const;

private:
    Design m_design;
    std::unique_ptr<GridListFill<MatchCandidate>> m_fill;
};
