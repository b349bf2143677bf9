// Logging users on and off in the main window.
#include "frmSearch.h"

#include "CommandIds.h"
#include "MainWindowGlobals.h"

#include <common/Clock.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/modDatabaseOther.h>
#include <options/frmQMaster.h>
#include <export/RecordFiles.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/modWhereDB.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// The message page of an administrator warns above this size.
constexpr qint64 kMessagePageLimit = 36000;

} // namespace

namespace {

// While a window in front of the main window (the logon window) is open: once that window has
// painted, the main window's hidden pages are built at the next turn of the event loop, after its
// first picture has reached the screen.
class BuildPagesAfterPaint final : public QObject
{
public:
    explicit BuildPagesAfterPaint(frmSearch* window) : m_window(window) { qApp->installEventFilter(this); }
    ~BuildPagesAfterPaint() override { qApp->removeEventFilter(this); }
    BuildPagesAfterPaint(const BuildPagesAfterPaint&) = delete;
    BuildPagesAfterPaint& operator=(const BuildPagesAfterPaint&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_asked || event->type() != QEvent::Paint || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() == m_window)
            return false;
        m_asked = true;
        QTimer::singleShot(0, m_window, [window = QPointer<frmSearch>(m_window)] {
            if (window)
                window->buildHiddenPages();
        });
        return false;
    }

private:
    frmSearch* m_window;
    bool m_asked = false;
};

} // namespace

void frmSearch::clearResultGrids()
{
    for (MSFlexGrid* flexGrid : grdSearch)
        flexGrid->setRows(1);
}

void frmSearch::Logon(bool logOn)
{
    setCommandVisible(CommandId::QueryMaster, false);
    gMessengerOff = false;
    clearResultGrids();
    if (QRadioButton* privateEntries = optPISelect.value(8))
        privateEntries->hide();
    ClearLogonState();

    if (logOn) {
        if (hooks().showLogon) {
            BuildPagesAfterPaint pagesAfterPaint(this);
            hooks().showLogon();
        }
        buildHiddenPages();
        if (gConciergeName.isEmpty()) {
            grdSearch[3]->setRows(1);
            grdSearch[4]->setRows(1);
        } else {
            setWindowTitle(QStringLiteral("The Quorvel - ") + gConciergeName + QStringLiteral(" - ") +
                           Vb::longDate(Clock::today()));
            SetWorkAreaPath();
            // A clean-up's complete record a kill left after its commit is put in place; only the
            // records the marks name are looked at, so the folder's size costs nothing, and on a
            // connection and a thread of its own, so the window never waits for them (each
            // clean-up settles its own file before it runs, so nothing waits for this).
            SettleCommittedRecordsBeside(this, gWorkAreaPath);
            cboSearchProfileTypes->setProperty("Tag", QStringLiteral("Loading"));
            GetOtherData(cboSearchProfileTypes, QStringLiteral("ProType"), false, false, false);
            cboSearchProfileTypes->setCurrentIndex(cboSearchProfileTypes->count() > 0 ? 0 : -1);
            cboSearchProfileTypes->setProperty("Tag", QString());
            fillCategoryList(QStringLiteral(" "));
            pbNewContact->show();
            pbNewLogEntry->show();
            if (gAuthorized)
                applyAdministratorControls();
            else
                applyUserControls();
            if (GetBooleanValue(BoolOption::kStartWithToday) && holdsRight(QStringLiteral("Tabs"), 3))
                startWithToday();
        }
    } else {
        buildHiddenPages();
        if (hooks().updateLogoffDate)
            hooks().updateLogoffDate();
        ClearLogonState();
        grdSearch[3]->setRows(1);
        grdSearch[4]->setRows(1);
        setWindowTitle(QStringLiteral("The Quorvel"));
        mLogOffReset = true;
        cmdSelect_Click(0);
        tabControlMain_Select(0);
        mLogOffReset = false;
    }
    logonCommonEnd();
    // The controls shown for this user may need more room than the window has in these fonts.
    resize(size().expandedTo(minimumSizeHint()));
}

