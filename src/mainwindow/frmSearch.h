#pragma once

#include <QMainWindow>

// The hub window of the desk program.
class frmSearch : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);
    ~frmSearch() override;

    // Opens the database; false when the program must end (the message has been shown).
    bool Form_Load();
    void Form_QueryUnload();

    // True once Form_Load has opened the database.
    bool isLoaded() const { return m_loaded; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_loaded = false;
    bool m_unloaded = false;
};
