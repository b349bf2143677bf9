#include "frmDEFormD.h"

#include "DataEntryLines.h"
#include "frmDEForm.h"

#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>
#include <printing/PrintRequest.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QStringList kFieldCaptions{QStringLiteral("Last Name, First Name"), QStringLiteral("First Name Last Name"),
                                 QStringLiteral("Room Number"),           QStringLiteral("Arrival Date"),
                                 QStringLiteral("Reference Date"),        QStringLiteral("Type (Your Request)"),
                                 QStringLiteral("Logbook ID Number")};
const QString kSizeCheck = QStringLiteral("Please enter a number in the range of 4 to 14 for the Form Size ");

QLineEdit* box(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setMaximumWidth(60);
    SelectAllOnFocus(edit);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

bool inRange(const QString& text, double low, double high)
{
    if (!Vb::IsNumeric(text))
        return false;
    const double value = Vb::toNumber(text);
    return value >= low && value <= high;
}

// A stored length in the boxes' "#.0" form (".5", "11.0").
QString inches(double value)
{
    return Vb::FormatNumber(value, QStringLiteral("#.0"));
}

} // namespace

frmDEFormD::frmDEFormD(qint32 logTypeId, const QString& categoryName, QWidget* parent)
    : QDialog(parent), m_logTypeId(logTypeId), m_categoryName(categoryName)
{
    setObjectName(QStringLiteral("frmDEFormD"));
    setWindowTitle(QStringLiteral("Design a Custom Logbook Form"));
    build();
    ForwardFunctionKeys(this);
    InstallComboAutoComplete(cboFontNames);
    Form_Load();
}