void frmSearch::applyAdministratorControls()
{
    cmdImportC->setVisible(FileExists(gNetworkPath + QStringLiteral("VI_Export.mdb")));
    optPISelect[8]->show();
    imgOthers[5]->show();
    lblOthers[5]->show();
    chkWebMessage->setVisible(FileExists(gNetworkPath + QStringLiteral("WebPages/Messages.htm")));
    const QString page = gNetworkPath + QStringLiteral("WebPages/MsgCtr") + gConciergeInitials + QStringLiteral(".htm");
    if (GetFileLength(page) > kMessagePageLimit)
        Prompt::msgBox(QStringLiteral("Your Personal Message DayBook is getting full.\r"
                                      "Please edit it as soon as possible.  Thank you."));
    if (gMapPointInstalled)
        cmdSelect[7]->show();
    if (frmQMaster::UserMayOpen())
        setCommandVisible(CommandId::QueryMaster, true);
}

void frmSearch::applyUserControls()
{
    if (FileExists(gNetworkPath + QStringLiteral("WebPages/Messages.htm")))
        chkWebMessage->setVisible(!GetBooleanValue(BoolOption::kMsgCtrControl));
    else
        chkWebMessage->hide();
    if (gRestricted)
        chkWebMessage->hide();
    const bool showReport = GetBooleanValue(BoolOption::kShowReport);
    imgOthers[5]->setVisible(showReport);
    lblOthers[5]->setVisible(showReport);
    if (gReadOnly)
        cmdAdd[2]->hide();
}

void frmSearch::startWithToday()
{
    tabControlMain_Select(2);
    selectAccess(6);
    selectStatus(GetBooleanValue(BoolOption::kStartWithTodayAll) ? 2 : 0);
    cboCategory->setCurrentIndex(-1);
    datepickLogFrom->setDate(Clock::today());
    datepickLogTo->setDate(Clock::today());
    RunSearch(2);
}

void frmSearch::logonCommonEnd()
{
    setCommandVisible(CommandId::LogOn, gConciergeName.isEmpty());
    setCommandVisible(CommandId::LogOff, !gConciergeName.isEmpty());
    gLastActivity = Clock::now();
    QApplication::processEvents();
}

void frmSearch::syncLanguageFromGlobal()
{
    for (int i = 0; i < cboLanguage->count(); ++i) {
        if (cboLanguage->itemData(i).toInt() == gLanguageID) {
            cboLanguage->setCurrentIndex(i);
            break;
        }
    }
}

void frmSearch::Form_Activate()
{
    if (m_activating)
        return;
    m_activating = true;
    syncLanguageFromGlobal();
    cmdTemp->setFocus();
    setDefaultButton(cmdTemp);
    txtSelect[0]->setFocus();
    if (gConciergeName.isEmpty()) {
        if (gSuppressLogon)
            gSuppressLogon = false;
        else
            Logon(true);
    }
    m_activating = false;
}

bool frmSearch::event(QEvent* event)
{
    // The logon starts once the window is up and active, never from inside start-up.
    if (event->type() == QEvent::WindowActivate && m_loaded)
        QMetaObject::invokeMethod(this, &frmSearch::Form_Activate, Qt::QueuedConnection);
    return QMainWindow::event(event);
}

void frmSearch::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Sizes are known once the window's style and fonts apply: it never opens narrower or lower
    // than its controls need.
    resize(size().expandedTo(minimumSizeHint()));
    // The first showing counts as the first activation, also where no window manager
    // activates the window.
    if (!m_shownOnce && m_loaded) {
        m_shownOnce = true;
        QMetaObject::invokeMethod(this, &frmSearch::Form_Activate, Qt::QueuedConnection);
    }
}
