/*
 * Keeps one splash window in gMainSplash: showGlobal registers release as the releaser and shows
 * the splash, and release destroys the owner, which closes the window at once but leaves its
 * deletion to the event loop.
 */
#include "clsMainSplash.h"

#include "frmMainSplash.h"
#include "modWhereDB.h"

#include <memory>

namespace {

std::unique_ptr<clsMainSplash> gMainSplash;

} // namespace

clsMainSplash::clsMainSplash() : m_window(new frmMainSplash) {}

clsMainSplash::~clsMainSplash()
{
    // The release may come from the window's own double-click handler.
    m_window->close();
    m_window->deleteLater();
}

void clsMainSplash::Show() { m_window->DoShow(); }

void clsMainSplash::showGlobal()
{
    if (!gMainSplash)
        gMainSplash = std::make_unique<clsMainSplash>();
    SetMainSplashReleaser(&clsMainSplash::release);
    gMainSplash->Show();
}

void clsMainSplash::release() { gMainSplash.reset(); }

bool clsMainSplash::isShown() { return gMainSplash != nullptr; }
