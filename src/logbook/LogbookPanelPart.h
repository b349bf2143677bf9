#pragma once

#include <QObject>
#include <QString>

#include <array>

class ClickLabel;
class DataEntryPanel;
class frmLogbook;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// The entry window's data-entry panel (picFrame 2) and the category box that chooses it: the
// choice of a category with its status message, daily limit and lock, the panel laid out for the
// category and filled from the entry's text, opening, bringing forward and closing it, the
// category pick lists and the panel's value boxes. The window's handlers of these controls hand
// over to the part.
class LogbookPanelPart : public QObject
{
public:
    explicit LogbookPanelPart(frmLogbook& frame);
    ~LogbookPanelPart() override;

    // The panel's page: its header line, the lines (scrolling with the contact pane below them)
    // and its commands.
    QWidget* buildPanel();

    void cboTypes_Click();
    void cboTypes_KeyPress(int& keyAscii);
    // Lays out the chosen category's panel and shows it (kept hidden with 'bHideBackPanel').
    void DoDEPanel(bool bHideBackPanel);
    // Fills the shown panel's lines from the entry's text.
    void ShowDataEntryValues();
    void imgShowForm_Click();
    void cmdExitDE_Click();
    // The index of the first lstTypes item of exactly that text; -1 for none.
    int CheckInList(const QString& szText) const;
    void lstTypes_DblClick();
    void lstTypes10_DblClick();
    void txtTextBox_Change(int index);
    void txtTextBox_GotFocus(int index);
    void txtTextBox_KeyPress(int index, int& keyAscii);
    void txtTextBox_DragDrop(int index, QObject* source);
    // Values typed into the shown panel that its Save would carry.
    bool panelHoldsChanges() const;

    // What the category and the reference date of a filled form bring, once, in order: the
    // category's and the linked contact's status messages, the daily-limit warning, the lock.
    void applyLoadEffects();
    void checkDailyLimit();
    // The category's (then the linked contact's) dated status messages for the reference date.
    void showStatusMessages(bool withContact);
    void showStatusMessage(const QString& text);
    // Lays the chosen category's panel out afresh with the entry's values and shows it: the
    // icon's work on a panel holding no typing, and what the clone and the booking release do.
    void openPanel();
    // The panel shows with values typed into it since it was filled.
    bool panelShownWithTyping() const;
    // While the status message is open: the hint to acknowledge it first, the focus on its OK.
    bool statusMessageUnread();

    // Its lines (lblLabel, txtTextBox ...) are the panel widget's.
    DataEntryPanel* dePanel = nullptr;
    QScrollArea* scrPanelLines = nullptr;
    QLabel* lblEntryType = nullptr;
    // The category lblEntryType shows, "&" doubled; its caption before a panel is laid out.
    QString shownCategory = QStringLiteral("Entry Type");
    QPushButton* cmdExitDE = nullptr;
    QPushButton* cmdSaveAndExit = nullptr;
    QPushButton* cmdClone = nullptr;
    ClickLabel* imgContact = nullptr;

    // The panel bookkeeping: the text the panel was filled from, whether that was the note
    // box, where its panel lines end in it, and the length of the rest.
    QString mPanelSourceText;
    bool mPanelFromNote = false;
    // Set while the data-entry panel shows the values read back from the entry's text (DoDEPanel),
    // so that the panel's own filling is no edit of the entry; one opening of the window.
    bool mPanelFromEntry = false;
    qsizetype mPanelSplitPos = 0;
    qsizetype mPanelTailLen = 0;
    // Values typed into the panel since it was filled.
    bool mPanelChanged = false;
    // The category and the values of the panel last saved, for "Clone Last Entry".
    QString mPanelCategory;
    std::array<QString, 15> mPanelValues;

private:
    // Raises the shown panel and its header and puts the cursor back on its line.
    void bringPanelForward();
    void categoryChosenByList(int index);

    frmLogbook& w;
    // The panel line the cursor was last on, -1 for none since the panel was laid out.
    int m_panelLine = -1;
};
