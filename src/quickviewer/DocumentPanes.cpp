#include "DocumentPanes.h"

#include "QuickViewerReport.h"
#include "frmQuickViewer.h"

#include <common/DesignParts.h>
#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <common/SqlText.h>
#include <common/UnsavedChanges.h>
#include <contacts/DocumentFolder.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using namespace DesignParts;

namespace {

const QString kNotFound = QStringLiteral("The document file cannot be found.");
constexpr int kMemoKeyCol = 5;
constexpr int kLinkKeyCol = 5;


QString shortDateOf(const QString& stored)
{
    const QDate date = QDate::fromString(stored, QStringLiteral("yyyy/MM/dd"));
    return date.isValid() ? Vb::shortDate(date) : stored;
}

int rowOfDocument(const MSFlexGrid* grid, int keyCol, qint32 documentId)
{
    for (int row = 1; row < grid->Rows(); ++row) {
        if (grid->TextMatrix(row, keyCol).toInt() == documentId)
            return row;
    }
    return -1;
}

} // namespace

bool OpenDocumentFile(const QString& fileName)
{
    const auto path = ResolveDocumentPath(fileName, gNetworkPath);
    if (!path || !QFileInfo(*path).isFile()) {
        Prompt::msgBox(kNotFound, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        return false;
    }
    ShellOpenDocument(*path);
    return true;
}

MemoPane* MemoPane::of(frmQuickViewer& window)
{
    if (auto* pane = window.findChild<MemoPane*>(QString(), Qt::FindDirectChildrenOnly))
        return pane;
    return new MemoPane(window);
}

MemoPane::MemoPane(frmQuickViewer& window) : QObject(&window), w(window)
{
    setObjectName(QStringLiteral("MemoPane"));
    static const char* const sorts[3] = {"Effective Date", "Date Read", "Document Description"};
    auto* sortBox = new QHBoxLayout;
    sortBox->addWidget(new QLabel(QStringLiteral("Sort By ")));
    for (int i = 0; i < 3; ++i) {
        optSort[size_t(i)] = named(new QRadioButton(QLatin1String(sorts[i])), QStringLiteral("optSort"), i);
        connect(optSort[size_t(i)], &QRadioButton::clicked, this, [this, i] { optSort_Click(i); });
        sortBox->addWidget(optSort[size_t(i)]);
    }
    sortBox->addStretch(1);
    static const char* const lines[3] = {"I hereby confirm that I have read and understood the document:", "",
                                         "On this date."};
    auto* confirm = new QVBoxLayout(w.fraConfirm);
    confirm->addWidget(new QLabel(QStringLiteral("Confirmation")));
    for (int i = 0; i < 3; ++i) {
        lblConfirmation[size_t(i)] = named(new QLabel(QLatin1String(lines[i])), QStringLiteral("lblConfirmation"), i);
        lblConfirmation[size_t(i)]->setWordWrap(true);
        confirm->addWidget(lblConfirmation[size_t(i)]);
    }
    QFont bold = lblConfirmation[1]->font();
    bold.setBold(true);
    lblConfirmation[1]->setFont(bold);
    static const char* const answers[2] = {"Yes, I Read the Document", "No, I Did Not Read the Document"};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdConfirm[size_t(i)] = button(QStringLiteral("cmdConfirm"), QLatin1String(answers[i]), i);
        cmdConfirm[size_t(i)]->setAutoDefault(false);
        connect(cmdConfirm[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdConfirm_Click(i); });
        buttons->addWidget(cmdConfirm[size_t(i)]);
    }
    buttons->addStretch(1);
    confirm->addLayout(buttons);
    static_cast<QFrame*>(w.fraConfirm)->setFrameShape(QFrame::StyledPanel);
    auto* column = qobject_cast<QVBoxLayout*>(w.fraFrame[7]->layout());
    auto* holder = new QWidget;
    sortBox->setContentsMargins(0, 0, 0, 0);
    holder->setLayout(sortBox);
    column->insertWidget(2, holder);
    connect(w.grdMemos, &MSFlexGrid::DblClick, this, &MemoPane::grdMemos_DblClick);
    w.installEventFilter(this);
}

bool MemoPane::asking() const
{
    return w.shownFrame() == 7 && !w.cmdClose[6]->isEnabled();
}

