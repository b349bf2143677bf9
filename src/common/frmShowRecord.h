#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// "  Data Transfer Display": shows gRecordText and copies it to the clipboard, card numbers masked.
class frmShowRecord : public QDialog
{
    Q_OBJECT
public:
    explicit frmShowRecord(QWidget* parent = nullptr);

    void Form_Load();
    void cmdCopy_Click();
    void cmdClose_Click();

    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdClose = nullptr;
    QPlainTextEdit* txtRecord = nullptr;

protected:
    // A window shown without its Form_Load having run loads itself first.
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
};
