#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// "  Data Transfer Display": shows a record's text and copies it to the clipboard, card numbers masked.
class frmShowRecord : public QDialog
{
    Q_OBJECT
public:
    explicit frmShowRecord(const QString& record = QString(), QWidget* parent = nullptr);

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
    QString m_record;
};
