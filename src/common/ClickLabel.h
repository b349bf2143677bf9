#pragma once

#include <QLabel>

// A label that reports clicks and double-clicks, for day cells and picture buttons.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // Whether a click or double-click does anything: such a picture is a command like a button.
    bool acts() const;

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
