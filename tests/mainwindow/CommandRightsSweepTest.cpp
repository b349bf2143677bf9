// Every command of every window of both programs (its buttons, tool buttons, menu actions and
// pictures that act on a click, on all its pages and panes) is named in CommandRights.h: with the
// right it asks when pressed, or as needing none, with the reason. Each command that asks a right
// is pressed in a window an administrator opened, by whoever is logged on over it then (as after
// the idle log-off): a clerk with no rights, a clerk with every right but the command's own, the
// administrator whose flag and rights were taken away in the database meanwhile, the administrator
// switched off (Status "I") meanwhile, a read-only clerk holding every right (for each command that
// writes), and an account removed meanwhile whose rights rows stayed. Each must be refused with the
// command's refusal, said before anything else, and no table may change.
#include "CommandRights.h"
#include "DeskWindows.h"
#include "QueryRows.h"
#include "StaffLogon.h"

#include <common/ClickLabel.h>
#include <common/frmInternational.h>
#include <common/frmOtherData.h>
#include <contacts/frmContactDoc.h>
#include <mainwindow/frmSearch.h>
#include <messages/frmEditMsgCtr.h>
#include <platform/db/Db.h>
#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/UserRights.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QMenu>
#include <QComboBox>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace {

// The window a DeskWindows case opens: its name up to a first '_'.
QString windowClass(const char* caseName)
{
    return QString::fromLatin1(caseName).section(QLatin1Char('_'), 0, 0);
}

bool namesMatch(const QString& pattern, const QString& name)
{
    return pattern.endsWith(QLatin1Char('*')) ? name.startsWith(pattern.chopped(1)) : name == pattern;
}

bool listed(const char* list, const QString& name)
{
    const QStringList entries = QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::any_of(entries.begin(), entries.end(), [&](const QString& entry) { return namesMatch(entry, name); });
}

// The table's line for a command of a window: the window's own lines first, then the kinds of
// every window.
const WindowCommands* lineOf(const QString& window, const QString& command)
{
    for (const WindowCommands& line : kWindowCommands) {
        if (listed(line.window, window) && listed(line.commands, command))
            return &line;
    }
    for (const WindowCommands& line : kEveryWindow) {
        if (listed(line.commands, command))
            return &line;
    }
    return nullptr;
}

// A command's name: its object name, or for an unnamed one its kind, caption and the nearest
// named object around it.
QString commandName(const QObject* command)
{
    if (!command->objectName().isEmpty())
        return command->objectName();
    QString name = QString::fromLatin1(command->metaObject()->className());
    if (const auto* button = qobject_cast<const QAbstractButton*>(command))
        name += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
    if (const auto* action = qobject_cast<const QAction*>(command))
        name += QStringLiteral(" \"") + action->text() + QLatin1Char('"');
    for (const QObject* parent = command->parent(); parent; parent = parent->parent()) {
        if (!parent->objectName().isEmpty() && !parent->objectName().startsWith(QLatin1String("qt_")))
            return name + QStringLiteral(" in ") + parent->objectName();
    }
    return name;
}

// The buttons Qt makes inside its own controls (the corner of a table, the arrows of a tab bar,
// the pages of a calendar) belong to those controls, as do a tab strip's tabs.
bool insideControl(const QWidget* button)
{
    if (button->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget* parent = button->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QTabBar*>(parent) ||
            qobject_cast<const QCalendarWidget*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
            qobject_cast<const QComboBox*>(parent) || parent->inherits("TabStrip"))
            return true;
    }
    return false;
}

// The commands of a window: each button and tool button (one showing a menu action is that
// action), each menu action, and each picture that acts on a click, shown or not.
QMultiMap<QString, QObject*> commandsOf(QWidget* window)
{
    QMultiMap<QString, QObject*> found;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const auto* tool = qobject_cast<QToolButton*>(button);
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button) || insideControl(button) ||
            (tool && tool->defaultAction()))
            continue;
        found.insert(commandName(button), button);
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        if (!action->menu() && !action->isSeparator())
            found.insert(commandName(action), action);
    }
    for (ClickLabel* picture : window->findChildren<ClickLabel*>()) {
        if (picture->acts())
            found.insert(commandName(picture), picture);
    }
    return found;
}