bool MemoPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &w) {
        const bool closing = event->type() == QEvent::Close;
        const bool escape = event->type() == QEvent::KeyPress &&
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if ((closing || escape) && !Form_QueryUnload()) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool MemoPane::Form_QueryUnload()
{
    if (!asking())
        return true;
    Prompt::msgBox(QStringLiteral("Please indicate whether or not you have read the document.  Thank you."));
    return false;
}

void MemoPane::GetDocumentsMe()
{
    StoreStatus status;
    const auto documents = ::GetDocumentsMe(gConciergeInitials, &status);
    MSFlexGrid* grid = w.grdMemos;
    grid->setRows(1);
    QList<MSFlexGrid::RowFill> rows;
    for (const DocumentRow& row : documents.value_or(QList<DocumentRow>())) {
        rows.append({{shortDateOf(row.effective), row.dateRead.isEmpty() ? QString() : shortDateOf(row.dateRead),
                      row.description, QString(), row.fileName, QString::number(row.documentId), row.effective,
                      row.dateRead}});
    }
    grid->AppendRows(rows);
    ReportQuickViewerFailure(status);
}

void MemoPane::grdMemos_DblClick()
{
    MSFlexGrid* grid = w.grdMemos;
    const int row = grid->MouseRow();
    if (row < 1 || row >= grid->Rows())
        return;
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    if (!OpenDocumentFile(grid->TextMatrix(row, 4)))
        return;
    if (!grid->TextMatrix(row, 1).trimmed().isEmpty())
        return;
    mAsked = grid->TextMatrix(row, kMemoKeyCol).toInt();
    w.cmdClose[6]->setEnabled(false);
    lblConfirmation[1]->setText(grid->TextMatrix(row, 2));
    w.fraConfirm->show();
}

void MemoPane::cmdConfirm_Click(int index)
{
    if (w.paneRefusedAtClick(2))
        return;
    if (index == 0 && mAsked != 0) {
        StoreStatus status;
        const Confirmation stored = InsertConfirmation(mAsked, gConciergeInitials, Clock::today(), &status);
        ReportQuickViewerFailure(status);
        if (stored != Confirmation::Failed) {
            // The question's memo, wherever it stands now.
            const int row = rowOfDocument(w.grdMemos, kMemoKeyCol, mAsked);
            const QString date = GetDocumentReadDate(mAsked, gConciergeInitials);
            if (row > 0) {
                w.grdMemos->setTextMatrix(row, 1, shortDateOf(date));
                w.grdMemos->setTextMatrix(row, 7, date);
            }
        }
    }
    mAsked = 0;
    w.fraConfirm->hide();
    w.cmdClose[6]->setEnabled(true);
}

void MemoPane::optSort_Click(int index)
{
    static const int keys[3] = {6, 7, 2};
    if (index < 0 || index > 2)
        return;
    MSFlexGrid* grid = w.grdMemos;
    QList<QStringList> rows;
    for (int row = 1; row < grid->Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid->Cols(); ++col)
            cells << grid->TextMatrix(row, col);
        rows << cells;
    }
    const int key = keys[index];
    std::stable_sort(rows.begin(), rows.end(), [key](const QStringList& a, const QStringList& b) {
        return a.at(key).compare(b.at(key), Qt::CaseInsensitive) < 0;
    });
    for (int row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < grid->Cols(); ++col)
            grid->setTextMatrix(row + 1, col, rows.at(row).at(col));
    }
}

DocumentLinksPane* DocumentLinksPane::of(frmQuickViewer& window)
{
    if (auto* pane = window.findChild<DocumentLinksPane*>(QString(), Qt::FindDirectChildrenOnly))
        return pane;
    return new DocumentLinksPane(window);
}

