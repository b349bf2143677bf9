/*
 * Composes the sentences for a list of choices that is still empty. Two functions build the
 * message or note; the other three build the hint on where to fill the list, which fits their
 * 'where'.
 */
#include "SetUpLists.h"

QString EmptyListMessage(const QString& items, const QString& where)
{
    // Adds no full stop after 'where', so it has to end with its own, as the three hints below do.
    return QStringLiteral("There are no ") + items + QStringLiteral(" to choose from yet.  ") + where +
           QStringLiteral("  Thank you.");
}

QString EmptyListNoteText(const QString& items, const QString& where)
{
    return QStringLiteral("There are no ") + items + QStringLiteral(" yet.  ") + where;
}

QString AdministrationPane(const QString& pane)
{
    return QStringLiteral("They are added on the Administration tab of the main window, under \"") + pane +
           QStringLiteral("\".");
}

QString ListButtonBeside(const QString& box, const QString& tip)
{
    return QStringLiteral("They are added with the list button beside the ") + box + QStringLiteral(" box (\"") + tip +
           QStringLiteral("\").");
}

QString TabOfThisWindow(const QString& tab, const QString& button)
{
    return QStringLiteral("They are set up on the \"") + tab + QStringLiteral("\" tab of this window") +
           (button.isEmpty() ? QString() : QStringLiteral(", with \"") + button + QLatin1Char('"')) + QLatin1Char('.');
}
