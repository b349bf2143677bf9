#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

// "Logbook Entry Types": picks one logbook category by name; chosen() is the name picked with
// Select or a double click, and nothing after Cancel or closing the window.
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

    std::optional<QString> chosen() const { return m_chosen; }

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
    std::optional<QString> m_chosen;
    bool m_loaded = false;
};
