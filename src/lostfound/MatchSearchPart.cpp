#include "MatchSearchPart.h"

#include "LostFoundItem.h"
#include "LostFoundItemParts.h"

#include <common/DesignParts.h>
#include <common/GridListFill.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <platform/Prompt.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MatchSearchPart::MatchSearchPart(const Design& design) : m_design(design)
{
    frame = new QGroupBox(QLatin1String(design.frame));
    auto* layout = new QVBoxLayout(frame);
    for (int i = 0; i < 3; ++i)
        chkSearch[size_t(i)] =
            DesignParts::named(new QCheckBox(QLatin1String(design.checks[i])), QStringLiteral("chkSearch"), i);
    txtSearch = DesignParts::named(new QLineEdit, QStringLiteral("txtSearch"));
    cmdSearchFor = ItemButton(QStringLiteral("cmdSearchFor"), QLatin1String(design.search));
    cmdMatch = ItemButton(QStringLiteral("cmdMatch"), QStringLiteral("&Match"));
    layout->addWidget(DesignParts::widgetsInRow({chkSearch[0], chkSearch[1], chkSearch[2]}));
    layout->addWidget(
        DesignParts::widgetsInRow({new QLabel(QStringLiteral("Search Word:")), txtSearch, cmdSearchFor, cmdMatch}));
    grdSearch = DesignParts::named(new MSFlexGrid, QStringLiteral("grdSearch"));
    grdSearch->setMinimumHeight(DesignParts::px(design.gridHeight));
    grdSearch->setMinimumWidth(DesignParts::px(11400));
    layout->addWidget(grdSearch, 1);
}

MatchSearchPart::~MatchSearchPart() = default;

void MatchSearchPart::formatGrid()
{
    const QList<MatchGridColumn>& columns = m_design.columns;
    grdSearch->setFixedCols(0);
    grdSearch->setFixedRows(1);
    grdSearch->setRows(1);
    grdSearch->setCols(int(columns.size()));
    for (int col = 0; col < columns.size(); ++col) {
        grdSearch->setTextMatrix(0, col, QLatin1String(columns[col].heading));
        grdSearch->setColWidth(col, columns[col].width);
        grdSearch->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grdSearch->setHighLight(false);
}

void MatchSearchPart::emptyGrid()
{
    grdSearch->setRows(1);
    grdSearch->setHighLight(false);
    cmdMatch->setEnabled(false);
}

void MatchSearchPart::clear()
{
    txtSearch->clear();
    emptyGrid();
}

MatchCriteria MatchSearchPart::criteria(const QComboBox* category, const QComboBox* location,
                                        const QLineEdit* date) const
{
    MatchCriteria criteria;
    if (chkSearch[0]->isChecked() && category->currentIndex() >= 0)
        criteria.category = category->currentText();
    if (chkSearch[1]->isChecked() && location->currentIndex() >= 0)
        criteria.location = location->currentText();
    if (chkSearch[2]->isChecked())
        criteria.date = StoredDateOf(date->text());
    if (!txtSearch->text().trimmed().isEmpty())
        criteria.word = txtSearch->text();
    return criteria;
}

void MatchSearchPart::fill(const MatchList& list)
{
    if (!m_fill) {
        GridListFill<MatchCandidate>::Shape shape;
        shape.fillOf = [withPhoto = m_design.withPhoto](const MatchCandidate& row, int) {
            MSFlexGrid::RowFill cells;
            cells.texts = {
                row.category, row.itemText, row.date, row.location, row.person, QString(), QString::number(row.itemId)};
            if (withPhoto)
                cells.texts << row.photographName;
            return cells;
        };
        shape.lastSelectedColumn = GridListFillBase::kNoSelection;
        shape.failed = [procedure = list.procedure](const QSqlError& error) {
            ReportLostFoundFailure(StoreStatus::failed(procedure, error));
        };
        m_fill = std::make_unique<GridListFill<MatchCandidate>>(grdSearch, shape);
    }
    m_fill->fill(list.reading, VisibleGridRows(grdSearch));
}

int MatchSearchPart::completeRows()
{
    CompleteRows(grdSearch);
    return grdSearch->Rows() - 1;
}

bool MatchSearchPart::searchable(bool saved)
{
    if (!saved)
        Prompt::msgBox(QStringLiteral("Please save the item before searching for a Match."));
    return saved;
}

bool MatchSearchPart::selectClickedRow()
{
    const int row = grdSearch->MouseRow();
    if (row <= 0 || row >= grdSearch->Rows() || grdSearch->Rows() <= 1)
        return false;
    grdSearch->setRow(row);
    grdSearch->setCol(0);
    grdSearch->setRowSel(row);
    grdSearch->setColSel(grdSearch->Cols() - 1);
    grdSearch->setHighLight(true);
    cmdMatch->setEnabled(true);
    return true;
}

std::optional<qint32> MatchSearchPart::chosenForMatch(const QString& refusal) const
{
    if (!LostFoundRightAtClick(11)) {
        RefuseAtClick(refusal);
        return std::nullopt;
    }
    if (grdSearch->Row() < 1 || grdSearch->Rows() < 2) {
        Prompt::msgBox(QStringLiteral("No Item Selected."));
        return std::nullopt;
    }
    return chosenCell(6).toInt();
}

QString MatchSearchPart::chosenCell(int column) const
{
    return grdSearch->TextMatrix(grdSearch->Row(), column);
}
