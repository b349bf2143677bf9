#pragma once

#include <QDialog>
#include <QList>

class ClickLabel;
class QLabel;
class QLineEdit;
class QPushButton;

// "Report Heading Information": the installation's facts, read when the window opens: the three
// confirmation heading texts of the current language, the data folder, the connection without its
// user and password, the database update level and the program's version. Opened with F8.
class frmPropShow : public QDialog
{
    Q_OBJECT
public:
    explicit frmPropShow(QWidget* parent = nullptr);

    void Form_Load();
    // Opens the data folder for an administrator; nothing for anyone else.
    void txtPath_Click();
    void cmdExit_Click();

    QList<QLineEdit*> txtData;
    QList<QLabel*> lblCaption;
    ClickLabel* txtPath = nullptr;
    QLabel* lblConnectString = nullptr;
    QLabel* lblPre = nullptr;
    QPushButton* cmdExit = nullptr;
};

// Plugs the window into F8 of every window's function keys.
void InstallReportHeadingKey();
