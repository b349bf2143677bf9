#pragma once

#include <QString>

class QWidget;

// Asks for the card-viewer password before an entry's card is cloned. The trimmed answer;
// empty for Cancel, an empty answer or a box closed by its frame.
QString AskClonePassword(QWidget* parent);
