#include "frmExport.h"

#include "ExportDefinitions.h"
#include "ExportListItems.h"

#include <common/Clock.h>
#include <common/EmptyListNote.h>
#include <common/Files.h>
#include <common/SetUpLists.h>
#include <common/StoredRecordOffer.h>
#include <common/WindowHelpers.h>
#include <platform/AppPaths.h>
#include <platform/FileModes.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <startup/UserRights.h>
#include <startup/modWhereDB.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ExportListItems;

namespace {

const QString kForm = QStringLiteral("Form frmExport");

// The folder (with its last "\" or "/") and the file name of a path.
std::pair<QString, QString> splitPath(const QString& path)
{
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return {path.left(at + 1), path.mid(at + 1)};
}

QListWidget* checkList()
{
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QWidget* listPage(const QString& caption, QListWidget* list)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(caption));
    layout->addWidget(list, 1);
    return page;
}

} // namespace

frmExport::frmExport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Quorvel Export"));
    buildControls();
    connectHandlers();
}

frmExport::~frmExport() = default;

QWidget* frmExport::buildCategoryPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabPageLogbook"));
    auto* layout = new QGridLayout(page);
    layout->addWidget(heading(QStringLiteral("Selected Logbook Categories")), 0, 0);
    lvwLogbookCategories = new QListWidget;
    lvwLogbookCategories->setObjectName(QStringLiteral("lvwLogbookCategories"));
    SetEmptyListNote(lvwLogbookCategories, EmptyListNoteText(QStringLiteral("Logbook Categories"),
                                                             AdministrationPane(QStringLiteral("Logbook Categories"))));
    layout->addWidget(lvwLogbookCategories, 1, 0, 3, 1);
    lblCatHeader = new QLabel(QStringLiteral("Available Category Data Entry Items"));
    layout->addWidget(lblCatHeader, 0, 1);
    chkSelectAllCats = new QCheckBox(QStringLiteral("Select all Data Entry Items"));
    layout->addWidget(chkSelectAllCats, 1, 1);
    lvwLogCatItems = checkList();
    lvwLogCatItems->setObjectName(QStringLiteral("lvwLogCatItems"));
    layout->addWidget(lvwLogCatItems, 2, 1, 2, 1);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* frmExport::buildDatePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabPageDate"));
    auto* layout = new QGridLayout(page);
    layout->addWidget(heading(QStringLiteral("Selected Date Options")), 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Date Type: ")), 1, 0);
    rbDateType[0] = new QRadioButton(QStringLiteral("Reference Date"));
    rbDateType[1] = new QRadioButton(QStringLiteral("Entry Date"));
    rbDateType[0]->setChecked(true);
    layout->addWidget(rbDateType[0], 1, 1);
    layout->addWidget(rbDateType[1], 1, 2);
    datepickFrom = new QDateEdit;
    datepickTo = new QDateEdit;
    for (QDateEdit* picker : {datepickFrom, datepickTo}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    layout->addWidget(new QLabel(QStringLiteral("Date From: ")), 2, 0);
    layout->addWidget(datepickFrom, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Date To: ")), 3, 0);
    layout->addWidget(datepickTo, 3, 1);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(3, 1);
    return page;
}

QWidget* frmExport::buildStatusPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabPageStatus"));
    auto* layout = new QGridLayout(page);
    layout->addWidget(heading(QStringLiteral("Selected Status")), 0, 0, 1, 4);
    auto* statusBox = new QWidget;
    auto* statusRow = new QHBoxLayout(statusBox);
    statusRow->setContentsMargins(0, 0, 0, 0);
    const QStringList statusTexts{QStringLiteral("Open"), QStringLiteral("Closed"), QStringLiteral("All")};
    for (int i = 0; i < 3; ++i)
        statusRow->addWidget(rbStatus[i] = new QRadioButton(statusTexts.at(i)));
    statusRow->addStretch(1);
    auto* cancelledBox = new QWidget;
    auto* cancelledRow = new QHBoxLayout(cancelledBox);
    cancelledRow->setContentsMargins(0, 0, 0, 0);
    cancelledRow->addWidget(rbCancelled[0] = new QRadioButton(QStringLiteral("Yes")));
    cancelledRow->addWidget(rbCancelled[1] = new QRadioButton(QStringLiteral("No")));
    cancelledRow->addStretch(1);
    rbStatus[0]->setChecked(true);
    rbCancelled[1]->setChecked(true);
    layout->addWidget(new QLabel(QStringLiteral("Status:")), 1, 0);
    layout->addWidget(statusBox, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Include 'Cancelled':")), 2, 0);
    layout->addWidget(cancelledBox, 2, 1);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

void frmExport::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* title = heading(QStringLiteral("Quorvel CSV Logbook Export"));
    layout->addWidget(title);

    auto* files = new QGridLayout;
    files->addWidget(new QLabel(QStringLiteral("Saved Export Definitions")), 0, 0);
    cboSavedExports = new QComboBox;
    cboSavedExports->setMinimumContentsLength(30);
    files->addWidget(cboSavedExports, 0, 1);
    pbSave = new QPushButton;
    pbSave->setIcon(CachedStandardIcon(QStyle::SP_DialogSaveButton));
    pbSave->setToolTip(QStringLiteral("Save the current definition"));
    pbDel = new QPushButton;
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbDel->setObjectName(QStringLiteral("pbDel"));
    pbDel->setIcon(CachedStandardIcon(QStyle::SP_TrashIcon));
    pbDel->setToolTip(QStringLiteral("Delete the current definition"));
    pbDel->setEnabled(false);
    auto* definitionButtons = new QHBoxLayout;
    definitionButtons->addWidget(pbSave);
    definitionButtons->addWidget(pbDel);
    definitionButtons->addStretch(1);
    files->addLayout(definitionButtons, 0, 2);
    files->addWidget(new QLabel(QStringLiteral("Export File:")), 1, 0);
    txtExportFile = new QLineEdit;
    txtExportFile->installEventFilter(this);
    files->addWidget(txtExportFile, 1, 1);
    pbBrowse = new QPushButton(QStringLiteral("Browse"));
    pbBrowse->setObjectName(QStringLiteral("pbBrowse"));
    files->addWidget(pbBrowse, 1, 2, Qt::AlignLeft);
    files->setColumnStretch(1, 1);
    layout->addLayout(files);

    auto* criteria = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    Label1 = new QLabel(QStringLiteral("Logbook Selection Criteria"));
    left->addWidget(Label1);
    lvElements = checkList();
    lvElements->setObjectName(QStringLiteral("lvElements"));
    lvElements->setMinimumWidth(2925 / kTwipsPerPixel);
    left->addWidget(lvElements, 1);
    groupSort = new QGroupBox(QStringLiteral("Grouping/Sorting (Up to 4)"));
    auto* sortGrid = new QGridLayout(groupSort);
    const QStringList levels{QStringLiteral("Primary Sort"), QStringLiteral("Secondary Sort (optional)"),
                             QStringLiteral("Tertiary Sort (optional)"), QStringLiteral("Quaternary Sort (optional)")};
    // Each level's caption beside its lists, not above them: the window fits a laptop's screen.
    for (int i = 0; i < 4; ++i) {
        sortGrid->addWidget(new QLabel(levels.at(i)), i, 0);
        cboSort[i] = new QComboBox;
        cboSortOrder[i] = new QComboBox;
        sortGrid->addWidget(cboSort[i], i, 1);
        sortGrid->addWidget(cboSortOrder[i], i, 2);
    }
    left->addWidget(groupSort);
    criteria->addLayout(left);

    tabControlMain = new QTabWidget;
    tabControlMain->setObjectName(QStringLiteral("tabControlMain"));
    // The pages are reached through the element list and the summary, not through tabs.
    tabControlMain->tabBar()->hide();
    tabControlMain->addTab(buildCategoryPage(), QStringLiteral("Logbook"));
    tabControlMain->addTab(buildDatePage(), QStringLiteral("Date"));
    lvwProfileTypes = checkList();
    tabControlMain->addTab(listPage(QStringLiteral("Selected Profile Type(s)"), lvwProfileTypes),
                           QStringLiteral("Pro Type"));
    lvwConcierges = checkList();
    tabControlMain->addTab(listPage(QStringLiteral("Selected Zedodidur(s)"), lvwConcierges),
                           QStringLiteral("Zedodidur"));
    lvwGroups = checkList();
    tabControlMain->addTab(listPage(QStringLiteral("Selected Group Type(s)"), lvwGroups), QStringLiteral("Group"));
    tabControlMain->addTab(buildStatusPage(), QStringLiteral("Status"));
    tabControlMain->setMinimumSize(6675 / kTwipsPerPixel, 3165 / kTwipsPerPixel);
    criteria->addWidget(tabControlMain, 1);
    layout->addLayout(criteria, 1);

    GroupBox3 = new QGroupBox(QStringLiteral("Search Details"));
    auto* details = new QVBoxLayout(GroupBox3);
    tvwDetails = new QTreeWidget;
    tvwDetails->setObjectName(QStringLiteral("tvwDetails"));
    tvwDetails->setHeaderHidden(true);
    // The six roots with a line each in sight.
    tvwDetails->setMinimumHeight(12 * (fontMetrics().height() + 4) + 2 * tvwDetails->frameWidth());
    tvwDetails->viewport()->installEventFilter(this);
    details->addWidget(tvwDetails);
    layout->addWidget(GroupBox3);

    auto* buttons = new QHBoxLayout;
    pbExportCSV = new QPushButton(QStringLiteral("Create Export"));
    pbExportCSV->setIcon(CachedStandardIcon(QStyle::SP_FileIcon));
    pbExit = new QPushButton;
    pbExportCSV->setObjectName(QStringLiteral("pbExportCSV"));
    pbExit->setObjectName(QStringLiteral("pbExit"));
    pbExit->setIcon(CachedStandardIcon(QStyle::SP_DialogCloseButton));
    pbExit->setToolTip(QStringLiteral("Exit"));
    buttons->addStretch(1);
    buttons->addWidget(pbExportCSV);
    buttons->addWidget(pbExit);
    layout->addLayout(buttons);
}

bool frmExport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtExportFile && event->type() == QEvent::FocusIn) {
        txtExportFile_GotFocus();
    } else if (watched == txtExportFile && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && txtExportFile_Validate())
            QTimer::singleShot(0, txtExportFile, [box = txtExportFile] { box->setFocus(); });
    } else if (tvwDetails && watched == tvwDetails->viewport() &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        mTreeMouseX = at.x();
        mTreeMouseY = at.y();
        if (event->type() == QEvent::MouseButtonDblClick)
            tvwDetails_DblClick();
    }
    return QDialog::eventFilter(watched, event);
}

