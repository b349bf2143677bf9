// The seven main tabs: who may open which, and what each tab prepares when it is chosen.
#include "frmSearch.h"

#include "MainWindowGlobals.h"

#include <common/Clock.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SearchStatus.h>
#include <common/TabStrip.h>
#include <common/modDatabaseOther.h>
#include <logbook/CategoriesOffered.h>
#include <messages/frmNewsNote.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <profiles/ProfileTypes.h>
#include <staff/StaffLists.h>
#include <startup/Globals.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>

namespace {

// Tab changes are checked, prepared and, where needed, undone here. A user's click reaches
// onMainTabChanged, which asks tabControlMain_BeforeItemClick for leave and then lets
// tabControlMain_SelectedChanged log on if nobody is and prepare the page; a change through
// tabControlMain_Select skips the question of leave. m_shownTab holds the tab to return to, and
// three flags tell apart changes by code, reversals and a preparation under way. The enum's values
// must match the tab order, because indexes are compared with them.
enum Tab { Contacts = 0, Events, Logbook, Messages, Others, Profiles, Administration };

const QString kGuestViewer = QStringLiteral("Guest Viewer");
const QString kTabRefusal = QStringLiteral("You are not authorized to access this tab.");

} // namespace

// Without a userRight hook the answer is no, so a missing check refuses and does not admit.
bool frmSearch::hasRight(const QString& area, int position) const
{
    const auto& check = hooks().userRight;
    return check && check(area, position);
}

bool frmSearch::holdsRight(const QString& area, int position, RightHolders holders, RightUse use) const
{
    // The logon state is read once, so the tests below judge the same state. A use that writes
    // needs logon.writes() even from an administrator.
    const LogonAtClick logon = LoggedOnAtClick();
    if (!logon.loggedOn || (use == RightUse::Writes && !logon.writes()))
        return false;
    // Administrators skip the rights lookup; restricted users skip it just where the caller's
    // holders argument includes them, and otherwise need the right like other users.
    const bool untested =
        logon.administrator || (logon.restricted && holders == RightHolders::AdministratorsAndRestricted);
    return untested || hasRight(area, position);
}

bool frmSearch::passesRightsTest(const QString& area, int position, const QString& refusal, RightUse use) const
{
    if (holdsRight(area, position, RightHolders::AdministratorsAndRestricted, use))
        return true;
    RefuseAtClick(refusal);
    return false;
}

void frmSearch::tabControlMain_BeforeItemClick(int index, bool& cancel)
{
    const bool guestViewer = gConciergeName == kGuestViewer;
    // Messages is index 3: a restricted user may open it but is refused 4 to 6, while the guest
    // viewer is refused from 3 on.
    if ((gRestricted && index > Messages) || (guestViewer && index >= Messages)) {
        Prompt::msgBox(kTabRefusal);
        cancel = true;
        return;
    }
    if (gConciergeName.isEmpty() || gAuthorized || gRestricted || guestViewer)
        return;
    // Rights positions count from 1 and tabs from 0: the Logbook, tab 2, is position 3, the one
    // Logon tests before it starts with today's entries.
    if (!hasRight(QStringLiteral("Tabs"), index + 1)) {
        RefuseAtClick(kTabRefusal);
        cancel = true;
    }
}

void frmSearch::tabControlMain_Select(int index)
{
    // The tab widget signals the change inside setCurrentIndex, so the flag has to be up around
    // that call for onMainTabChanged to see it.
    m_tabByCode = true;
    tabControlMain->setCurrentIndex(index);
    m_tabByCode = false;
    // A cancelled logon or a tab chosen by the logon can leave another tab in front by now; then
    // gCurrentTab is left alone.
    if (tabControlMain->currentIndex() == index)
        gCurrentTab = index;
}

void frmSearch::onMainTabChanged(int index)
{
    if (m_revertingTab)
        return;
    // Setting the old index signals a change again; m_revertingTab makes that nested call return
    // at once, so going back is neither checked nor prepared.
    auto goBack = [this] {
        m_revertingTab = true;
        tabControlMain->setCurrentIndex(m_shownTab);
        m_revertingTab = false;
    };
    if (!m_tabByCode) {
        // Told why not, the user still sees the tab and the page shown.
        ShowTabChosen(tabControlMain, m_shownTab);
        bool cancel = false;
        tabControlMain_BeforeItemClick(index, cancel);
        if (cancel) {
            goBack();
            return;
        }
        ShowTabChosen(tabControlMain, index);
    }
    const int previous = m_shownTab;
    m_shownTab = index;
    tabControlMain_SelectedChanged(index);
    // A cancelled logon leaves the tab unprepared: the previous tab comes back.
    if (gConciergeName.trimmed().isEmpty() && !mLogOffReset && tabControlMain->currentIndex() == index &&
        index != previous) {
        // Must come before goBack, which returns to whatever m_shownTab names.
        m_shownTab = previous;
        goBack();
    }
}

void frmSearch::tabControlMain_SelectedChanged(int index)
{
    txtOverlay->hide();
    if (gConciergeName.trimmed().isEmpty() && !mLogOffReset) {
        Logon(true);
        // Still nobody logged on means the logon was cancelled; onMainTabChanged finds the same
        // and brings the previous tab back.
        if (gConciergeName.trimmed().isEmpty())
            return;
        // The logon may itself have chosen a tab (start with today's entries); that choice stands.
        if (tabControlMain->currentIndex() != index)
            return;
    }
    gLastActivity = Clock::now();
    if (mTabChanging)
        return;
    // Blocks a second preparation while one runs. It is lowered at the end, so a return added in
    // between would leave later tabs unprepared.
    mTabChanging = true;

    // The tab text is padded, so " Logbook  " is trimmed and becomes "LOGBOOK" before it is
    // compared.
    const QString caption = tabControlMain->tabText(index).toUpper().trimmed();
    if (caption == QLatin1String("CONTACTS")) {
        setDefaultButton(pbSearch[0]);
    } else if (caption == QLatin1String("EVENTS")) {
        setDefaultButton(pbSearch[1]);
    } else if (caption == QLatin1String("LOGBOOK")) {
        m_pages->prepareLogbookTab();
    } else if (caption == QLatin1String("MESSAGES")) {
        prepareMessagesTab();
    } else if (caption == QLatin1String("OTHERS")) {
        for (int item = 7; item <= 10; ++item) {
            imgOthers[item]->show();
            lblOthers[item]->show();
        }
    } else if (caption == QLatin1String("PROFILES")) {
        m_profiles->prepareProfilesTab();
    } else if (caption == QLatin1String("ADMINISTRATION")) {
        m_admin->prepareAdministrationTab();
    }

    gCurrentTab = index;
    SetSearchStatus(QString::number(index), false);
    tmrResize->start();
    mTabChanging = false;
}

void frmSearch::prepareMessagesTab()
{
    m_messages->prepareTab();
}

// Takes the default mark from the old button before giving it to the new one, so passing the same
// button again works; null leaves the window without a default.
void frmSearch::setDefaultButton(QPushButton* button)
{
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    if (button)
        button->setDefault(true);
}

void frmSearch::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button of the tab, as in a dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_defaultButton &&
        m_defaultButton->isVisible() && m_defaultButton->isEnabled()) {
        // Choosing Others sets no default button, so the last tab's button may still be held; the
        // visibility test keeps Enter from pressing it on a page out of view.
        m_defaultButton->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
