#pragma once

#include <QMap>
#include <QPointer>
#include <QString>

class frmSearch;
class QDialog;
class QLabel;
class QWidget;

// What the main window opens: the Others tab's feature windows (after each icon's rights test),
// the feature and modeless windows its commands and parts ask for, the site's web pages, the quick
// viewer, the whiteboard and the help request. The main window's handlers hand over to the part.
class SearchLauncherPart
{
public:
    explicit SearchLauncherPart(frmSearch& frame);

    QWidget* buildOthersTab();

    void imgOthers_DblClick(int index);
    void lblOthers_Click(int index);
    void LoadOnlineHelp();
    void ShowWebPages();
    void ShowQuickViewer();
    void showWhiteboard();
    // Shows a feature window modally; returns when it has closed.
    void showFeatureWindow(const QString& name);
    // Shows a feature window beside the main window; an open one is brought forward.
    void showModelessWindow(const QString& name);

    // The Others tab: the feature icons and their captions.
    QMap<int, QLabel*> imgOthers;
    QMap<int, QLabel*> lblOthers;
    // The open modeless windows by name.
    QMap<QString, QPointer<QDialog>> m_modeless;

private:
    void editMessagePage();
    void openMapPane();
    void runWebSiteImport();

    frmSearch& w;
};