void frmExport::Form_Load()
{
    mLoading = true;
    CenterForm(this);
    if (!TableExists(QStringLiteral("LogbookExportDefs"))) {
        Prompt::msgBox(QStringLiteral("The necessary table to store the Logbook Export Definitions was not found.\r\r"
                                      "Please call Tolvane Technical Support with this message."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("SQL Table not found"));
        m_refused = true;
        hide();
        QTimer::singleShot(1, this, &frmExport::reject);
        return;
    }
    txtExportFile->setText(DefaultExportFile());
    mCategoryItemSets = {CategoryItemSet{}};
    for (const QString& name :
         {QStringLiteral("Logbook Categories"), QStringLiteral("Date Ranges"), QStringLiteral("Profile Types"),
          QStringLiteral("Zedodidur"), QStringLiteral("Group"), QStringLiteral("Status")})
        add(lvElements, name, name, true);
    setElementChecked(QStringLiteral("Logbook Categories"), true);
    // All six elements in sight.
    lvElements->setMinimumHeight(lvElements->sizeHintForRow(0) * lvElements->count() + 2 * lvElements->frameWidth() +
                                 2);
    LoadLogbookCategories();
    LoadProfileTypes();
    LoadConcierges();
    LoadGroups();
    LoadSortCombos(true);
    LoadSearchDetailsRoot();
    datepickFrom->setDate(Clock::today());
    datepickTo->setDate(Clock::today());
    tabControlMain->setCurrentIndex(0);
    for (const SavedExportDefinition& definition : LoadSavedExportDefinitions())
        cboSavedExports->addItem(definition.name, definition.id);
    cboSavedExports->setCurrentIndex(0);
    mLoading = false;
}

qint32 frmExport::currentDefinitionId() const
{
    return ChosenItemId(cboSavedExports);
}

void frmExport::cboSavedExports_Click()
{
    if (mLoading)
        return;
    const qint32 id = currentDefinitionId();
    pbDel->setEnabled(id > 0);
    if (id != 0) {
        ClearEverything();
        m_keysSkipped = false;
        ExportKnownKeys known;
        for (int row = 0; row < lvwLogbookCategories->count(); ++row) {
            const qint32 categoryId = key(lvwLogbookCategories->item(row)).toInt();
            QList<BackPanelItem> items;
            GetLogbookBackPanelItems(categoryId, items);
            QList<qint32>& designIds = known.categoryItems[categoryId];
            for (const BackPanelItem& item : items)
                designIds << item.DesignID;
        }
        for (auto [list, keys] : {std::pair{lvwProfileTypes, &known.profileTypes},
                                  std::pair{lvwConcierges, &known.concierges}, std::pair{lvwGroups, &known.groups}})
            for (int row = 0; row < list->count(); ++row)
                *keys << key(list->item(row)).toInt();
        const auto loaded = LoadExportDefinition(id, cboSavedExports->currentText(), known);
        m_definitionVersion = loaded ? loaded->rowVersion : 0;
        if (loaded) {
            ApplyCriteria(loaded->criteria);
            txtExportFile->setText(loaded->exportFile);
            m_keysSkipped = loaded->keysSkipped;
        }
        tvwDetails->setCurrentItem(findLine(tvwDetails, QStringLiteral("Logbook Category")));
        ShowFirstSelectedCategory();
    } else if (!mAddingDefinition) {
        ClearEverything();
        m_keysSkipped = false;
        txtExportFile->setText(DefaultExportFile());
    }
}

bool frmExport::addDefinition()
{
    for (;;) {
        const QString name = Prompt::inputBox(QStringLiteral("Please enter a descriptive name for the Export "
                                                             "Definition below."),
                                              QStringLiteral("Saved Export Definition Name"))
                                 .value_or(QString())
                                 .trimmed();
        if (name.isEmpty())
            return false;
        bool taken = cboSavedExports->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
        qint32 id = 0;
        if (!taken) {
            mAddingDefinition = true;
            cboSavedExports->addItem(name, 0);
            cboSavedExports->setCurrentIndex(cboSavedExports->count() - 1);
            id = CreateExportDefinition(name, &taken);
            if (id > 0) {
                cboSavedExports->setItemData(cboSavedExports->currentIndex(), id);
                m_definitionVersion = 0;
            } else {
                // Nothing was stored (another desk took the name, or the insert failed): the
                // name leaves the list, the criteria stay.
                cboSavedExports->removeItem(cboSavedExports->currentIndex());
                cboSavedExports->setCurrentIndex(0);
            }
            mAddingDefinition = false;
            if (id > 0)
                return true;
            if (!taken)
                return false;
        }
        if (Prompt::msgBox(QStringLiteral("The name you have selected already exists.\r\rWould you like to enter "
                                          "another name?"),
                           Prompt::Buttons::YesNo, Prompt::Icon::Question,
                           QStringLiteral("Name already exists")) != Prompt::Answer::Yes)
            return false;
    }
}

void frmExport::definitionGone()
{
    Prompt::msgBox(QStringLiteral("The definition '") + cboSavedExports->currentText() +
                       QStringLiteral("' was deleted at another workstation.\rSave the criteria under a new name to "
                                      "keep them."),
                   Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("No definition data"));
    mAddingDefinition = true;
    cboSavedExports->removeItem(cboSavedExports->currentIndex());
    cboSavedExports->setCurrentIndex(0);
    mAddingDefinition = false;
    pbDel->setEnabled(false);
}

bool frmExport::saveDefinition(const QString& notDone)
{
    switch (
        SaveExportDefinition(currentDefinitionId(), m_definitionVersion, CurrentCriteria(), txtExportFile->text())) {
    case DefinitionSave::Saved:
        ++m_definitionVersion;
        return true;
    case DefinitionSave::Gone:
        definitionGone();
        return false;
    case DefinitionSave::Changed:
        if (OfferRecordAsStored(QStringLiteral("export definition"), notDone))
            cboSavedExports_Click();
        return false;
    case DefinitionSave::Failed:
        break;
    }
    return false;
}

bool frmExport::refusedAtClick()
{
    // "Use the Logbook Export" opened the window; it is asked again of whoever is logged on now,
    // as the window stays open across the idle log-off.
    return !RightAtClick(QStringLiteral("Globals"), 9,
                         QStringLiteral("You are not authorized to work with Logbook Export."));
}

void frmExport::pbSave_Click()
{
    if (refusedAtClick())
        return;
    if (cboSavedExports->currentText() == kNewDefinitionName && !addDefinition())
        return;
    if (!saveDefinition(kChangesNotSaved))
        return;
    m_keysSkipped = false;
    pbDel->setEnabled(true);
}

void frmExport::pbDel_Click()
{
    if (refusedAtClick())
        return;
    if (Prompt::msgBox(QStringLiteral("You have chosen to delete the following Export Definition:\r'") +
                           cboSavedExports->currentText() +
                           QStringLiteral("'\r\rAre you sure you wish to delete this definition"),
                       Prompt::Buttons::YesNo, Prompt::Icon::Question, QStringLiteral("Confirm definition removal"),
                       Prompt::Answer::No) != Prompt::Answer::Yes)
        return;
    const qint32 id = currentDefinitionId();
    if (!DeleteExportDefinition(id))
        return;
    RemoveDefFilename(QString::number(id));
    {
        const QSignalBlocker blocker(cboSavedExports);
        cboSavedExports->removeItem(cboSavedExports->currentIndex());
        cboSavedExports->setCurrentIndex(0);
    }
    cboSavedExports_Click();
}

void frmExport::pbBrowse_Click()
{
    const auto [folder, name] = splitPath(txtExportFile->text().trimmed());
    Prompt::FileRequest request;
    request.save = true;
    request.filter = QStringLiteral("Comma Separated Values (*.csv)");
    const QFileInfo proposed(DefaultExportFile());
    request.directory = (DirExists(folder) ? folder : AppPaths::withSlash(proposed.path())) +
                        (name.contains(QLatin1Char('.')) ? name : proposed.fileName());
    for (;;) {
        const QString chosen = Prompt::chooseFile(request);
        if (chosen.isEmpty())
            return;
        if (!FileExists(chosen) ||
            Prompt::msgBox(QStringLiteral("The file you selected already exists.\r\rDo you wish to over write this "
                                          "file?"),
                           Prompt::Buttons::YesNo, Prompt::Icon::Question,
                           QStringLiteral("Overwrite file?")) == Prompt::Answer::Yes) {
            txtExportFile->setText(QDir::toNativeSeparators(chosen));
            return;
        }
    }
}

void frmExport::pbExit_Click()
{
    reject();
}

void frmExport::txtExportFile_GotFocus()
{
    txtExportFile->setProperty("Tag", txtExportFile->text());
}

bool frmExport::txtExportFile_Validate()
{
    const auto [folder, name] = splitPath(txtExportFile->text().trimmed());
    if (!name.contains(QLatin1Char('.')))
        txtExportFile->setText(txtExportFile->text() + QStringLiteral(".csv"));
    if (folder.isEmpty() || DirExists(folder))
        return false;
    const Prompt::Answer answer = Prompt::msgBox(
        QStringLiteral("The filename you have selected is located in a directory that does not exist.\r") + folder +
            QStringLiteral("\r\rWould you like this directory to be created for you?"),
        Prompt::Buttons::YesNoCancel, Prompt::Icon::Question, QStringLiteral("Directory doesn't exist"),
        Prompt::Answer::No);
    if (answer == Prompt::Answer::Yes) {
        CreateDirectoryTree(folder);
        return false;
    }
    if (answer == Prompt::Answer::No)
        return true;
    txtExportFile->setText(txtExportFile->property("Tag").toString());
    return false;
}

bool frmExport::CreateDirectoryTree(const QString& path)
{
    QString full = path;
    if (!full.endsWith(QLatin1Char('\\')) && !full.endsWith(QLatin1Char('/')))
        full += QLatin1Char('/');
    for (qsizetype at = 0; at < full.size(); ++at) {
        const QChar c = full.at(at);
        if (c != QLatin1Char('\\') && c != QLatin1Char('/'))
            continue;
        const QString level = full.left(at + 1);
        if (level.size() <= 1 || level.endsWith(QStringLiteral(":\\")) || level.endsWith(QStringLiteral(":/")) ||
            DirExists(level))
            continue;
        if (!FileModes::makeFolder(level)) {
            Prompt::errorBoxProcedure(75, QStringLiteral("Path/File access error"),
                                      QStringLiteral("CreateDirectoryTree"), kForm);
            return false;
        }
    }
    return true;
}
