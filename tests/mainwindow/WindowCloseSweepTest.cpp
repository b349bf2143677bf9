// No window with a Save of its own drops what the desk typed without asking: every box of every
// page of every window is typed into, one at a time in a window of its own, and the window is
// closed by Escape and by its Close, each of which must ask the save question (answered Cancel,
// which keeps the window and the typing).
#include "DeskWindows.h"

#include "CloseWays.h"
#include "DeskScreen.h"
#include "DeskTyping.h"

#include <startup/Globals.h>

#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// Windows without a Save of their own: what is typed in them is a search, a password, a reason
// or a letter that their own buttons act on at once, and nothing is kept that a close could drop.
struct Exempt
{
    const char* window;
    const char* reason;
};
const Exempt kNoSaveOfTheirOwn[] = {
    {"frmChangePW", "OK changes the password; Cancel and Escape leave it as it was"},
    {"frmChangePW_firstUse", "OK changes the password; Cancel and Escape leave it as it was"},
    {"frmChangePWCC", "OK changes the card viewer's password; Cancel and Escape leave it"},
    {"frmGetContact", "a picker: what is typed searches"},
    {"frmGetProfile", "a picker: what is typed searches"},
    {"frmInputBox", "OK hands over what was typed; Cancel and Escape do not"},
    {"frmItinerary", "prints itineraries; the closing text typed is the printout's"},
    {"frmItineraryGI", "prints itineraries; the closing text typed is the printout's"},
    {"frmLogon", "OK logs on"},
    {"frmLostMatched", "Matched records the return; Close leaves the pair unmatched"},
    {"frmOpenTable", "Book Reservation books a time picked online; nothing is kept before"},
    {"frmProfileCor", "writes a letter out (print, e-mail, post); nothing is kept"},
    {"frmPropShow", "shows the installation's facts"},
    {"frmShowEncCC", "the reason and password typed serve one reveal"},
    {"frmShowEncCCP", "the reason and password typed serve one reveal"},
    {"frmShowRecord", "shows a record's text"},
    {"frmSpelling", "acts on each word at once"},
    {"frmTSCalendar", "shows the availability of the choices made"},
    {"frmVenCom", "runs reports; its selections are kept by the saved-selections window"},
    {"frmTickler", "opened here for no contact or category, it has nothing to save to; with an owner its close "
                   "asks (frmTicklerTest)"},
    {"frmWaitList", "opened here for no reservation type, its Save stays off; with one its close asks "
                    "(frmReservationCalendarTest)"},
    {"frmSearch", "the main window: closing it ends the program; its whiteboard's question is tested on its own"},
};