void press(QObject* command)
{
    if (auto* button = qobject_cast<QAbstractButton*>(command)) {
        Q_EMIT button->clicked(false);
    } else if (auto* action = qobject_cast<QAction*>(command)) {
        Q_EMIT action->triggered(false);
    } else if (auto* picture = qobject_cast<ClickLabel*>(command)) {
        Q_EMIT picture->clicked();
        Q_EMIT picture->doubleClicked();
    }
}

QString rightsColumn(const char* area)
{
    return qstrcmp(area, "AddOns") == 0 ? QStringLiteral("Future1") : QLatin1String(area);
}

// The child windows that ask the test their opener hands over: the sweep hands them the right
// their line names.
void handOver(QWidget* window, const CommandRight& right)
{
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

const QStringList kRightsColumns = {
    QStringLiteral("Tabs"),        QStringLiteral("Globals"),  QStringLiteral("Contacts"),
    QStringLiteral("Events"),      QStringLiteral("Logbook"),  QStringLiteral("Messages"),
    QStringLiteral("Others"),      QStringLiteral("Profiles"), QStringLiteral("Administration"),
    QStringLiteral("Maintenance"), QStringLiteral("Future1")};

// The administrator who opens every window (DeskWindows logs on the new install's manager).
constexpr qint32 kManagerId = 1;

class CommandRightsSweepTest : public DeskWindowTest
{
protected:
    void SetUp() override
    {
        DeskWindowTest::SetUp();
        gGlobalsLoaded = true;
        m_noRights = staff(QStringLiteral("Nia Norights"), QStringLiteral("NN"));
        m_allBut = staff(QStringLiteral("Wes Without"), QStringLiteral("WW"));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID) VALUES (?)"), {m_allBut}));
        m_readOnly = staff(QStringLiteral("Rita Readonly"), QStringLiteral("RR"));
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE Zedodidur SET ReadOnly = 1, AllLogs = 1 WHERE ConciergeID = ?"),
                              {m_readOnly}));
        holdEveryRight(m_readOnly);
        // Removed with its rights row left behind: the row must not count.
        m_removed = staff(QStringLiteral("Rex Removed"), QStringLiteral("RX"));
        holdEveryRight(m_removed);
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur WHERE ConciergeID = ?"), {m_removed}));
    }
    void TearDown() override
    {
        gGlobalsLoaded = false;
        frmSearch::hooks() = {};
        DeskWindowTest::TearDown();
    }

    qint32 staff(const QString& name, const QString& initials)
    {
        return qint32(Sql::insertId(db(),
                                    QStringLiteral("INSERT INTO Zedodidur (Zedodidur, UserProfile, Initials, Status, "
                                                   "Authorized, Restricted) VALUES (?, ?, ?, 'A', 0, 0) "
                                                   "RETURNING ConciergeID"),
                                    {name, initials, initials})
                          .value_or(0));
    }

    void holdEveryRight(qint32 member)
    {
        QStringList columns;
        QVariantList values{member};
        for (const QString& column : kRightsColumns) {
            columns << column;
            values << QString(30, QLatin1Char('1'));
        }
        // The columns are the test's own constants.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, ") +
                                  columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                  Sql::placeholders(columns.size() + 1) + QLatin1Char(')'),
                              values));
    }

    // Every right of every area but the command's own, in one statement.
    void holdAllBut(const CommandRight& right)
    {
        QStringList assignments;
        QVariantList values;
        for (const QString& column : kRightsColumns) {
            QString rights(30, QLatin1Char('1'));
            if (right.area && column == rightsColumn(right.area) && right.position > 0)
                rights[right.position - 1] = QLatin1Char('0');
            assignments << column + QStringLiteral(" = ?");
            values << rights;
        }
        values << m_allBut;
        // The columns are the test's own constants.
        Sql::exec(db(),
                  QStringLiteral("UPDATE VazuzedavUdar SET ") + assignments.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE ConciergeID = ?"),
                  values);
    }

    static void storeManagerFlag(bool administrator, const char* status = "A")
    {
        Sql::exec(Db::main(), QStringLiteral("UPDATE Zedodidur SET Authorized = ?, Status = ? WHERE ConciergeID = ?"),
                  {administrator ? 1 : 0, QLatin1String(status), kManagerId});
    }

    // Presses the command as each person who lacks its right; what went wrong, one line each.
    QStringList refusedToEach(QObject* command, const CommandRight& right, bool reads)
    {
        QStringList faults;
        holdAllBut(right);
        const auto manager = [] { LogOnAs(kManagerId, QStringLiteral("Ann Desk"), QStringLiteral("AD"), true); };
        const struct
        {
            const char* who;
            std::function<void()> logOn;
            std::function<void()> after;
        } people[] = {
            {"a clerk without rights",
             [this] { LogOnAs(m_noRights, QStringLiteral("Nia Norights"), QStringLiteral("NN"), false); },
             {}},
            {"a clerk with every other right",
             [this] { LogOnAs(m_allBut, QStringLiteral("Wes Without"), QStringLiteral("WW"), false); },
             {}},
            {"the administrator whose flag was taken away", manager, {}},
            {"the administrator switched off",
             [manager] {
                 storeManagerFlag(true, "I");
                 manager();
             },
             [] { storeManagerFlag(false); }},
            {"a read-only clerk with every right",
             [this] { LogOnAs(m_readOnly, QStringLiteral("Rita Readonly"), QStringLiteral("RR"), false); },
             {}},
            {"a removed account",
             [this] { LogOnAs(m_removed, QStringLiteral("Rex Removed"), QStringLiteral("RX"), false); },
             {}},
        };
        for (const auto& person : people) {
            if (reads && QLatin1String(person.who).startsWith(QLatin1String("a read-only")))
                continue;
            person.logOn();
            prompt.clear();
            press(command);
            if (person.after)
                person.after();
            const QString first = prompt.messages().isEmpty() ? QString() : prompt.messages().first().text;
            if (first != QLatin1String(right.refusal) || !prompt.modalWindows().isEmpty())
                faults << QLatin1String(person.who) + QStringLiteral(": ") +
                              (prompt.modalWindows().isEmpty() ? QStringLiteral("said \"") + first + QLatin1Char('"')
                                                               : QStringLiteral("opened a window"));
        }
        prompt.clear();
        holdAllBut(kNoRight);
        return faults;
    }

    qint32 m_noRights = 0;
    qint32 m_allBut = 0;
    qint32 m_readOnly = 0;
    qint32 m_removed = 0;
};

