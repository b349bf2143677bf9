// What the desk typed into a page or a pane stays when the page is brought into sight again: a
// click on its own tab, on its pane's link or icon, or a choice of the item it shows, made again
// while it shows. Every box each page of every window brings into sight is typed into, the page
// is shown again, and each box must still hold its typing; where the window asks first, Cancel
// keeps it. The same holds when a pane or panel is closed first, by its own Close, by Escape or
// by the title bar, and then opened again.
#include "DeskWindows.h"

#include "CloseWays.h"
#include "DeskScreen.h"
#include "DeskTyping.h"

#include <startup/Globals.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

namespace {

// Boxes whose typing a page shown again may replace: a search or a date the page shows by. None
// does so today; one that must is named here with its reason.
struct Refreshed
{
    const char* window;
    const char* control;
    const char* reason;
};
constexpr std::array<Refreshed, 0> kRefreshed{};

bool refreshed(const char* window, const QWidget* control)
{
    const QString name = ControlName(control);
    return std::any_of(kRefreshed.cbegin(), kRefreshed.cend(), [&](const Refreshed& r) {
        return qstrcmp(r.window, window) == 0 && name == QLatin1String(r.control);
    });
}

class TypingKeptSweepTest : public LoadedDeskWindowTest
{
protected:
    // Cancel for whatever the next steps ask.
    void answerCancel()
    {
        prompt.clear();
        for (int i = 0; i < 3; ++i)
            prompt.answer(Prompt::Answer::Cancel);
    }

    // The pages of the window, by VisitEveryPage's names, but the one it opens on (nothing
    // brings that one into sight again).
    static QStringList pagesOf(WindowOpeners& openers, const WindowCase& c)
    {
        QStringList pages;
        const std::unique_ptr<QWidget> window = openers.open(c);
        window->show();
        VisitEveryPage(window.get(), c, [&](const QString& page) {
            if (!page.isEmpty())
                pages << page;
        });
        window->hide();
        return pages;
    }

    // Types into every box the page brought into sight, in a window of its own, shows the page
    // again and answers Cancel to what it asks: each box must keep its typing. One line per fault.
    QStringList typeAndShowAgain(WindowOpeners& openers, const WindowCase& c, const QString& page)
    {
        const std::unique_ptr<QWidget> window = openers.open(c);
        window->show();
        SettleWindow(window.get());
        const QList<QWidget*> opened = TypableBoxes(window.get());
        ShowPage(window.get(), c, page);
        SettleWindow(window.get());
        const TypedBoxes typed(window.get(), opened, [&](const QWidget* box) { return !refreshed(c.name, box); });
        answerCancel();
        ShowPageAgain(window.get(), c, page);
        SettleWindow(window.get());
        const QStringList faults = typed.lost(page);
        prompt.clear();
        window->hide();
        return faults;
    }

    // The buttons in sight that close what they stand in.
    static QList<QPushButton*> closesInSight(QWidget* window)
    {
        QList<QPushButton*> found;
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            QString text = button->text();
            text.remove(QLatin1Char('&'));
            text = text.trimmed();
            if (button->isVisibleTo(window) && button->isEnabled() &&
                (text == QLatin1String("Close") || text == QLatin1String("Exit")))
                found << button;
        }
        return found;
    }

    // Shows the panes before this one, as the desk reaches it, and then the pane: the names of
    // the Closes that came into sight with it, its own.
    static QStringList showPane(QWidget* window, const WindowCase& c, const PaneStep& pane)
    {
        for (const PaneStep& before : c.panes) {
            if (before.name == pane.name)
                break;
            before.show(window);
        }
        SettleWindow(window);
        const QList<QPushButton*> closesBefore = closesInSight(window);
        pane.show(window);
        SettleWindow(window);
        QStringList own;
        for (QPushButton* close : closesInSight(window)) {
            if (!closesBefore.contains(close))
                own << ControlName(close);
        }
        return own;
    }

