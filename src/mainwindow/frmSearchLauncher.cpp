// The main window's openers: each hands over to the launcher part.
#include "frmSearch.h"

// Each method passes its arguments on unchanged to m_launcher and adds no test or state of its
// own, so m_launcher must be in place before the first call; buildOthersTab also hands back the
// page widget it gets.
QWidget* frmSearch::buildOthersTab()
{
    return m_launcher->buildOthersTab();
}

void frmSearch::imgOthers_DblClick(int index)
{
    m_launcher->imgOthers_DblClick(index);
}

void frmSearch::lblOthers_Click(int index)
{
    m_launcher->lblOthers_Click(index);
}

void frmSearch::LoadOnlineHelp()
{
    m_launcher->LoadOnlineHelp();
}

void frmSearch::ShowWebPages()
{
    m_launcher->ShowWebPages();
}

void frmSearch::ShowQuickViewer()
{
    m_launcher->ShowQuickViewer();
}

void frmSearch::showFeatureWindow(const QString& name)
{
    m_launcher->showFeatureWindow(name);
}

void frmSearch::showModelessWindow(const QString& name)
{
    m_launcher->showModelessWindow(name);
}
