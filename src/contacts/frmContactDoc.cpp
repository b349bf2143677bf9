#include "frmContactDoc.h"

#include "DocumentFolder.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/DocumentLinks.h>
#include <common/FlexGridDocuments.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

using namespace DesignParts;

namespace {

const QString kForm = QStringLiteral("Form frmContactDoc");
const char* const kQuickDescriptions[] = {"Photograph", "Resume", "Price List", "Menu",
                                          "Web Site",   "Map",    "Schedule",   "Directions"};
// The location is kept in two columns of 100 and 250 characters.
constexpr int kLocationMax = 350;
constexpr int kDescriptionMax = 250;

} // namespace

frmContactDoc::frmContactDoc(const ContactDocOwner& owner, QWidget* parent) : QDialog(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("frmContactDoc"));
    buildWindow();
    connect(cmdSave, &QPushButton::clicked, this, &frmContactDoc::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmContactDoc::cmdDelete_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmContactDoc::cmdPreview_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmContactDoc::cmdExit_Click);
    connect(imgLogo, &ClickLabel::clicked, this, &frmContactDoc::imgLogo_Click);
    connect(grdDocument, &MSFlexGrid::DblClick, this, &frmContactDoc::grdDocument_DblClick);
    connect(lstFiles, &QListWidget::itemClicked, this, &frmContactDoc::lstFiles_Click);
    connect(txtFileName, &QLineEdit::textEdited, this, &frmContactDoc::txtFileName_Change);
    connect(drvSelecter, &QComboBox::activated, this, &frmContactDoc::drvSelecter_Change);
    connect(dirSelector->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    setDirPath(m_folders->filePath(current));
            });
    for (auto it = optDescribe.cbegin(); it != optDescribe.cend(); ++it)
        connect(it.value(), &QRadioButton::clicked, this, [this, index = it.key()] { optDescribe_Click(index); });
    ForwardFunctionKeys(this);
}

frmContactDoc::~frmContactDoc() = default;

void frmContactDoc::buildWindow()
{
    lblCaption[28] = named(new QLabel(QStringLiteral("Maintain ~~~ Document Links")), QStringLiteral("lblCaption"), 28);
    QFont titleFont = lblCaption[28]->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblCaption[28]->setFont(titleFont);
    imgLogo = named(new ClickLabel, QStringLiteral("imgLogo"));
    imgLogo->setPixmap(CachedStandardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    lblContactName = named(new QLabel(QStringLiteral("~~~  Name")), QStringLiteral("lblContactName"));
    lblContactName->setTextFormat(Qt::PlainText);
    QFont nameFont = lblContactName->font();
    nameFont.setBold(true);
    lblContactName->setFont(nameFont);

    grdDocument = named(new MSFlexGrid, QStringLiteral("grdDocument"));
    grdDocument->setMinimumHeight(px(2600));

    txtDescription = named(new QLineEdit, QStringLiteral("txtDescription"));
    txtDescription->setMaxLength(kDescriptionMax);
    txtFileName = named(new QLineEdit, QStringLiteral("txtFileName"));
    txtFileName->setMaxLength(kLocationMax);
    lblDocumentID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblDocumentID"));
    lblDocumentID->setVisible(false);

    fraFrame = named(new QGroupBox(QStringLiteral("Quick Descriptions")), QStringLiteral("fraFrame"));
    auto* quick = new QGridLayout(fraFrame);
    for (int i = 0; i < 8; ++i) {
        optDescribe[i] =
            named(new QRadioButton(QLatin1String(kQuickDescriptions[i])), QStringLiteral("optDescribe"), i);
        quick->addWidget(optDescribe[i], i % 4, i / 4);
    }

    drvSelecter = named(new QComboBox, QStringLiteral("drvSelecter"));
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    dirSelector = named(new QTreeView, QStringLiteral("dirSelector"));
    dirSelector->setModel(m_folders);
    for (int column = 1; column < m_folders->columnCount(); ++column)
        dirSelector->hideColumn(column);
    dirSelector->header()->hide();
    dirSelector->setSortingEnabled(true);
    dirSelector->sortByColumn(0, Qt::AscendingOrder);
    lstFiles = named(new QListWidget, QStringLiteral("lstFiles"));
    lstFiles->setMinimumWidth(px(3600));
    dirSelector->setMinimumWidth(px(2400));

    cmdSave = button(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdDelete->setEnabled(false);
    cmdPreview = button(QStringLiteral("cmdPreview"), QStringLiteral("&Preview"));
    cmdExit = button(QStringLiteral("cmdExit"), QStringLiteral("&Close"));

    auto* header = new QHBoxLayout;
    header->addWidget(imgLogo);
    header->addWidget(lblCaption[28]);
    header->addStretch(1);
    header->addWidget(lblContactName);

    auto* fields = new QVBoxLayout;
    fields->addWidget(named(new QLabel(QStringLiteral("Describe the Document:")), QStringLiteral("lblCaption"), 0));
    fields->addWidget(txtDescription);
    fields->addWidget(
        named(new QLabel(QStringLiteral("Document Name and Location or Hyperlink:")), QStringLiteral("lblCaption"), 1));
    fields->addWidget(txtFileName);
    fields->addWidget(fraFrame);
    fields->addStretch(1);

    auto* files = new QGridLayout;
    files->addWidget(drvSelecter, 0, 0);
    files->addWidget(dirSelector, 1, 0);
    files->addWidget(lstFiles, 0, 1, 2, 1);
    files->setColumnStretch(0, 2);
    files->setColumnStretch(1, 3);

    auto* middle = new QHBoxLayout;
    middle->addLayout(fields, 2);
    middle->addLayout(files, 3);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSave, cmdDelete, cmdPreview})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(grdDocument, 1);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    layout->addWidget(lblDocumentID);
    resize(px(12400), px(8400));
}

