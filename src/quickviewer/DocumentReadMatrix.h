#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Who confirmed reading which of the listed documents: the active users in name order (the
// built-in accounts left out) and, for each document key and user's initials, the date of the
// first confirmation as the read list shows it. Read in one statement.
struct DocumentReadMatrix
{
    struct User
    {
        QString name;
        QString initials;
    };
    QList<User> users;
    QHash<QString, QString> dates; // by ReadMatrixKey(document key, initials)

    // The date the user confirmed the document; empty when never.
    QString date(qint32 documentKey, const QString& initials) const;
};

QString ReadMatrixKey(qint32 documentKey, const QString& initials);

// Nothing after the error box when the read failed.
std::optional<DocumentReadMatrix> GetDocumentReadMatrix(const QList<qint32>& documentKeys);
