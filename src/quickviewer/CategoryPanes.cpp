/*
 * Fills and runs two panes of the quick viewer window: one shows and edits the data rows of a
 * category, the other maintains the categories and their labels. In the methods that take an
 * index, 0 means the data pane and 1 the maintenance pane. A click on a list or a double-click in
 * the grid loads a record into an editor; Save and Delete write to the store, then empty the
 * editor and read the lists again. An id of 0 marks a new record. After each fill or clearing by
 * the program keepEditor must run, since mayLeaveEditor compares the boxes with that snapshot.
 */
#include "CategoryPanes.h"

#include "QuickViewerReport.h"
#include "frmQuickViewer.h"

#include <common/TextFormat.h>
#include <common/DesignParts.h>
#include <common/EmptyListNote.h>
#include <common/SetUpLists.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <startup/UserRights.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace DesignParts;

namespace {

const QString kModule = QStringLiteral("Module modDatabaseQV");
constexpr int kNotesLength = 500;
constexpr qint32 kLightYellow = 12648447;

// Returns the id that GetQVCategories stored with the entry, or 0 when nothing is selected. A list
// can have a current item that is not selected, hence both tests.
qint32 selectedKey(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

} // namespace

// Keeps one instance per window: it is found again as a direct child and made on the first call.
// The window is its QObject parent and deletes it.
CategoryPanes* CategoryPanes::of(frmQuickViewer& window)
{
    if (auto* panes = window.findChild<CategoryPanes*>(QString(), Qt::FindDirectChildrenOnly))
        return panes;
    return new CategoryPanes(window);
}

// Needs the window's frames, lists, captions and buttons to exist already. Both frames must have a
// vertical box layout whose last item is the row of buttons, since the Clear buttons are inserted
// there and the casts are not checked.
CategoryPanes::CategoryPanes(frmQuickViewer& window) : QObject(&window), w(window)
{
    setObjectName(QStringLiteral("CategoryPanes"));
    // The data pane: the value boxes under their captions, 1 to 3 left, 4 and 5 right.
    auto* values = new QGridLayout;
    for (int i = 1; i <= 5; ++i) {
        txtData[size_t(i)] = named(new QLineEdit, QStringLiteral("txtData"), i);
        txtData[size_t(i)]->setMaxLength(250);
        const int column = i <= 3 ? 0 : 1;
        // Each box takes two grid rows, caption above value. Box 2 gives column 0, row 2; box 5
        // gives column 1, row (5 - 4) * 2 = 2, so the two stand side by side. Boxes count from 1,
        // captions from 0.
        const int row = (i <= 3 ? i - 1 : i - 4) * 2;
        values->addWidget(w.lblCaption[size_t(i - 1)], row, column);
        values->addWidget(txtData[size_t(i)], row + 1, column);
        // Fires when the program fills or clears a box as well, so code that wants another default
        // button must set it after changing the texts.
        connect(txtData[size_t(i)], &QLineEdit::textChanged, this,
                [this] { (readOnly() ? w.cmdClose[0] : w.cmdSave[0])->setDefault(true); });
    }
    lblQVDataID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblQVDataID"));
    lblQVDataID->hide();
    values->addWidget(lblQVDataID, 6, 0);
    for (int i = 0; i < 2; ++i) {
        cmdClearLabel[size_t(i)] = button(QStringLiteral("cmdClearLabel"), QStringLiteral("C&lear"), i);
        cmdClearLabel[size_t(i)]->setAutoDefault(false);
        connect(cmdClearLabel[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdClearLabel_Click(i); });
    }
    w.lblCategoryNotes->setWordWrap(true);
    QFont title = w.lblCategory->font();
    title.setPointSizeF(13.5);
    w.lblCategory->setFont(title);
    auto* dataColumn = qobject_cast<QVBoxLayout*>(w.fraFrame[2]->layout());
    dataColumn->insertLayout(4, values);
    qobject_cast<QBoxLayout*>(dataColumn->itemAt(dataColumn->count() - 1)->layout())->insertWidget(3, cmdClearLabel[0]);

    // The maintenance pane: the list beside the editor.
    static const char* const captions[6] = {"Category:", "Label 1:", "Label 2:", "Label 3:", "Label 4:", "Label 5:"};
    auto* editor = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        txtLabel[size_t(i)] = named(new QLineEdit, QStringLiteral("txtLabel"), i);
        txtLabel[size_t(i)]->setMaxLength(i == 0 ? 100 : 50);
        editor->addWidget(new QLabel(QLatin1String(captions[i])), i, 0);
        editor->addWidget(txtLabel[size_t(i)], i, 1);
        connect(txtLabel[size_t(i)], &QLineEdit::textChanged, this, [this] { w.cmdSave[1]->setDefault(true); });
    }
    txtNotes = named(new QPlainTextEdit, QStringLiteral("txtLabel"), 6);
    lblCounterCN = named(new QLabel(QString::number(kNotesLength)), QStringLiteral("lblCounterCN"));
    editor->addWidget(new QLabel(QStringLiteral("Notes:")), 6, 0, Qt::AlignTop);
    editor->addWidget(txtNotes, 6, 1);
    editor->addWidget(lblCounterCN, 7, 1, Qt::AlignRight);
    lblQVCategoryID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblQVCategoryID"));
    lblQVCategoryID->hide();
    editor->addWidget(lblQVCategoryID, 7, 0);
    // A plain text edit has no length limit of its own, so the limit is kept here. The blocker
    // stops setPlainText from entering this handler again. Pasting 520 characters leaves 500 and a
    // counter of 0; 120 characters leave 380.
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtNotes->toPlainText();
        if (text.size() > kNotesLength) {
            const QSignalBlocker block(txtNotes);
            txtNotes->setPlainText(text.left(kNotesLength));
            txtNotes->moveCursor(QTextCursor::End);
        }
        lblCounterCN->setText(QString::number(kNotesLength - txtNotes->toPlainText().size()));
        w.cmdSave[1]->setDefault(true);
    });
    auto* maintenance = qobject_cast<QVBoxLayout*>(w.fraFrame[3]->layout());
    auto* side = new QHBoxLayout;
    // The list leaves the frame's own layout before it joins the new row, as a widget should sit
    // in one layout at a time.
    maintenance->removeWidget(w.lstCategory[1]);
    side->addWidget(w.lstCategory[1], 1);
    side->addLayout(editor, 2);
    maintenance->insertLayout(1, side, 1);
    qobject_cast<QBoxLayout*>(maintenance->itemAt(maintenance->count() - 1)->layout())
        ->insertWidget(3, cmdClearLabel[1]);

    connect(w.lstCategory[0], &QListWidget::itemClicked, this, [this] { lstCategory_Click(0); });
    connect(w.lstCategory[1], &QListWidget::itemClicked, this, [this] { lstCategory_Click(1); });
    connect(w.grdSearch, &MSFlexGrid::DblClick, this, &CategoryPanes::grdSearch_DblClick);
    w.lstCategory[1]->setMinimumWidth(px(2500));
    // Takes the snapshots of the empty editors, so that neither counts as changed before something
    // is typed.
    keepEditor(0);
    keepEditor(1);
}

