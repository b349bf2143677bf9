#pragma once

#include <QWidget>

class QLabel;

// The product picture shown while the program starts.
class frmMainSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmMainSplash(QWidget* parent = nullptr);

    void DoShow();
    void Form_Load();
    void imgLogo_DblClick();

    QLabel* imgLogo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
