// A save reached by the question a window asks as it closes is a write like its Save button's: every
// page of every window with a Save of its own is typed into by an administrator, whose account is
// then switched off (Status "I"), made read-only or removed while the window stays open, as from
// another workstation; the window is closed by its title bar and the question answered Yes. The
// save must be refused with the refusal its own Save gives, said before anything else, nothing
// may be stored, and the window must stay open with what was typed.
#include "CommandRights.h"
#include "DeskWindows.h"

#include "CloseWays.h"
#include "DeskScreen.h"
#include "DeskTyping.h"
#include "QueryRows.h"

#include <common/frmInternational.h>
#include <common/frmOtherData.h>
#include <contacts/frmContactDoc.h>
#include <messages/frmEditMsgCtr.h>
#include <platform/db/AccountWrites.h>
#include <platform/db/Db.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/UserRights.h>

#include <QPointer>
#include <QSet>

#include <gtest/gtest.h>

namespace switched_off_saves {

// The administrator DeskWindows logs on (the new install's manager).
constexpr qint32 kManagerId = 1;

// How the account that typed is switched off while its window stays open.
struct SwitchOff
{
    const char* how;
    std::function<void()> apply;
    std::function<void()> undo;
};

void setManager(const char* column, const QVariant& value)
{
    // The column is the test's own constant.
    Sql::exec(Db::main(),
              QStringLiteral("UPDATE Zedodidur SET ") + QLatin1String(column) +
                  QStringLiteral(" = ? WHERE ConciergeID = ?"),
              {value, kManagerId});
}

const QList<SwitchOff>& switchOffs()
{
    static const QList<SwitchOff> ways = {
        {"switched off", [] { setManager("Status", QStringLiteral("I")); },
         [] { setManager("Status", QStringLiteral("A")); }},
        {"made read-only", [] { setManager("ReadOnly", 1); }, [] { setManager("ReadOnly", 0); }},
        // The account's row gone, its user still logged on: the same as the staff window's delete.
        {"removed", [] { gConciergeID = 424242; }, [] { gConciergeID = kManagerId; }},
    };
    return ways;
}

// The window a DeskWindows case opens: its name up to a first '_'.
QString windowClass(const char* caseName)
{
    return QString::fromLatin1(caseName).section(QLatin1Char('_'), 0, 0);
}

bool listedWindow(const char* windows, const QString& name)
{
    return QString::fromLatin1(windows).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(name);
}

// The refusals the window's own commands give (CommandRights.h).
QSet<QString> refusalsOf(const QString& window)
{
    QSet<QString> refusals;
    for (const WindowCommands& line : kWindowCommands) {
        if (line.right.refusal && listedWindow(line.window, window))
            refusals.insert(QLatin1String(line.right.refusal));
    }
    return refusals;
}

// The child windows that ask the test their opener hands over are handed their line's.
void handOver(QWidget* window)
{
    const QString name = QString::fromLatin1(window->metaObject()->className());
    const WindowCommands* line = nullptr;
    for (const WindowCommands& each : kWindowCommands) {
        if (each.right.refusal && listedWindow(each.window, name)) {
            line = &each;
            break;
        }
    }
    if (!line)
        return;
    const CommandRight right = line->right;
    const auto test = [right] {
        return RightAtClick(QLatin1String(right.area), qint16(right.position), QLatin1String(right.refusal));
    };
    if (auto* editor = qobject_cast<frmOtherData*>(window))
        editor->setRightAtClick(test);
    else if (auto* links = qobject_cast<frmContactDoc*>(window))
        links->setRightAtClick(test);
    else if (auto* texts = qobject_cast<frmInternational*>(window))
        texts->setRightAtClick(test);
    else if (auto* page = qobject_cast<frmEditMsgCtr*>(window))
        page->setRightAtClick(test);
}

bool isQuestion(const Prompt::Message& message)
{
    return message.buttons == Prompt::Buttons::YesNo || message.buttons == Prompt::Buttons::YesNoCancel;
}

class SwitchedOffSavesSweepTest : public LoadedDeskWindowTest
{
protected:
    void TearDown() override
    {
        gGlobalsLoaded = false;
        LoadedDeskWindowTest::TearDown();
    }

