#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class ClickLabel;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

// "About The Quorvel": version and database level, the function keys every window offers,
// three switches of the running program (hold messages, no print preview, alternate logo),
// a desktop shortcut, the maker's contact links and a cycling line of acknowledgements.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    void Form_Load();
    void chkStopMessenger_Click();
    void chkStopPrintPreview_Click();
    void chkUseAltLogo_Click();
    void Timer1_Timer();
    void cmdShortcut_Click();
    void lblEmailSupport_Click();
    void lblHyperLink_Click();
    void cmdClose_Click();

    // The 23 acknowledgement lines of the cycling label.
    static QStringList ScrollLines();

    QLabel* imgLogo = nullptr;
    QLabel* lblTitle = nullptr;
    QList<QLabel*> lblCaption; // by index: 5 version line, 25 database level, others the captions
    QLabel* lblPre = nullptr;
    QCheckBox* chkStopMessenger = nullptr;
    QCheckBox* chkStopPrintPreview = nullptr;
    QCheckBox* chkUseAltLogo = nullptr;
    QPushButton* cmdShortcut = nullptr;
    ClickLabel* lblEmailSupport = nullptr;
    ClickLabel* lblHyperLink = nullptr;
    QLabel* lblScrollOfFame = nullptr;
    QTimer* Timer1 = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    // A window shown without its Form_Load having run loads itself first.
    void showEvent(QShowEvent* event) override;

private:
    QLabel* caption(int index) const;

    QStringList m_lines;
    int m_line = 0;
    bool m_loaded = false;
};
