#pragma once

#include <QDialog>

class QLabel;

// "Military Time Chart": a fixed picture of the 12-hour and 24-hour clock side by side (F9).
class frmMTime : public QDialog
{
    Q_OBJECT
public:
    explicit frmMTime(QWidget* parent = nullptr);

    QLabel* imgChart = nullptr;
};
