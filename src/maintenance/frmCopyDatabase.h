#pragma once

#include "DatabaseCopy.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The maintenance program's window that copies the site's database into an empty one (the embedded
// file into PostgreSQL when a second workstation comes, or back into a file for a test copy): the
// two databases, the copy's progress while it runs (the window paints and answers meanwhile, Close
// waits for the end), and each table's count and checksum on both sides at the end.
class frmCopyDatabase : public QDialog
{
    Q_OBJECT
public:
    // 'source' and 'target' are connection strings; 'networkPath' is the shared data folder the
    // launch text names, for the launch text the site then gives its workstations.
    frmCopyDatabase(const QString& source, const QString& target, const QString& networkPath,
                    QWidget* parent = nullptr);

    QLabel* lblSource = nullptr;
    QLineEdit* txtSource = nullptr;
    QLabel* lblTarget = nullptr;
    QLineEdit* txtTarget = nullptr;
    QPushButton* cmdFile = nullptr;
    QLabel* lblNote = nullptr;
    QLabel* lblStep = nullptr;
    QProgressBar* prgCopy = nullptr;
    QTableWidget* grdCheck = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdCopy_Click();
    void cmdFile_Click();
    void cmdClose_Click();

    bool copying() const { return m_copying; }
    // The last copy's outcome.
    const CopyOutcome& outcome() const { return m_outcome; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enableControls(bool enabled);
    void showProgress(const CopyProgress& progress);
    void showChecks();
    bool askCopyWithout(const QStringList& unknown);

    QString m_source;
    QString m_networkPath;
    bool m_copying = false;
    CopyOutcome m_outcome;
    QElapsedTimer m_sinceEvents;
};
