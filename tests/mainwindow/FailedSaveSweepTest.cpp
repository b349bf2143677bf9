// A save that fails says so every time. With the database server away (its address turning every
// connection away), every Save in sight on every page of every window with a Save of its own is
// pressed twice after typing into the page, and each window is closed by its title bar with the
// save question answered Yes, twice: each try must show a box, none may say that a right is
// missing, and the window must stay with what was typed and ask again. The server goes away for the whole try
// (the click's rights read fails first) or as the try sends its first change (the store's save
// fails). The embedded database has no server to lose; a rights read that fails for another cause
// is swept in CommandRightsSweepTest.
#include "DeskWindows.h"

#include "CloseWays.h"
#include "DeskScreen.h"
#include "DeskTyping.h"
#include "ServerDoor.h"

#include <platform/db/LostConnection.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Saves whose button writes no store: a file the desk chooses.
struct NoStore
{
    const char* window;
    const char* button;
    const char* reason;
};
const NoStore kNoStore[] = {
    {"frmRecordView", "cmdSaveAs", "writes the masked record to a file the desk chooses"},
};

// Boxes whose typing the save question's Yes moves into the window before the save: the typing is
// kept there, not in the box.
const NoStore kMovedBeforeTheSave[] = {
    {"frmDesignEdit", "txtLabel", "the line typed is added to the design, then the design is saved"},
};

bool movedBeforeTheSave(const char* window, const QWidget* box)
{
    return std::any_of(std::begin(kMovedBeforeTheSave), std::end(kMovedBeforeTheSave), [&](const NoStore& n) {
        return qstrcmp(n.window, window) == 0 && ControlName(box) == QLatin1String(n.button);
    });
}

bool savesNoStore(const char* window, const QString& button)
{
    return std::any_of(std::begin(kNoStore), std::end(kNoStore), [&](const NoStore& n) {
        return qstrcmp(n.window, window) == 0 && button == QLatin1String(n.button);
    });
}

// The boxes of the page typed into: those whose typing is a value the window keeps in the box.
TypedBoxes typePage(QWidget* window, const char* name)
{
    return TypedBoxes(window, {}, [name](const QWidget* box) {
        return !TypingIsNoValue(name, box) && !movedBeforeTheSave(name, box);
    });
}

// The Saves in sight on the page shown.
QList<QAbstractButton*> savesInSight(QWidget* window)
{
    QList<QAbstractButton*> found;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->objectName().contains(QLatin1String("Save")) && button->isVisibleTo(window) && button->isEnabled())
            found << button;
    }
    return found;
}

// A box that tells the lost server in its own words.
bool tellsTheLoss(const QString& text)
{
    return text == LostConnection::serverAwayMessage() || text == LostConnection::changeLostMessage();
}

enum class Cut { Whole, AtChange };

class FailedSaveSweepTest : public LoadedDeskWindowTest
{
protected:
    void SetUp() override
    {
        LoadedDeskWindowTest::SetUp();
        if (backend() != Backend::Postgres)
            GTEST_SKIP() << "the embedded database has no server to lose";
        m_door = MainThroughDoor();
        // Yes to the save question and to what a save asks on its way, OK to a box, Cancel to a
        // Retry (so that nothing tries for ever); past a dozen boxes the safe answer.
        prompt.whileShown([this] {
            const Prompt::Buttons buttons = prompt.messages().last().buttons;
            if (prompt.messages().size() > 12)
                prompt.answer(Prompt::defaultAnswer(buttons));
            else if (buttons == Prompt::Buttons::RetryCancel)
                prompt.answer(Prompt::Answer::Cancel);
            else
                prompt.answer(Prompt::firstButton(buttons));
        });
    }
    void TearDown() override
    {
        prompt.whileShown({});
        if (m_door)
            m_door->open();
        m_door.reset();
        LoadedDeskWindowTest::TearDown();
    }

    // What the desk was shown by one try with the server away, as faults, one line each.
    QStringList toldOfTry(QWidget* window, const TypedBoxes& typed, const QString& how)
    {
        QStringList faults;
        const QStringList texts = prompt.texts();
        if (texts.isEmpty())
            faults << how + QStringLiteral(": nothing was said");
        for (const QString& text : texts) {
            if (text.contains(QLatin1String("not authorized")))
                faults << how + QStringLiteral(": the lost server was told as a missing right: ") + text;
        }
        m_toldTheLoss += std::count_if(texts.cbegin(), texts.cend(), tellsTheLoss) > 0 ? 1 : 0;
        if (!window->isVisible())
            faults << how + QStringLiteral(": the window closed");
        else
            faults << typed.lost(how);
        return faults;
    }

    // Takes the server away for one try: for the whole try, so that the click's rights read fails
    // first, or at the first change the try sends, so that the store's own save fails.
    void goAway(Cut cut)
    {
        m_door->open();
        if (cut == Cut::Whole)
            m_door->close();
        else
            m_door->closeAtNextChange();
    }
    // Whether the try met the server away: a try that sent no change found it there (its checks
    // refused it first, or it stored nothing), and says what it will.
    bool metTheCut(Cut cut) const { return cut == Cut::Whole || m_door->closedAtChange(); }

