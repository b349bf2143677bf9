#pragma once

#include "MainWindowFixture.h"
#include "RowsArriving.h"

#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <platform/db/Sql.h>

#include <QApplication>
#include <QTabWidget>

// A main window with a user logged on, on a database that the search tests fill.
class SearchTest : public MainWindowTest
{
protected:
    // A logbook entry as the search reads it; the fields not named keep these values.
    struct Entry
    {
        QString lastName = QStringLiteral("Guest");
        QString firstName = QStringLiteral("Ann");
        QString category = QStringLiteral("Bell");
        QString referDate = QStringLiteral("2026/05/20");
        QString entryDate = QStringLiteral("2026/05/20");
        QString updatedDate = QStringLiteral("2026/05/20");
        QString arrivalDate;
        bool complete = false;
        bool cancelled = false;
        bool onHold = false;
        bool restricted = false;
        qint32 profileId = 0;
        QString noteField;
        bool archived = false;
    };

    // Turns the event loop until the rest of the grid's list is in, as the window does between the
    // desk's events.
    static void letTheRestArrive(MSFlexGrid* grid) { ASSERT_TRUE(LetTheRestArrive(grid)); }

    void TearDown() override
    {
        gSession.clearLogon();
        MainWindowTest::TearDown();
    }

    // Loads the window, shows it and logs a user of that kind on (holding the rights given as
    // "Area:position"), with AllLogs of his own unless categories are granted to him.
    frmSearch* open(UserKind kind = UserKind::Administrator, const QStringList& granted = {},
                    const QStringList& grantedCategories = {})
    {
        frmSearch* w = load();
        w->show();
        w->activateWindow();
        QApplication::processEvents();
        rights = QSet<QString>(granted.cbegin(), granted.cend());
        const qint32 id = member(grantedCategories.isEmpty(), grantedCategories);
        frmSearch::hooks().showLogon = [kind, id, this] {
            ++logonWindows;
            const bool guest = kind == UserKind::GuestViewer;
            gConciergeName = guest ? QStringLiteral("Guest Viewer") : QStringLiteral("Ann Baker");
            gUserProfile = guest ? QStringLiteral("Guest") : QStringLiteral("ANN");
            gConciergeInitials = QStringLiteral("AB");
            gConciergeID = id;
            gReadOnly = guest;
            StoreLogonFlags(kind == UserKind::Administrator, kind == UserKind::Restricted);
        };
        w->Logon(true);
        return w;
    }
    qint32 member(bool allLogs, const QStringList& grants = {})
    {
        const auto id =
            Sql::insertId(db(),
                          QStringLiteral("INSERT INTO Zedodidur (Zedodidur, UserProfile, Initials, AllLogs) "
                                         "VALUES (?, ?, ?, ?) RETURNING ConciergeID"),
                          {QString(QStringLiteral("Member ") + QString::number(++m_members)),
                           QString(QStringLiteral("member") + QString::number(m_members)),
                           QString(QStringLiteral("M") + QString::number(m_members)), allLogs});
        EXPECT_TRUE(id);
        for (const QString& grant : grants)
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                     "VALUES (?, 'U', 1, ?)"),
                      {qint32(id.value_or(0)), grant});
        return qint32(id.value_or(0));
    }
    qint32 entry(const Entry& e)
    {
        const QVariantList values{e.lastName,    e.firstName,   e.category, e.referDate, e.entryDate,
                                  e.updatedDate, e.arrivalDate, e.complete, e.cancelled, e.onHold,
                                  e.restricted,  e.profileId,   e.noteField};
        const QString columns = QStringLiteral("LastName, FirstName, EntryType, ReferDate, EntryDate, UpdatedDate, "
                                               "ArrivalDate, Complete, Cancelled, OnHold, Restricted, ProfileID, "
                                               "NoteField");
        const QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
        if (e.archived) {
            const qint32 id = ++m_archived + 100000;
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO LogbookArch (LogID, ") + columns +
                                      QStringLiteral(") VALUES (?, ") + marks + QLatin1Char(')'),
                                  QVariantList{id} + values));
            return id;
        }
        return qint32(Sql::insertId(db(),
                                    QStringLiteral("INSERT INTO Logbook (") + columns + QStringLiteral(") VALUES (") +
                                        marks + QStringLiteral(") RETURNING LogID"),
                                    values)
                          .value_or(0));
    }
    // Adds 'count' rows to a table in one statement; 'values' names the columns' values,
    // where {n} stands for the row's number.
    void fill(const QString& table, const QString& columns, const QString& values, int count)
    {
        const QString sql =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
            QString::number(count) + QStringLiteral(") INSERT INTO ") + table + QLatin1String(" (") + columns +
            QStringLiteral(") SELECT ") + values + QStringLiteral(" FROM n");
        ASSERT_TRUE(Sql::exec(db(), sql)) << sql.toStdString();
    }
    bool choose(int tab)
    {
        window->tabControlMain->setCurrentIndex(tab);
        return gCurrentTab == tab;
    }
    // The texts of one column of a grid's data rows.
    static QStringList column(const MSFlexGrid* grid, int col)
    {
        QStringList texts;
        for (int row = 1; row < grid->Rows(); ++row)
            texts << grid->TextMatrix(row, col);
        return texts;
    }
    // The last names of the Logbook grid, without markers and cancel marks.
    QStringList logbookNames() const
    {
        QStringList names;
        for (const QString& text : column(window->grdSearch[2], 0))
            names << text.section(QStringLiteral("  "), 0, 0).section(QLatin1Char(' '), -1);
        return names;
    }

    int m_members = 0;
    int m_archived = 0;
};