bool CategoryPanes::readOnly()
{
    return gConciergeName == QLatin1String("Guest Viewer") || LoggedOnAtClick().restricted;
}

bool CategoryPanes::refusedReadOnly()
{
    if (!readOnly())
        return false;
    Prompt::msgBox(
        QStringLiteral("As a Restricted User or Guest Viewer you are not\rauthorized to use these features."));
    return true;
}

// Fetches before it clears, so a failed read leaves the old entries standing. The leading :: is
// needed because the member function hides the store function of the same name.
void CategoryPanes::GetQVCategories(int index)
{
    StoreStatus status;
    const auto categories = ::GetQVCategories(&status);
    if (!categories) {
        ReportQuickViewerFailure(status);
        return;
    }
    QListWidget* list = w.lstCategory[size_t(index)];
    list->clear();
    for (const QVCategoryItem& item : *categories) {
        auto* entry = new QListWidgetItem(item.name, list);
        entry->setData(Qt::UserRole, item.id);
    }
    // The front page's list of a new site says where its categories are set up; the maintenance
    // pane's list is where they are added, with its Save beside it.
    if (index == 0)
        SetEmptyListNote(list, EmptyListNoteText(QStringLiteral("Quick Viewer Categories"),
                                                 QStringLiteral("They are set up under \"Quick Viewer Categories\" "
                                                                "in the Control Center of this window.")));
}