// Boxes whose typing is no value to keep: the date or number an action button acts on at once,
// a search, what a page shows, or a part of a value that is no value alone.
struct NotKept
{
    const char* window;
    const char* control;
    const char* reason;
};
const NotKept kNotKept[] = {
    {"frmConfigOpt", "txtSelect_0", "the date its maintenance button acts on"},
    {"frmConfigOpt", "txtSelect_1", "the date its maintenance button acts on"},
    {"frmConfigOpt", "txtSelect_2", "the date its maintenance button acts on"},
    {"frmConfigOpt", "txtSelect_3", "the date its maintenance button acts on"},
    {"frmConfigOpt", "txtDays", "the days an audit purge keeps"},
    {"frmConfigOpt", "txtCCPurgeDays", "stored only while its option is ticked"},
    {"frmConfigOpt", "txtLogCCPurgeDays", "stored only while its option is ticked"},
    {"frmExport", "QLineEdit in frmExport", "the file the export writes; a definition keeps it by its own Save"},
    {"frmGroups", "txtSelect_0", "the date Delete Departed Groups goes by"},
    {"frmInterfaceOpt", "txtSelect", "the name an import search looks for"},
    {"frmKeyControl", "txtData_1", "an employee a check-out looks up"},
    {"frmKeyControl", "txtData_2", "a key a check-out looks up"},
    {"frmKeyControl", "txtData_3", "an employee a check-in looks up"},
    {"frmKeyControl", "txtData_9", "a key a check-in looks up"},
    {"frmKeyControl", "txtSelect_0", "a report's date"},
    {"frmKeyControl", "txtSelect_1", "a report's date"},
    {"frmKeyControl", "txtSelect_2", "a report's date"},
    {"frmLostAndFound", "txtSelect_2", "the date a clean-up goes by"},
    {"frmLostAndFound", "txtSelect_3", "the date a clean-up goes by"},
    {"frmLostAndFound", "txtSelect_4", "the date a clean-up goes by"},
    {"frmLostFound", "txtSearch", "searches the list"},
    {"frmLostLost", "txtSearch", "searches the list"},
    {"frmPrintOpt", "txtSelect", "the dates of a hand-held rebuild"},
    {"frmQMaster", "txtAdminKey", "a key typed to unlock"},
    {"frmQuickViewer", "txtDisplay", "the calculator"},
    {"frmQuickViewer", "txtSelect_0", "the day a graph shows"},
    {"frmQuickViewer", "txtSelect_1", "a link's date: dates alone describe no link"},
    {"frmQuickViewer", "txtSelect_2", "a note's date: with no note typed nothing is stored"},
    {"frmQuickViewer", "txtSelect_3", "the dates a graph shows"},
    {"frmQuickViewer", "txtSelect_4", "the dates a graph shows"},
    {"frmQuickViewer", "txtSelect_5", "the day the diary shows"},
    {"frmQuickViewer", "txtSelect_6", "the dates a graph shows"},
    {"frmQuickViewer", "txtSelect_7", "the dates a graph shows"},
    {"frmQuickViewer", "txtSelect_8", "a note's date: with no note typed nothing is stored"},
    {"frmQuickViewer", "txtSelect_10", "a link's date: dates alone describe no link"},
    {"frmQuickViewer", "txtSelect_11", "the dates a graph shows"},
    {"frmQuickViewer", "txtSelect_12", "the dates a graph shows"},
    {"frmQuickViewer", "txtNotes", "a task's note, kept only for a task chosen from the list"},
    {"frmQuickViewer", "cboTaskType", "a new task's category: no task until one is typed"},
    {"frmRental1", "txtSelect_2", "a list's date"},
    {"frmRental1", "txtSelect_3", "a list's date"},
    {"frmReservation", "txtName", "searches by name"},
    {"frmReservation", "txtRowLimit", "kept only for a row chosen"},
    {"frmReservation", "txtAttendees", "the lines a sign-up sheet prints"},
    {"frmReservation", "txtReservation", "a booking, made at once by Book"},
    {"frmReservation", "txtCost", "a booking, made at once by Book"},
    {"frmStaffPlus", "txtReplaceMsgGroup", "a new name for the group typed above: no change alone"},
    {"frmStaffPlus_member", "txtReplaceMsgGroup", "a new name for the group typed above: no change alone"},
    {"frmTSPSchedule", "txtWeeks", "the weeks a rotation covers, used at once by its button"},
    {"frmTSPSchedule", "txtSelect_2", "the week a rotation starts, used at once by its button"},
};

// Whole kinds of boxes of a window whose typing is no value to keep, by name prefix.
const NotKept kNotKeptKinds[] = {
    {"frmRental1", "txtName_", "the guest of a check-out, made at once by Check Out"},
    {"frmRental1", "txtRoomNumber_", "the guest of a check-out, made at once by Check Out"},
    {"frmRental1", "txtGuestCharge_", "the charge of a check-out, made at once by Check Out"},
    {"frmRental1", "txtQuantity_", "the quantity of an issue, made at once by Issue Item"},
    {"frmRental1", "txtSelect_", "a check-out's return date or a list's date"},
    {"frmReservation", "txtSelect_", "a booking's or a search's date"},
    {"frmTimedService", "txtSelect_", "the day or dates a page shows"},
    {"frmTimedService", "cboDEElement_", "list boxes typed into to find an entry: the link keeps the entry chosen"},
};

