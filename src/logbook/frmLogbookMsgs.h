#pragma once

#include <QDialog>

class MSFlexGrid;
class QPushButton;

// "Messages and History for this Logbook Entry": the entry's reminders not acknowledged yet
// and its change history, read-only. The entry window opens it for a saved entry.
class frmLogbookMsgs : public QDialog
{
    Q_OBJECT
public:
    // 'logId' is the saved entry the entry window shows; the window is centred on 'parent'.
    explicit frmLogbookMsgs(qint32 logId, QWidget* parent = nullptr);

    void Form_Load();
    void cmdClose_Click();

    MSFlexGrid* grdMessages = nullptr;
    MSFlexGrid* grdHistory = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    // A window shown without its Form_Load having run loads itself first.
    void showEvent(QShowEvent* event) override;

private:
    void FormatGrids();

    qint32 m_logId = 0;
    bool m_loaded = false;
};
