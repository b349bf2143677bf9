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
    {"frmLogbook_panel_stored_unlinked", "cmdExit"},
};

// Windows whose Close stands behind a pane, and the pane's own Close that brings it back: the entry
// window of a guest's entry with its panel shows the guest's profile in the entry page's place.
const CloseOf kPanesBeforeClose[] = {
    {"frmLogbook_panel_stored", "cmdClose"},
};

// Windows whose Cancel is the desk's own "drop it" (Send or Save and Cancel): only Escape asks.
const char* const kCancelDrops[] = {"frmEvtMessager", "frmOdsCodes", "frmSetMessager"};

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

class WindowCloseSweepTest : public LoadedDeskWindowTest
{
protected:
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
                if (!seen.contains(box) && !TypingIsNoValue(c.name, box))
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
        if (HasNoSaveOfItsOwn(c.name))
            continue;
        QStringList faults;
        for (const Typed& box : boxesOf(openers, c))
            faults << closeAfterTyping(openers, c, box);
        EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "") << c.name;
    }
}

QUORVEL_DB_TEST_SUITE(WindowCloseSweepTest);

} // namespace