    // Opens the window on the page, types into every box of it whose typing is a value to keep,
    // and closes it by the title bar answering Yes as each switched-off account. One line a fault;
    // 'asked' counts the closes that asked the question.
    QStringList typeAndCloseSwitchedOff(WindowOpeners& openers, const WindowCase& c, const QString& page, int& asked)
    {
        QStringList faults;
        // What a window says as it opens or shows a page is no matter here.
        prompt.allowUnexpected();
        const std::unique_ptr<QWidget> opened = openers.open(c);
        QPointer<QWidget> window = opened.get();
        handOver(window);
        window->show();
        SettleWindow(window);
        ShowPage(window, c, page);
        SettleWindow(window);
        QList<QPointer<QWidget>> typed;
        QStringList texts;
        for (QWidget* box : TypableBoxes(window)) {
            if (!TypingIsNoValue(c.name, box) && TypeInto(box))
                typed << box;
        }
        for (const QPointer<QWidget>& box : typed)
            texts << TypedText(box);
        SettleWindow(window);
        const QSet<QString> refusals = refusalsOf(windowClass(c.name));
        const QString where = QLatin1String(c.name) + (page.isEmpty() ? QString() : QStringLiteral(" ") + page);
        for (const SwitchOff& off : switchOffs()) {
            if (typed.isEmpty() || !window || !window->isVisible())
                break;
            off.apply();
            const QStringList before = EveryTableRows();
            prompt.clear();
            prompt.answer(Prompt::Answer::Yes);
            closeBy(window, CloseWay::TitleBar, {});
            SettleWindow(window);
            const QList<Prompt::Message> said = prompt.messages();
            const QStringList after = EveryTableRows();
            off.undo();
            const QString how = where + QStringLiteral(", ") + QLatin1String(off.how);
            const auto question = std::find_if(said.cbegin(), said.cend(), isQuestion);
            if (question == said.cend()) {
                // Nothing asked: the page's typing is no value the window keeps; nothing to save.
                if (after != before)
                    faults << how + QStringLiteral(": closed without a question and stored");
                break;
            }
            ++asked;
            const auto answer = std::next(question);
            const QString first = answer == said.cend() ? QString() : answer->text;
            if (!refusals.contains(first))
                faults << how + QStringLiteral(": Yes said \"") + first + QStringLiteral("\", not the Save's refusal");
            if (after != before) {
                QStringList changed;
                for (const QString& row : after) {
                    if (!before.contains(row))
                        changed << row;
                }
                faults << how + QStringLiteral(": stored ") + changed.mid(0, 2).join(QStringLiteral(" / "));
            }
            if (!window->isVisible()) {
                faults << how + QStringLiteral(": the window closed");
                break;
            }
            for (qsizetype i = 0; i < typed.size(); ++i) {
                if (!typed.at(i) || TypedText(typed.at(i)) != texts.at(i))
                    faults << how + QStringLiteral(": lost the typing of ") +
                                  (typed.at(i) ? ControlName(typed.at(i)) : QStringLiteral("a box"));
            }
        }
        prompt.clear();
        prompt.allowUnexpected(false);
        if (window)
            window->hide();
        return faults;
    }
};

TEST_P(SwitchedOffSavesSweepTest, EveryWindowClosedWithTypingRefusesTheSaveOfASwitchedOffAccount)
{
    gGlobalsLoaded = true;
    WindowOpeners openers;
    int asked = 0;
    for (const WindowCase& c : DeskWindows()) {
        // The main window's close ends the program; its panes' saves are its commands'.
        if (HasNoSaveOfItsOwn(c.name) || windowClass(c.name) == QLatin1String("frmSearch"))
            continue;
        QStringList pages{QString()};
        {
            prompt.allowUnexpected();
            const std::unique_ptr<QWidget> window = openers.open(c);
            window->show();
            VisitEveryPage(window.get(), c, [&](const QString& page) {
                // A step that closes the panes before it opens nothing new.
                if (!page.isEmpty() && !page.endsWith(QLatin1String("closed")))
                    pages << page;
            });
            prompt.clear();
            prompt.allowUnexpected(false);
            window->hide();
        }
        QStringList faults;
        for (const QString& page : std::as_const(pages))
            faults << typeAndCloseSwitchedOff(openers, c, page, asked);
        EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "") << c.name;
    }
    // The sweep reached the question in most windows with a Save.
    EXPECT_GT(asked, 250);
}

QUORVEL_DB_TEST_SUITE(SwitchedOffSavesSweepTest);

} // namespace switched_off_saves