    // Presses each Save of the page not pressed yet in this window, twice, with the server away
    // after typing into the page.
    QStringList pressSaves(WindowOpeners& openers, const WindowCase& c, const QString& page, QStringList& pressed,
                           Cut cut)
    {
        QStringList faults;
        const std::unique_ptr<QWidget> window = openers.open(c);
        window->show();
        SettleWindow(window.get());
        ShowPage(window.get(), c, page);
        SettleWindow(window.get());
        QList<QAbstractButton*> saves;
        for (QAbstractButton* save : savesInSight(window.get())) {
            if (!pressed.contains(save->objectName()) && !savesNoStore(c.name, save->objectName()))
                saves << save;
        }
        if (saves.isEmpty()) {
            window->hide();
            return faults;
        }
        const TypedBoxes typed = typePage(window.get(), c.name);
        for (QAbstractButton* save : std::as_const(saves)) {
            const QString name = save->objectName();
            pressed << name;
            for (int attempt = 1; attempt <= 2 && window->isVisible(); ++attempt) {
                prompt.clear();
                goAway(cut);
                save->click();
                SettleWindow(window.get());
                if (!metTheCut(cut))
                    continue;
                ++m_tries;
                faults << toldOfTry(window.get(), typed,
                                    page + QLatin1Char(' ') + name + QStringLiteral(" try ") +
                                        QString::number(attempt));
            }
            if (!window->isVisible())
                break;
        }
        m_door->open();
        prompt.clear();
        window->hide();
        return faults;
    }

    // Closes the window by its title bar after typing into its first page, with the server away,
    // twice; the question is answered Yes.
    QStringList closeAndSave(WindowOpeners& openers, const WindowCase& c, Cut cut)
    {
        QStringList faults;
        const std::unique_ptr<QWidget> window = openers.open(c);
        window->show();
        SettleWindow(window.get());
        const TypedBoxes typed = typePage(window.get(), c.name);
        for (int attempt = 1; attempt <= 2 && window->isVisible(); ++attempt) {
            prompt.clear();
            goAway(cut);
            closeBy(window.get(), CloseWay::TitleBar, {});
            SettleWindow(window.get());
            const QList<Prompt::Message>& shown = prompt.messages();
            const bool asked = !shown.isEmpty() && shown.first().buttons == Prompt::Buttons::YesNoCancel;
            const QString how = QStringLiteral("close try ") + QString::number(attempt);
            // After a failed save the window still holds what was not stored, and asks again.
            if (attempt > 1 && !asked) {
                faults << how + QStringLiteral(": asked nothing, as if the failed save had stored the typing");
                break;
            }
            // A window that asks nothing has nothing to save (the close sweep checks the asking).
            if (!asked || !metTheCut(cut))
                break;
            ++m_tries;
            if (shown.size() < 2)
                faults << how + QStringLiteral(": the failed save said nothing");
            else
                faults << toldOfTry(window.get(), typed, how);
        }
        m_door->open();
        prompt.clear();
        if (window->isVisible())
            window->hide();
        return faults;
    }

    void sweep(Cut cut)
    {
        WindowOpeners openers;
        for (const WindowCase& c : DeskWindows()) {
            if (HasNoSaveOfItsOwn(c.name))
                continue;
            QStringList pages{QString()};
            {
                const std::unique_ptr<QWidget> window = openers.open(c);
                window->show();
                VisitEveryPage(window.get(), c, [&](const QString& page) {
                    if (!page.isEmpty())
                        pages << page;
                });
                window->hide();
            }
            QStringList faults;
            QStringList pressed;
            for (const QString& page : std::as_const(pages))
                faults << pressSaves(openers, c, page, pressed, cut);
            // The main window's close ends the program, whose question is not the save question.
            if (!QLatin1String(c.name).startsWith(QLatin1String("frmSearch")))
                faults << closeAndSave(openers, c, cut);
            EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "") << c.name;
        }
        std::printf("%d tries met the server away, %d told in its own words\n", m_tries, m_toldTheLoss);
    }

    std::unique_ptr<ServerDoor> m_door;
    int m_tries = 0;
    int m_toldTheLoss = 0;
};

// The server away for the whole of each try: the click's rights read fails first, each time.
TEST_P(FailedSaveSweepTest, EverySaveWhileTheServerIsAwayIsToldEachTimeAndNeverAsAMissingRight)
{
    sweep(Cut::Whole);
    EXPECT_GT(m_tries, 100);
    EXPECT_GT(m_toldTheLoss, m_tries / 2) << m_toldTheLoss << " of " << m_tries;
}

// The server goes away as each try sends its first change: the store's save fails, each time.
TEST_P(FailedSaveSweepTest, EverySaveCutAtItsFirstChangeIsToldEachTimeAndKeepsTheTyping)
{
    sweep(Cut::AtChange);
    EXPECT_GT(m_tries, 40);
    EXPECT_GT(m_toldTheLoss, m_tries / 2) << m_toldTheLoss << " of " << m_tries;
}

QUORVEL_DB_TEST_SUITE(FailedSaveSweepTest);

} // namespace
