// A new site's lists and grids that stay empty until a list of choices is set up say so, and where
// it is set up, inside themselves. Every page and pane of every window is opened on a new install;
// every list or grid in sight that holds no rows must show its note (common/EmptyListNote.h), or be
// named below with the reason it is empty there for another cause.
#include "DeskWindows.h"

#include "DeskScreen.h"
#include "WindowShot.h"

#include <common/EmptyListNote.h>
#include <common/MSFlexGrid.h>
#include <startup/Globals.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// Lists empty on a new site for a reason of their own: the answer of a search, a choice or a
// typed number of the same window, or the rows the record itself is given there. (A list filled
// from a set-up list of the site says where that list is set up instead.)
struct Exempt
{
    const char* window;
    const char* control;
    const char* reason;
};
constexpr const char* kFound = "the answer of a search, a report or a look-up the desk runs in the window";
constexpr const char* kOwnRows = "the rows of the record the window shows, added to it there";
constexpr const char* kAddedHere = "filled right there, with the Add or Save beside it";
constexpr const char* kChosen = "what the desk chooses in another list or box of the same window";
constexpr const char* kRecord =
    "a record of what the desk did (logons, messages, tasks, wait lists), empty until it happens";
// The categories used most, none before the first entries (a site without categories is told where
// they are set up).
constexpr const char* kMostUsed = "the categories of the most entries, none before the first entry";
constexpr std::array<Exempt, 123> kEmptyForAReason{{
    {"frmConfigOpt", "grdBadLogons", kRecord},
    {"frmConfigOpt", "lstCorrespondence", kAddedHere},
    {"frmConfigOpt", "lstLogbookElements", kChosen},
    {"frmContactDoc", "grdDocument", kOwnRows},
    {"frmContactDoc", "lstFiles", kFound},
    {"frmContactForm_stored", "grdContactInfo", kOwnRows},
    {"frmContactForm_stored", "grdDocument", kOwnRows},
    {"frmContactType", "grdTypes", kAddedHere},
    {"frmCopyDatabase", "grdCheck", kFound},
    {"frmDEFormD", "lstDynamic", kChosen},
    {"frmDEFormD", "lstFormDynamic", kChosen},
    {"frmEditMsgCtr", "grdMessage", kRecord},
    {"frmEvent", "grdDocument", kOwnRows},
    {"frmEvtMessager", "lstSelected", kChosen},
    {"frmExport", "lvwLogCatItems", kChosen},
    {"frmGetContact", "MSFlexGrid in frmGetContact", kFound},
    {"frmGetProfile", "grdSearch", kFound},
    {"frmGroupLog", "grdSchedule", kOwnRows},
    {"frmGroupLog_panel", "grdSchedule", kOwnRows},
    {"frmGroupLog_panel_stored", "grdSchedule", kOwnRows},
    {"frmGroups", "grdGroup", kFound},
    {"frmGroupsD", "grdDocument", kOwnRows},
    {"frmGroupsD", "grdSchedule", kOwnRows},
    {"frmGroupsD_stored", "grdDocument", kOwnRows},
    {"frmGroupsD_stored", "grdSchedule", kOwnRows},
    {"frmInterfaceOpt", "MSFlexGrid", kFound},
    {"frmInterfaceOpt", "QListWidget", kChosen},
    {"frmInterfaceOpt", "QTreeWidget", kAddedHere},
    {"frmItinerary", "grdGuestSearch", kFound},
    {"frmItineraryGI", "grdGuestSearch", kFound},
    {"frmKeyAssign", "grdKeySelected", kChosen},
    {"frmKeyControl", "grdEmployee", kAddedHere},
    {"frmKeyControl", "grdKeyControl", kRecord},
    {"frmKeyControl", "grdKeyMaster", kAddedHere},
    {"frmKeyControl", "grdReportA", kFound},
    {"frmKeyControl", "grdReportK", kFound},
    {"frmLanguage", "grdUsers", kChosen},
    {"frmLogbook", "grdDocument", kOwnRows},
    {"frmLogbookMsgs", "grdHistory", kRecord},
    {"frmLogbook", "lstTypes10", kMostUsed},
    {"frmLogbook_panel", "lstTypes10", kMostUsed},
    {"frmLogbookMsgs", "grdMessages", kRecord},
    {"frmLogbook_guests", "grdCreditCards", kFound},
    {"frmLogbook_guests", "grdProfiler", kFound},
    {"frmLogbook_guests", "grdSelect", kFound},
    {"frmLogbook_panel", "grdDocument", kOwnRows},
    {"frmLogbook_panel_stored", "grdCreditCards", kFound},
    {"frmLogbook_panel_stored", "grdDocument", kOwnRows},
    {"frmLogbook_panel_stored", "grdProfiler", kFound},
    {"frmLogbook_panel_stored", "grdSelect", kFound},
    {"frmLogbook_panel_stored_unlinked", "grdDocument", kOwnRows},
    {"frmLostAndFound", "grdSearch", kFound},
    {"frmLostAndFound", "lstCategory", kAddedHere},
    {"frmLostAndFound", "lstCategoryItem", kAddedHere},
    {"frmLostFound", "grdSearch", kFound},
    {"frmLostLost", "grdSearch", kFound},
    {"frmOpenTable", "grdSchedule", kFound},
    {"frmOtherData", "lstOtherValue", kAddedHere},
    {"frmProfileEdit", "grdContactHistory", kOwnRows},
    {"frmProfileEdit", "grdCreditCards", kOwnRows},
    {"frmProfileEdit", "grdGroupLogs", kOwnRows},
    {"frmProfileEdit", "grdLogbook", kOwnRows},
    {"frmProfileEdit_stored", "grdContactHistory", kOwnRows},
    {"frmProfileEdit_stored", "grdCreditCards", kOwnRows},
    {"frmProfileEdit_stored", "grdDocument", kOwnRows},
    {"frmProfileEdit_stored", "grdGroupLogs", kOwnRows},
    {"frmProfileEdit_stored", "grdLogbook", kOwnRows},
    {"frmQMaster", "lstKeys", kFound},
    {"frmQMaster", "lstResults", kFound},
    {"frmQuickViewer", "grdAGraph", kFound},
    {"frmQuickViewer", "grdBGraph", kFound},
    {"frmQuickViewer", "grdCGraph", kFound},
    {"frmQuickViewer", "grdConEvent", kFound},
    {"frmQuickViewer", "grdConcierge", kFound},
    {"frmQuickViewer", "grdDaily", kRecord},
    {"frmQuickViewer", "grdDocuments", kRecord},
    {"frmQuickViewer", "grdGraph", kFound},
    {"frmQuickViewer", "grdMemos", kRecord},
    {"frmQuickViewer", "grdTaskMaster", kAddedHere},
    {"frmQuickViewer", "grdTaskStatus", kRecord},
    {"frmQuickViewer", "grdWhenRead", kRecord},
    {"frmQuickViewer", "lstCategory_1", kAddedHere},
    {"frmQuickViewer", "lstFiles", kFound},
    {"frmRental1", "grdItems_4", kAddedHere},
    {"frmRental1", "grdItems_5", kAddedHere},
    {"frmRental1", "grdItems_6", kAddedHere},
    {"frmRental1", "grdParCheck", kOwnRows},
    {"frmRental1", "grdSchedule", kOwnRows},
    {"frmRental1", "grdSearch", kFound},
    {"frmReservation", "grdByName", kFound},
    {"frmReservation", "grdDocument", kOwnRows},
    {"frmReservation", "grdItems", kAddedHere},
    {"frmReservation", "grdRowLimits", kAddedHere},
    {"frmReservation", "grdSearch", kFound},
    {"frmReservation", "grdUnavailable", kFound},
    {"frmReservation", "grdWaitList", kFound},
    {"frmReservation", "lstCorrespondence", kAddedHere},
    {"frmReservation", "lstResType", kAddedHere},
    {"frmSearch", "grdProfiler", kFound},
    {"frmSearch", "grdSearch_0", kFound},
    {"frmSearch", "grdSearch_1", kFound},
    {"frmSearch", "grdSearch_2", kFound},
    {"frmSearch", "grdSearch_3", kFound},
    {"frmSearch", "grdSearch_4", kFound},
    {"frmSearch", "lstSelected", kChosen},
    {"frmSearch", "lvwKeywords", kAddedHere},
    {"frmSetMessager", "lstSelected", kChosen},
    {"frmSpelling", "lstSuggestions", kFound},
    {"frmStaffPlus", "lstMsgGroups", kAddedHere},
    {"frmStaffPlus_member", "lstMsgGroups", kAddedHere},
    {"frmStaffPlus_member", "lstSLSkill", kChosen},
    {"frmStaffPlus_member", "lstSelected", kChosen},
    {"frmStaffPlus_member", "lstSelectedR", kChosen},
    {"frmTSPSchedule", "grdMPS", kAddedHere},
    {"frmTSPSchedule", "grdScheduleDates", kAddedHere},
    {"frmTickler", "grdTickler", kOwnRows},
    {"frmTimedService", "grdScheduleDates", kAddedHere},
    {"frmTimedService", "grdServices", kAddedHere},
    {"frmTimedService", "lstCategories", kChosen},
    {"frmTimedService", "lstProvider", kAddedHere},
    {"frmTimedService", "lstSelected", kChosen},
    {"frmVenCom", "grdSearch", kFound},
    {"frmWaitList", "grdWaitList", kRecord},
}};