void frmContactDoc::Form_Load()
{
    const QString title = m_owner.title();
    setWindowTitle(title + QStringLiteral(" - ") + gConciergeName);
    lblCaption[28]->setText(title);
    lblContactName->setText(m_owner.name);
    FormatGrid();
    fillDocuments();

    drvSelecter->clear();
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& volume : volumes) {
        if (volume.isValid() && volume.isReady())
            drvSelecter->addItem(volume.rootPath(), volume.rootPath());
    }
    // The tree opens on the desk's documents among their neighbours, with their files listed,
    // rather than on the whole machine.
    const QString start = DocumentTreeStart();
    m_drive = qMax(0, drvSelecter->findData(QStorageInfo(start).rootPath()));
    drvSelecter->setCurrentIndex(m_drive);
    const QString top = QFileInfo(start).path();
    dirSelector->setRootIndex(m_folders->setRootPath(top));
    const QModelIndex current = m_folders->index(start);
    dirSelector->setCurrentIndex(current);
    dirSelector->expand(current);
    dirSelector->scrollTo(current);
    if (m_dirPath != start)
        setDirPath(start);
}

void frmContactDoc::FormatGrid()
{
    grdDocument->setFixedCols(0);
    grdDocument->setRows(1);
    grdDocument->setCols(4);
    const std::pair<const char*, int> columns[] = {
        {"Link Description", 3770}, {"File Name and Location", 7500}, {"", 240}, {"0", 0}};
    int col = 0;
    for (const auto& [heading, width] : columns) {
        grdDocument->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        grdDocument->setColWidth(col, width);
        grdDocument->setTextMatrix(0, col, QLatin1String(heading));
        ++col;
    }
}

void frmContactDoc::fillDocuments()
{
    // The grid as every window fills it, with each link's row version kept for its save.
    class Versioned : public FlexGridDocuments
    {
    public:
        Versioned(MSFlexGrid* grid, QHash<qint32, qint32>& versions) : FlexGridDocuments(grid), m_versions(versions) {}
        void AddDocument(const DocumentLink& link) override
        {
            m_versions.insert(link.documentId, link.rowVersion);
            FlexGridDocuments::AddDocument(link);
        }

    private:
        QHash<qint32, qint32>& m_versions;
    };
    m_linkVersions.clear();
    Versioned documents(grdDocument, m_linkVersions);
    GetCDocuments(documents, m_owner.link);
}

void frmContactDoc::drvSelecter_Change()
{
    const int chosen = drvSelecter->currentIndex();
    const QString root = drvSelecter->itemData(chosen).toString();
    const QFileInfo drive(root);
    if (!drive.isDir() || !drive.isReadable()) {
        // An unreadable drive (an empty card reader ...) keeps the folder shown before.
        Prompt::errorBoxOccurredAt(68, QStringLiteral("drvSelecter_Change"), kForm,
                                   QStringLiteral("Device unavailable"));
        const QSignalBlocker blocker(drvSelecter);
        drvSelecter->setCurrentIndex(m_drive);
        return;
    }
    m_drive = chosen;
    m_folders->setRootPath(root);
    dirSelector->setRootIndex(m_folders->index(root));
    setDirPath(root);
}

void frmContactDoc::setDirPath(const QString& path)
{
    m_dirPath = path;
    dirSelector_Change();
}