// Both editors are emptied before the lists are read again, so no id of the deleted category
// remains for a later Save or Delete.
void CategoryPanes::categoryGone()
{
    Prompt::msgBox(QStringLiteral("This category has been deleted at another workstation."));
    cmdClearLabel_Click(0);
    cmdClearLabel_Click(1);
    GetQVCategories(0);
    GetQVCategories(1);
}

QStringList CategoryPanes::editorValues(int index) const
{
    if (index == 0)
        return TypedValues({txtData[1], txtData[2], txtData[3], txtData[4], txtData[5]});
    return TypedValues({txtLabel[0], txtLabel[1], txtLabel[2], txtLabel[3], txtLabel[4], txtLabel[5], txtNotes});
}

// Call this after the program has changed the boxes; otherwise mayLeaveEditor takes loaded text
// for typed text.
void CategoryPanes::keepEditor(int index)
{
    mShownEditor[size_t(index)] = editorValues(index);
}

// Tells whether the editor's contents may be replaced. The comparison is passed as a function, so
// it can be made again after a save: a successful cmdSave_Click clears the editor and renews the
// snapshot, while a refused one leaves the difference. A read-only user cannot save data, so
// nothing holds them back in the data pane.
bool CategoryPanes::mayLeaveEditor(int index)
{
    const auto typed = [this, index] { return editorValues(index) != mShownEditor[size_t(index)]; };
    if (index == 0 && readOnly())
        return true;
    return MayLeaveWithChanges(typed, [this, index] { cmdSave_Click(index); });
}

// Index 1 loads the category into the editor; index 0 opens it in the data pane with its labels as
// headings. The status is tested before the record, because a failed read and a category deleted
// elsewhere both come without a record but need different messages.
void CategoryPanes::lstCategory_Click(int index)
{
    if (index == 1 && !mayLeaveEditor(1))
        return;
    StoreStatus status;
    const auto record = GetQVCategory(selectedKey(w.lstCategory[size_t(index)]), &status);
    if (!status) {
        ReportQuickViewerFailure(status);
        return;
    }
    if (!record) {
        categoryGone();
        return;
    }
    if (index == 1) {
        setCategoryId(record->id);
        // Goes back to the store with the update, which is how a change made at another desk in
        // between is noticed.
        mCategoryVersion = record->rowVersion;
        txtLabel[0]->setText(record->name);
        for (int i = 0; i < 5; ++i)
            txtLabel[size_t(i + 1)]->setText(record->labels[size_t(i)]);
        txtNotes->setPlainText(record->notes);
        keepEditor(1);
        return;
    }
    mShown = record->id;
    w.lblCategory->setText(record->name);
    w.lblCategoryNotes->setText(record->notes);
    MSFlexGrid* grid = w.grdSearch;
    // Leaves just the heading row. Columns 0 to 4 hold the values, 5 is a narrow blank one, and 6
    // has no width and carries the row's id, which grdSearch_DblClick reads.
    grid->setRows(1);
    grid->setCols(7);
    for (int col = 0; col < 5; ++col) {
        grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        grid->setColWidth(col, 2202);
        grid->setTextMatrix(0, col, record->labels[size_t(col)]);
        w.lblCaption[size_t(col)]->setText(record->labels[size_t(col)]);
    }
    grid->setColWidth(5, 240);
    grid->setTextMatrix(0, 5, QString());
    grid->setColWidth(6, 0);
    grid->setTextMatrix(0, 6, QStringLiteral("KeyField"));
    cmdClearLabel_Click(0);
    GetQVDataByCategory();
    w.fraFrames->setCurrentIndex(1);
    // Must follow cmdClearLabel_Click: emptying filled boxes can make Save the default button.
    w.cmdClose[0]->setDefault(true);
    for (QPushButton* button : {w.cmdSave[0], w.cmdDelete[0], cmdClearLabel[0]})
        button->setEnabled(!readOnly());
}

