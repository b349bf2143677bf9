#include "frmOpenTable.h"

#include "OTService.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <logbook/LogbookHandOff.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/OptionReaders.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>

namespace {

QString setting(const char* name)
{
    return GetStringValue(QLatin1String(name));
}

const QStringList kHours = {QStringLiteral("12"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                            QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"),
                            QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11")};
const QStringList kMinutes = {QStringLiteral("00"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45")};

enum Column { Name, Neighborhood, Cuisine, Price, Earlier, Exact, Later };

} // namespace

frmOpenTable::frmOpenTable(OpenTableBookingHost& entry, QWidget* parent)
    : QDialog(parent)
    , m_entry(entry)
{
    setObjectName(QStringLiteral("frmOpenTable"));
    auto* heading = new QLabel(QStringLiteral("Open Table Reservation Availability Checker"));
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    heading->setFont(big);
    imgOpenTable = new ClickLabel;
    imgOpenTable->setObjectName(QStringLiteral("imgOpenTable"));
    imgOpenTable->setPixmap(CachedStandardIcon(QStyle::SP_DialogYesButton).pixmap(24, 24));
    imgOpenTable->setToolTip(QStringLiteral("DoubleClick to Get Open Table Availability"));

    cboRestaurant = new QComboBox;
    cboRestaurant->setObjectName(QStringLiteral("cboRestaurant"));
    cboRestaurant->setMinimumWidth(260);
    imgClear = new ClickLabel;
    imgClear->setObjectName(QStringLiteral("imgClear"));
    imgClear->setPixmap(CachedStandardIcon(QStyle::SP_DialogResetButton).pixmap(16, 16));
    imgClear->setToolTip(QStringLiteral("DoubleClick to search every restaurant of the area"));
    cboPartySize = new QComboBox;
    cboPartySize->setObjectName(QStringLiteral("cboPartySize"));
    txtSelect = new QLineEdit;
    txtSelect->setObjectName(QStringLiteral("txtSelect"));
    txtSelect->setMaximumWidth(110);
    picDropDown = new ClickLabel;
    picDropDown->setObjectName(QStringLiteral("picDropDown"));
    picDropDown->setPixmap(DropDownArrow(false));
    // Takes the focus on a click, so that leaving it shows the button at rest again.
    picDropDown->setFocusPolicy(Qt::ClickFocus);
    for (int i = 0; i < 3; ++i) {
        cboTime[i] = new QComboBox;
        cboTime[i]->setObjectName(QStringLiteral("cboTime%1").arg(i));
    }
    cboTime[0]->addItems(kHours);
    cboTime[1]->addItems(kMinutes);
    cboTime[2]->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
    for (QComboBox* box : cboTime)
        box->setCurrentIndex(-1);
    lblStartTime = new QLabel(m_requestTime);
    lblStartTime->setObjectName(QStringLiteral("lblStartTime"));
    txtPhone = new QLineEdit;
    txtPhone->setObjectName(QStringLiteral("txtPhone"));
    txtNotes = new QLineEdit;
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    cmdSearch = new QPushButton(QStringLiteral("&Search"));
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSave = new QPushButton(QStringLiteral("&Book Reservation"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit = new QPushButton(QStringLiteral("&Close"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    grdSchedule = new MSFlexGrid;
    grdSchedule->setObjectName(QStringLiteral("grdSchedule"));
    grdSchedule->setMinimumHeight(220);
    stsStatus = new QStatusBar;
    stsStatus->setObjectName(QStringLiteral("stsStatus"));
    stsStatus->setSizeGripEnabled(false);

    auto* form = new QGridLayout;
    int row = 0;
    const auto line = [&](const QString& caption, QLayout* fields) {
        form->addWidget(new QLabel(caption), row, 0);
        form->addLayout(fields, row++, 1);
    };
    auto* restaurant = new QHBoxLayout;
    restaurant->addWidget(cboRestaurant, 1);
    restaurant->addWidget(imgClear);
    line(QStringLiteral("Restaurant:"), restaurant);
    auto* party = new QHBoxLayout;
    party->addWidget(cboPartySize);
    party->addStretch();
    line(QStringLiteral("Number in Party:"), party);
    auto* date = new QHBoxLayout;
    date->setSpacing(0);
    date->addWidget(txtSelect);
    date->addWidget(picDropDown);
    date->addStretch();
    line(QStringLiteral("Reservation Date:"), date);
    auto* time = new QHBoxLayout;
    for (QComboBox* box : cboTime)
        time->addWidget(box);
    time->addSpacing(12);
    time->addWidget(lblStartTime);
    time->addStretch();
    line(QStringLiteral("Request Time:"), time);
    auto* phone = new QHBoxLayout;
    phone->addWidget(txtPhone);
    line(QStringLiteral("Phone:"), phone);
    auto* notes = new QHBoxLayout;
    notes->addWidget(txtNotes);
    line(QStringLiteral("Special Instructions:"), notes);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSearch);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addSpacing(24);
    top->addLayout(buttons);
    auto* head = new QHBoxLayout;
    head->addWidget(imgOpenTable);
    head->addWidget(heading);
    head->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(top);
    layout->addWidget(grdSchedule, 1);
    layout->addWidget(stsStatus);
    resize(820, 560);

    connect(cmdSearch, &QPushButton::clicked, this, &frmOpenTable::cmdSearch_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmOpenTable::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmOpenTable::cmdExit_Click);
    connect(grdSchedule, &MSFlexGrid::Click, this, &frmOpenTable::grdSchedule_Click);
    connect(imgClear, &ClickLabel::doubleClicked, this, &frmOpenTable::imgClear_DblClick);
    connect(picDropDown, &ClickLabel::clicked, this, &frmOpenTable::picDropDown_Click);
    picDropDown->installEventFilter(this);
    for (QComboBox* box : cboTime)
        connect(box, &QComboBox::activated, this, &frmOpenTable::cboTime_Click);
    ForwardFunctionKeys(this);
    txtSelect->installEventFilter(this);
}

frmOpenTable::~frmOpenTable() = default;

template <typename Body>
void frmOpenTable::guarded(const char* procedure, Body body)
{
    try {
        body();
    } catch (const std::exception& error) {
        setExchange(false);
        QApplication::restoreOverrideCursor();
        Prompt::errorBoxOccurredAt(0, QLatin1String(procedure), QStringLiteral("Form frmOpenTable"),
                                   QString::fromUtf8(error.what()));
    }
}

void frmOpenTable::AddContact(qint32 ContactID, const QString& Contact, qint32 OTRestaurantID,
                              const QString& OTCuisine, const QString& OTNeighborhood, const QString& OTPrice,
                              const QString& OTHost)
{
    if (m_restaurants.isEmpty())
        cboRestaurant->clear();
    m_restaurants << OTRestaurant{ContactID, OTRestaurantID, Contact, OTCuisine, OTNeighborhood, OTPrice, OTHost};
    cboRestaurant->addItem(Contact, int(m_restaurants.size() - 1));
}

void frmOpenTable::service_StatusChanged(const QString& Status)
{
    stsStatus->showMessage(Status);
    QApplication::processEvents();
}

void frmOpenTable::FormatScheduleGrid()
{
    grdSchedule->Clear();
    grdSchedule->setCols(9);
    grdSchedule->setRows(1);
    grdSchedule->setFixedRows(1);
    grdSchedule->setFixedCols(0);
    const struct
    {
        const char* heading;
        int twips;
    } columns[] = {{"Restaurant Name", 2730}, {"Neighborhood", 2100}, {"Cuisine", 1350}, {"Price", 1050},
                   {"Earlier", 1050},         {"Exact", 1050},        {"Later", 1050},   {"", 255},
                   {"0", 0}};
    for (int c = 0; c < 9; ++c) {
        grdSchedule->setTextMatrix(0, c, QLatin1String(columns[c].heading));
        grdSchedule->setColWidth(c, columns[c].twips);
        grdSchedule->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

OTRestaurant frmOpenTable::FindRestaurant(qint32 OTRestaurantID) const
{
    for (const OTRestaurant& r : m_restaurants) {
        if (r.OTRestaurantID == OTRestaurantID)
            return r;
    }
    OTRestaurant placeholder;
    placeholder.OTRestaurantID = OTRestaurantID;
    placeholder.Contact = QStringLiteral("OpenTable #") + QString::number(OTRestaurantID);
    return placeholder;
}

bool frmOpenTable::Form_Load()
{
    cmdSave->setEnabled(false);
    txtSelect->setText(m_entry.bookingDate());
    FormatScheduleGrid();
    for (const OTRestaurant& r : GetOpenTables())
        AddContact(r.ContactID, r.Contact, r.OTRestaurantID, r.OTCuisine, r.OTNeighborhood, r.OTPrice, r.OTHost);
    m_service = GetOpenTableService(std::move(m_transport));
    if (!m_service) {
        hide();
        return false;
    }
    connect(m_service.get(), &OTService::StatusChanged, this, &frmOpenTable::service_StatusChanged);

    cboRestaurant->setCurrentIndex(-1);
    const QString name = m_entry.bookingLine(setting("OTName"));
    for (int i = 0; i < cboRestaurant->count(); ++i) {
        if (cboRestaurant->itemText(i) == name) {
            cboRestaurant->setCurrentIndex(i);
            break;
        }
    }
    cboPartySize->clear();
    for (int n = 1; n <= 20; ++n)
        cboPartySize->addItem(QString::number(n));
    cboPartySize->setCurrentIndex(1);
    const QString partyLabel = setting("OTNumber");
    const QString party = m_entry.bookingLine(partyLabel).trimmed();
    if (!party.isEmpty() && Vb::IsNumeric(party)) {
        const int found = cboPartySize->findText(QString::number(qRound(Vb::toNumber(party))));
        if (found >= 0)
            cboPartySize->setCurrentIndex(found);
    }
    txtPhone->setText(m_entry.bookingLine(setting("OTPhone")));
    if (txtPhone->text().trimmed().isEmpty())
        txtPhone->setText(GetValueFromKey(QStringLiteral("OTResPhone"), QString()));
    txtNotes->setText(m_entry.bookingLine(setting("OTNotes")));
    const QString time = m_entry.bookingLine(setting("OTTime"));
    if (!time.isEmpty())
        chooseTime(time);
    setWindowTitle(QStringLiteral("Open Table Reservations - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    return true;
}

void frmOpenTable::chooseTime(const QString& time)
{
    int hour = time.left(2).toInt() % 12; // position in the hour list: "12" first
    const QString minuteText = time.mid(3, 2);
    const int minutes = minuteText.toInt();
    bool pm = time.mid(6, 2) != QLatin1String("AM");
    int minuteIndex = 0;
    if (minuteText != QLatin1String("00") && minutes > 0) {
        if (minutes <= 15)
            minuteIndex = 1;
        else if (minutes <= 30)
            minuteIndex = 2;
        else if (minutes <= 45)
            minuteIndex = 3;
        else if (hour == 11 && pm)
            minuteIndex = 3; // the request cannot move to the next day
        else {
            // The next full hour, so that the request is never earlier than asked.
            hour = (hour + 1) % 12;
            if (hour == 0)
                pm = !pm;
        }
    }
    cboTime[0]->setCurrentIndex(hour);
    cboTime[1]->setCurrentIndex(minuteIndex);
    cboTime[2]->setCurrentIndex(pm ? 1 : 0);
    cboTime_Click();
}

void frmOpenTable::Form_KeyDown(int keyCode)
{
    HandleFunctionKeys(keyCode, this);
}

void frmOpenTable::cboTime_Click()
{
    m_requestTime = cboTime[0]->currentText() + QStringLiteral(":") + cboTime[1]->currentText() + QStringLiteral(" ") +
                    cboTime[2]->currentText();
    lblStartTime->setText(m_requestTime);
}

void frmOpenTable::imgClear_DblClick()
{
    cboRestaurant->setCurrentIndex(-1);
}

void frmOpenTable::setExchange(bool running)
{
    m_busy = running;
    cmdSearch->setEnabled(!running);
    if (running)
        cmdSave->setEnabled(false);
}

void frmOpenTable::cmdSearch_Click()
{
    if (m_busy || !m_service)
        return;
    guarded("cmdSearch_Click", [this] {
        gLastActivity = Clock::now();
        if (txtSelect->text().trimmed().isEmpty()) {
            Prompt::msgBox(QStringLiteral("Please select the Reservation date.  Thank you."));
            txtSelect->setFocus();
            return;
        }
        int chosen = 0;
        for (QComboBox* box : cboTime)
            chosen += box->currentIndex() >= 0 ? 1 : 0;
        if (chosen != 0 && chosen != 3) {
            Prompt::msgBox(QStringLiteral("Please select the complete Request Time.  Thank you."));
            return;
        }
        m_results.clear();
        m_pickedResult = -1;
        m_pickedSlot = 0;
        cmdSave->setEnabled(false);
        const auto partySize = static_cast<qint16>(cboPartySize->currentText().toInt());
        const QString date = txtSelect->text();
        const QString time = m_requestTime;
        const int index = cboRestaurant->currentIndex();
        const OTRestaurant* restaurant = index >= 0 ? &m_restaurants[cboRestaurant->itemData(index).toInt()] : nullptr;
        if (restaurant && restaurant->OTRestaurantID == 0) {
            Prompt::msgBox(QStringLiteral("Selected restaurant does not have an Open Table ID. Please use the "
                                          "Contacts panel to set the Open Table ID."));
            return;
        }
        grdSchedule->setRows(1);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setExchange(true);
        m_results = restaurant ? m_service->SingleSearch(restaurant->OTRestaurantID, date, time, partySize)
                               : m_service->MultiSearch(date, time, partySize);
        setExchange(false);
        QString kept;
        const qint32 grey = MSFlexGrid::toOleColor(palette().color(QPalette::Disabled, QPalette::Text));
        for (int i = 0; i < m_results.size(); ++i) {
            const OTSearchResult& result = m_results.at(i);
            if (!result.ErrorMessage().isEmpty()) {
                kept = result.ErrorMessage();
                break;
            }
            const OTRestaurant r = FindRestaurant(result.RestaurantID());
            const int row = grdSchedule->Rows();
            grdSchedule->setRows(row + 1);
            const QString cells[] = {r.Contact,           r.OTNeighborhood,      r.OTCuisine,          r.OTPrice,
                                     result.ReserveTime1(), result.ReserveTime2(), result.ReserveTime3()};
            for (int c = Name; c <= Later; ++c)
                grdSchedule->setTextMatrix(row, c, cells[c]);
            if (r.ContactID != 0) {
                grdSchedule->setRowData(row, i);
            } else {
                for (int c = Name; c <= Later; ++c)
                    grdSchedule->setCellColors(row, c, grey, grdSchedule->cellBackColorAt(row, c));
                grdSchedule->setRowData(row, -1);
            }
        }
        QApplication::restoreOverrideCursor();
        if (m_results.isEmpty()) {
            Prompt::msgBox(QStringLiteral("No times found for given Date / Restaurant."));
        } else if (!kept.isEmpty()) {
            Prompt::msgBox(QStringLiteral("The OpenTable Service was unable to retrieve any reservation times. \n"
                                          "The service returned the following message: \n\n") +
                               kept,
                           Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Unable to retrieve times"));
        }
    });
}

void frmOpenTable::grdSchedule_Click()
{
    guarded("grdSchedule_Click", [this] {
        const int row = grdSchedule->MouseRow();
        const int col = grdSchedule->MouseCol();
        if (row < 0 || row >= grdSchedule->Rows() || col < 0)
            return;
        grdSchedule->setRow(row);
        grdSchedule->setCol(col);
        cmdSave->setEnabled(false);
        m_pickedResult = -1;
        m_pickedSlot = 0;
        if (row < grdSchedule->FixedRows() || col < Earlier || col > Later || m_busy)
            return;
        const qint64 tag = grdSchedule->RowData(row);
        if (tag < 0) {
            Prompt::msgBox(QStringLiteral("This restaurant is not configured as a Contact. Please configure an "
                                          "existing Contact to have this restaurant ID and try the search again."));
            return;
        }
        if (grdSchedule->TextMatrix(row, col).isEmpty())
            return;
        m_pickedResult = int(tag);
        m_pickedSlot = static_cast<qint16>(col - Earlier + 1);
        cmdSave->setEnabled(true);
        cmdSave->setFocus();
    });
}

void frmOpenTable::cmdSave_Click()
{
    if (m_entry.bookingRefusedAtClick())
        return;
    if (m_busy || m_pickedResult < 0 || m_pickedResult >= m_results.size())
        return;
    guarded("cmdSave_Click", [this] {
        gLastActivity = Clock::now();
        OTSearchResult& result = m_results[m_pickedResult];
        const OTRestaurant r = FindRestaurant(result.RestaurantID());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setExchange(true);
        const QString number = result.Confirm(m_pickedSlot, m_entry.guestFirstName(), m_entry.guestLastName(),
                                              txtPhone->text(), txtNotes->text(), 0, 0);
        setExchange(false);
        QApplication::restoreOverrideCursor();
        cmdSave->setEnabled(true);
        if (number.isEmpty()) {
            Prompt::msgBox(QStringLiteral("Unable to confirm reservation at this time.\n"
                                          "The service may have made the booking all the same: please check "
                                          "before you book again."));
            return;
        }
        m_confirmation = number;
        Prompt::msgBox(QStringLiteral("Reservation confirmed, confirmation #") + number + QStringLiteral("."));
        m_entry.linkRestaurantContact(r.ContactID);
        m_entry.setBookingLine(setting("OTConfirmation"), number);
        m_entry.setBookingLine(setting("OTTime"), result.ReserveTime(m_pickedSlot));
        m_entry.setBookingLine(setting("OTName"), r.Contact);
        m_entry.setBookingLine(setting("OTNumber"), QString::number(result.PartySize()));
        m_entry.setBookingLine(setting("OTNotes"), txtNotes->text());
        const auto reserved = Vb::CDate(result.ReserveDate());
        m_entry.setBooking(reserved ? Vb::shortDate(*reserved) : result.ReserveDate(), number, result.RestaurantID());
        hide();
    });
}

void frmOpenTable::cmdExit_Click()
{
    m_confirmation.clear();
    gLastActivity = Clock::now();
    reject();
}

void frmOpenTable::picDropDown_Click()
{
    // The calendar opens 780 twips below the box's top and 1440 twips left of its left edge.
    const QPoint at = frameGeometry().topLeft() + txtSelect->mapTo(this, QPoint(0, 0)) +
                      QPoint(-DesignParts::px(1440), DesignParts::px(780));
    DropDownDateBox(txtSelect, this, at);
}

void frmOpenTable::picDropDown_MouseDown()
{
    ShowDropDownPress(picDropDown, QEvent::MouseButtonPress);
}

void frmOpenTable::picDropDown_MouseUp()
{
    ShowDropDownPress(picDropDown, QEvent::MouseButtonRelease);
}

void frmOpenTable::picDropDown_LostFocus()
{
    ShowDropDownPress(picDropDown, QEvent::FocusOut);
}

void frmOpenTable::txtSelect_KeyDown(int keyCode)
{
    const auto date = Vb::CDate(txtSelect->text());
    if (!date)
        return;
    if (keyCode == Qt::Key_Up || keyCode == Qt::Key_PageUp)
        txtSelect->setText(Vb::shortDate(date->addDays(1)));
    else if (keyCode == Qt::Key_Down || keyCode == Qt::Key_PageDown)
        txtSelect->setText(Vb::shortDate(date->addDays(-1)));
}

bool frmOpenTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picDropDown) {
        if (event->type() == QEvent::MouseButtonPress)
            picDropDown_MouseDown();
        else if (event->type() == QEvent::MouseButtonRelease)
            picDropDown_MouseUp();
        else if (event->type() == QEvent::FocusOut)
            picDropDown_LostFocus();
    }
    if (watched == txtSelect) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const QString before = txtSelect->text();
            txtSelect_KeyDown(key);
            if (txtSelect->text() != before)
                return true;
        } else if (event->type() == QEvent::FocusIn) {
            txtSelect->selectAll();
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString BookOpenTable(OpenTableBookingHost& entry, QWidget* parent)
{
    frmOpenTable window(entry, parent);
    if (!window.Form_Load())
        return QString();
    Prompt::showModal(&window);
    return window.GetConfirmationID();
}
