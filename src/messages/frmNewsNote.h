#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// "Zedodidur Whiteboard": the desk's notice lines, read-only; line n shows item n.
class frmNewsNote : public QDialog
{
    Q_OBJECT
public:
    explicit frmNewsNote(QWidget* parent = nullptr);

    void Form_Load();
    void cmdExit_Click();

    QLabel* lblCaption = nullptr;
    QTableWidget* grdNews = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* imgLogo = nullptr;

protected:
    // A window shown without its Form_Load having run loads itself first.
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
};

// Fills the whiteboard grid: item n on line n - 1 in its colour and boldness. Items whose
// number has no line (outside 1 to 30) are left out.
void GetTheNews(QTableWidget* grdNews);