// Rebuilds the grid for the category in mShown, together with the row versions kept by id. After a
// failed read the grid keeps its heading alone, and the failure is reported once that state is in
// place.
void CategoryPanes::GetQVDataByCategory()
{
    StoreStatus status;
    const auto rows = ::GetQVDataByCategory(mShown, &status);
    MSFlexGrid* grid = w.grdSearch;
    grid->setRows(1);
    grid->setHighLight(false);
    QList<MSFlexGrid::RowFill> fills;
    const qint32 window = MSFlexGrid::toOleColor(grid->palette().color(QPalette::Base));
    int number = 0;
    mDataVersions.clear();
    for (const QVDataRow& row : rows.value_or(QList<QVDataRow>())) {
        ++number;
        mDataVersions.insert(row.id, row.rowVersion);
        // Five values, a blank and the id make seven cells, matching the columns set up in
        // lstCategory_Click.
        QStringList cells(row.values.begin(), row.values.end());
        cells << QString() << QString::number(row.id);
        // Rows 1, 3, 5 and so on are yellow, the others take the grid's normal background.
        fills.append({cells, -1, number % 2 == 1 ? kLightYellow : window, 6});
    }
    grid->AppendRows(fills);
    ReportQuickViewerFailure(status);
}

void CategoryPanes::grdSearch_DblClick()
{
    MSFlexGrid* grid = w.grdSearch;
    const int row = grid->MouseRow();
    // Row 0 is the heading. The question about unsaved changes comes last, so a double-click
    // outside the data rows does not raise it.
    if (row < 1 || row >= grid->Rows() || !mayLeaveEditor(0))
        return;
    grid->setHighLight(true);
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    for (int i = 1; i <= 5; ++i)
        txtData[size_t(i)]->setText(grid->TextMatrix(row, i - 1));
    setDataId(grid->TextMatrix(row, 6).toInt());
    // The version belongs to the row as the grid shows it, so an update is checked against what
    // the user saw.
    mDataVersion = mDataVersions.value(grid->TextMatrix(row, 6).toInt());
    keepEditor(0);
    if (readOnly())
        w.cmdClose[0]->setDefault(true);
}

void CategoryPanes::setDataId(qint32 dataId)
{
    m_dataId = dataId;
    lblQVDataID->setText(QString::number(dataId));
}

void CategoryPanes::setCategoryId(qint32 categoryId)
{
    m_categoryId = categoryId;
    lblQVCategoryID->setText(QString::number(categoryId));
}

// Empties the editor without asking and sets its id to 0, so the next Save inserts a new record
// instead of overwriting the one shown before. Callers with typed text at stake have to ask first.
void CategoryPanes::cmdClearLabel_Click(int index)
{
    if (index == 0) {
        for (int i = 1; i <= 5; ++i)
            txtData[size_t(i)]->clear();
        setDataId(0);
    } else {
        for (QLineEdit* box : txtLabel)
            box->clear();
        txtNotes->clear();
        setCategoryId(0);
    }
    keepEditor(index);
}

