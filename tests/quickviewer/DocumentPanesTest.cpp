#include <quickviewer/DiaryPane.h>
#include <quickviewer/DocumentPanes.h>
#include <quickviewer/frmQuickViewer.h>

#include "DbTest.h"
#include "QueryRows.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include <memory>

namespace {

const QDateTime kDocumentPanesNow(QDate(2026, 12, 9), QTime(9, 30));
QStringList gOpened;

bool recordOpen(const QString& path)
{
    gOpened << path;
    return true;
}

class DocumentPanesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        prompt.allowUnexpected();
        Clock::setNow([] { return kDocumentPanesNow; });
        InstallNotePanes();
        SetUrlOpener(&recordOpen);
        gOpened.clear();
        gConciergeName = QStringLiteral("Ann Member");
        gConciergeInitials = QStringLiteral("AM");
        m_folder = TestScratchFolder(QStringLiteral("document-panes"));
        QDir(m_folder).mkpath(QStringLiteral("net/memos"));
        gNetworkPath = m_folder + QStringLiteral("net/");
        for (const char* name : {"net/memos/fire.pdf", "uniforms.pdf", "b-rules.txt"}) {
            QFile file(m_folder + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (Zedodidur, Initials, Status) VALUES "
                                                   "('Ann Member', 'AM', 'A'), ('Bob King', 'BK', 'A')")));
        // Ann, an administrator, is the stored account of that name.
        StoreLogonFlags(true, gRestricted);
    }
    void TearDown() override
    {
        m_window.reset();
        quickViewerPanes() = QuickViewerPanes();
        SetUrlOpener(nullptr);
        Clock::setNow(nullptr);
        gSession.clearLogon();
        gNetworkPath.clear();
        gAuthorized = false;
        DbTest::TearDown();
    }
    QStringList rows(const QString& sql) { return QueryRows(db(), sql); }
    frmQuickViewer& window()
    {
        if (!m_window) {
            m_window = std::make_unique<frmQuickViewer>();
            m_window->Form_Load();
        }
        return *m_window;
    }
    qint32 addDocument(const QString& description, const QString& effective, const QString& file)
    {
        return InsertDocument(description, effective, kDocumentNeverExpires, file).value_or(0);
    }
    int memoRow(const QString& description)
    {
        for (int row = 1; row < window().grdMemos->Rows(); ++row) {
            if (window().grdMemos->TextMatrix(row, 2) == description)
                return row;
        }
        return -1;
    }
    QString m_folder;
    std::unique_ptr<frmQuickViewer> m_window;
};

TEST_P(DocumentPanesTest, ConfirmingAMemoRecordsTheOneAskedAbout)
{
    const qint32 fire = addDocument(QStringLiteral("Fire drill"), QStringLiteral("2026/12/01"),
                                    QStringLiteral("gszPath & memos\\fire.pdf"));
    const qint32 uniforms = addDocument(QStringLiteral("Uniforms"), QStringLiteral("2026/11/01"), m_folder + QStringLiteral("uniforms.pdf"));
    frmQuickViewer& w = window();
    EXPECT_EQ(w.lblDashboard[3]->text(), QStringLiteral("There are 2 Memos Waiting to be Read"));
    w.lblFramed_Click(2);
    MemoPane& pane = *MemoPane::of(w);
    ASSERT_EQ(w.grdMemos->Rows(), 3);
    EXPECT_EQ(w.grdMemos->TextMatrix(1, 2), QStringLiteral("Uniforms"));

    w.grdMemos->setMouseCell(memoRow(QStringLiteral("Fire drill")), 0);
    pane.grdMemos_DblClick();
    EXPECT_EQ(gOpened, QStringList{QDir::cleanPath(m_folder + QStringLiteral("net/memos/fire.pdf"))});
    EXPECT_TRUE(w.fraConfirm->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdClose[6]->isEnabled());
    EXPECT_EQ(pane.lblConfirmation[1]->text(), QStringLiteral("Fire drill"));
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-memos-confirm"));
    // The window stays open while the question is open.
    w.show();
    EXPECT_FALSE(w.close());
    EXPECT_EQ(prompt.messages().last().text,
              QStringLiteral("Please indicate whether or not you have read the document.  Thank you."));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(prompt.messages().size(), 2);
    // Another row becomes current; Yes still records the memo asked about.
    pane.optSort_Click(2);
    w.grdMemos->setRow(memoRow(QStringLiteral("Uniforms")));
    pane.cmdConfirm_Click(0);
    EXPECT_EQ(rows(QStringLiteral("SELECT DocumentID, Initials, DateRead FROM DocsRead")),
              QStringList{QStringLiteral("%1|AM|2026/12/09").arg(fire)});
    EXPECT_EQ(w.grdMemos->TextMatrix(memoRow(QStringLiteral("Fire drill")), 1), QStringLiteral("12/9/2026"));
    EXPECT_TRUE(w.grdMemos->TextMatrix(memoRow(QStringLiteral("Uniforms")), 1).isEmpty());
    EXPECT_TRUE(w.cmdClose[6]->isEnabled());
    // Sorting by read date puts the unread first.
    pane.optSort_Click(1);
    EXPECT_EQ(w.grdMemos->TextMatrix(1, 5), QString::number(uniforms));
    // No stores nothing and asks again next time.
    w.grdMemos->setMouseCell(1, 0);
    pane.grdMemos_DblClick();
    pane.cmdConfirm_Click(1);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM DocsRead")), QStringList{QStringLiteral("1")});
    w.cmdClose_Click(6);
    EXPECT_EQ(w.lblDashboard[3]->text(), QStringLiteral("There is 1 Memo Waiting to be Read"));
    EXPECT_TRUE(w.close());
}