// The Close of windows that show more than one.
struct CloseOf
{
    const char* window;
    const char* button;
};
const CloseOf kCloseButtons[] = {
    {"frmLogbook", "cmdExit"},
    {"frmLogbook_panel", "cmdExit"},
    {"frmLogbook_guests", "cmdExit"},
    {"frmLogbook_panel_stored", "cmdExit"},
};

// Windows whose Close stands behind a pane, and the pane's own Close that brings it back: the entry
// window of a guest's entry with its panel shows the guest's profile in the entry page's place.
const CloseOf kPanesBeforeClose[] = {
    {"frmLogbook_panel_stored", "cmdClose"},
};

// Windows whose Cancel is the desk's own "drop it" (Send or Save and Cancel): only Escape asks.
const char* const kCancelDrops[] = {"frmEvtMessager", "frmOdsCodes", "frmSetMessager"};

bool exempt(const char* window)
{
    return std::any_of(std::begin(kNoSaveOfTheirOwn), std::end(kNoSaveOfTheirOwn),
                       [window](const Exempt& e) { return qstrcmp(e.window, window) == 0; });
}

bool notKept(const char* window, const QWidget* control)
{
    const QString name = ControlName(control);
    const auto matches = [&](const NotKept& n, bool kind) {
        return qstrcmp(n.window, window) == 0 &&
               (kind ? name.startsWith(QLatin1String(n.control)) : name == QLatin1String(n.control));
    };
    return std::any_of(std::begin(kNotKept), std::end(kNotKept), [&](const NotKept& n) { return matches(n, false); }) ||
           std::any_of(std::begin(kNotKeptKinds), std::end(kNotKeptKinds),
                       [&](const NotKept& n) { return matches(n, true); });
}

QString closeButtonOf(const char* window)
{
    for (const CloseOf& c : kCloseButtons) {
        if (qstrcmp(c.window, window) == 0)
            return QLatin1String(c.button);
    }
    return {};
}

// Closes the pane that hides the window's Close, where one does.
void closePaneBefore(QWidget* window, const char* name)
{
    for (const CloseOf& c : kPanesBeforeClose) {
        if (qstrcmp(c.window, name) != 0)
            continue;
        if (auto* pane = window->findChild<QPushButton*>(QLatin1String(c.button)); pane && pane->isVisibleTo(window))
            pane->click();
    }
}

bool cancelDrops(const char* window)
{
    return std::any_of(std::begin(kCancelDrops), std::end(kCancelDrops),
                       [window](const char* w) { return qstrcmp(w, window) == 0; });
}

bool closeCaption(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    return text == QLatin1String("Close") || text == QLatin1String("Exit");
}

QPushButton* closeButton(QWidget* window, const QString& name)
{
    QList<QPushButton*> found;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isVisibleTo(window) && button->isEnabled() &&
            (name.isEmpty() ? closeCaption(button->text()) : button->objectName() == name))
            found << button;
    }
    return found.size() == 1 ? found.first() : nullptr;
}

// A box of one page of a window, found again in a window opened afresh by its name and, among
// boxes of one name, its place.
struct Typed
{
    QString page;
    QString name;
    int place;
};

// The place of the box among the boxes in sight of the same name.
int placeOf(const QList<QWidget*>& boxes, const QWidget* box)
{
    const QString name = ControlName(box);
    int place = 0;
    for (const QWidget* other : boxes) {
        if (other == box)
            return place;
        place += ControlName(other) == name ? 1 : 0;
    }
    return -1;
}

QWidget* boxAt(const QList<QWidget*>& boxes, const Typed& typed)
{
    for (QWidget* box : boxes) {
        if (ControlName(box) == typed.name && placeOf(boxes, box) == typed.place)
            return box;
    }
    return nullptr;
}

