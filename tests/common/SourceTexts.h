#pragma once

#include <QList>
#include <QString>

// The texts the sources under src/ spell out, for the checks that read every message, caption and
// label the program can show: each string literal as the compiler reads it (escapes decoded),
// joined with the literals that continue it ("a" "b", QStringLiteral("a") + QStringLiteral("b")),
// outside comments and #include lines.
struct SourceText
{
    QString file; // relative to src/
    int line = 0; // of the first literal
    QString text;
};

QList<SourceText> SourceTexts(const QString& sourceRoot);

// The texts of one file's contents, named 'file'.
QList<SourceText> SourceTextsOf(const QString& file, const QString& contents);
