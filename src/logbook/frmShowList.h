#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

// "Logbook Entry Types": picks one logbook category by name. On entry gInputBoxText
// names the list ("LogTypes"); on return it holds the chosen name or "Cancel".
class frmShowList : public QDialog
{
    Q_OBJECT
public:
    // Lists the logbook categories of the database.
    explicit frmShowList(QWidget* parent = nullptr);
    // Lists the given category names instead.
    explicit frmShowList(QStringList logbookTypes, QWidget* parent = nullptr);

    // False when the window has closed itself (no categories): do not show it then.
    bool Form_Load();
    void lstMain_Click();
    void lstMain_DblClick();
    void cmdSelect_Click();
    void cmdCancel_Click();

    QLabel* lblCaption = nullptr;
    QListWidget* lstMain = nullptr;
    QLabel* lblInstructions = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    // A window shown without its Form_Load having run loads itself first.
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QStringList> m_logbookTypes;
    bool m_loaded = false;
};