void frmDEFormD::build()
{
    auto* root = new QVBoxLayout(this);
    lblCaption = new QLabel(QStringLiteral("Design a Custom Logbook Form"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont heading = lblCaption->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblCaption->setFont(heading);
    lblLogTypeName = new QLabel(this);
    lblLogTypeName->setObjectName(QStringLiteral("lblLogTypeName"));
    lblLogTypeID = new QLabel(this);
    lblLogTypeID->setObjectName(QStringLiteral("lblLogTypeID"));
    lblLogTypeID->hide();
    lblDEFormID = new QLabel(QStringLiteral("0"), this);
    lblDEFormID->setObjectName(QStringLiteral("lblDEFormID"));
    lblDEFormID->hide();
    root->addWidget(lblCaption);
    root->addWidget(lblLogTypeName);

    auto* columns = new QHBoxLayout;
    root->addLayout(columns, 1);

    // Page: size, font and margins.
    auto* pageBox = new QGroupBox(QStringLiteral("Form Size:"), this);
    auto* page = new QGridLayout(pageBox);
    txtHeight = box(pageBox, QStringLiteral("txtHeight"), 4);
    txtWidth = box(pageBox, QStringLiteral("txtWidth"), 4);
    page->addWidget(new QLabel(QStringLiteral("Height:"), pageBox), 0, 0);
    page->addWidget(txtHeight, 0, 1);
    page->addWidget(new QLabel(QStringLiteral("Width:"), pageBox), 1, 0);
    page->addWidget(txtWidth, 1, 1);
    page->addWidget(new QLabel(QStringLiteral("Select Font:"), pageBox), 2, 0, 1, 2);
    cboFontNames = new QComboBox(pageBox);
    cboFontNames->setObjectName(QStringLiteral("cboFontNames"));
    cboFontNames->setEditable(false);
    page->addWidget(cboFontNames, 3, 0, 1, 2);
    page->addWidget(new QLabel(QStringLiteral("Font Size:"), pageBox), 4, 0);
    cboFontSize = new QComboBox(pageBox);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize->addItems({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14")});
    cboFontSize->setCurrentIndex(-1);
    page->addWidget(cboFontSize, 4, 1);
    page->addWidget(new QLabel(QStringLiteral("Form Margins:"), pageBox), 5, 0, 1, 2);
    const QStringList sides{QStringLiteral("Top:"), QStringLiteral("Bottom:"), QStringLiteral("Left:"),
                            QStringLiteral("Right:")};
    for (int i = 0; i < 4; ++i) {
        txtCFMargin << box(pageBox, QStringLiteral("txtCFMargin") + QString::number(i), 3);
        page->addWidget(new QLabel(sides.at(i), pageBox), 6 + i, 0);
        page->addWidget(txtCFMargin.at(i), 6 + i, 1);
    }
    page->setRowStretch(10, 1);
    columns->addWidget(pageBox);

    // Fixed lines and the data-entry lines.
    auto* linesBox = new QGroupBox(QStringLiteral("Select Logbook Elements:"), this);
    auto* lines = new QVBoxLayout(linesBox);
    for (int i = 0; i < int(kFieldCaptions.size()); ++i) {
        auto* check = new QCheckBox(kFieldCaptions.at(i), linesBox);
        check->setObjectName(QStringLiteral("chkFormFields") + QString::number(i));
        chkFormFields << check;
        connect(check, &QCheckBox::clicked, this, [this, i] { chkFormFields_Click(i); });
    }
    for (int i : {0, 1, 6, 2, 3, 4, 5})
        lines->addWidget(chkFormFields.at(i));
    lines->addWidget(new QLabel(QStringLiteral("Data Entry Design Elements:"), linesBox));
    lstDynamic = new QListWidget(linesBox);
    lstDynamic->setObjectName(QStringLiteral("lstDynamic"));
    lines->addWidget(lstDynamic, 1);
    lines->addWidget(new QLabel(QStringLiteral("Selected DE Design Elements:"), linesBox));
    lstFormDynamic = new QListWidget(linesBox);
    lstFormDynamic->setObjectName(QStringLiteral("lstFormDynamic"));
    lines->addWidget(lstFormDynamic, 1);
    connect(lstDynamic, &QListWidget::itemDoubleClicked, this, [this] { lstDynamic_DblClick(); });
    connect(lstFormDynamic, &QListWidget::itemDoubleClicked, this, [this] { lstFormDynamic_DblClick(); });
    columns->addWidget(linesBox, 1);

    // Closing line, logo and additional information.
    auto* right = new QVBoxLayout;
    auto* fraFrame = new QGroupBox(QStringLiteral("Valediction"), this);
    fraFrame->setObjectName(QStringLiteral("fraFrame"));
    auto* closing = new QVBoxLayout(fraFrame);
    const QStringList closings{QStringLiteral("Sincerely, Zedodidur Name, Job Title"),
                               QStringLiteral("Thank You, Zedodidur Name, Job Title"), QStringLiteral("None"),
                               QStringLiteral("Use Your Valediction: ")};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(closings.at(i), fraFrame);
        option->setObjectName(QStringLiteral("optValediction") + QString::number(i));
        optValediction << option;
    }
    for (int i : {0, 1, 3, 2})
        closing->addWidget(optValediction.at(i));
    optValediction.at(2)->setChecked(true);
    right->addWidget(fraFrame);

    auto* logoBox = new QGroupBox(QStringLiteral("Use Logo Graphic:"), this);
    auto* logo = new QGridLayout(logoBox);
    chkUseLogo = new QCheckBox(QStringLiteral("Use Logo Graphic on Custom Form"), logoBox);
    chkUseLogo->setObjectName(QStringLiteral("chkUseLogo"));
    logo->addWidget(chkUseLogo, 0, 0, 1, 3);
    txtLogoAspect = box(logoBox, QStringLiteral("txtLogoAspect"), 4);
    txtLogoTop = box(logoBox, QStringLiteral("txtLogoTop"), 3);
    txtLogoLeft = box(logoBox, QStringLiteral("txtLogoLeft"), 3);
    logo->addWidget(new QLabel(QStringLiteral("Size of Logo:"), logoBox), 1, 0);
    logo->addWidget(txtLogoAspect, 1, 1);
    logo->addWidget(new QLabel(QStringLiteral("(as a %age)"), logoBox), 1, 2);
    logo->addWidget(new QLabel(QStringLiteral("Top Margin:"), logoBox), 2, 0);
    logo->addWidget(txtLogoTop, 2, 1);
    logo->addWidget(new QLabel(QStringLiteral("Left Margin:"), logoBox), 3, 0);
    logo->addWidget(txtLogoLeft, 3, 1);
    logo->addWidget(new QLabel(QStringLiteral("(In inches)"), logoBox), 3, 2);
    right->addWidget(logoBox);

    right->addWidget(new QLabel(QStringLiteral("Additional Information:"), this));
    txtDisclaimer = new QPlainTextEdit(this);
    txtDisclaimer->setObjectName(QStringLiteral("txtDisclaimer"));
    txtDisclaimer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    right->addWidget(txtDisclaimer, 1);
    columns->addLayout(right, 1);

    auto* actions = new QHBoxLayout;
    // Made in the order they stand, which is the order Tab takes them.
    cmdPreview = button(this, "cmdPreview", QStringLiteral("Preview Form"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("Delete Form"));
    cmdSave = button(this, "cmdSave", QStringLiteral("Save Form"));
    cmdClose = button(this, "cmdClose", QStringLiteral("Close"));
    actions->addStretch(1);
    for (QPushButton* b : {cmdPreview, cmdDelete, cmdSave, cmdClose})
        actions->addWidget(b);
    root->addLayout(actions);
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    resize(860, 560);
}

void frmDEFormD::Form_Load()
{
    lblLogTypeName->setText(m_categoryName);
    lblLogTypeID->setText(QString::number(m_logTypeId));
    lstDynamic->clear();
    lstDynamic->addItems(GetDEElements(m_logTypeId).value_or(QStringList()));
    LoadFontNames(cboFontNames);
    cboFontNames->setCurrentIndex(-1);
    showDEFormId(0);
    m_rowVersion = 0;
    optValediction.at(3)->setText(QStringLiteral("Use Your Valediction: ") +
                                  GetStringValue(QStringLiteral("Valediction")));
    if (GetDEForm() > 0) {
        txtHeight->setText(QStringLiteral("11.0"));
        txtWidth->setText(QStringLiteral("8.5"));
        for (QLineEdit* margin : std::as_const(txtCFMargin))
            margin->setText(QStringLiteral("1.0"));
    }
    m_savedDesign = shownDesign();
}

qint32 frmDEFormD::GetDEForm()
{
    qint32 error = 0;
    const auto stored = ::GetDEForm(m_logTypeId, &error);
    if (!stored)
        return error;
    const DEFormSettings& s = stored->settings;
    txtHeight->setText(inches(s.pageHeight));
    txtWidth->setText(inches(s.pageWidth));
    const double margins[4] = {s.topMargin, s.bottomMargin, s.leftMargin, s.rightMargin};
    for (int i = 0; i < 4; ++i)
        txtCFMargin.at(i)->setText(inches(margins[i]));
    if (s.valediction >= 0 && s.valediction < 4)
        optValediction.at(s.valediction)->setChecked(true);
    txtDisclaimer->setPlainText(s.disclaimer);
    showDEFormId(stored->deFormSID);
    m_rowVersion = s.rowVersion;
    ChooseFontFamily(cboFontNames, s.fontName);
    cboFontSize->setCurrentIndex(cboFontSize->findText(s.fontSize, Qt::MatchExactly | Qt::MatchCaseSensitive));
    for (int i = 0; i < 6; ++i)
        chkFormFields.at(i)->setChecked(s.staticArray.mid(i, 1) == QLatin1String("1"));
    chkFormFields.at(6)->setChecked(s.printLogId);
    chkUseLogo->setChecked(s.logoYesNo);
    txtLogoLeft->setText(inches(s.logoLeft));
    txtLogoTop->setText(inches(s.logoTop));
    txtLogoAspect->setText(Vb::FormatNumber(s.logoAspect, QStringLiteral("#.00")));
    for (const QString& label : stored->lines) {
        const auto found = lstDynamic->findItems(label, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            lstFormDynamic->addItem(lstDynamic->takeItem(lstDynamic->row(found.first())));
    }
    return 0;
}

void frmDEFormD::lstDynamic_DblClick()
{
    if (QListWidgetItem* item = lstDynamic->currentItem(); item && item->isSelected())
        lstFormDynamic->addItem(lstDynamic->takeItem(lstDynamic->row(item)));
}

void frmDEFormD::lstFormDynamic_DblClick()
{
    if (QListWidgetItem* item = lstFormDynamic->currentItem(); item && item->isSelected())
        lstDynamic->addItem(lstFormDynamic->takeItem(lstFormDynamic->row(item)));
}

void frmDEFormD::chkFormFields_Click(int index)
{
    if (index == 0 && chkFormFields.at(0)->isChecked())
        chkFormFields.at(1)->setChecked(false);
    else if (index == 1 && chkFormFields.at(1)->isChecked())
        chkFormFields.at(0)->setChecked(false);
}

int frmDEFormD::ValidateDEFormDesign()
{
    const auto refuse = [](const QString& message, QWidget* focus) {
        Prompt::msgBox(message);
        focus->setFocus();
        return 99;
    };
    if (!inRange(txtHeight->text(), 4, 14))
        return refuse(kSizeCheck + QStringLiteral("Height.  Thank you."), txtHeight);
    if (!inRange(txtWidth->text(), 4, 14))
        return refuse(kSizeCheck + QStringLiteral("Width.  Thank you."), txtWidth);
    for (QLineEdit* margin : std::as_const(txtCFMargin)) {
        if (!inRange(margin->text(), 0.1, 5.5))
            return refuse(
                QStringLiteral("Please enter a number in the range of .1 to 5.5 for this Margin value.  Thank you."),
                margin);
    }
    if (cboFontNames->currentIndex() < 0)
        return refuse(QStringLiteral("Please select a Font.  Thank you."), cboFontNames);
    if (cboFontSize->currentIndex() < 0)
        return refuse(QStringLiteral("Please select a Font Size.  Thank you."), cboFontSize);
    for (const auto& [edit, fallback] :
         {std::pair{txtLogoTop, "0.5"}, std::pair{txtLogoLeft, "3.5"}, std::pair{txtLogoAspect, "1.00"}}) {
        if (edit->text() == QLatin1String("0") || !Vb::IsNumeric(edit->text()))
            edit->setText(QLatin1String(fallback));
    }
    if (lstFormDynamic->count() == 0)
        return refuse(QStringLiteral("Please select at least one Data Entry Design Element to print.  Thank you."),
                      lstDynamic);
    QString text = txtDisclaimer->toPlainText();
    txtDisclaimer->setPlainText(PrepareSQLText(text, false));
    return 0;
}

int frmDEFormD::valedictionCode() const
{
    for (int i = 0; i < 3; ++i) {
        if (optValediction.at(i)->isChecked())
            return i;
    }
    return 3;
}

DEFormSettings frmDEFormD::settings() const
{
    DEFormSettings s;
    s.logTypeId = m_logTypeId;
    s.staticArray = QStringLiteral("000000");
    for (int i = 0; i < 6; ++i) {
        if (chkFormFields.at(i)->isChecked())
            s.staticArray[i] = QLatin1Char('1');
    }
    s.valediction = valedictionCode();
    s.fontName = cboFontNames->currentIndex() >= 0 ? cboFontNames->currentText() : QString();
    s.fontSize = cboFontSize->currentIndex() >= 0 ? cboFontSize->currentText() : QString();
    s.pageHeight = Vb::toNumber(txtHeight->text());
    s.pageWidth = Vb::toNumber(txtWidth->text());
    s.topMargin = Vb::toNumber(txtCFMargin.at(0)->text());
    s.bottomMargin = Vb::toNumber(txtCFMargin.at(1)->text());
    s.leftMargin = Vb::toNumber(txtCFMargin.at(2)->text());
    s.rightMargin = Vb::toNumber(txtCFMargin.at(3)->text());
    s.printLogId = chkFormFields.at(6)->isChecked();
    s.logoYesNo = chkUseLogo->isChecked();
    s.logoLeft = Vb::toNumber(txtLogoLeft->text());
    s.logoTop = Vb::toNumber(txtLogoTop->text());
    s.logoAspect = Vb::toNumber(txtLogoAspect->text());
    s.disclaimer = txtDisclaimer->toPlainText();
    return s;
}

DEFormDraft frmDEFormD::draft() const
{
    DEFormDraft d;
    d.height = txtHeight->text();
    d.width = txtWidth->text();
    for (int i = 0; i < 4; ++i)
        d.margins[i] = txtCFMargin.at(i)->text();
    d.fontName = cboFontNames->currentIndex() >= 0 ? cboFontNames->currentText() : QString();
    d.fontSize = cboFontSize->currentIndex() >= 0 ? cboFontSize->currentText() : QString();
    // A blank text is stored as none, so the sample shows none either.
    const QString disclaimer = txtDisclaimer->toPlainText();
    d.disclaimer = disclaimer.trimmed().isEmpty() ? QString() : disclaimer;
    for (int i = 0; i < 7; ++i)
        d.formFields[i] = chkFormFields.at(i)->isChecked();
    d.valediction = -1;
    for (int i : {0, 1, 3}) {
        if (d.valediction < 0 && optValediction.at(i)->isChecked())
            d.valediction = i;
    }
    if (d.valediction < 0)
        d.valediction = 2;
    d.useLogo = chkUseLogo->isChecked();
    d.logoLeft = txtLogoLeft->text();
    d.logoTop = txtLogoTop->text();
    d.logoAspect = txtLogoAspect->text();
    for (int i = 0; i < lstFormDynamic->count(); ++i)
        d.lines << lstFormDynamic->item(i)->text();
    return d;
}

void frmDEFormD::cmdSave_Click()
{
    // "Logbook Categories" of the Administration rights, which opened the designer from its pane.
    if (!RightAtClick(QStringLiteral("Administration"), 3, kAdministrationRefusal))
        return;
    gLastActivity = Clock::now();
    if (ValidateDEFormDesign() != 0)
        return;
    QStringList lines;
    for (int i = 0; i < lstFormDynamic->count(); ++i)
        lines << lstFormDynamic->item(i)->text();
    DEFormSettings saved = settings();
    saved.rowVersion = m_rowVersion;
    QSqlError failure;
    const qint32 id = SaveDEForm(m_deFormId, saved, lines, &failure);
    if (id != 0) {
        showDEFormId(id);
        m_rowVersion = saved.rowVersion;
        m_savedDesign = shownDesign();
    } else if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("custom form"))) {
        lstFormDynamic->clear();
        Form_Load();
    }
    cmdClose->setFocus();
}

void frmDEFormD::cmdDelete_Click()
{
    // "Logbook Categories" of the Administration rights, which opened the designer from its pane.
    if (!RightAtClick(QStringLiteral("Administration"), 3, kAdministrationRefusal))
        return;
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to confirm that you\rwish to delete this Custom Form?\rPress <No> "
                                      "to cancel the request."),
                       Prompt::Buttons::YesNo) == Prompt::Answer::No)
        return;
    const qint32 id = m_deFormId;
    if (id == 0)
        return;
    gLastActivity = Clock::now();
    DeleteDEForm(id);
    showDEFormId(0);
}

