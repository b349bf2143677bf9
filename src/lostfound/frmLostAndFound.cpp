/*
 * Sets the window up, keeps track of who is logged on and opens the item windows from the list.
 * Form_Load fills the controls and sets m_loaded; before that, event() and showEvent() queue no
 * Form_Activate. Outside the desk program Form_Activate asks for a logon and ends the program when
 * nobody logs on. Adding an item and double-clicking a row both store an id in m_itemId, which the
 * default item window hook reads back from its owner. A window that reports a change makes the
 * list be searched again.
 */
#include "frmLostAndFound.h"

#include "LostFoundPrintNames.h"
#include "PhotoFolder.h"
#include "frmLostDisposed.h"
#include "frmLostFound.h"
#include "frmLostLost.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <common/GridListFill.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/TextFormat.h>
#include <common/WindowHelpers.h>
#include <common/modDatabaseOther.h>
#include <common/UnsavedChanges.h>
#include <export/RecordFiles.h>
#include <platform/ProgramState.h>
#include <options/frmAbout.h>
#include <platform/AppPaths.h>
#include <platform/FileModes.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/engine/ReportFrame.h>
#include <printing/frmPrintObj.h>
#include <startup/LogonRecords.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>
#include <startup/ProgramEnd.h>
#include <startup/SharedFolderCheck.h>
#include <startup/UserRights.h>
#include <startup/frmLogon.h>
#include <startup/modWhereDB.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString kWindowTitle = QStringLiteral("Work with Lost and Found Items");

// Selects the first entry whose text is exactly the value; none when no entry is.
void selectExactly(QComboBox* box, const QString& value)
{
    // A setting that is not stored selects nothing, even if the list has an entry with an empty
    // text.
    if (value.isEmpty())
        return;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == value) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

void fillFromOther(QComboBox* box, const QString& list)
{
    GetOtherData(box, list, false, false, false);
    // Qt makes the first entry current when an empty box is filled, which would look like a stored
    // choice. At -1 the box stays blank until selectExactly finds a match, and cmdSave_Click can
    // tell that nothing was chosen.
    box->setCurrentIndex(-1);
}

} // namespace

frmLostAndFound::Hooks frmLostAndFound::defaultHooks()
{
    Hooks defaults;
    defaults.programName = &AppPaths::programName;
    defaults.showLogon = [] {
        frmLogon logon;
        Prompt::showModal(&logon);
    };
    defaults.updateLogoffDate = &UpdateLogoffDate;
    defaults.userRight = [](const QString& area, int position) {
        return GetUserRight(area, static_cast<qint16>(position));
    };
    // The disposed item view plugs itself in here.
    defaults.showItemWindow = [](LostFoundItemWindow kind, QWidget* owner) {
        // The hook is given just the owner, so the id is asked of the window itself; an owner of
        // another class gives 0, a new item.
        const auto* hub = qobject_cast<frmLostAndFound*>(owner);
        const QString itemId = QString::number(hub ? hub->itemId() : 0);
        if (kind == LostFoundItemWindow::Found)
            return ShowFoundItemWindow(itemId, owner);
        if (kind == LostFoundItemWindow::Lost)
            return ShowLostItemWindow(itemId, owner);
        // This window hands back no result, so false is returned and the list is not searched
        // again on its account.
        ShowDisposedItemWindow(itemId, owner);
        return false;
    };
    return defaults;
}

frmLostAndFound::Hooks& frmLostAndFound::hooks()
{
    // Built on the first call and shared by all windows of this class. The reference lets a caller
    // replace single parts, which then stay replaced for later calls.
    static Hooks current = defaultHooks();
    return current;
}

frmLostAndFound::frmLostAndFound(QWidget* parent) : UnsavedChangesDialog(parent)
{
    setObjectName(QStringLiteral("frmLostAndFound"));
    buildDesign();
    connectHandlers();
}

frmLostAndFound::~frmLostAndFound() = default;