TEST_P(CommandRightsSweepTest, EveryCommandIsNamedAndEachThatAsksARightRefusesWhoeverLacksItAtTheClick)
{
    QStringList unnamed;
    QStringList faults;
    std::map<QString, QSet<QString>> seen;
    QSet<QString> pressed;
    int commandsPressed = 0;
    WindowOpeners openers;
    for (const WindowCase& c : DeskWindows()) {
        const QString name = windowClass(c.name);
        const std::unique_ptr<QWidget> window = openers.open(c);
        if (name == QLatin1String("frmSearch")) {
            // The main window asks its rights through its hook, as the program plugs it.
            frmSearch::hooks().userRight = [](const QString& area, int position) {
                return GetUserRight(area, qint16(position));
            };
        }
        window->show();
        VisitEveryPage(window.get(), c, [](const QString&) {});
        QList<std::pair<QString, const WindowCommands*>> toPress;
        const QMultiMap<QString, QObject*> commands = commandsOf(window.get());
        for (const QString& command : commands.uniqueKeys()) {
            seen[name].insert(command);
            const WindowCommands* line = lineOf(name, command);
            if (!line)
                unnamed << name + QStringLiteral(": ") + command + QStringLiteral(" is named nowhere");
            else if (line->right.refusal && !pressed.contains(name + QLatin1Char('.') + command))
                toPress << std::pair{command, line};
        }
        if (toPress.isEmpty()) {
            window->hide();
            continue;
        }
        handOver(window.get(), toPress.first().second->right);
        storeManagerFlag(false);
        holdAllBut(kNoRight);
        const QStringList before = EveryTableRows();
        for (const auto& [command, line] : toPress) {
            pressed.insert(name + QLatin1Char('.') + command);
            ++commandsPressed;
            for (QObject* each : commands.values(command)) {
                for (const QString& fault : refusedToEach(each, line->right, line->reads))
                    faults << QLatin1String(c.name) + QStringLiteral(": ") + command + QStringLiteral(" pressed by ") +
                                  fault;
            }
        }
        const QStringList after = EveryTableRows();
        if (after != before) {
            QStringList changed;
            for (const QString& row : after) {
                if (!before.contains(row))
                    changed << row;
            }
            faults << QLatin1String(c.name) + QStringLiteral(": a refused command changed a table: ") +
                          changed.mid(0, 3).join(QStringLiteral(" / "));
        }
        storeManagerFlag(true);
        window->hide();
    }
    // The table names no command a window lacks.
    for (const WindowCommands& line : kWindowCommands) {
        for (const QString& window : QString::fromLatin1(line.window).split(QLatin1Char(' '))) {
            for (const QString& command :
                 QString::fromLatin1(line.commands).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QSet<QString>& names = seen[window];
                if (!std::any_of(names.begin(), names.end(), [&](const QString& n) { return namesMatch(command, n); }))
                    unnamed << window + QStringLiteral(": ") + command + QStringLiteral(" is no command of the window");
            }
        }
    }
    EXPECT_EQ(unnamed.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GT(commandsPressed, 250);
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
}

// Every command that asks a right, pressed by a clerk who holds them all while the rights cannot be
// read (the staff and rights tables out of the database's reach, as a read the database fails): the
// desk is told the read failed, and never that the right is missing.
TEST_P(CommandRightsSweepTest, EveryCommandWhoseRightsCannotBeReadSaysSoAndNeverThatTheRightIsMissing)
{
    const qint32 clerk = staff(QStringLiteral("Eve Every"), QStringLiteral("EE"));
    holdEveryRight(clerk);
    const auto reachRights = [](bool reach) {
        for (const char* table : {"VazuzedavUdar", "Zedodidur"}) {
            const QString name = QLatin1String(table);
            const QString away = name + QStringLiteral("Away");
            // The table names are the test's own constants.
            ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("ALTER TABLE ") + (reach ? away : name) +
                                                  QStringLiteral(" RENAME TO ") + (reach ? name : away)));
        }
    };
    QStringList faults;
    QSet<QString> pressed;
    int commandsPressed = 0;
    WindowOpeners openers;
    for (const WindowCase& c : DeskWindows()) {
        const QString name = windowClass(c.name);
        const std::unique_ptr<QWidget> window = openers.open(c);
        if (name == QLatin1String("frmSearch")) {
            frmSearch::hooks().userRight = [](const QString& area, int position) {
                return GetUserRight(area, qint16(position));
            };
        }
        window->show();
        VisitEveryPage(window.get(), c, [](const QString&) {});
        QList<std::pair<QString, const WindowCommands*>> toPress;
        const QMultiMap<QString, QObject*> commands = commandsOf(window.get());
        for (const QString& command : commands.uniqueKeys()) {
            const WindowCommands* line = lineOf(name, command);
            if (line && line->right.refusal && !pressed.contains(name + QLatin1Char('.') + command))
                toPress << std::pair{command, line};
        }
        if (toPress.isEmpty()) {
            window->hide();
            continue;
        }
        handOver(window.get(), toPress.first().second->right);
        LogOnAs(clerk, QStringLiteral("Eve Every"), QStringLiteral("EE"), false);
        reachRights(false);
        for (const auto& [command, line] : toPress) {
            pressed.insert(name + QLatin1Char('.') + command);
            ++commandsPressed;
            for (QObject* each : commands.values(command)) {
                prompt.clear();
                press(each);
                const QString first = prompt.texts().value(0);
                if (prompt.texts().contains(QLatin1String(line->right.refusal)) ||
                    !first.contains(QLatin1String("RightAtClick")))
                    faults << QLatin1String(c.name) + QStringLiteral(": ") + command + QStringLiteral(" said \"") +
                                  prompt.texts().join(QStringLiteral("\" / \"")) + QLatin1Char('"');
            }
        }
        prompt.clear();
        reachRights(true);
        LogOnAs(kManagerId, QStringLiteral("Ann Desk"), QStringLiteral("AD"), true);
        window->hide();
    }
    EXPECT_GT(commandsPressed, 250);
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
}

QUORVEL_DB_TEST_SUITE(CommandRightsSweepTest);

} // namespace
