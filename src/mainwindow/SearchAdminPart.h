#pragma once

#include <QMap>
#include <QString>

class frmSearch;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The Administration tab: the buttons of its eight panes, the panes' frame, and the option buttons
// (staff, configuration, print and interface options). The panes themselves are the parts of
// their own; what they share (the logon and rights tests of their actions, the add button that
// follows a replace box) is here. The main window's handlers of these buttons hand over to the part.
class SearchAdminPart
{
public:
    explicit SearchAdminPart(frmSearch& frame);

    QWidget* buildAdministrationTab();
    // The first pane the user may use, when the tab is chosen.
    void prepareAdministrationTab();

    void cmdSelect_Click(int index);
    void cmdConfigOpt_Click();
    void cmdPrintOpt_Click();
    void cmdInterOpt_Click();
    void cmdStaff_Click();

    // The add button of a pane follows its replace box: "Replace" while the box holds text.
    void followReplaceBox(QPushButton* add, const QLineEdit* replace, const QString& addCaption);
    // Whether a pane's add button replaces: its replace box holds a name.
    static bool replaces(const QLineEdit* replace);
    bool nobodyLoggedOn() const;
    // The "Administration" right of a pane (the index of its button), asked again when one of its
    // buttons deletes, of whoever is logged on now: a pane stays shown across the idle log-off.
    // True after the refusal.
    bool paneRefusedAtClick(int pane) const;

    QMap<int, QPushButton*> cmdSelect;
    QPushButton* cmdStaff = nullptr;
    QPushButton* cmdConfigOpt = nullptr;
    QPushButton* cmdPrintOpt = nullptr;
    QPushButton* cmdInterOpt = nullptr;
    QMap<int, QFrame*> shapeAdmin;
    QFrame* picBlueLine = nullptr;
    QTabWidget* tabControlAdmin = nullptr;
    // The tab chose its first pane for an administrator; it is not chosen again.
    bool mAdminPrepared = false;

private:
    // Marks the one of the twelve Administration buttons last pressed with success.
    void markAdminButton(QPushButton* pressed);

    frmSearch& w;
};
