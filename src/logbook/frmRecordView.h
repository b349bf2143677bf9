#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// A stored record as plain text, read-only, which the user can save to a file of their choice;
// shown and saved with its card numbers masked.
class frmRecordView : public QDialog
{
    Q_OBJECT
public:
    explicit frmRecordView(const QString& text, QWidget* parent = nullptr);

    // Writes the text to a chosen file; a failed write is reported.
    void cmdSaveAs_Click();

    QPlainTextEdit* txtRecord = nullptr;
    QPushButton* cmdSaveAs = nullptr;
    QPushButton* cmdClose = nullptr;
};
