#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class frmSearch;
class ClickLabel;
class MSFlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextEdit;
class QWidget;

// The whiteboard of the main window: the Whiteboard pane of the Administration tab (the thirty
// lines, edited in colour and bold) and the usage pane (when each staff member last looked at the
// board, with a reminder to those who have not looked for three days). The main window's handlers
// of these controls hand over to the part.
class SearchWhiteboardPart : public QObject
{
public:
    explicit SearchWhiteboardPart(frmSearch& frame);

    void buildWhiteboardPane(QWidget* pane);
    // The usage pane; its caption is the window's lblCaption(47).
    void buildUsagePane(QWidget* pane);
    // The state of a new session: black, not bold, no line being edited.
    void resetState();

    // The whiteboard pane: a double-clicked line (grid row) is edited until Save.
    void grdNews_DblClick(int row);
    void GetNewsItem(int line);
    void cmdSaveNews_Click();
    void rbColor_Click(int index);
    void chkUseBoldFont_Click();
    void txtNewsNote_GotFocus();
    // The text, colour and boldness of the whiteboard line being edited.
    QStringList whiteboardLineValues() const;
    // A line being edited holds typing not yet saved.
    bool whiteboardLineTyped() const;
    // The line being edited (1 to 30), 0 for none; lblWBLineNumber shows it.
    int lineNumber() const { return m_lineNumber; }
    void setLineNumber(int line);
    // The usage pane.
    void GetWhiteBoardViewLog();
    void lblWhiteBoardSort_Click();
    // Whether the usage list is sorted by name rather than by the day last viewed; the sort
    // label's caption is written from it.
    bool viewersByName() const { return m_viewersByName; }
    void cmdSendWBMsg_Click();

    // Whiteboard pane (Administration tab, pane 4).
    QTableWidget* grdNews = nullptr;
    QMap<int, QRadioButton*> rbColor;
    QCheckBox* chkUseBoldFont = nullptr;
    QLineEdit* txtNewsNote = nullptr;
    QLabel* lblWBLineNumber = nullptr;
    QPushButton* cmdSaveNews = nullptr;
    // Usage pane (pane 5).
    MSFlexGrid* grdWBViewer = nullptr;
    ClickLabel* lblWhiteBoardSort = nullptr;
    QPushButton* cmdSendWBMsg = nullptr;
    QTextEdit* txtMessageTextWB = nullptr;

private:
    frmSearch& w;
    // The colour and boldness of the next save.
    QString m_color = QStringLiteral("0");
    bool m_bold = false;
    // The whiteboard line being edited as it was read, to tell typing not yet saved.
    QStringList m_lineShown;
    qint32 m_lineVersion = 0; // of the line shown, for its save
    int m_lineNumber = 0;
    bool m_viewersByName = false;
    void setViewersByName(bool byName);
};