DocumentLinksPane::DocumentLinksPane(frmQuickViewer& window) : QObject(&window), w(window)
{
    setObjectName(QStringLiteral("DocumentLinksPane"));
    drvSelecter = named(new QComboBox, QStringLiteral("drvSelecter"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            drvSelecter->addItem(volume.rootPath());
    }
    mFolders = new QFileSystemModel(this);
    mFolders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    dirSelector = named(new QTreeView, QStringLiteral("dirSelector"));
    dirSelector->setModel(mFolders);
    for (int col = 1; col < mFolders->columnCount(); ++col)
        dirSelector->hideColumn(col);
    dirSelector->header()->hide();
    dirSelector->setMinimumHeight(px(1800));
    lstFiles = named(new QListWidget, QStringLiteral("lstFiles"));
    lstFiles->setMinimumHeight(px(1800));
    cmdPreview = button(QStringLiteral("cmdPreview"), QStringLiteral("&Preview"));
    cmdPreview->setAutoDefault(false);
    txtDescription = named(new QLineEdit, QStringLiteral("txtDescription"));
    txtDescription->setMinimumWidth(px(4000));
    w.txtSelect[10]->setToolTip(QStringLiteral("Document Link and When Read information will be deleted this date.  "
                                               "Entry is Optional. "));

    auto* pick = new QHBoxLayout;
    auto* folders = new QVBoxLayout;
    folders->addWidget(new QLabel(QStringLiteral("Document Directory:")));
    folders->addWidget(drvSelecter);
    folders->addWidget(dirSelector);
    pick->addLayout(folders, 1);
    auto* files = new QVBoxLayout;
    files->addWidget(new QLabel(QStringLiteral("Add A Document Link:")));
    files->addWidget(lstFiles);
    files->addWidget(new QLabel(QStringLiteral("Enter the Document Description:")));
    files->addWidget(widgetsInRow({txtDescription, cmdPreview}));
    pick->addLayout(files, 2);
    auto* holder = new QWidget;
    pick->setContentsMargins(0, 0, 0, 0);
    holder->setLayout(pick);
    auto* column = qobject_cast<QVBoxLayout*>(w.fraFrame[6]->layout());
    column->insertWidget(1, holder);
    column->insertWidget(3, new QLabel(QStringLiteral("When Read:")));

    connect(drvSelecter, &QComboBox::activated, this, &DocumentLinksPane::drvSelecter_Change);
    // The current folder, however it became current (a click, the arrow keys, a typed name).
    connect(dirSelector->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    dirSelector_Change(mFolders->filePath(current));
            });
    connect(cmdPreview, &QPushButton::clicked, this, &DocumentLinksPane::cmdPreview_Click);
    connect(w.grdDocuments, &MSFlexGrid::DblClick, this, &DocumentLinksPane::grdDocuments_DblClick);
    startAtSharedFolder();
}

void DocumentLinksPane::startAtSharedFolder()
{
    // The tree opens on the desk's documents among their neighbours, with their files listed,
    // rather than on the whole machine.
    const QString shared = DocumentTreeStart();
    const QString top = QFileInfo(shared).path();
    drvSelecter->setCurrentIndex(drvSelecter->findText(QStorageInfo(shared).rootPath()));
    dirSelector->setRootIndex(mFolders->setRootPath(top));
    const QModelIndex start = mFolders->index(shared);
    dirSelector->setCurrentIndex(start);
    dirSelector->expand(start);
    dirSelector->scrollTo(start);
}

void DocumentLinksPane::GetDocumentsAll()
{
    StoreStatus status;
    const auto documents = ::GetDocumentsAll(&status);
    w.grdDocuments->setRows(1);
    w.grdWhenRead->setRows(1);
    QList<MSFlexGrid::RowFill> rows;
    for (const DocumentRow& row : documents.value_or(QList<DocumentRow>())) {
        rows.append({{shortDateOf(row.effective),
                      row.expiration == kDocumentNeverExpires ? QString() : shortDateOf(row.expiration),
                      row.description, QString(), row.fileName, QString::number(row.documentId)}});
    }
    w.grdDocuments->AppendRows(rows);
    ReportQuickViewerFailure(status);
}

void DocumentLinksPane::GetDocumentsRead(qint32 documentId)
{
    StoreStatus status;
    const auto readers = ::GetDocumentsRead(documentId, &status);
    w.grdWhenRead->setRows(1);
    QList<MSFlexGrid::RowFill> rows;
    for (const DocumentReader& reader : readers.value_or(QList<DocumentReader>()))
        rows.append({{reader.dateRead.isEmpty() ? QString() : shortDateOf(reader.dateRead), reader.name, QString(),
                      reader.initials}});
    w.grdWhenRead->AppendRows(rows);
    ReportQuickViewerFailure(status);
}