void frmContactDoc::dirSelector_Change()
{
    lstFiles->clear();
    const auto files = ListFolderFiles(m_dirPath);
    if (!files) {
        Prompt::errorBoxOccurredAt(76, QStringLiteral("dirSelector_Change"), kForm, QStringLiteral("Path not found"));
        return;
    }
    lstFiles->addItems(*files);
}

void frmContactDoc::lstFiles_Click()
{
    if (!lstFiles->currentItem())
        return;
    txtFileName->setText(lstFiles->currentItem()->text());
    // A picked file always starts a new link, also after a link was loaded for change.
    setDocumentId(0);
    cmdDelete->setEnabled(false);
}

void frmContactDoc::setDocumentId(qint32 id)
{
    m_documentId = id;
    lblDocumentID->setText(QString::number(id));
}

void frmContactDoc::optDescribe_Click(int index)
{
    if (!optDescribe[index]->isChecked())
        return;
    txtDescription->setText(QLatin1String(kQuickDescriptions[index]));
    cmdSave->setDefault(true);
}

void frmContactDoc::txtFileName_Change()
{
    cmdSave->setDefault(true);
}

void frmContactDoc::grdDocument_DblClick()
{
    const int row = grdDocument->Row();
    if (row < 1 || row >= grdDocument->Rows())
        return;
    txtDescription->setText(grdDocument->TextMatrix(row, 0));
    txtFileName->setText(grdDocument->TextMatrix(row, 1));
    setDocumentId(grdDocument->TextMatrix(row, 3).toInt());
    m_linkVersion = m_linkVersions.value(grdDocument->TextMatrix(row, 3).toInt());
    lstFiles->clearSelection();
    lstFiles->setCurrentRow(-1);
    cmdDelete->setEnabled(true);
    m_savedLink = shownLink();
}

void frmContactDoc::startNewLink()
{
    fillDocuments();
    txtDescription->clear();
    txtFileName->clear();
    setDocumentId(0);
    lstFiles->clearSelection();
    lstFiles->setCurrentRow(-1);
    cmdExit->setDefault(true);
    m_savedLink = shownLink();
}

void frmContactDoc::cmdSave_Click()
{
    if (m_rightAtClick && !m_rightAtClick())
        return;
    if (txtFileName->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please select the source document for this link."));
        lstFiles->setFocus();
        return;
    }
    if (txtDescription->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please select the description for this linked document."));
        txtDescription->setFocus();
        return;
    }
    const qint32 documentId = m_documentId;
    const qint32 result = documentId != 0 ? UpdateCDocument(m_owner.link, documentId, m_linkVersion,
                                                            txtDescription->text(), txtFileName->text())
                                          : InsertCDocument(m_owner.link, txtDescription->text(), txtFileName->text());
    gLastActivity = Clock::now();
    // The store has shown why; what was typed stays to be saved again. The list shows a link
    // changed at another desk as it is now stored once the desk asks to see it.
    if (result != 0) {
        if (result == Db::errorNumber(RecordChangedError()) && OfferRecordAsStored(QStringLiteral("document link")))
            fillDocuments();
        return;
    }
    startNewLink();
}

void frmContactDoc::cmdDelete_Click()
{
    // The window, opened modally, outlives an idle log-off.
    if (m_rightAtClick && !m_rightAtClick())
        return;
    const qint32 documentId = m_documentId;
    if (documentId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Document Link you wish to delete."));
    } else if (Prompt::msgBox(QStringLiteral("Do you wish to delete the document link?\r\r"
                                             "Note:  This only deletes the LINK, not the document file."),
                              Prompt::Buttons::YesNo, Prompt::Icon::None,
                              Prompt::applicationTitle()) == Prompt::Answer::Yes) {
        DeleteCDocument(m_owner.link, documentId);
        startNewLink();
        cmdDelete->setEnabled(false);
    }
    gLastActivity = Clock::now();
}

void frmContactDoc::cmdPreview_Click()
{
    gLastActivity = Clock::now();
    if (!txtFileName->text().trimmed().isEmpty())
        OpenDocumentLink(txtFileName->text());
}

QStringList frmContactDoc::shownLink() const
{
    return {txtDescription->text(), txtFileName->text()};
}

void frmContactDoc::cmdExit_Click()
{
    reject();
}

void frmContactDoc::reject()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); }))
        return;
    gLastActivity = Clock::now();
    QDialog::reject();
}

void frmContactDoc::imgLogo_Click()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

void OpenContactDoc(const ContactDocOwner& owner, QWidget* parent, std::function<bool()> rightAtClick)
{
    frmContactDoc window(owner, parent);
    window.setRightAtClick(std::move(rightAtClick));
    window.Form_Load();
    Prompt::showModal(&window);
}