class WindowCloseSweepTest : public DeskWindowTest
{
protected:
    // The options are read, as at every desk: windows offer their Save only then.
    void SetUp() override
    {
        DeskWindowTest::SetUp();
        gGlobalsLoaded = true;
    }
    void TearDown() override
    {
        gGlobalsLoaded = false;
        DeskWindowTest::TearDown();
    }

    // Every box in sight on every page of the window, each once, with the first page showing it.
    static QList<Typed> boxesOf(WindowOpeners& openers, const WindowCase& c)
    {
        QList<Typed> boxes;
        const std::unique_ptr<QWidget> window = openers.open(c);
        window->show();
        QList<const QWidget*> seen;
        VisitEveryPage(window.get(), c, [&](const QString& page) {
            SettleWindow(window.get());
            const QList<QWidget*> inSight = TypableBoxes(window.get());
            for (QWidget* box : inSight) {
                if (!seen.contains(box) && !notKept(c.name, box))
                    boxes << Typed{page, ControlName(box), placeOf(inSight, box)};
                seen << box;
            }
        });
        window->hide();
        return boxes;
    }

    // Types into the box in a window of its own and closes it by Escape, then by its Close,
    // answering Cancel: each must ask and keep the window. What went wrong, one line each.
    QStringList closeAfterTyping(WindowOpeners& openers, const WindowCase& c, const Typed& box)
    {
        QStringList faults;
        const std::unique_ptr<QWidget> window = openers.open(c);
        window->show();
        QCoreApplication::processEvents();
        const auto check = [&] {
            SettleWindow(window.get());
            QWidget* control = boxAt(TypableBoxes(window.get()), box);
            if (!control) {
                faults << box.name + QStringLiteral(": not found again on ") + box.page;
                return;
            }
            if (!TypeInto(control))
                return;
            for (const CloseWay way : {CloseWay::Escape, CloseWay::CloseButton}) {
                if (way == CloseWay::CloseButton && cancelDrops(c.name))
                    continue;
                if (way == CloseWay::CloseButton)
                    closePaneBefore(window.get(), c.name);
                QPushButton* close = closeButton(window.get(), closeButtonOf(c.name));
                if (way == CloseWay::CloseButton && !close) {
                    faults << box.name + QStringLiteral(": no single Close in sight");
                    continue;
                }
                prompt.clear();
                prompt.answer(Prompt::Answer::Cancel);
                closeBy(window.get(), way, [close] { close->click(); });
                const QString how = box.name + QStringLiteral(" (") + box.page + QStringLiteral("): ") +
                                    QLatin1String(closeWayName(way));
                // A window that Escape does not close keeps the typing without a question.
                if (prompt.messages().isEmpty() && window->isVisible())
                    continue;
                if (prompt.messages().isEmpty())
                    faults << how + QStringLiteral(" dropped the typing");
                else if (prompt.messages().first().buttons != Prompt::Buttons::YesNoCancel)
                    faults << how + QStringLiteral(" showed \"") + prompt.messages().first().text + QLatin1Char('"');
                else if (!window->isVisible())
                    faults << how + QStringLiteral(" closed after Cancel");
                if (!window->isVisible())
                    return;
            }
        };
        SettleWindow(window.get());
        ShowPage(window.get(), c, box.page);
        check();
        prompt.clear();
        window->hide();
        return faults;
    }
};

TEST_P(WindowCloseSweepTest, EveryWindowWithASaveAsksBeforeEscapeOrCloseDropsWhatWasTyped)
{
    WindowOpeners openers;
    for (const WindowCase& c : DeskWindows()) {
        if (exempt(c.name))
            continue;
        QStringList faults;
        for (const Typed& box : boxesOf(openers, c))
            faults << closeAfterTyping(openers, c, box);
        EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "") << c.name;
    }
}

QUORVEL_DB_TEST_SUITE(WindowCloseSweepTest);

} // namespace
