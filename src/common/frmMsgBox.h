#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

// The answer of the custom message box.
enum class MsgBoxAnswer { Yes, No };

// The window of the custom message box: a Yes/No question that can only be left with
// Yes or No, with an optional "do not show again" check box whose key sits in its tag.
class frmMsgBox : public QDialog
{
    Q_OBJECT
public:
    explicit frmMsgBox(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void chkDoNotShowAgain_Click();
    void cmdYes_Click();
    void cmdNo_Click();
    // -1 when there is no window, 0 otherwise; without the close command the box
    // cannot be closed from the title bar or the keyboard.
    static qint16 EnableCloseButton(QWidget* window, bool enable);

    // The key of chkDoNotShowAgain (its Tag).
    QString doNotShowKey() const { return m_key; }
    void setDoNotShowKey(const QString& key) { m_key = key; }
    bool closeEnabled() const { return m_closeEnabled; }
    // The button pressed; No until one is.
    MsgBoxAnswer answer() const { return m_answer; }

    QLabel* lblMessage = nullptr;
    std::array<QLabel*, 3> imgIcon{};
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;
    QCheckBox* chkDoNotShowAgain = nullptr;

    // Escape and the close command would leave without an answer.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_key;
    MsgBoxAnswer m_answer = MsgBoxAnswer::No;
    bool m_loading = false;
    bool m_closeEnabled = true;
};
