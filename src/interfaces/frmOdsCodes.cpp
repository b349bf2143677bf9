#include "frmOdsCodes.h"

#include "frmInterfaceOpt.h"

#include <common/KeyHandling.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <platform/Prompt.h>

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kEditHeight = 3450 / kTwipsPerPixel;
constexpr int kViewHeight = 3900 / kTwipsPerPixel;
constexpr int kBackspace = 8;

void warn(const QString& text, const QString& title)
{
    Prompt::msgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Exclamation, title);
}

} // namespace

frmOdsCodes::frmOdsCodes(Mode mode, const OdsBillingCode& code, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    setWindowTitle(mode == Mode::View ? QStringLiteral(" ODS Billing Codes") : QStringLiteral(" ODS Billing Code"));
    auto* layout = new QVBoxLayout(this);
    lblHeader = new QLabel(this);
    QFont bold = lblHeader->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblHeader->setFont(bold);
    lblHeader->setText(mode == Mode::Add      ? QStringLiteral("Add New ODS Billing Code")
                       : mode == Mode::Modify ? QStringLiteral("Modify ODS Billing Code")
                                              : QStringLiteral("View ODS Billing Codes"));
    layout->addWidget(lblHeader);

    tabMain = new QTabWidget(this);
    auto* view = new QWidget(tabMain);
    auto* viewLayout = new QVBoxLayout(view);
    lvOdsBillingCodes = new QTreeWidget(view);
    lvOdsBillingCodes->setRootIsDecorated(false);
    viewLayout->addWidget(lvOdsBillingCodes, 1);
    cmdCancel << new QPushButton(QStringLiteral("Cancel"), this) << new QPushButton(QStringLiteral("Close"), view);
    cmdCancel.at(0)->setObjectName(QStringLiteral("cmdCancel_0"));
    cmdCancel.at(1)->setObjectName(QStringLiteral("cmdCancel_1"));
    viewLayout->addWidget(cmdCancel.at(1), 0, Qt::AlignRight);

    auto* edit = new QWidget(tabMain);
    auto* editLayout = new QGridLayout(edit);
    txtOdsID = new QLineEdit(edit);
    txtOdsID->setReadOnly(true);
    txtOdsID->setFocusPolicy(Qt::NoFocus);
    txtOdsID->setStyleSheet(QStringLiteral("background-color: #e0e0e0"));
    txtOdsCode = new QLineEdit(edit);
    txtOdsCode->setMaxLength(50);
    txtDescription = new QLineEdit(edit);
    txtDescription->setMaxLength(100);
    editLayout->addWidget(new QLabel(QStringLiteral("ID:"), edit), 0, 0);
    editLayout->addWidget(txtOdsID, 0, 1);
    editLayout->addWidget(new QLabel(QStringLiteral("ODS Code:"), edit), 1, 0);
    editLayout->addWidget(txtOdsCode, 1, 1);
    editLayout->addWidget(new QLabel(QStringLiteral("Description:"), edit), 2, 0);
    editLayout->addWidget(txtDescription, 2, 1);
    cmdSave = new QPushButton(QStringLiteral("Save"), edit);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel.at(0)->setParent(edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel.at(0));
    editLayout->addLayout(buttons, 3, 0, 1, 2);
    editLayout->setRowStretch(4, 1);
    // Cancel was made before the boxes; Tab takes it after Save.
    setTabOrder(txtDescription, cmdSave);
    setTabOrder(cmdSave, cmdCancel.at(0));

    tabMain->addTab(view, QStringLiteral("Item View"));
    tabMain->addTab(edit, QStringLiteral("Item Edit"));
    layout->addWidget(tabMain, 1);

    if (mode != Mode::View) {
        m_rowVersion = code.rowVersion;
        txtOdsID->setText(QString::number(code.ID));
        txtOdsCode->setText(code.OdsCode);
        txtDescription->setText(code.Description);
    }
    m_shownCode = txtOdsCode->text();
    m_shownDescription = txtDescription->text();
    tabMain->setCurrentIndex(mode == Mode::View ? 0 : 1);
    // Only the page of the mode can be reached.
    tabMain->setTabEnabled(mode == Mode::View ? 1 : 0, false);

    InstallKeyPress(txtOdsCode, [this](int& keyAscii) { txtOdsCode_KeyPress(keyAscii); });
    connect(txtOdsCode, &QLineEdit::editingFinished, this, &frmOdsCodes::txtOdsCode_Validate);
    connect(cmdSave, &QPushButton::clicked, this, &frmOdsCodes::cmdSave_Click);
    for (QPushButton* button : cmdCancel)
        connect(button, &QPushButton::clicked, this, &frmOdsCodes::cmdCancel_Click);
}