bool exempt(const char* window, const QString& control)
{
    return std::any_of(kEmptyForAReason.cbegin(), kEmptyForAReason.cend(), [&](const Exempt& e) {
        return qstrcmp(e.window, window) == 0 && control == QLatin1String(e.control);
    });
}

bool isEmptyView(const QAbstractItemView* view)
{
    const int heading = qobject_cast<const MSFlexGrid*>(view) ? static_cast<const MSFlexGrid*>(view)->FixedRows() : 0;
    return !view->model() || view->model()->rowCount() <= heading;
}

// The lists and grids of the window in sight, but the pop-up lists of its combo boxes.
QList<QAbstractItemView*> viewsInSight(QWidget* window)
{
    QList<QAbstractItemView*> views;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        // A grid's heading is part of the grid, not a list of its own.
        if (!view->isVisibleTo(window) || qobject_cast<QHeaderView*>(view))
            continue;
        bool inCombo = false;
        for (const QWidget* above = view->parentWidget(); above && above != window; above = above->parentWidget())
            inCombo = inCombo || qobject_cast<const QComboBox*>(above);
        if (!inCombo)
            views << view;
    }
    return views;
}

class EmptyListsSweepTest : public LoadedDeskWindowTest
{
};

TEST_P(EmptyListsSweepTest, EveryEmptyListOfANewSiteSaysWhereItIsFilled)
{
    WindowOpeners openers;
    QStringList silent;
    for (const WindowCase& c : DeskWindows()) {
        const std::unique_ptr<QWidget> window = openers.open(c);
        window->show();
        SettleWindow(window.get());
        QStringList seen;
        prompt.allowUnexpected();
        VisitEveryPage(window.get(), c, [&](const QString& page) {
            QCoreApplication::processEvents();
            // The notes as the desk sees them, in the windows a new site met them in first.
            if (page.isEmpty() && QStringList{QStringLiteral("frmKeyAssign"), QStringLiteral("frmReservation"),
                                              QStringLiteral("frmTimedService"), QStringLiteral("frmSelectPhoto")}
                                      .contains(QLatin1String(c.name)))
                SaveWindowShot(window.get(), QStringLiteral("EmptyList_") + QLatin1String(c.name));
            for (QAbstractItemView* view : viewsInSight(window.get())) {
                const QString name = ControlName(view);
                if (seen.contains(name) || !isEmptyView(view) || exempt(c.name, name))
                    continue;
                seen << name;
                if (EmptyListNoteShown(view).isEmpty())
                    silent << QLatin1String(c.name) + QStringLiteral(" ") + page + QStringLiteral(": ") + name;
            }
        });
        window->hide();
    }
    EXPECT_EQ(silent.join(QLatin1Char('\n')).toStdString(), "");
}

QUORVEL_DB_TEST_SUITE(EmptyListsSweepTest);

} // namespace
