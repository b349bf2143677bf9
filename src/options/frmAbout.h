#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About window, shown modally from the windows' logos; it hands nothing back. For now it
// names the program; the program's switches come with the options windows.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    void cmdOK_Click();

    QLabel* imgLogo = nullptr;
    QLabel* lblTitle = nullptr;
    QPushButton* cmdOK = nullptr;
};
