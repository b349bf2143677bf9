#pragma once

#include <QDialog>

#include <array>

struct StaffLanguageRow;
class MSFlexGrid;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// "Get Staff Members by Language": the staff members with a language skill, those working
// today in the ColorProfile colour, and the printed language-skill lists.
class frmLanguage : public QDialog
{
    Q_OBJECT
public:
    explicit frmLanguage(QWidget* parent = nullptr);

    void Form_Load();
    void FormatStaffLanguageGrid();
    void cboLanguage_Click();
    void cmdOther_Click();
    void cmdExit_Click();
    void cmdPrint_Click(int index);

    QLabel* lblCaption = nullptr;
    QComboBox* cboLanguage = nullptr;
    MSFlexGrid* grdUsers = nullptr;
    std::array<QPushButton*, 4> cmdPrint{};
    QToolButton* cmdOther = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* Image1 = nullptr;

protected:
    // A window shown without its Form_Load having run loads itself first.
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
    void fillGrid(const QList<StaffLanguageRow>& rows);
    void fillLanguages();
    void print(const QString& title, const QString& description);
    void nothingToPrint();
};

// Plugs the window into F5 of the shared function-key handler (opened loaded, over the
// window that got the key). The program calls it once at start.
void InstallStaffLanguageKey();