// Checks rights and required boxes before anything is written, and each refusal returns with the
// typed text still in place. An id of 0 inserts; another id updates, using the row version read
// when the record was loaded.
void CategoryPanes::cmdSave_Click(int index)
{
    if (w.paneRefusedAtClick(index == 0 ? 1 : 3))
        return;
    if (index == 0) {
        if (refusedReadOnly())
            return;
        if (txtData[1]->text().trimmed().isEmpty()) {
            Prompt::msgBox(QStringLiteral("You must define at least one data element.  Thank you."));
            txtData[1]->setFocus();
            return;
        }
        std::array<QString, 5> values;
        for (int i = 1; i <= 5; ++i)
            values[size_t(i - 1)] = txtData[size_t(i)]->text();
        StoreStatus status;
        const qint32 dataId = m_dataId;
        bool gone = false;
        // Between opening the pane and saving, the category may have been deleted elsewhere; the
        // insert reports that through its return value, not through the status.
        if (dataId == 0)
            gone = InsertQVData(mShown, values, &status) == QVDataSave::CategoryGone;
        else
            UpdateQVData(dataId, mDataVersion, values, &status);
        // A row changed at another desk meanwhile: what was typed stays unless the desk asks to
        // see the row as stored.
        if (RecordChanged(status.error) && !OfferRecordAsStored(QStringLiteral("information")))
            return;
        // A changed row whose stored state was asked for is neither reported nor treated as a
        // failure here. It runs on to the clearing and reloading below, so the typed text goes and
        // the grid shows the row as stored.
        if (!RecordChanged(status.error))
            ReportQuickViewerFailure(status);
        // A failed save was told by its box; what was typed stays for another try.
        if (!status.ok() && !RecordChanged(status.error))
            return;
        if (gone) {
            categoryGone();
            w.cmdClose_Click(0);
            return;
        }
        cmdClearLabel_Click(0);
        GetQVDataByCategory();
        txtData[1]->setFocus();
        return;
    }
    if (!HoldsRightAtClick(QStringLiteral("Globals"), 5, RightHolders::Administrators)) {
        RefuseAtClick(QStringLiteral("You are not authorized to maintain the Quick Viewer Categories."));
        return;
    }
    if (txtLabel[0]->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("The Category is a required field.  Thank you."));
        txtLabel[0]->setFocus();
        return;
    }
    if (txtLabel[1]->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("You must define at least one data element label.  Thank you."));
        txtLabel[1]->setFocus();
        return;
    }
    QVCategoryRecord record;
    record.id = m_categoryId;
    record.name = txtLabel[0]->text();
    for (int i = 0; i < 5; ++i)
        record.labels[size_t(i)] = txtLabel[size_t(i + 1)]->text();
    record.notes = txtNotes->toPlainText();
    record.rowVersion = mCategoryVersion;
    StoreStatus status;
    if (record.id == 0)
        InsertQVCategory(record, &status);
    else
        UpdateQVCategory(record, &status);
    // Same course as for data rows: declining the offer keeps the typed category, accepting it
    // leads to the clearing and reloading below.
    if (RecordChanged(status.error) && !OfferRecordAsStored(QStringLiteral("category")))
        return;
    if (!RecordChanged(status.error))
        ReportQuickViewerFailure(status);
    if (!status.ok() && !RecordChanged(status.error))
        return;
    // The category names stand in both lists, so both are read again. This empties the data boxes
    // too, not just the category editor.
    for (int i : {0, 1}) {
        cmdClearLabel_Click(i);
        GetQVCategories(i);
    }
    txtLabel[0]->setFocus();
}

void CategoryPanes::cmdDelete_Click(int index)
{
    if (w.paneRefusedAtClick(index == 0 ? 1 : 3))
        return;
    if (index == 0) {
        if (refusedReadOnly())
            return;
        // An id of 0 means that no row was loaded by a double-click; clicking Clear also brings
        // this state back.
        if (m_dataId == 0) {
            Prompt::msgBox(QStringLiteral("Please select the Information you wish to Delete.  Thank you."));
            w.grdSearch->setFocus();
            return;
        }
        StoreStatus status;
        DeleteQVData(m_dataId, &status);
        ReportQuickViewerFailure(status);
        // Runs after a failed delete as well, so the grid is read afresh from the store either
        // way.
        cmdClearLabel_Click(0);
        GetQVDataByCategory();
        return;
    }
    if (!HoldsRightAtClick(QStringLiteral("Globals"), 5, RightHolders::Administrators)) {
        RefuseAtClick(QStringLiteral("You are not authorized to maintain the Quick Viewer Categories."));
        return;
    }
    // Count, question and delete all use this copy, so they concern the same category even if the
    // editor's id changes meanwhile.
    const qint32 categoryId = m_categoryId;
    if (categoryId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the category to delete.  Thank you."));
        return;
    }
    // No count is not the same as a count of 0: when counting fails nothing is deleted, because
    // the user could not be told what would go with the category.
    const auto count = CountQVDataForCategory(categoryId);
    if (!count) {
        Prompt::errorBoxOccurredAt(0, QStringLiteral("CountQVDataForCategory"), kModule,
                                   QStringLiteral("The data elements of this category could not be counted."));
        return;
    }
    // An empty category is deleted without a question. With data elements in it, any answer but
    // Yes leaves everything as it was.
    if (*count > 0 &&
        Prompt::msgBox((*count == 1 ? QStringLiteral("There is ") : QStringLiteral("There are ")) +
                           CountOf(*count, QStringLiteral("data element"), QStringLiteral("data elements")) +
                           (*count == 1 ? QStringLiteral(" in this category.\r\nDo you wish to delete it with "
                                                         "this category?")
                                        : QStringLiteral(" in this category.\r\nDo you wish to delete all of them "
                                                         "with this category?")),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    StoreStatus status;
    DeleteQVCategory(categoryId, &status);
    ReportQuickViewerFailure(status);
    for (int i : {0, 1}) {
        cmdClearLabel_Click(i);
        GetQVCategories(i);
    }
}
