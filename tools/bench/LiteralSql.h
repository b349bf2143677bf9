#pragma once

#include <QString>
#include <QVariantList>

// The statement with its bound values written in, for the engine's own shell or a replay of a
// transaction at once. For measuring only: the values come from the benchmark's own data.
QString LiteralSql(const QString& statementSql, const QVariantList& values);
