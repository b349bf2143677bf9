#include "frmSearch.h"

#include <common/WindowHelpers.h>
#include <platform/AppPaths.h>
#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/Main.h>
#include <startup/modWhereDB.h>

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

frmSearch::frmSearch(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(CaptionPrefix(AppPaths::programName()));
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    statusBar();
    resize(1024, 700);
}

frmSearch::~frmSearch() { Form_QueryUnload(); }

bool frmSearch::Form_Load()
{
    SetFormIcon(this, QStringLiteral("MAINICON"), true);
    gWorkLong = OpenDatabase();
    if (gWorkLong != 0) {
        ReleaseMainSplash();
        // The separators of this message are single line feeds.
        Prompt::msgBox(QStringLiteral("Could Not Open the SQL Server Database\n\n"
                                      "Please contact your Help Desk or System Administrator. \n\n"
                                      "The dwRc Code is ")
                       + QString::number(gWorkLong) + QStringLiteral("\n\nThe Error Message (dwRc) is 0:  \n\nThank you."));
        Form_QueryUnload();
        return false;
    }
    SetWorkAreaPath();
    m_loaded = true;
    ReleaseMainSplash();
    return true;
}

void frmSearch::Form_QueryUnload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    CloseDatabase();
}

void frmSearch::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    event->accept();
}
