#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Typing as the desk does it, into the boxes of a shown window, and what of it the windows keep.

// The boxes, text areas, spin boxes and list boxes of the window that take typing, shown and
// open to the desk.
QList<QWidget*> TypableBoxes(QWidget* window);

// What the box holds, as the desk reads it.
QString TypedText(const QWidget* control);

// Types one character at the end of what the control holds, as the desk would: a digit, or a
// letter where the control takes no digit. False when it takes neither.
bool TypeInto(QWidget* control);

// Windows of DeskWindows without a Save of their own: what is typed in them is a search, a password,
// a reason or a letter that their own buttons act on at once, and a close drops nothing kept.
bool HasNoSaveOfItsOwn(const char* window);

// Boxes of a window whose typing is no value to keep: the date or number an action button acts on
// at once, a search, what a page shows, or a part of a value that is no value alone.
bool TypingIsNoValue(const char* window, const QWidget* control);

// The boxes typed into, each with its name and what it held once all were typed into (a box may
// fill another as it is left).
class TypedBoxes
{
public:
    // Types into each box in sight that is not among 'opened' and that 'typable' takes.
    TypedBoxes(QWidget* window, const QList<QWidget*>& opened, const std::function<bool(const QWidget*)>& typable);

    bool isEmpty() const { return m_boxes.isEmpty(); }

    // The boxes that no longer hold their typing, one line each, begun with 'how'.
    QStringList lost(const QString& how) const;

private:
    struct Box
    {
        QPointer<QWidget> control;
        QString name;
        QString typed;
    };
    QList<Box> m_boxes;
};