void frmLostAndFound::connectHandlers()
{
    connectAdminHandlers();
    connect(imgLogo, &ClickLabel::clicked, this, &frmLostAndFound::imgLogo_Click);
    connect(pbClose, &QPushButton::clicked, this, &frmLostAndFound::pbClose_Click);
    connect(pbPrint, &QPushButton::clicked, this, &frmLostAndFound::pbPrint_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmLostAndFound::cmdAdd_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmLostAndFound::cmdSearch_Click);
    connect(lblPhotoPath, &ClickLabel::clicked, this, &frmLostAndFound::lblPhotoPath_Click);
    connect(imgClearCat, &ClickLabel::clicked, this, &frmLostAndFound::imgClearCat_Click);
    for (int i = 0; i < 2; ++i)
        connect(imgSafe[size_t(i)], &ClickLabel::doubleClicked, this, [this, i] { imgSafe_DblClick(i); });
    // clicked, unlike toggled, is not emitted by setChecked(), so Form_Load has to call
    // optSelect_Click itself after ticking a button.
    for (int i = 0; i < 3; ++i)
        connect(optSelect[size_t(i)], &QRadioButton::clicked, this, [this, i] { optSelect_Click(i); });
    for (int i = 0; i < 8; ++i)
        connect(optSearch[size_t(i)], &QRadioButton::clicked, this, [this, i] { optSearch_Click(i); });
    for (int i = 0; i < 5; ++i) {
        connect(txtSelect[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtSelect_Change(i); });
        connect(picDropDown[size_t(i)], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
        picDropDown[size_t(i)]->installEventFilter(this);
    }
    // activated is emitted for the user's choice and not for setCurrentIndex(), so filling or
    // resetting these boxes in code does not run the handlers.
    connect(cboCategory, &QComboBox::activated, this, &frmLostAndFound::cboCategory_Click);
    connect(cboSelect, &QComboBox::activated, this, &frmLostAndFound::cboSelect_Click);
    connect(grdSearch, &MSFlexGrid::Click, this, &frmLostAndFound::grdSearch_Click);
    connect(grdSearch, &MSFlexGrid::DblClick, this, &frmLostAndFound::grdSearch_DblClick);
    // Mouse events reach the viewport and not the grid around it, so the filter has to sit there
    // for eventFilter to see the button released.
    grdSearch->viewport()->installEventFilter(this);
}

// ---- Set-up and modes ----------------------------------------------------------------------

void frmLostAndFound::Form_Load()
{
    PlaceAtScreenTop(this);
    // Ticking the tag box below emits toggled. While mLoading is set, chkUseItemIdAsTag_Click
    // neither tests the right nor writes the setting back, and just refreshes the captions.
    mLoading = true;
    pbClose->setText(hooks().programName() == QLatin1String("Kestal") ? QStringLiteral("Close")
                                                                      : QStringLiteral("Exit"));
    tabMain->setCurrentIndex(0);
    mUseItemIdAsTag =
        GetValueFromKey(QStringLiteral("LF_UseItemIdAsTag"), QStringLiteral("0")).toUpper() == QLatin1String("1");
    chkUseItemIdAsTag->setChecked(mUseItemIdAsTag);
    setWindowTitle(kWindowTitle + QStringLiteral(" - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));

    // A folder that cannot be made is reported here once; the window then works without photographs.
    const QString folder = PhotoFolder();
    // The result decides later whether lblPhotoPath_Click opens the folder and whether
    // photoFolderIfUsable() gives a path or an empty string.
    mPhotosUsable = FileModes::makeFolder(folder);
    if (!mPhotosUsable) {
        // A folder there that this account may not write is named with its owner and mode; anything
        // else (no folder could be made) is said as ever.
        const QString unwritable =
            QFileInfo(folder).isDir()
                ? UnwritablePlace(folder, true, QStringLiteral("no photograph can be added to a lost-and-found item"))
                : QString();
        Prompt::msgBox(unwritable.isEmpty() ? QStringLiteral("The photograph folder ") + folder +
                                                  QStringLiteral(" could not be created.")
                                            : unwritable,
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    }

    fillFromOther(cboDefault, QStringLiteral("Disposal"));
    fillFromOther(cboDisposition, QStringLiteral("Disposal"));
    mMatchDefault = GetStringValue(QStringLiteral("MatchDefault"));
    selectExactly(cboDefault, mMatchDefault);
    mMatchDisposition = GetStringValue(QStringLiteral("MatchDisposition"));
    selectExactly(cboDisposition, mMatchDisposition);

    mItemKind = 0;
    mSearchOption = 7;
    FormatSearchGrid(1);
    lblPhotoPath->setText(QDir::toNativeSeparators(folder));
    fillFromOther(cboCategory, QStringLiteral("LFCategory"));

    // Boxes 2, 3 and 4 are the cut-off dates that runCleanUp reads. With 'first' at 1 May, found
    // items get 1 April and the disposed and lost items get 1 February.
    const QDate first = FirstOfMonth(Clock::today());
    txtSelect[2]->setText(Vb::shortDate(first.addMonths(-1)));
    txtSelect[3]->setText(Vb::shortDate(first.addMonths(-3)));
    txtSelect[4]->setText(Vb::shortDate(first.addMonths(-3)));

    optSelect[1]->setChecked(true);
    // setChecked() emits no clicked, so the handler that sets the page up for this choice is
    // called by hand.
    optSelect_Click(1);

    chkLockCategoryItems->setChecked(
        GetValueFromKey(QStringLiteral("LockLNFCategoryItems"), QStringLiteral("FALSE")).toUpper() ==
        QLatin1String("TRUE"));
    chkLockEditiing->setChecked(GetValueFromKey(QStringLiteral("LockLNFEditing"), QStringLiteral("FALSE")).toUpper() ==
                                QLatin1String("TRUE"));
    editLostDisclaimer->setPlainText(GetStringValue(QStringLiteral("LF_Lost_Disclaimer")));
    editFoundDisclaimer->setPlainText(GetStringValue(QStringLiteral("LF_Found_Disclaimer")));
    editDisposedDisclaimer->setPlainText(GetStringValue(QStringLiteral("LF_Disposed_Disclaimer")));
    // Taken from the boxes after filling and not from the stored texts, because
    // hasUnsavedChanges() reads the boxes in the same way. Anything the boxes alter in a text when
    // it is set therefore does not count as typing.
    mShownDisclaimers = TypedValues({editLostDisclaimer, editFoundDisclaimer, editDisposedDisclaimer});
    showPagesForUser();
    mLoading = false;
    // Activations count from here on; an earlier one could ask for a logon over a half-filled
    // window.
    m_loaded = true;
}

bool frmLostAndFound::deskMode() const
{
    const QString name = hooks().programName();
    return name == QLatin1String("Kestal") || name == QLatin1String("@Kestal");
}

bool frmLostAndFound::hasRight(int position) const
{
    // A hook that is not set counts as no right; calling an empty std::function would throw.
    return hooks().userRight && hooks().userRight(QStringLiteral("AddOns"), position);
}

bool frmLostAndFound::rightAtClick(int position) const
{
    const LogonAtClick logon = LoggedOnAtClick();
    // When writes() is false the click is refused before the other two tests, for administrators
    // too. Otherwise an administrator needs no single right, and anyone else needs the one at this
    // position.
    return logon.writes() && (logon.administrator || hasRight(position));
}

void frmLostAndFound::showPagesForUser()
{
    const bool administration = gAuthorized || hasRight(12);
    // The search page is brought forward before the tab is hidden, so the page that remains in
    // view is chosen here and not by Qt.
    if (!administration && tabMain->currentIndex() == 1)
        tabMain->setCurrentIndex(0);
    tabMain->setTabVisible(1, administration);
}

bool frmLostAndFound::administrationRefused()
{
    // The same right 12 that shows the page, tested again because the page can stay open while the
    // logon or the rights change.
    if (rightAtClick(12))
        return false;
    RefuseAtClick(QStringLiteral("You are not authorized to use this Administration feature."));
    return true;
}

void frmLostAndFound::Form_Activate()
{
    // The logon dialog runs its own event loop, so an activation queued meanwhile arrives here
    // while logOn() is still running. Without m_activating it would open a second logon dialog.
    if (m_activating || ProgramEndRequested())
        return;
    if (deskMode()) {
        imgSafe[0]->setVisible(false);
        imgSafe[1]->setVisible(false);
        return;
    }
    if (!gConciergeName.isEmpty())
        return;
    // The flag is used up by this one activation; the next one without a name asks for a logon
    // again.
    if (gSuppressLogon) {
        gSuppressLogon = false;
        return;
    }
    m_activating = true;
    logOn();
    m_activating = false;
    // Nobody logged on when the window comes up: the stand-alone program has nothing to offer.
    if (gConciergeName.isEmpty() && !ProgramEndRequested())
        EndProgram();
}

void frmLostAndFound::imgSafe_DblClick(int index)
{
    // Picture 0 logs on and picture 1 logs off. logOn and logOff swap which of the two is shown,
    // and in the desk program both stay hidden.
    if (index == 0)
        logOn();
    else
        logOff();
}

void frmLostAndFound::logOn()
{
    gMessengerOff = false;
    // Cleared before the dialog, so that a name found in gConciergeName afterwards comes from this
    // logon and not from the one before.
    ClearLogonState();
    if (hooks().showLogon)
        hooks().showLogon();
    // Runs after a cancelled logon too, so an Administration page the former user had open is
    // hidden again.
    showPagesForUser();
    if (!gConciergeName.isEmpty()) {
        imgSafe[0]->setVisible(false);
        imgSafe[1]->setVisible(true);
        setWindowTitle(kWindowTitle + QStringLiteral(" - ") + gConciergeName + QStringLiteral(" - ") +
                       Vb::longDate(Clock::today()));
        // Has to come before the settling call, which is given gWorkAreaPath.
        SetWorkAreaPath();
        // A clean-up's complete record a kill left after its commit is put in place, on a thread of
        // its own while the window goes on (each clean-up settles its own file before it runs).
        SettleCommittedRecordsBeside(this, gWorkAreaPath);
        // Right 2 admits to the window, 10 to adding items and 12 to the Administration page.
        // Without the first the program ends, unless gAuthorized is set.
        if (!gAuthorized && !hasRight(2)) {
            RefuseAtClick(QStringLiteral("You are not authorized to Work with Lost and Found."));
            EndProgram();
            return;
        }
    }
    gLastActivity = Clock::now();
}

void frmLostAndFound::logOff()
{
    gMessengerOff = false;
    ClearLogonState();
    if (hooks().updateLogoffDate)
        hooks().updateLogoffDate();
    // Comes after the logon state is cleared, because the page is shown or hidden by the rights
    // that remain.
    showPagesForUser();
    imgSafe[0]->setVisible(true);
    imgSafe[1]->setVisible(false);
    setWindowTitle(kWindowTitle);
    gLastActivity = Clock::now();
}

bool frmLostAndFound::event(QEvent* event)
{
    // Queued, so that this event is fully handled before a logon dialog can open; a direct call
    // would run the dialog's event loop inside the delivery of the activation.
    if (event->type() == QEvent::WindowActivate && m_loaded)
        QMetaObject::invokeMethod(this, &frmLostAndFound::Form_Activate, Qt::QueuedConnection);
    return UnsavedChangesDialog::event(event);
}

void frmLostAndFound::showEvent(QShowEvent* event)
{
    UnsavedChangesDialog::showEvent(event);
    // The first showing counts as an activation also where no window manager activates it.
    if (!m_shownOnce && m_loaded) {
        // Later showings count through their activation event alone. If the first showing also
        // brings such an event, the second Form_Activate ends early, on m_activating or on the
        // name then set.
        m_shownOnce = true;
        QMetaObject::invokeMethod(this, &frmLostAndFound::Form_Activate, Qt::QueuedConnection);
    }
}

void frmLostAndFound::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    HandleFunctionKeys(key, this);
    // HandleFunctionKeys may set the key to 0, and the event then goes no further.
    if (key != 0)
        UnsavedChangesDialog::keyPressEvent(event);
}

// ---- Items -----------------------------------------------------------------------------------

void frmLostAndFound::cmdAdd_Click()
{
    if (!rightAtClick(10)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Add Lost and Found Items."));
        return;
    }
    // Set before the window opens, since the hook asks this window for the id. Without it, the row
    // last double-clicked would open instead of a new item.
    setItemId(0);
    refreshAfterItemWindow(showItemWindow(m_addKind));
}

void frmLostAndFound::setItemId(qint32 itemId)
{
    m_itemId = itemId;
    lblItemID->setText(QString::number(itemId));
}

void frmLostAndFound::grdSearch_DblClick()
{
    const int mouseRow = grdSearch->MouseRow();
    // Row 0 holds the headings, so the first item is in row 1. A double-click on the headings,
    // outside the rows or in an empty list opens nothing.
    if (mouseRow <= 0 || mouseRow >= grdSearch->Rows() || grdSearch->Rows() < 2)
        return;
    // The starting cell is set first and the opposite corner after it, so the highlight runs
    // across the whole row.
    grdSearch->setRow(mouseRow);
    grdSearch->setCol(0);
    grdSearch->setRowSel(mouseRow);
    grdSearch->setColSel(grdSearch->Cols() - 1);
    grdSearch->setHighLight(true);
    // Column 0 holds the item's id as text.
    setItemId(grdSearch->TextMatrix(mouseRow, 0).trimmed().toInt());
    // A hidden Add button marks the list of disposed items. isHidden() asks about the button's own
    // state, whereas isVisible() would also be false whenever its page or window is not shown.
    if (cmdAdd->isHidden()) {
        showItemWindow(LostFoundItemWindow::Disposed);
        return;
    }
    refreshAfterItemWindow(showItemWindow(m_addKind));
}

bool frmLostAndFound::showItemWindow(LostFoundItemWindow kind)
{
    return hooks().showItemWindow && hooks().showItemWindow(kind, this);
}

void frmLostAndFound::refreshAfterItemWindow(bool itemsChanged)
{
    if (itemsChanged)
        cmdSearch_Click();
}

void frmLostAndFound::pbPrint_Click()
{
    // One row means the headings alone.
    if (grdSearch->Rows() < 2) {
        TellNothingToPrint();
        return;
    }
    // The context carries a snapshot of the list for the report and has to be a named object: a
    // temporary would be gone before Show runs on the next line. The report title carries the item
    // kind as a number.
    const ScopedPrintContext context(LostFoundPrint::listWindow(),
                                     {{QStringLiteral("grdSearch"), QVariant::fromValue(SnapshotGrid(grdSearch))}});
    frmPrintObj::Show({.reportName = QStringLiteral("PrintLostFoundList"), .reportTitle = QString::number(mItemKind)});
}

void frmLostAndFound::lblPhotoPath_Click()
{
    if (mPhotosUsable)
        ShellOpenDocument(PhotoFolder());
}

void frmLostAndFound::imgLogo_Click()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

void frmLostAndFound::pbClose_Click()
{
    gLastActivity = Clock::now();
    closeWindow();
}

QString frmLostAndFound::photoFolderIfUsable() const
{
    return mPhotosUsable ? PhotoFolder() : QString();
}

bool frmLostAndFound::eventFilter(QObject* watched, QEvent* event)
{
    // The filter just looks on: the event still goes to the base class below, so the grid and the
    // drop-down buttons handle it as usual.
    if (watched == grdSearch->viewport() && event->type() == QEvent::MouseButtonRelease)
        grdSearch_MouseUp(static_cast<QMouseEvent*>(event)->button());
    for (ClickLabel* button : picDropDown) {
        if (watched == button)
            ShowDropDownPress(button, event->type());
    }
    return UnsavedChangesDialog::eventFilter(watched, event);
}