void frmDEFormD::cmdPreview_Click()
{
    gLastActivity = Clock::now();
    if (ValidateDEFormDesign() != 0)
        return;
    const DEFormDraft current = draft();
    frmDEForm::Show(QStringLiteral("PrintDEFormPreview"), m_logTypeId, nullptr, &current, false, this);
}

QStringList frmDEFormD::shownDesign() const
{
    const DEFormDraft d = draft();
    QStringList values{d.height,
                       d.width,
                       d.fontName,
                       d.fontSize,
                       d.disclaimer,
                       QString::number(d.valediction),
                       QString::number(d.useLogo),
                       d.logoLeft,
                       d.logoTop,
                       d.logoAspect};
    for (const QString& margin : d.margins)
        values << margin;
    for (const bool field : d.formFields)
        values << QString::number(field);
    return values + d.lines;
}

bool frmDEFormD::mayClose()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); }))
        return false;
    gLastActivity = Clock::now();
    return true;
}

void frmDEFormD::cmdClose_Click()
{
    if (mayClose())
        accept();
}

void frmDEFormD::reject()
{
    if (mayClose())
        QDialog::reject();
}

void frmDEFormD::showDEFormId(qint32 deFormId)
{
    m_deFormId = deFormId;
    lblDEFormID->setText(QString::number(deFormId));
}
