#pragma once

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

// Password and reason boxes select their whole text when they get the focus, so a retry
// types over the last attempt.
class SelectOnFocus : public QObject
{
public:
    explicit SelectOnFocus(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QLineEdit*>(watched);
            // After the focus change, which would otherwise place the cursor.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        return false;
    }
};
