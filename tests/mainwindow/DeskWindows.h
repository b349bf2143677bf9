#pragma once

#include "DbTest.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
struct Openers;

// A further pane of a window, beyond its tab pages, and what the desk does to show it. The panes
// of a window are shown in their order, each from where the one before left the window; a pane
// named "...closed" is the window with the panes before it closed again.
struct PaneStep
{
    QString name;
    std::function<void(QWidget*)> show;
};

// One window of the program as the window checks open it: new and stored records, the entry
// window with its panel, the staff window on a member ...
struct WindowCase
{
    const char* name;
    std::function<std::unique_ptr<QWidget>(Openers&)> open;
    QList<PaneStep> panes = {};
};

// Every window of the program, the main window last (its closing closes the database).
const QList<WindowCase>& DeskWindows();

// The lists and record windows the windows are opened from, with nothing chosen in them; they
// must outlive the windows opened from them.
class WindowOpeners
{
public:
    WindowOpeners();
    ~WindowOpeners();
    WindowOpeners(const WindowOpeners&) = delete;
    WindowOpeners& operator=(const WindowOpeners&) = delete;

    // Opens the window, logged on as an administrator (the logon window logs off).
    std::unique_ptr<QWidget> open(const WindowCase& window);

private:
    std::unique_ptr<Openers> m_openers;
};

// Shows every page the window shows, handing each to 'look' by name: "" for the page it opened
// on, "tabs<strip>-<tab>" for a page of a tab strip in sight ("_" between the strips a page
// brought into sight), then the window's further panes by their own names.
void VisitEveryPage(QWidget* window, const WindowCase& c, const std::function<void(const QString&)>& look);

// True for a page name of VisitEveryPage that names a pane, not a tab page or the first page.
bool IsPanePage(const QString& page);

// Brings a window just opened to the page that VisitEveryPage named 'page'.
void ShowPage(QWidget* window, const WindowCase& c, const QString& page);

// Does again, on the page shown, what brought it into sight: the click on its tab, or its pane's
// step. Nothing for the page the window opened on.
void ShowPageAgain(QWidget* window, const WindowCase& c, const QString& page);

// Lets the window take the size its layouts ask for once a page's texts changed: a changed
// caption asks for a new layout, which may ask for a larger window.
void SettleWindow(QWidget* window);

// The windows opened for an administrator on a new install at 10:30 on 2024-12-20.
class DeskWindowTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// The same with the options read, as at every desk: windows offer their Save only then.
class LoadedDeskWindowTest : public DeskWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};
