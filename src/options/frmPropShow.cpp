/*
 * Builds a small modal window of installation facts and hooks it to a function key. The
 * constructor only lays out empty widgets; Form_Load then fills them from the option readers, the
 * program's globals and the main database, so it has to run before the window is shown. Each key
 * press makes a new window and therefore reads the values afresh. Text typed into the heading
 * boxes is never read back.
 */
#include "frmPropShow.h"

#include "VersionLines.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using DesignParts::named;

// The widgets start without a parent; they become children of the window, which then deletes them,
// once their layouts are added to the window's own layout.
frmPropShow::frmPropShow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPropShow"));
    setWindowTitle(QStringLiteral("Report Heading Information"));
    auto* texts = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        txtData << named(new QLineEdit, QStringLiteral("txtData"), i);
        texts->addWidget(txtData.last());
    }
    // Indexes 2 and 3 start blank because they hold values, not captions: Form_Load writes the
    // update level and the version line there. Form_Load and the layout below address these labels
    // by position, so the order matters.
    const QStringList captions = {QStringLiteral("Work Area Path:"), QStringLiteral("Database Update Level:"),
                                  QString(), QString(), QStringLiteral("SQL Connect String:")};
    for (int i = 0; i < captions.size(); ++i)
        lblCaption << named(new QLabel(captions.at(i)), QStringLiteral("lblCaption"), i);
    txtPath = named(new ClickLabel, QStringLiteral("txtPath"));
    txtPath->setFrameShape(QFrame::StyledPanel);
    txtPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblConnectString = named(new QLabel, QStringLiteral("lblConnectString"));
    lblConnectString->setWordWrap(true);
    lblConnectString->setMinimumWidth(360);
    lblPre = named(new QLabel, QStringLiteral("lblPre"));
    cmdExit = DesignParts::button(QStringLiteral("cmdExit"), QStringLiteral("Close"));

    auto* facts = new QFormLayout;
    facts->addRow(lblCaption.at(0), txtPath);
    facts->addRow(lblCaption.at(4), lblConnectString);
    facts->addRow(lblCaption.at(1), lblCaption.at(2));
    auto* version = new QHBoxLayout;
    version->addWidget(lblCaption.at(3));
    version->addSpacing(6);
    version->addWidget(lblPre);
    version->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addSpacing(8);
    layout->addLayout(facts);
    layout->addLayout(version);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(560, 320);

    connect(txtPath, &ClickLabel::clicked, this, &frmPropShow::txtPath_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPropShow::cmdExit_Click);
}

void frmPropShow::Form_Load()
{
    for (int i = 0; i < 3; ++i) {
        const QString line = QString::number(i + 1);
        // Language 0 reads the plain option, any other its own key: for the first box,
        // "ConfirmationText1" under language 0 and "CFText1_2" under language 2.
        txtData.at(i)->setText(
            gLanguageID != 0
                ? GetValueFromKey(QStringLiteral("CFText") + line + QLatin1Char('_') + QString::number(gLanguageID),
                                  QString())
                : GetStringValue(QStringLiteral("ConfirmationText") + line));
        // setText leaves the cursor at the end, which would scroll a long line past its beginning.
        txtData.at(i)->setCursorPosition(0);
    }
    txtPath->setText(gNetworkPath);
    lblConnectString->setText(ConnectionString::withoutCredentials(gConnectString));
    lblCaption.at(2)->setText(QString::number(GetDoubleValue(QStringLiteral("DBUpdateLevel"))));
    lblCaption.at(3)->setText(HeadingVersionLine(CurrentProgramVersion(), gCardScreening,
                                                 GetBooleanValue(BoolOption::kEnhancedEncryption),
                                                 DatabaseEngineText(Db::main())));
    lblPre->setText(BuildTag());
}

void frmPropShow::txtPath_Click()
{
    // Checked at the click, so the path stays readable for everyone.
    if (gAuthorized)
        ShellOpenDocument(txtPath->text());
}

void frmPropShow::cmdExit_Click()
{
    accept();
}

void InstallReportHeadingKey()
{
    // Function key codes run consecutively, so F2 plus 6 is F8.
    constexpr int kKeyF8 = kKeyF2 + 6;
    SetFunctionKeyAction(kKeyF8, [](QWidget* caller) {
        frmPropShow window(caller);
        window.Form_Load();
        Prompt::showModal(&window);
    });
}
