#pragma once

#include <QMap>
#include <QString>

// An ADO-style connection string: "key=value" pairs separated by ";". Keys compare
// without regard to case; values keep their text.
//   Provider=SQLite;Data Source=/path/Quorvel.db
//   Provider=PostgreSQL;Server=host;Port=5432;Database=db;User ID=user;Password=pw[;Schema=name]
class ConnectionString
{
public:
    enum class Provider { Unknown, Sqlite, Postgres };

    static ConnectionString parse(const QString& text);

    Provider provider() const { return m_provider; }
    QString value(const QString& key) const;
    bool has(const QString& key) const;

    // The text with any password replaced by "*****", for messages and logs.
    static QString masked(const QString& text);
    // The text without its user and password pieces, whatever their order, letter case or
    // spelling (User ID, UID, User, Username, Password, PWD), for showing the connection.
    static QString withoutCredentials(const QString& text);
    // How a message names the database: the file of an embedded one, the server's connection
    // without its credentials.
    static QString shownName(const QString& text);

private:
    Provider m_provider = Provider::Unknown;
    QMap<QString, QString> m_values; // lower-cased keys
};
