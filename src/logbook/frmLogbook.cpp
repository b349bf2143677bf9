#include "frmLogbook.h"

#include "DataEntryPanel.h"

#include <common/ClickLabel.h>
#include <platform/Prompt.h>
#include <startup/LogonState.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmLogbook::Hooks& frmLogbook::hooks()
{
    static Hooks instance;
    return instance;
}

frmLogbook::frmLogbook(const LogbookOpening& opening, LogbookListHost* list, QWidget* parent)
    : QDialog(parent), m_opening(opening), m_list(list)
{
    build();
    resize(1180, 760);
}

frmLogbook::~frmLogbook() = default;

void frmLogbook::connectHandlers()
{
    // Only what the user types counts as a change: the window's own filling sets the boxes
    // with setText, which does not report an edit.
    for (QLineEdit* line :
         {txtGuestID, txtFirstName, txtLastName, txtRoomNumber, txtSelect[0], txtSelect[1], txtSelect[2]})
        connect(line, &QLineEdit::textEdited, this, &frmLogbook::txtFrontPage_Change);
    connect(txtReferTime, &QLineEdit::textEdited, this, &frmLogbook::txtReferTime_Change);
    connect(txtDescription, &QPlainTextEdit::textChanged, this, &frmLogbook::txtDescription_Change);
    connect(txtMsgNotes, &QPlainTextEdit::textChanged, this, &frmLogbook::txtMsgNotes_Change);
    connect(cboNotified, &QComboBox::activated, this, &frmLogbook::txtFrontPage_Change);
    connect(cboNotified, &QComboBox::editTextChanged, this, [this] {
        if (cboNotified->hasFocus())
            txtFrontPage_Change();
    });
    connect(cboGroup, &QComboBox::activated, this, &frmLogbook::txtFrontPage_Change);
    connect(cboTypes, &QComboBox::activated, this, &frmLogbook::cboTypes_Click);
    for (QPlainTextEdit* value : dePanel->txtTextBox)
        connect(value, &QPlainTextEdit::textChanged, this, [this] {
            if (m_filling == 0)
                mPanelChanged = true;
        });

    connect(chkCancelled, &QCheckBox::clicked, this, &frmLogbook::chkCancelled_Click);
    connect(chkComplete, &QCheckBox::clicked, this, &frmLogbook::chkComplete_Click);
    connect(chkOnHold, &QCheckBox::clicked, this, &frmLogbook::chkOnHold_Click);
    connect(chkPending, &QCheckBox::clicked, this, &frmLogbook::chkPending_Click);

    for (int i = 0; i < 3; ++i)
        connect(cmdSave[i], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
    connect(cmdSaveAndExit, &QPushButton::clicked, this, &frmLogbook::cmdSaveAndExit_Click);
    connect(cmdSaveAText, &QPushButton::clicked, this, &frmLogbook::cmdSaveAText_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmLogbook::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmLogbook::cmdExit_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmLogbook::cmdClose_Click);
    connect(cmdClosePane, &QPushButton::clicked, this, &frmLogbook::cmdClosePane_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogbook::cmdOK_Click);
    connect(cmdExitDE, &QPushButton::clicked, this, &frmLogbook::cmdExitDE_Click);
    connect(imgShowForm, &ClickLabel::clicked, this, [this] {
        if (cboTypes->currentIndex() >= 0)
            DoDEPanel(false);
    });
}

void frmLogbook::txtFrontPage_Change()
{
    if (m_filling > 0)
        return;
    mEntryChanged = true;
    cmdSave[0]->setEnabled(true);
    cmdSave[1]->setEnabled(true);
    setDefault(cmdSave[0]);
}

void frmLogbook::txtReferTime_Change()
{
    if (m_filling == 0)
        mEntryChanged = true;
}

void frmLogbook::txtDescription_Change()
{
    if (m_filling > 0 || gCallerFlag)
        return;
    mEntryChanged = true;
    if (mEntrySource == QLatin1String("Current")) {
        cmdSave[0]->setEnabled(true);
        cmdSave[1]->setEnabled(true);
        setDefault(cmdSave[0]);
    } else {
        setDefault(cmdSaveAText);
    }
}

void frmLogbook::txtMsgNotes_Change()
{
    lblCounterCN->setText(QString::number(250 - txtMsgNotes->toPlainText().size()));
    if (m_filling == 0)
        txtFrontPage_Change();
}

void frmLogbook::setRunningText(const QString& text)
{
    m_runningText = text;
    ++m_filling;
    txtLogEntry->setPlainText(text);
    --m_filling;
}

bool frmLogbook::userRight(const QString& area, int position) const
{
    if (hooks().userRight)
        return hooks().userRight(area, position);
    return GetUserRight(area, qint16(position));
}

void frmLogbook::setDefault(QPushButton* button)
{
    for (QPushButton* candidate : {cmdSave[0], cmdSave[1], cmdSave[2], cmdExit, cmdSaveAText})
        candidate->setDefault(candidate == button);
    m_defaultButton = button;
}

QString frmLogbook::categoryName() const
{
    return cboTypes->currentIndex() >= 0 ? cboTypes->currentText() : QString();
}

void frmLogbook::unload()
{
    m_unloaded = true;
    m_closingByCode = true;
    done(QDialog::Accepted);
}

void frmLogbook::closeEvent(QCloseEvent* event)
{
    if (m_closingByCode || m_unloaded) {
        event->accept();
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel, 0);
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    if (!m_unloaded) {
        m_unloaded = true;
        m_closingByCode = true;
        done(QDialog::Rejected);
    }
}

void frmLogbook::reject()
{
    // Escape and the title bar close the same way.
    close();
}

bool frmLogbook::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_loaded && !m_unloaded)
        Form_Activate();
    return QDialog::event(event);
}

void ShowLogbookEntry(const LogbookOpening& opening, LogbookListHost* list, QWidget* parent)
{
    auto* window = new frmLogbook(opening, list, parent);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->Form_Load();
    Prompt::showModal(window);
    delete window;
}