TEST_P(DocumentPanesTest, OnlyFilesThatExistInsideTheirFolderOpenAndNoProgramRuns)
{
    QFile program(m_folder + QStringLiteral("net/memos/run.sh"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    addDocument(QStringLiteral("Missing"), QStringLiteral("2026/12/01"), QStringLiteral("gszPath & memos\\gone.pdf"));
    addDocument(QStringLiteral("Escaping"), QStringLiteral("2026/12/02"), QStringLiteral("gszPath & ..\\uniforms.pdf"));
    addDocument(QStringLiteral("Program"), QStringLiteral("2026/12/03"), QStringLiteral("gszPath & memos/run.sh"));
    frmQuickViewer& w = window();
    w.lblFramed_Click(2);
    MemoPane& pane = *MemoPane::of(w);
    for (int row : {1, 2}) {
        prompt.clear();
        w.grdMemos->setMouseCell(row, 0);
        pane.grdMemos_DblClick();
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.messages().first().text, QStringLiteral("The document file cannot be found."));
        EXPECT_FALSE(w.fraConfirm->isVisibleTo(&w));
        EXPECT_TRUE(w.cmdClose[6]->isEnabled());
    }
    w.grdMemos->setMouseCell(3, 0);
    pane.grdMemos_DblClick();
    EXPECT_TRUE(gOpened.isEmpty());
}

TEST_P(DocumentPanesTest, LinksAreCheckedStoredListedAndDeletedWithTheirConfirmations)
{
    frmQuickViewer& w = window();
    w.lblFramed_Click(5);
    ASSERT_EQ(w.shownFrame(), 6);
    DocumentLinksPane& pane = *DocumentLinksPane::of(w);
    w.cmdSave_Click(4);
    EXPECT_EQ(prompt.messages().last().text, QStringLiteral("Please select the source document for this link."));
    pane.dirSelector_Change(m_folder);
    ASSERT_EQ(pane.lstFiles->count(), 2);
    EXPECT_EQ(pane.lstFiles->item(0)->text(), m_folder + QStringLiteral("b-rules.txt"));
    pane.lstFiles->setCurrentRow(1);
    pane.txtDescription->setText(QStringLiteral("Staff's uniforms"));
    w.txtSelect[1]->setText(QStringLiteral("12/1/2026"));
    w.txtSelect[10]->setText(QStringLiteral("12/1/2026"));
    w.cmdSave_Click(4);
    EXPECT_EQ(prompt.messages().last().text,
              QStringLiteral("The Expiration Date must be Later than the Effective Date.  Thank you."));
    w.txtSelect[10]->clear();
    w.cmdSave_Click(4);
    EXPECT_EQ(rows(QStringLiteral("SELECT Description, Effective, ExpirationDate, FileName FROM Documents")),
              QStringList{QStringLiteral("Staff's uniforms|2026/12/01|9999/12/31|") + m_folder + QStringLiteral("uniforms.pdf")});
    ASSERT_EQ(w.grdDocuments->Rows(), 2);
    EXPECT_EQ(w.grdDocuments->TextMatrix(1, 1), QString());
    const qint32 id = w.grdDocuments->TextMatrix(1, 5).toInt();
    InsertConfirmation(id, QStringLiteral("BK"), Clock::today());
    w.grdDocuments->setMouseCell(1, 0);
    pane.grdDocuments_DblClick();
    EXPECT_EQ(w.lblDocument->text(), m_folder + QStringLiteral("uniforms.pdf"));
    ASSERT_EQ(w.grdWhenRead->Rows(), 3);
    EXPECT_EQ(w.grdWhenRead->TextMatrix(2, 1), QStringLiteral("Bob King"));
    EXPECT_EQ(w.grdWhenRead->TextMatrix(2, 0), QStringLiteral("12/9/2026"));
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-document-links"));
    prompt.answer(Prompt::Answer::No);
    w.cmdDelete_Click(4);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Documents")), QStringList{QStringLiteral("1")});
    prompt.answer(Prompt::Answer::Yes);
    w.cmdDelete_Click(4);
    EXPECT_EQ(rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM Documents) + (SELECT COUNT(*) FROM DocsRead)")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(w.grdDocuments->Rows(), 1);
}

TEST_P(DocumentPanesTest, TheFolderTreeOpensOnTheSharedFolderAndTheArrowKeysListFilesAsClicksDo)
{
    QDir(m_folder).mkpath(QStringLiteral("net/rules"));
    for (const char* name : {"net/welcome.pdf", "net/rules/house.pdf"}) {
        QFile file(m_folder + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    frmQuickViewer& w = window();
    w.lblFramed_Click(5);
    DocumentLinksPane& pane = *DocumentLinksPane::of(w);
    auto* folders = qobject_cast<QFileSystemModel*>(pane.dirSelector->model());
    ASSERT_NE(folders, nullptr);
    const QString shared = m_folder + QStringLiteral("net");
    EXPECT_EQ(folders->filePath(pane.dirSelector->rootIndex()), QDir::cleanPath(m_folder));
    EXPECT_EQ(folders->filePath(pane.dirSelector->currentIndex()), shared);
    auto listed = [&pane] {
        QStringList files;
        for (int i = 0; i < pane.lstFiles->count(); ++i)
            files << pane.lstFiles->item(i)->text();
        return files;
    };
    EXPECT_EQ(listed(), QStringList{shared + QStringLiteral("/welcome.pdf")});

    // The folders are read and then sorted in the background; then each arrow key lists the folder
    // it reaches, as a click on it does.
    const auto settled = [&] {
        const QModelIndex at = pane.dirSelector->currentIndex();
        return folders->rowCount(at) == 2 && folders->fileName(folders->index(0, 0, at)) == u"memos";
    };
    QDeadlineTimer loaded(10000);
    while (!settled() && !loaded.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(settled());
    const auto current = [&] { return folders->filePath(pane.dirSelector->currentIndex()); };
    const auto filesOfCurrent = [&] {
        QStringList files;
        for (const QString& name : QDir(current()).entryList(QDir::Files, QDir::Name))
            files << current() + QLatin1Char('/') + name;
        return files;
    };
    const auto press = [&pane](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(pane.dirSelector, &event);
        QApplication::processEvents();
    };
    QStringList visited{shared};
    for (int step = 0; step < 2; ++step) {
        press(Qt::Key_Down);
        EXPECT_FALSE(visited.contains(current())) << current().toStdString();
        visited << current();
        EXPECT_EQ(listed().join(QLatin1Char('|')).toStdString(), filesOfCurrent().join(QLatin1Char('|')).toStdString());
    }
    EXPECT_EQ(listed().size(), 1);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(current(), shared);
    EXPECT_EQ(listed(), QStringList{shared + QStringLiteral("/welcome.pdf")});
    EXPECT_TRUE(prompt.messages().isEmpty());
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-document-tree"));
}

} // namespace

QUORVEL_DB_TEST_SUITE(DocumentPanesTest);
