#include "frmInterfaceOpt.h"

#include "InterfaceKeywords.h"
#include "InterfaceOptionsStore.h"
#include "OTService.h"

#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/GridListFill.h>
#include <common/MSFlexGrid.h>
#include <common/UnsavedChanges.h>
#include <contacts/ContactTypeStore.h>
#include <contacts/KeywordStore.h>
#include <logbook/CategoriesOffered.h>
#include <logbook/DataEntryLines.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <optional>

namespace {

const QStringList kTabCaptions = {
    QStringLiteral("Setup Open Table Interface"), QStringLiteral("Import Open Table Restaurant List"),
    QStringLiteral("Interface Field Mapping"),    QStringLiteral("PMS Interface"),
    QStringLiteral("Vertlinc Interface"),         QStringLiteral("ODS Limo Interface")};

// The date buttons from the top of the frame down, by index.
constexpr int kDateOrder[] = {0, 6, 7, 1, 5, 2, 4, 3};

// Error 13 of a stored switch that is neither a boolean word nor a number.
constexpr int kTypeMismatch = 13;

// A stored switch as the desk always read one: "True"/"False" in any letters, or a number
// (anything but 0 is on); nothing for any other text.
std::optional<bool> readSwitch(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = QLocale::c().toDouble(trimmed, &ok);
    if (ok)
        return number != 0;
    return std::nullopt;
}

void layOut(MSFlexGrid* grid, const QList<std::pair<QString, int>>& columns)
{
    grid->setCols(static_cast<int>(columns.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int c = 0; c < columns.size(); ++c) {
        grid->setTextMatrix(0, c, columns.at(c).first);
        grid->setColWidth(c, columns.at(c).second);
        grid->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void showLoadError(int number, const QString& description)
{
    Prompt::errorBoxInProcedure(number, description, QStringLiteral("Form_Load"),
                                QStringLiteral("Form frmInterfaceOpt"));
}

int dataRows(const MSFlexGrid* grid)
{
    return grid->Rows() - grid->FixedRows();
}

} // namespace

MSFlexGrid* frmInterfaceOpt::newGrid(QWidget* parent)
{
    auto* grid = new MSFlexGrid(parent);
    grid->setSelectionMode(MSFlexGrid::SelectionMode::ByRow);
    // Two lists one above the other on the import page stay within a laptop's screen.
    grid->setMinimumSize(200, 160);
    return grid;
}

frmInterfaceOpt::~frmInterfaceOpt() = default;

frmInterfaceOpt::frmInterfaceOpt(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Interface Options"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Interface Options"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading->setFont(bold);
    layout->addWidget(heading);

    tbsTab = new QTabBar(this);
    // Every tab stays in sight: the window is as wide as the six captions.
    tbsTab->setUsesScrollButtons(false);
    picTab = new QStackedWidget(this);
    for (int k = 0; k < kTabCaptions.size(); ++k) {
        tbsTab->addTab(kTabCaptions.at(k));
        if (k == 0)
            picTab->addWidget(buildBookingPage());
        else if (k == 1)
            picTab->addWidget(buildImportPage());
        else if (k == 2)
            picTab->addWidget(buildMappingPage());
        else if (k == 3)
            picTab->addWidget(buildPmsPage());
        else if (k == 4)
            picTab->addWidget(buildContactInterfacePage());
        else
            picTab->addWidget(buildOdsPage());
    }
    layout->addWidget(tbsTab);
    layout->addWidget(picTab, 1);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    connect(tbsTab, &QTabBar::tabBarClicked, this, [this](int index) { tbsTab_Click(index + 1); });
    connect(cmdExit, &QPushButton::clicked, this, &frmInterfaceOpt::cmdExit_Click);
    const std::pair<QPushButton*, const char*> names[] = {{cmdExit, "cmdExit"},
                                                          {cmdSaveOptions, "cmdSaveOptions"},
                                                          {cmdImport, "cmdImport"},
                                                          {cmdSearch, "cmdSearch"},
                                                          {cmdSelect, "cmdSelect"},
                                                          {cmdAdd, "cmdAdd"},
                                                          {cmdSavePMS, "cmdSavePMS"},
                                                          {cmdPrefill, "cmdPrefill"},
                                                          {cmdSave, "cmdSave"},
                                                          {cmdDelete, "cmdDelete"},
                                                          {cmdClear, "cmdClear"},
                                                          {cmdAddOdsCode, "cmdAddOdsCode"},
                                                          {cmdEditOdsCode, "cmdEditOdsCode"},
                                                          {cmdDelOdsCode, "cmdDelOdsCode"},
                                                          {btnSaveODS, "btnSaveODS"},
                                                          {cmdSaveV, "cmdSaveV"}};
    for (const auto& [button, name] : names)
        button->setObjectName(QLatin1String(name));
    ForwardFunctionKeys(this);
}

QWidget* frmInterfaceOpt::buildBookingPage()
{
    auto* page = new QWidget(picTab);
    auto* layout = new QGridLayout(page);
    const auto box = [page](QLineEdit*& edit, bool numeric) {
        edit = new QLineEdit(page);
        if (numeric) {
            // Digits, comma, hyphen and full stop, as the desk's number boxes take them.
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,.\\-]*")), edit));
        }
        return edit;
    };
    int row = 0;
    layout->addWidget(new QLabel(QStringLiteral("Your Open Table Hotel ID:"), page), row, 0);
    layout->addWidget(box(txtOTHotelID, true), row, 1);
    layout->addWidget(new QLabel(QStringLiteral("Your Open Table Partner ID:"), page), row, 2);
    layout->addWidget(box(txtOTPartnerID, true), row++, 3);
    txtOTPartnerID->setText(QStringLiteral("29"));
    layout->addWidget(new QLabel(QStringLiteral("Your  Metropolitan Area Number:"), page), row, 0);
    layout->addWidget(box(txtOTAreaID, true), row, 1);
    layout->addWidget(new QLabel(QStringLiteral("and Name:"), page), row, 2);
    layout->addWidget(box(txtOTMetroName, false), row++, 3);
    layout->addWidget(new QLabel(QStringLiteral("Default Phone Number if No Guest Telephone Entered:"), page), row, 0,
                      1, 2);
    layout->addWidget(box(txtPhone, false), row++, 2, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Open Table Service Address (https://host:port):"), page), row, 0, 1,
                      2);
    layout->addWidget(box(txtOTServiceURL, false), row++, 2, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Select Logbook Category Used for Open Table Reservations:"), page),
                      row, 0, 1, 2);
    cboCategory = new QComboBox(page);
    layout->addWidget(cboCategory, row++, 2, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Select Data Entry Element Used for:"), page), row++, 0, 1, 4);
    const QStringList captions = {QStringLiteral("Restaurant Name:"),      QStringLiteral("Number in Party:"),
                                  QStringLiteral("Reservation Time:"),     QStringLiteral("Confirmation Number:"),
                                  QStringLiteral("Special Instructions:"), QStringLiteral("Guest Telephone:")};
    for (int index = 0; index < captions.size(); ++index)
        cboDEElement << new QComboBox(page);
    // On screen the phone line follows the party size.
    for (const int index : {0, 1, 5, 2, 3, 4}) {
        layout->addWidget(new QLabel(captions.at(index), page), row, 0, 1, 2, Qt::AlignRight);
        layout->addWidget(cboDEElement.at(index), row++, 2, 1, 2);
    }
    cmdSaveOptions = new QPushButton(QStringLiteral("Save"), page);
    layout->addWidget(cmdSaveOptions, row++, 0, Qt::AlignLeft);
    layout->setRowStretch(row, 1);
    connect(cboCategory, &QComboBox::activated, this, [this] { cboCategory_Click(0); });
    connect(cmdSaveOptions, &QPushButton::clicked, this, &frmInterfaceOpt::cmdSaveOptions_Click);
    return page;
}

void frmInterfaceOpt::loadBookingPage()
{
    const auto settings = GetOpenTableA();
    if (!settings)
        return;
    txtOTHotelID->setText(QString::number(settings->hotelId, 'f', 0));
    txtOTPartnerID->setText(QString::number(settings->partnerId, 'f', 0));
    txtOTAreaID->setText(QString::number(settings->areaId, 'f', 0));
    txtOTMetroName->setText(settings->metroName);
    cboCategory->setCurrentIndex(cboCategory->findText(settings->category, Qt::MatchExactly | Qt::MatchCaseSensitive));
    cboCategory_Click();
    for (int index = 0; index < cboDEElement.size(); ++index) {
        QComboBox* list = cboDEElement.at(index);
        list->setCurrentIndex(list->findText(settings->lines.value(index), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    txtPhone->setText(settings->resPhone);
    txtOTServiceURL->setText(settings->serviceUrl);
}

void frmInterfaceOpt::cboCategory_Click()
{
    gLastActivity = Clock::now();
    for (QComboBox* list : cboDEElement)
        list->clear();
    if (cboCategory->currentIndex() < 0)
        return;
    const auto labels = GetDEElements(cboCategory->currentData().toInt());
    for (QComboBox* list : cboDEElement) {
        if (labels)
            list->addItems(*labels);
        list->setCurrentIndex(-1);
    }
}

void frmInterfaceOpt::cmdSaveOptions_Click()
{
    if (!MayOpen())
        return;
    const std::pair<QLineEdit*, QString> ids[] = {{txtOTHotelID, QStringLiteral("0")},
                                                  {txtOTPartnerID, QStringLiteral("29")},
                                                  {txtOTAreaID, QStringLiteral("0")}};
    double values[3] = {};
    for (int k = 0; k < 3; ++k) {
        QLineEdit* edit = ids[k].first;
        if (edit->text().trimmed().isEmpty())
            edit->setText(ids[k].second);
        const auto value = ParseOpenTableId(edit->text());
        if (!value) {
            Prompt::msgBox(QStringLiteral("Please enter a whole number for this id.  Thank you."));
            edit->setFocus();
            return;
        }
        values[k] = *value;
    }
    // Guest names, phones and notes go to this address: never in the clear to another machine.
    const QString address = txtOTServiceURL->text().trimmed();
    if (!address.isEmpty() && !OTService::AcceptableServiceAddress(address)) {
        Prompt::msgBox(QStringLiteral("Please enter an Open Table Service Address that begins with https:// "
                                      "(http:// only for this computer: localhost, 127.0.0.1 or ::1).  Thank you."));
        txtOTServiceURL->setFocus();
        return;
    }
    OpenTableSettings settings;
    settings.hotelId = values[0];
    settings.partnerId = values[1];
    settings.areaId = values[2];
    settings.metroName = txtOTMetroName->text();
    settings.category = cboCategory->currentIndex() < 0 ? QString() : cboCategory->currentText();
    for (QComboBox* list : cboDEElement)
        settings.lines << (list->currentIndex() < 0 ? QString() : list->currentText());
    settings.resPhone = txtPhone->text();
    settings.serviceUrl = txtOTServiceURL->text();
    if (!SetOptions3(settings))
        return;
    m_savedBooking = bookingShown();
    cmdExit->setFocus();
    gLastActivity = Clock::now();
}

QWidget* frmInterfaceOpt::buildPmsPage()
{
    auto* page = new QWidget(picTab);
    auto* layout = new QVBoxLayout(page);
    chkScheduled = new QCheckBox(QStringLiteral("Run as Automatic Scheduled Job?"), page);
    fraFrame = new QGroupBox(QStringLiteral("Format of the Dates in the Interface File"), page);
    auto* frameLayout = new QVBoxLayout(fraFrame);
    for (int index = 0; index < PmsDateFormats().size(); ++index)
        optDate << new QRadioButton(PmsDateFormats().at(index), fraFrame);
    for (const int index : kDateOrder) {
        frameLayout->addWidget(optDate.at(index));
        connect(optDate.at(index), &QRadioButton::clicked, this, [this, index] { optDate_Click(index); });
    }
    chkSalutation = new QCheckBox(QStringLiteral("Inclue Salutation in the Interface File"), page);
    cmdSavePMS = new QPushButton(QStringLiteral("Save"), page);
    layout->addWidget(chkScheduled);
    layout->addWidget(fraFrame);
    layout->addWidget(chkSalutation);
    layout->addWidget(cmdSavePMS, 0, Qt::AlignLeft);
    layout->addStretch();
    connect(cmdSavePMS, &QPushButton::clicked, this, &frmInterfaceOpt::cmdSavePMS_Click);
    return page;
}

QWidget* frmInterfaceOpt::buildContactInterfacePage()
{
    auto* page = new QWidget(picTab);
    auto* layout = new QGridLayout(page);
    chkEnableV = new QCheckBox(QStringLiteral("Enable the Dirazudid Interface"), page);
    grdKeywords = newGrid(page);
    grdKeywordsS = newGrid(page);
    grdTypes = newGrid(page);
    grdTypesS = newGrid(page);
    cmdSaveV = new QPushButton(QStringLiteral("Save"), page);
    layout->addWidget(chkEnableV, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Double-Click to Select the Dirazudid Contact Keywords "), page), 1, 0,
                      1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Double-Click to Select the Dirazudid Contact Types "), page), 1, 2, 1,
                      2);
    int column = 0;
    for (MSFlexGrid* grid : {grdKeywords, grdKeywordsS, grdTypes, grdTypesS}) {
        const bool chosen = grid == grdKeywordsS || grid == grdTypesS;
        layout->addWidget(new QLabel(chosen ? QStringLiteral("Selected") : QStringLiteral("Available"), page), 2,
                          column);
        layout->addWidget(grid, 3, column++);
    }
    layout->addWidget(cmdSaveV, 4, 0, Qt::AlignLeft);
    layout->setRowStretch(3, 1);
    connect(grdKeywords, &MSFlexGrid::DblClick, this, &frmInterfaceOpt::grdKeywords_DblClick);
    connect(grdKeywordsS, &MSFlexGrid::DblClick, this, &frmInterfaceOpt::grdKeywordsS_DblClick);
    connect(grdTypes, &MSFlexGrid::DblClick, this, &frmInterfaceOpt::grdTypes_DblClick);
    connect(grdTypesS, &MSFlexGrid::DblClick, this, &frmInterfaceOpt::grdTypesS_DblClick);
    connect(cmdSaveV, &QPushButton::clicked, this, &frmInterfaceOpt::cmdSaveV_Click);
    return page;
}

bool frmInterfaceOpt::MayOpen()
{
    return RightAtClick(QStringLiteral("Administration"), 12, kAdministrationRefusal, RightHolders::Administrators);
}

void frmInterfaceOpt::Form_Load()
{
    // Both category lists offer the categories of the window, none chosen; the limousine page
    // copies the first.
    for (QComboBox* list : {cboCategory, cboCategory1}) {
        list->clear();
        if (const auto categories = GetAllCategories(kCallerInterfaceOptions, QStringLiteral(" "))) {
            for (const CategoryItem& item : categories->items)
                list->addItem(item.name, item.logTypeId);
        }
        list->setCurrentIndex(-1);
    }
    loadOdsLists();
    loadBookingPage();
    loadPmsPage();
    loadMappingPage();
    loadImportPage();
    m_currentTab = 1;
    tbsTab->setCurrentIndex(0);
    picTab->setCurrentIndex(0);
    FormatInterfaceGrids();
    loadContactInterfacePage();
    m_savedBooking = bookingShown();
    m_savedPms = pmsShown();
    m_savedMapping = mappingShown();
    m_savedContact = contactShown();
}

void frmInterfaceOpt::FormatInterfaceGrids()
{
    const bool crossStreets = GetBooleanValue(BoolOption::kCrossStreets);
    layOut(grdSearch, {{QStringLiteral("Primary Name"), 2250},
                       {QStringLiteral("Contact Data"), 1350},
                       {QStringLiteral("Address"), 2250},
                       {crossStreets ? QStringLiteral("Cross Streets") : QStringLiteral("City"), 1785},
                       {QStringLiteral("Keyword Set"), 1950},
                       {QString(), 255},
                       {QString(), 0},
                       {QString(), 0}});
    QList<std::pair<QString, int>> incoming = {{QStringLiteral("Restaurant Name"), 2250},
                                               // Wide enough for a whole ten-digit number.
                                               {QStringLiteral("Telephone"), 1650},
                                               {QStringLiteral("Address"), 2250},
                                               {QStringLiteral("City"), 1785},
                                               {QStringLiteral("Cuisine"), 1950},
                                               {QString(), 255}};
    for (int hidden = 0; hidden < 6; ++hidden)
        incoming.append({QString(), 0});
    layOut(grdIncoming, incoming);
    for (MSFlexGrid* grid : {grdKeywords, grdKeywordsS})
        layOut(grid, {{QStringLiteral("Contact Keyword"), 2350}, {QString(), 255}});
    for (MSFlexGrid* grid : {grdTypes, grdTypesS})
        layOut(
            grid,
            {{QString(), 0}, {QStringLiteral("Contact Type"), 2350}, {QString(), 255}, {QString(), 0}, {QString(), 0}});
}

void frmInterfaceOpt::tbsTab_Click(int tabNumber)
{
    gLastActivity = Clock::now();
    if (m_switching)
        return;
    m_switching = true;
    if (tabNumber == m_currentTab || tabNumber < 1 || tabNumber > picTab->count()) {
        m_switching = false;
        return;
    }
    picTab->setCurrentIndex(tabNumber - 1);
    tbsTab->setCurrentIndex(tabNumber - 1);
    m_currentTab = tabNumber;
    m_switching = false;
    // The limousine page loads when first shown; later switches keep what the user changed.
    if (tabNumber == 6)
        LoadOdsTab();
}

void frmInterfaceOpt::cmdExit_Click()
{
    reject();
}

namespace {

// A list's choice and text: an editable list can hold a typed text that is no entry.
QString comboShown(const QComboBox* list)
{
    return QString::number(list->currentIndex()) + QLatin1Char('|') + list->currentText();
}

QStringList gridColumn(const MSFlexGrid* grid, int column)
{
    QStringList texts;
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
        texts << grid->TextMatrix(row, column);
    return texts;
}

} // namespace

QStringList frmInterfaceOpt::bookingShown() const
{
    QStringList shown{txtOTHotelID->text(), txtOTPartnerID->text(),  txtOTAreaID->text(),    txtOTMetroName->text(),
                      txtPhone->text(),     txtOTServiceURL->text(), comboShown(cboCategory)};
    for (const QComboBox* list : cboDEElement)
        shown << comboShown(list);
    return shown;
}

QStringList frmInterfaceOpt::pmsShown() const
{
    return {m_dateFormat, QString::number(chkSalutation->isChecked()), QString::number(chkScheduled->isChecked())};
}

QStringList frmInterfaceOpt::mappingShown() const
{
    QStringList shown{comboShown(cboInterface), QString::number(shownTranslateId.id), txtIFCategory->text(),
                      comboShown(cboCategory1), comboShown(cboLanguage)};
    for (const QLineEdit* name : txtWebElement)
        shown << name->text();
    for (const QComboBox* list : cboWebElement)
        shown << comboShown(list);
    return shown;
}

QStringList frmInterfaceOpt::odsShown() const
{
    // Not yet shown, or a field list it cannot save: nothing there to lose.
    if (!m_odsLoaded || !btnSaveODS->isEnabled())
        return {};
    QStringList shown{comboShown(cboOdsLogCat)};
    for (const QComboBox* list : cboLogItem)
        shown << comboShown(list);
    return shown;
}

QStringList frmInterfaceOpt::contactShown() const
{
    return QStringList{QString::number(chkEnableV->isChecked())} + gridColumn(grdKeywordsS, 0) +
           QStringList{QString()} + gridColumn(grdTypesS, 1);
}

bool frmInterfaceOpt::hasUnsavedChanges() const
{
    return bookingShown() != m_savedBooking || mappingShown() != m_savedMapping || pmsShown() != m_savedPms ||
           contactShown() != m_savedContact || odsShown() != m_savedOds;
}

void frmInterfaceOpt::reject()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); },
            [this] {
                // Each changed page is saved in tab order; the first page that refuses is shown and
                // keeps the window open.
                const struct
                {
                    int tab;
                    QStringList (frmInterfaceOpt::*shown)() const;
                    const QStringList* saved;
                    void (frmInterfaceOpt::*save)();
                } pages[] = {
                    {1, &frmInterfaceOpt::bookingShown, &m_savedBooking, &frmInterfaceOpt::cmdSaveOptions_Click},
                    {3, &frmInterfaceOpt::mappingShown, &m_savedMapping, &frmInterfaceOpt::cmdSave_Click},
                    {4, &frmInterfaceOpt::pmsShown, &m_savedPms, &frmInterfaceOpt::cmdSavePMS_Click},
                    {5, &frmInterfaceOpt::contactShown, &m_savedContact, &frmInterfaceOpt::cmdSaveV_Click},
                    {6, &frmInterfaceOpt::odsShown, &m_savedOds, &frmInterfaceOpt::btnSaveODS_Click},
                };
                for (const auto& page : pages) {
                    if ((this->*page.shown)() == *page.saved)
                        continue;
                    (this->*page.save)();
                    if ((this->*page.shown)() != *page.saved) {
                        tbsTab_Click(page.tab);
                        return;
                    }
                }
            }))
        return;
    gLastActivity = Clock::now();
    QDialog::reject();
}

void frmInterfaceOpt::loadPmsPage()
{
    const PmsOptions options = LoadPmsOptions();
    m_dateFormat = options.dateFormat;
    // Exactly, letter case included: a format in other letters selects none.
    if (const qsizetype index = PmsDateFormats().indexOf(m_dateFormat); index >= 0 && index < optDate.size())
        optDate.at(index)->setChecked(true);
    chkSalutation->setChecked(options.salutation);
    chkScheduled->setChecked(options.scheduled);
}

void frmInterfaceOpt::optDate_Click(int index)
{
    optDate.at(index)->setChecked(true);
    m_dateFormat = PmsDateFormats().at(index);
}

void frmInterfaceOpt::cmdSavePMS_Click()
{
    if (!MayOpen())
        return;
    if (!SetOptions4({m_dateFormat, chkSalutation->isChecked(), chkScheduled->isChecked()}))
        return;
    m_savedPms = pmsShown();
    cmdSavePMS->setDefault(false);
    cmdExit->setDefault(true);
}

bool frmInterfaceOpt::loadContactInterfacePage()
{
    const auto enabled = readSwitch(GetValueFromKey(QStringLiteral("Dirazudid"), QStringLiteral("False")));
    if (!enabled) {
        showLoadError(kTypeMismatch, QStringLiteral("Type mismatch"));
        return false;
    }
    chkEnableV->setChecked(*enabled);
    if (const auto types = GetContactTypes()) {
        for (const ContactTypeRow& type : *types) {
            const int row = grdTypes->Rows();
            grdTypes->setRows(row + 1);
            grdTypes->setTextMatrix(row, 0, QString::number(type.sequence));
            grdTypes->setTextMatrix(row, 1, type.contactType);
            grdTypes->setTextMatrix(row, 3, QString::number(type.typeId));
            grdTypes->setTextMatrix(row, 4, type.typeOfType);
        }
    }
    if (const auto keywords = GetAllKeywordsV()) {
        for (const QString& keyword : *keywords) {
            const int row = grdKeywords->Rows();
            grdKeywords->setRows(row + 1);
            grdKeywords->setTextMatrix(row, 0, keyword);
        }
    }
    const InterfaceLists lists = GetVValues();
    for (const QString& keyword : lists.keywords) {
        const int row = grdKeywordsS->Rows();
        grdKeywordsS->setRows(row + 1);
        grdKeywordsS->setTextMatrix(row, 0, keyword);
    }
    for (const QString& type : lists.contactTypes) {
        const int row = grdTypesS->Rows();
        grdTypesS->setRows(row + 1);
        grdTypesS->setTextMatrix(row, 1, type);
    }
    return true;
}

void frmInterfaceOpt::addChosen(MSFlexGrid* from, MSFlexGrid* to, int column, int lastColumn)
{
    const int row = from->MouseRow();
    if (row < from->FixedRows() || dataRows(from) < 1 || row >= from->Rows())
        return;
    from->setHighLight(true);
    from->setRow(row);
    from->setCol(0);
    from->setRowSel(row);
    from->setColSel(lastColumn);
    // The list is not searched first: an item chosen twice is listed twice.
    const int added = to->Rows();
    to->setRows(added + 1);
    to->setTextMatrix(added, column, from->TextMatrix(row, column));
}

void frmInterfaceOpt::removeChosen(MSFlexGrid* grid, int lastColumn)
{
    grid->setHighLight(false);
    const int row = grid->MouseRow();
    if (row >= grid->FixedRows() && row < grid->Rows() && dataRows(grid) >= 2) {
        grid->setRow(row);
        grid->setCol(0);
        grid->setRowSel(row);
        grid->setColSel(lastColumn);
        grid->RemoveItem(row);
    } else if (dataRows(grid) == 1) {
        // The last item goes wherever the double-click fell, even on the heading.
        grid->setRows(grid->FixedRows());
    }
}

void frmInterfaceOpt::grdKeywords_DblClick()
{
    addChosen(grdKeywords, grdKeywordsS, 0, 1);
}
void frmInterfaceOpt::grdTypes_DblClick()
{
    addChosen(grdTypes, grdTypesS, 1, 4);
}
void frmInterfaceOpt::grdKeywordsS_DblClick()
{
    removeChosen(grdKeywordsS, 1);
}
void frmInterfaceOpt::grdTypesS_DblClick()
{
    removeChosen(grdTypesS, 4);
}

void frmInterfaceOpt::cmdSaveV_Click()
{
    if (!MayOpen())
        return;
    QStringList keywords;
    for (int row = grdKeywordsS->FixedRows(); row < grdKeywordsS->Rows(); ++row)
        keywords << grdKeywordsS->TextMatrix(row, 0);
    QStringList types;
    for (int row = grdTypesS->FixedRows(); row < grdTypesS->Rows(); ++row)
        types << grdTypesS->TextMatrix(row, 1);
    if (!SaveDirazudidLists(chkEnableV->isChecked(), keywords, types))
        return;
    m_savedContact = contactShown();
    cmdExit->setFocus();
}
