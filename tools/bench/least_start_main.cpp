// The least start: what the desk program must do before its logon window and nothing else, as the
// desk program does it: a splash with text held for its second, a main window with its menus, tool
// bar, status bar and seven tabs, an embedded database opened and read (the benchmark gives it a copy
// of the desk program's, so the same schema is read from the same file), then the logon dialog over
// the shown main window. quorvel_startup_bench times it beside the desk program and an empty
// dialog; it is a program of its own, so the empty dialog links nothing that only it needs.
//
//   quorvel_least_start <database file>

#include "LeastStart.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: quorvel_least_start <database file>\n");
        return 2;
    }
    const QString databaseFile = QString::fromLocal8Bit(argv[1]);
    QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    auto* logo = new QLabel(&splash);
    QPixmap picture(480, 240);
    picture.fill(QColor(0x1f, 0x3a, 0x5f));
    {
        QPainter painter(&picture);
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("Sans Serif"), 30, QFont::Bold));
        painter.drawText(QRect(0, 50, 480, 70), Qt::AlignCenter, QStringLiteral("The Quorvel"));
        // The desk's splash picture line for line: its two smaller lines take a second font.
        painter.setFont(QFont(QStringLiteral("Sans Serif"), 12));
        painter.drawText(QRect(0, 130, 480, 30), Qt::AlignCenter, QStringLiteral("Concierge desk"));
        painter.drawText(QRect(0, 190, 480, 30), Qt::AlignCenter, QStringLiteral("Starting..."));
    }
    logo->setPixmap(picture);
    splash.setFixedSize(picture.size());
    splash.show();
    splash.repaint();
    QApplication::processEvents();
    // The database is opened and read during the splash's second, as the desk program opens and reads
    // its own there; the pause holds only what is left of the second.
    QElapsedTimer paused;
    paused.start();
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    database.setDatabaseName(databaseFile);
    if (!database.open())
        return 1;
    {
        QSqlQuery query(database);
        query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS options (name TEXT PRIMARY KEY, value TEXT)"));
        query.exec(QStringLiteral("SELECT value FROM options WHERE name = 'StartWithToday'"));
    }
    if (const qint64 left = qint64(kSplashPauseMs) - paused.elapsed(); left > 0)
        QThread::msleep(static_cast<unsigned long>(left));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("The Quorvel"));
    for (const char* caption : {"&File", "&Tools", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(caption))->addAction(QStringLiteral("Exit"));
    window.addToolBar(QStringLiteral("Standard"))->addAction(QStringLiteral("Print"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    auto* tabs = new QTabWidget;
    for (const char* caption : {"Contacts", "Events", "Logbook", "Messages", "Others", "Profiles", "Administration"})
        tabs->addTab(new QWidget, QString::fromLatin1(caption));
    window.setCentralWidget(tabs);
    window.resize(800, 580);

    splash.close();
    window.show();

    QTimer::singleShot(0, &window, [&window] {
        QDialog logon(&window);
        logon.setWindowTitle(kLogonTitle);
        auto* form = new QFormLayout(&logon);
        form->addRow(QStringLiteral("Logon Name:"), new QLineEdit);
        auto* password = new QLineEdit;
        password->setEchoMode(QLineEdit::Password);
        form->addRow(QStringLiteral("Password:"), password);
        form->addRow(new QPushButton(QStringLiteral("OK")), new QPushButton(QStringLiteral("Cancel")));
        logon.exec();
    });
    return QApplication::exec();
}
