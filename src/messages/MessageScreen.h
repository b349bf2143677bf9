#pragma once

#include <QString>
#include <QStringList>

// Screens a message text for a card number before it is sent, when the site screens cards and
// the text is longer than 14 characters. On a hit the card question names the place word
// ("Messages", or the reminder's source word): "Yes" gives the text with "DELETED CC#" in place
// of the number, "No" keeps it and records a Suspicious row named after the first recipient
// (" et. al." added when there are more). Either way the activity log gets a line. Returns
// the text to send.
QString ScreenMessageText(const QString& text, const QString& placeWord, const QStringList& recipients);