    // Opens the pane in a window of its own, the page the window opened on typed into first as the
    // desk fills an entry's page before its panel, types into every box the pane brought into
    // sight, closes it the given way ('close' names its own Close) answering Cancel to what is
    // asked, and opens it again: each box of the pane must still hold its typing. One line per
    // fault; the names of the pane's own Closes go to 'ownCloses', and nothing is closed when the
    // pane brings no box into sight whose typing is a value to keep ('typable' false).
    QStringList typeCloseAndReopen(WindowOpeners& openers, const WindowCase& c, const PaneStep& pane, CloseWay way,
                                   const QString& close = QString(), QStringList* ownCloses = nullptr,
                                   bool* typable = nullptr)
    {
        const std::unique_ptr<QWidget> window = openers.open(c);
        window->show();
        SettleWindow(window.get());
        const QList<QWidget*> opened = TypableBoxes(window.get());
        const auto keptValue = [&](const QWidget* box) { return !TypingIsNoValue(c.name, box); };
        const TypedBoxes first(window.get(), {}, keptValue);
        answerCancel();
        const QStringList own = showPane(window.get(), c, pane);
        if (ownCloses)
            *ownCloses = own;
        QPushButton* ownClose = nullptr;
        for (QPushButton* button : closesInSight(window.get())) {
            if (ControlName(button) == close)
                ownClose = button;
        }
        const QString how = pane.name + QStringLiteral(", ") +
                            (ownClose ? ControlName(ownClose) : QLatin1String(closeWayName(way)));
        const TypedBoxes typed(window.get(), opened, keptValue);
        if (typable)
            *typable = !typed.isEmpty();
        if (typed.isEmpty() || (way == CloseWay::CloseButton && !ownClose)) {
            window->hide();
            return {};
        }
        answerCancel();
        closeBy(window.get(), way, [ownClose] { ownClose->click(); });
        SettleWindow(window.get());
        if (!window->isVisible()) {
            const QString fault = how + (prompt.messages().isEmpty()
                                             ? QStringLiteral(": the window closed without a question")
                                             : QStringLiteral(": the window closed after Cancel"));
            prompt.clear();
            return {fault};
        }
        pane.show(window.get());
        SettleWindow(window.get());
        const QStringList faults = typed.lost(how + QStringLiteral(", opened again"));
        prompt.clear();
        window->hide();
        return faults;
    }
};

TEST_P(TypingKeptSweepTest, EveryPageShownAgainKeepsWhatWasTypedIntoIt)
{
    WindowOpeners openers;
    for (const WindowCase& c : DeskWindows()) {
        QStringList faults;
        for (const QString& page : pagesOf(openers, c))
            faults << typeAndShowAgain(openers, c, page);
        EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "") << c.name;
    }
}

// Every pane and panel of a window with a Save, closed by its own Close, by Escape and by the title
// bar with what was typed into it (values worth keeping), and opened again: the typing is there,
// kept by the window or by a question's Cancel.
TEST_P(TypingKeptSweepTest, EveryPaneClosedAndOpenedAgainKeepsWhatWasTypedIntoIt)
{
    WindowOpeners openers;
    for (const WindowCase& c : DeskWindows()) {
        if (HasNoSaveOfItsOwn(c.name))
            continue;
        QStringList faults;
        for (const PaneStep& pane : c.panes) {
            // A step that closes the panes before it opens nothing.
            if (pane.name.endsWith(QLatin1String("closed")))
                continue;
            QStringList closes;
            bool typable = false;
            faults << typeCloseAndReopen(openers, c, pane, CloseWay::Escape, QString(), &closes, &typable);
            if (!typable)
                continue;
            faults << typeCloseAndReopen(openers, c, pane, CloseWay::TitleBar);
            for (const QString& close : std::as_const(closes))
                faults << typeCloseAndReopen(openers, c, pane, CloseWay::CloseButton, close);
        }
        EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "") << c.name;
    }
}

QUORVEL_DB_TEST_SUITE(TypingKeptSweepTest);

} // namespace