frmOdsCodes::~frmOdsCodes()
{
    DetachFromControls(this);
}

void frmOdsCodes::Form_Load()
{
    if (m_mode == Mode::View) {
        resize(380, kViewHeight);
        LoadBillingCodes();
    } else {
        resize(380, kEditHeight);
    }
}

void frmOdsCodes::LoadBillingCodes()
{
    lvOdsBillingCodes->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Description")});
    lvOdsBillingCodes->setColumnWidth(0, 400 / kTwipsPerPixel + 10);
    lvOdsBillingCodes->setColumnWidth(1, 4500 / kTwipsPerPixel);
    m_codes.clear();
    GetOdsBillingCodes(m_codes);
    lvOdsBillingCodes->clear();
    for (const OdsBillingCode& code : m_codes)
        lvOdsBillingCodes->addTopLevelItem(new QTreeWidgetItem({QString::number(code.ID), code.Description}));
}

void frmOdsCodes::txtOdsCode_KeyPress(int& keyAscii)
{
    if (keyAscii != kBackspace && (keyAscii < '0' || keyAscii > '9'))
        keyAscii = 0;
}

void frmOdsCodes::txtOdsCode_Validate()
{
    const QString trimmed = txtOdsCode->text().trimmed();
    bool number = false;
    QLocale().toDouble(trimmed, &number);
    if (trimmed.isEmpty() || number)
        return;
    QString digits;
    for (const QChar c : txtOdsCode->text()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    txtOdsCode->setText(digits);
}

void frmOdsCodes::cmdSave_Click()
{
    // The interface options window opened the editor; its right is asked again.
    if (!frmInterfaceOpt::MayOpen())
        return;
    const QString code = txtOdsCode->text().trimmed();
    const QString description = txtDescription->text().trimmed();
    if (code.isEmpty()) {
        warn(QStringLiteral("The ODS Code must be a Number and must not be blank."),
             QStringLiteral("Blank code found"));
        txtOdsCode->setFocus();
        return;
    }
    if (description.isEmpty()) {
        warn(QStringLiteral("The Description must not be blank."), QStringLiteral("Blank description found"));
        txtDescription->setFocus();
        return;
    }
    qint16 id = static_cast<qint16>(txtOdsID->text().toInt());
    switch (SaveOdsBilling(id, m_rowVersion, code, description, m_mode == Mode::Add)) {
    case OdsSaveResult::Changed:
        // What was typed stays unless the desk asks to see the code as another desk stored it.
        if (OfferRecordAsStored(QStringLiteral("billing code"))) {
            LoadBillingCodes();
            for (const OdsBillingCode& stored : std::as_const(m_codes)) {
                if (stored.ID != id)
                    continue;
                m_rowVersion = stored.rowVersion;
                txtOdsCode->setText(stored.OdsCode);
                txtDescription->setText(stored.Description);
                m_shownCode = txtOdsCode->text();
                m_shownDescription = txtDescription->text();
            }
        }
        return;
    case OdsSaveResult::Duplicate:
        warn(QStringLiteral("All OdsCodes and Descriptions must be unique.\r\nPlease re-enter unique items."),
             QStringLiteral("Duplicate Code or Description"));
        return;
    case OdsSaveResult::Failed:
        // The store has shown its box; the fields stay for another try.
        return;
    case OdsSaveResult::Saved:
        m_reload = true;
        accept();
        return;
    }
}

void frmOdsCodes::cmdCancel_Click()
{
    m_closing = true;
    reject();
}

bool frmOdsCodes::hasUnsavedChanges() const
{
    return m_mode != Mode::View && !m_reload &&
           (txtOdsCode->text() != m_shownCode || txtDescription->text() != m_shownDescription);
}

void frmOdsCodes::reject()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); }))
        return;
    // A code saved by the answer has closed the window already.
    if (!m_reload)
        QDialog::reject();
}
