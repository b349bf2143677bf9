#pragma once

#include "UpdateLadder.h"

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class QFrame;
class QLabel;

// " Update Status": shown while a schema update converts existing rows.
class frmStatus : public QDialog
{
    Q_OBJECT
public:
    explicit frmStatus(QWidget* parent = nullptr);

    QLabel* lblTopPanel = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblHeader = nullptr;
    QLabel* lblProcess = nullptr;
    QLabel* lblStatus = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
};

// Shows the conversion's progress in frmStatus; install it with SetUpdateProgress.
class StatusWindowProgress : public UpdateProgress
{
public:
    StatusWindowProgress();
    ~StatusWindowProgress() override;

    void open() override;
    void setProcess(const QString& text) override;
    void setStatus(const QString& text) override;
    void close() override;

    frmStatus* window() const { return m_window.get(); }

private:
    std::unique_ptr<frmStatus> m_window;
    QElapsedTimer m_sinceEvents;
};
