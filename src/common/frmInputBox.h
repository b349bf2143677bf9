#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Input Box": asks for one line of text. The answer is left in gInputBoxText: the text
// without surrounding blanks after OK or Enter, empty after Cancel; closing the window
// otherwise leaves gInputBoxText as it was.
class frmInputBox : public QDialog
{
    Q_OBJECT
public:
    explicit frmInputBox(QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();
    void txtText_KeyDown(int keyCode);

    QLabel* lblMessage = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLineEdit* txtText = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