void DocumentLinksPane::drvSelecter_Change()
{
    const QString root = drvSelecter->currentText();
    if (!QFileInfo(root).isReadable()) {
        Prompt::msgBox(QStringLiteral("The drive ") + root + QStringLiteral(" cannot be read."), Prompt::Buttons::Ok,
                       Prompt::Icon::Exclamation);
        return;
    }
    dirSelector->setRootIndex(mFolders->setRootPath(root));
    dirSelector_Change(root);
}

void DocumentLinksPane::dirSelector_Change(const QString& folder)
{
    lstFiles->clear();
    auto files = ListFolderFiles(folder);
    if (!files) {
        Prompt::errorBoxOccurredAt(76, QStringLiteral("dirSelector_Change"), QStringLiteral("Form frmQuickViewer"),
                                   QStringLiteral("Path not found"));
        return;
    }
    files->sort(Qt::CaseInsensitive);
    lstFiles->addItems(*files);
}

void DocumentLinksPane::cmdPreview_Click()
{
    if (QListWidgetItem* item = lstFiles->currentItem(); item && item->isSelected())
        OpenDocumentFile(item->text());
}

void DocumentLinksPane::cmdSave_Click()
{
    if (w.paneRefusedAtClick(5))
        return;
    QListWidgetItem* item = lstFiles->currentItem();
    const QString file = item && item->isSelected() ? item->text() : QString();
    const DocumentLinkCheck check =
        CheckDocumentLink(file, txtDescription->text(), w.txtSelect[1]->text(), w.txtSelect[10]->text());
    if (!check.message.isEmpty()) {
        Prompt::msgBox(check.message);
        switch (check.focus) {
        case DocumentLinkCheck::Files: lstFiles->setFocus(); break;
        case DocumentLinkCheck::Description: txtDescription->setFocus(); break;
        case DocumentLinkCheck::Effective: w.txtSelect[1]->setFocus(); break;
        default: w.txtSelect[10]->setFocus(); break;
        }
        return;
    }
    if (check.expiration == kDocumentNeverExpires)
        w.txtSelect[10]->setText(kDocumentNeverExpires);
    StoreStatus status;
    InsertDocument(txtDescription->text(), check.effective, check.expiration, file, &status);
    ReportQuickViewerFailure(status);
    if (status)
        keepShownLink();
    GetDocumentsAll();
}

QStringList DocumentLinksPane::linkValues() const
{
    return TypedValues({txtDescription, w.txtSelect[1], w.txtSelect[10]});
}

void DocumentLinksPane::keepShownLink()
{
    mShownLink = linkValues();
}

bool DocumentLinksPane::mayLeaveLink()
{
    // Dates alone describe no link.
    const auto typed = [this] { return !TrimBlanks(txtDescription->text()).isEmpty() && linkValues() != mShownLink; };
    return MayLeaveWithChanges(typed, [this] { cmdSave_Click(); });
}

void DocumentLinksPane::cmdDelete_Click()
{
    if (w.paneRefusedAtClick(5))
        return;
    MSFlexGrid* grid = w.grdDocuments;
    const int row = grid->Row();
    if (row < 1 || row >= grid->Rows()) {
        Prompt::msgBox(QStringLiteral("Please select the Document Link you wish to delete."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Do you wish to delete the document link?\n\nNote:  This only deletes the LINK, "
                                      "not the source file."),
                       Prompt::Buttons::YesNo, Prompt::Icon::None, Prompt::applicationTitle()) != Prompt::Answer::Yes)
        return;
    w.lblDocument->clear();
    StoreStatus status;
    DeleteDocument(grid->TextMatrix(row, kLinkKeyCol).toInt(), &status);
    ReportQuickViewerFailure(status);
    GetDocumentsAll();
}

void DocumentLinksPane::grdDocuments_DblClick()
{
    MSFlexGrid* grid = w.grdDocuments;
    const int row = grid->MouseRow();
    if (row < 1 || row >= grid->Rows()) {
        w.lblDocument->clear();
        return;
    }
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    GetDocumentsRead(grid->TextMatrix(row, kLinkKeyCol).toInt());
    w.lblDocument->setText(grid->TextMatrix(row, 4));
}
