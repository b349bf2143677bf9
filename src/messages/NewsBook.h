#pragma once

#include <QList>
#include <QString>

#include <optional>

// One line of the whiteboard.
struct NewsLine
{
    qint32 newsBookId = 0;
    QString newsItem;
    std::optional<qint32> displayColor; // a colour number; none keeps the normal colour
    bool fontBold = false;
};

inline constexpr int kWhiteboardLines = 30;

// The whiteboard lines in id order. On a read failure the error box is shown and the
// lines read so far are returned.
QList<NewsLine> ReadNewsBook();
