#pragma once

#include <QDialog>

#include <functional>
#include <QString>

class MSFlexGrid;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Message Center Editor": the rows of a message page set (the page for all users or the
// user's personal page, the full path its opener gives), newest first. Rows can be deleted; the set
// is written back only on saving, split into linked pages as it grows.
class frmEditMsgCtr : public QDialog
{
    Q_OBJECT
public:
    // 'pageFile': the full path of the first page of the set the editor works on.
    explicit frmEditMsgCtr(const QString& pageFile, QWidget* parent = nullptr);

    const QString& pageFile() const { return m_pageFile; }

    // Reads the page set. False when its first page holds no rows: the editor then closes
    // without being shown, after its message.
    bool Form_Load();
    void FormatGrid();
    // Fills the grid and the head; false when there is nothing to edit. A read error is shown,
    // keeps the rows read before it and leaves nothing to save.
    bool GetMessageFile();
    // Writes the page set from the head and the rows; false after reporting a failed write,
    // which leaves the old set as it was.
    bool WriteMessageFile();

    // A double-click on the grid, 'mouseRow' the row under the mouse.
    void grdMessage_DblClick(int mouseRow);
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    // The rights test of the command that opened the editor, made again when the page is saved or
    // a message deleted (of whoever is logged on then): false after it has shown its refusal.
    void setRightAtClick(std::function<bool()> allowed) { m_rightAtClick = std::move(allowed); }
    // The close box: asks to save after a deletion. True refuses the close (a failed save).
    bool Form_QueryUnload();

    // Shows the window after its Form_Load, unless the load found nothing to edit.
    int exec() override;

    MSFlexGrid* grdMessage = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QListWidget* List1 = nullptr;
    QPlainTextEdit* txtHolding = nullptr;
    QLabel* lblCaption = nullptr;

    QString PageFileName;
    bool EditorDirty = false;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Asks to save unsaved deletions (Yes, No and Cancel); false when the window stays open.
    bool offerToSave();
    void closeByButton();

    QString m_pageFile;
    bool m_loaded = false;
    bool m_readFailed = false;
    bool m_closing = false;
    std::function<bool()> m_rightAtClick;
};
