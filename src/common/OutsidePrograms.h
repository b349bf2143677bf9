#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QTextEdit;
class QWidget;

// Starts the spa system's link program for a guest profile ("Profile" + id) or, without a
// profile, for a key ("type:value"), hiding the main and the calling window until it ends.
void CallSpaService(QWidget* window, qint32 profileId, const QString& keyType, const QString& keyValue);
// The program start used by CallSpaService; tests replace it (empty restores RunShellCommand).
using SpaRunner = std::function<qint32(const QString& program, const QStringList& arguments)>;
void SetSpaRunner(SpaRunner runner);

// Spell-checks the box's text with the spelling dialog and puts the corrected text back.
void SpellCheckRTF(QTextEdit* box, const QString& callerCaption);
void SpellCheckRTF(QPlainTextEdit* box, const QString& callerCaption);
