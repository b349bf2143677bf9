#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Input Box": asks for one line of text. Its answer is the text without surrounding blanks
// after OK or Enter, and nothing after Cancel or closing the window.
class frmInputBox : public QDialog
{
    Q_OBJECT
public:
    explicit frmInputBox(QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();
    void txtText_KeyDown(int keyCode);

    std::optional<QString> answer() const { return m_answer; }

    QLabel* lblMessage = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLineEdit* txtText = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QString> m_answer;
};
