/*
 * Edits the itinerary and confirmation texts of one language at a time, together with the options
 * for a custom itinerary header, the alignments and the default use of the texts. Form_Load fills
 * the controls from the stored settings and the text store, and cmdSave_Click writes them back.
 * Both leave snapshots of what is shown, one for the texts and one for the options, for the
 * question about unsaved changes on closing. Each of the three header columns has a content list
 * and four value controls in one spot, among which AdjustItineraryHeaderOptions switches. The
 * texts belong to the selected language, while the options hold for all languages.
 */
#include "frmItinText.h"

#include "ItineraryTexts.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/SqlText.h>
#include <common/UnsavedChanges.h>
#include <options/PrintOptionsStore.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <profiles/ProfileTypes.h>
#include <startup/CardNumbers.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kOwner = QStringLiteral("Form frmItinText");

// These values are the positions in kContents and also the numbers stored under
// CustomItineraryType. Both lists have to keep the same order, and a new content belongs at the
// end, or numbers already stored would change their meaning.
enum Content { None = 0, GuestName, UserText, IndicatorWithCaption, IndicatorWithoutCaption, DatePrinted };

const char* const kContents[] = {"None",
                                 "Guest Name",
                                 "User Defined Text",
                                 "Profile Indicator (with caption)",
                                 "Profile Indicator (without caption)",
                                 "Date Printed"};
const char* const kDateFormats[] = {"Long Date",  "Short Date", "MMMM DD, YYYY", "DD/MM/YY",
                                    "DD/MM/YYYY", "YYYY/MM/DD", "MM/DD/YY",      "DD.MM.YY"};
// These words go into the captions above the value controls, so column 1 reads "Middle column
// text:" there, while its heading from kColumnLabels reads "Center column:".
const char* const kPrefixes[] = {"Left", "Middle", "Right"};
const char* const kColumnLabels[] = {"Left column:", "Center column:", "Right column:"};

QString prefix(int column)
{
    return QString::fromLatin1(kPrefixes[column]);
}

QString number(int value)
{
    return QString::number(value);
}

// The content position under the key, or -1 for a stored value the list does not have.
int storedPosition(const QString& key, int count)
{
    // toInt gives 0 for text that is no number, so the flag is needed to tell that from a real 0.
    // With a count of 3, a stored "2" gives 2, while "3", "-1" and "left" give -1.
    bool isNumber = false;
    const int position = GetValueFromKey(key, QStringLiteral("0")).trimmed().toInt(&isNumber);
    return isNumber && position >= 0 && position < count ? position : -1;
}

void invalidValue(const QString& procedure)
{
    Prompt::errorBoxOccurredAt(380, procedure, kOwner, QStringLiteral("Invalid property value"));
}

} // namespace

frmItinText::frmItinText(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmItinText"));
    setWindowTitle(QStringLiteral("  Maintain Itinerary Header and Footer Text"));
    // Returns the widget in its own type, so a control can be made, named and assigned in one
    // expression.
    auto named = [](auto* widget, const QString& name) {
        widget->setObjectName(name);
        return widget;
    };

    grpOther = named(new QGroupBox(QStringLiteral("Itinerary Options"), this), QStringLiteral("grpOther"));
    cboLanguage = named(new QComboBox(grpOther), QStringLiteral("cboLanguage"));
    // The ids do not follow the positions: Portuguese stands at position 4 with id 5, and User
    // Defined at position 6 with id 4. The id therefore travels as item data, and selectedLanguage
    // reads it from there.
    for (const auto& [name, id] : std::initializer_list<std::pair<const char*, int>>{{"English", 0},
                                                                                     {"French", 1},
                                                                                     {"German", 2},
                                                                                     {"Italian", 3},
                                                                                     {"Portuguese", 5},
                                                                                     {"Spanish", 6},
                                                                                     {"User Defined", 4}})
        cboLanguage->addItem(QString::fromLatin1(name), id);
    cboHeadAlign = named(new QComboBox(grpOther), QStringLiteral("cboHeadAlign"));
    cboItinAlign = named(new QComboBox(grpOther), QStringLiteral("cboItinAlign"));
    cboFootAlign = named(new QComboBox(grpOther), QStringLiteral("cboFootAlign"));
    // The alignment is stored as the position in this list, Left 0, Center 1 and Right 2, so the
    // order must not change.
    for (QComboBox* list : {cboHeadAlign, cboItinAlign, cboFootAlign})
        list->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    auto* other = new QFormLayout(grpOther);
    other->addRow(QStringLiteral("Language:"), cboLanguage);
    other->addRow(QStringLiteral("Header alignment:"), cboHeadAlign);
    other->addRow(QStringLiteral("Itinerary alignment:"), cboItinAlign);
    other->addRow(QStringLiteral("Footer alignment:"), cboFootAlign);

    grpItinCap =
        named(new QGroupBox(QStringLiteral("Replace standard Itinerary Header with custom settings below"), this),
              QStringLiteral("grpItinCap"));
    chkUseCustomItin =
        named(new QCheckBox(QStringLiteral("Click here to replace the default Itinerary Header with the following"),
                            grpItinCap),
              QStringLiteral("chkUseCustomItin"));
    auto* custom = new QGridLayout(grpItinCap);
    custom->addWidget(chkUseCustomItin, 0, 0, 1, 3);
    const QString index[] = {QStringLiteral("_0"), QStringLiteral("_1"), QStringLiteral("_2")};
    for (int i = 0; i < 3; ++i) {
        cboItinHead[i] = named(new QComboBox(grpItinCap), QStringLiteral("cboItinHead") + index[i]);
        for (const char* entry : kContents)
            cboItinHead[i]->addItem(QString::fromLatin1(entry));
        lblItinCaption[i] = named(new QLabel(grpItinCap), QStringLiteral("lblItinCaption") + index[i]);
        // The four value controls share one spot; at most one shows.
        auto* spot = new QWidget(grpItinCap);
        auto* stack = new QStackedLayout(spot);
        // In this mode the layout does not hide the pages that are not current. Visibility is left
        // to AdjustItineraryHeaderOptions, which shows the one that fits the content.
        stack->setStackingMode(QStackedLayout::StackAll);
        txtLeftItin[i] = named(new QLineEdit(spot), QStringLiteral("txtLeftItin") + index[i]);
        cboIndicator[i] = named(new QComboBox(spot), QStringLiteral("cboIndicator") + index[i]);
        cboDateFormat[i] = named(new QComboBox(spot), QStringLiteral("cboDateFormat") + index[i]);
        // Being editable, the list also takes a format that is not among its entries, whether
        // typed by the user or set from the stored value with setCurrentText.
        cboDateFormat[i]->setEditable(true);
        for (const char* format : kDateFormats)
            cboDateFormat[i]->addItem(QString::fromLatin1(format));
        lblItinTextVal[i] = named(new QLabel(spot), QStringLiteral("lblItinTextVal") + index[i]);
        for (QWidget* control :
             std::initializer_list<QWidget*>{txtLeftItin[i], cboIndicator[i], cboDateFormat[i], lblItinTextVal[i]})
            stack->addWidget(control);
        custom->addWidget(new QLabel(QString::fromLatin1(kColumnLabels[i]), grpItinCap), 1, i);
        custom->addWidget(cboItinHead[i], 2, i);
        custom->addWidget(lblItinCaption[i], 3, i);
        custom->addWidget(spot, 4, i);
        // The signal follows a choice by the user and not setCurrentIndex, so Form_Load has to
        // call AdjustItineraryHeaderOptions itself.
        connect(cboItinHead[i], &QComboBox::activated, this, [this, i] { cboItinHead_Click(i); });
    }

    // The texts beside the two frames on the left are made after them, so Tab reads the left
    // column first.
    grpItinHeadtext =
        named(new QGroupBox(QStringLiteral("Itinerary Text Options"), this), QStringLiteral("grpItinHeadtext"));
    // Captures by reference, which is fine because it is used only inside the constructor; the
    // frame it names as parent has to exist before the first call.
    auto textBox = [&](const QString& name) {
        auto* box = named(new QTextEdit(grpItinHeadtext), name);
        box->setAcceptRichText(false);
        box->setMinimumHeight(60);
        SelectAllOnFocus(box);
        return box;
    };
    txtHeader = textBox(QStringLiteral("txtHeader"));
    txtFooter = textBox(QStringLiteral("txtFooter"));
    txtConfFoot = textBox(QStringLiteral("txtConfFoot"));
    lblCounterHead = named(new QLabel(QStringLiteral("0"), grpItinHeadtext), QStringLiteral("lblCounterHead"));
    lblCounterFoot = named(new QLabel(QStringLiteral("0"), grpItinHeadtext), QStringLiteral("lblCounterFoot"));
    lblConfFoot = named(new QLabel(QStringLiteral("0"), grpItinHeadtext), QStringLiteral("lblConfFoot"));
    cmdDelete = named(new QPushButton(QStringLiteral("Delete"), grpItinHeadtext), QStringLiteral("cmdDelete"));
    auto* texts = new QGridLayout(grpItinHeadtext);
    // Each call takes two grid rows, the caption with its counter and the box below. The calls at
    // 0, 2 and 5 therefore fill rows 0 to 3 and 5 to 6, leaving row 4 for the confirmation heading
    // and rows 7 and 8 for the note and the Delete button.
    auto addText = [&](int row, const QString& caption, QTextEdit* box, QLabel* counter) {
        texts->addWidget(new QLabel(caption, grpItinHeadtext), row, 0);
        texts->addWidget(counter, row, 1, Qt::AlignRight);
        texts->addWidget(box, row + 1, 0, 1, 2);
    };
    addText(0, QStringLiteral("Additional Itinerary Header Text:"), txtHeader, lblCounterHead);
    addText(2, QStringLiteral("Itinerary Footer Text:"), txtFooter, lblCounterFoot);
    auto* confHeading = new QLabel(QStringLiteral("Maintain Confirmation Footer Text"), grpItinHeadtext);
    confHeading->setStyleSheet(QStringLiteral("font-weight: bold"));
    texts->addWidget(confHeading, 4, 0, 1, 2);
    addText(5, QStringLiteral("Confirmation Footer Text:"), txtConfFoot, lblConfFoot);
    auto* note = new QLabel(QStringLiteral("Note:  This text will print on single confirmation forms after the "
                                           "additional information and before the valediction."),
                            grpItinHeadtext);
    note->setWordWrap(true);
    texts->addWidget(note, 7, 0, 1, 2);
    texts->addWidget(cmdDelete, 8, 1, Qt::AlignRight);

    auto* heading = new QLabel(QStringLiteral("Maintain Itinerary Header and Footer Text"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px"));
    chkUseHeadFoot =
        named(new QCheckBox(QStringLiteral("Default is to Use Header and Footer Text When Printing Itinerary"), this),
              QStringLiteral("chkUseHeadFoot"));
    auto* headFootNote = new QLabel(
        QStringLiteral("(Note:  You may elect to use this Header and Footer Text when printing itineraries.)"), this);
    cmdSave = named(new QPushButton(QStringLiteral("Save"), this), QStringLiteral("cmdSave"));
    cmdClose = named(new QPushButton(QStringLiteral("Close"), this), QStringLiteral("cmdClose"));
    imgLogo = named(new ClickLabel(QString(), this), QStringLiteral("imgLogo"));
    imgLogo->setPixmap(windowIcon().pixmap(32, 32));
    imgLogo->setFixedSize(32, 32);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo);
    top->addWidget(heading, 1);
    layout->addLayout(top);
    auto* middle = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(grpOther);
    leftColumn->addWidget(grpItinCap);
    leftColumn->addStretch(1);
    middle->addLayout(leftColumn, 1);
    middle->addWidget(grpItinHeadtext, 1);
    layout->addLayout(middle, 1);
    layout->addWidget(chkUseHeadFoot);
    layout->addWidget(headFootNote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    connect(cboLanguage, &QComboBox::activated, this, &frmItinText::cboLanguage_Click);
    // textChanged also follows setPlainText, so the counters stay right when showTexts or
    // cmdSave_Click fills the boxes.
    connect(txtHeader, &QTextEdit::textChanged, this, &frmItinText::txtHeader_Change);
    connect(txtFooter, &QTextEdit::textChanged, this, &frmItinText::txtFooter_Change);
    connect(txtConfFoot, &QTextEdit::textChanged, this, &frmItinText::txtConfFoot_Change);
    connect(cmdSave, &QPushButton::clicked, this, &frmItinText::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmItinText::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmItinText::cmdClose_Click);
    connect(imgLogo, &ClickLabel::clicked, this, &frmItinText::imgLogo_Click);
    ForwardFunctionKeys(this);
    resize(980, 620);
}

// Puts the three columns into a plain starting state first and then lays the stored settings over
// it. The guard below takes the options snapshot when the function is left, by whichever path, so
// it holds what the controls show at the end.
void frmItinText::Form_Load()
{
    // What the opening shows, read in full or not, is what a close compares with.
    const auto keepOptions = qScopeGuard([this] { m_savedOptions = shownOptions(); });
    const auto indicators = GetProfileTypes(false, false, true);
    for (int i = 0; i < 3; ++i) {
        lblItinTextVal[i]->show();
        cboIndicator[i]->clear();
        // Without a result from GetProfileTypes the list is simply left empty, and its index
        // becomes -1 instead of 0.
        for (const ProfileTypeEntry& entry : indicators.value_or(QList<ProfileTypeEntry>{}))
            cboIndicator[i]->addItem(entry.text, entry.data);
        cboIndicator[i]->setCurrentIndex(cboIndicator[i]->count() > 0 ? 0 : -1);
        cboItinHead[i]->setCurrentIndex(None);
        // Has to follow the change of index, because it picks the visible value control from the
        // current entry.
        AdjustItineraryHeaderOptions(i);
        cboDateFormat[i]->setCurrentText(QStringLiteral("Long Date"));
    }
    const std::pair<QComboBox*, const char*> alignments[] = {{cboHeadAlign, "ItineraryHeadAlign"},
                                                             {cboItinAlign, "ItineraryItinAlign"},
                                                             {cboFootAlign, "ItineraryFootAlign"}};
    for (const auto& [list, key] : alignments) {
        const int position = storedPosition(QString::fromLatin1(key), list->count());
        if (position < 0) {
            invalidValue(QStringLiteral("Form_Load"));
            return;
        }
        list->setCurrentIndex(position);
    }
    // Only a stored "1", with or without spaces around it, ticks the box; other values count as
    // off.
    chkUseCustomItin->setChecked(
        GetValueFromKey(QStringLiteral("UseCustomItineraryTitle"), QStringLiteral("0")).trimmed() == u"1");
    for (int i = 0; i < 3; ++i) {
        const int position = storedPosition(QStringLiteral("CustomItineraryType") + number(i), cboItinHead[i]->count());
        if (position < 0) {
            invalidValue(QStringLiteral("Form_Load"));
            return;
        }
        cboItinHead[i]->setCurrentIndex(position);
        AdjustItineraryHeaderOptions(i);
        // One key serves all contents, and the type decides how its value is read: as free text,
        // as the text of an indicator or as a date format. None and Guest Name need no value, so
        // whatever is stored for them is ignored.
        const QString value = GetValueFromKey(QStringLiteral("CustomItineraryValue") + number(i), QString());
        switch (position) {
        case UserText:
            lblItinCaption[i]->setText(prefix(i) + QStringLiteral(" column text:"));
            txtLeftItin[i]->setText(value);
            break;
        case IndicatorWithCaption:
        case IndicatorWithoutCaption:
            SelectProfileIndicatorByText(cboIndicator[i], value);
            break;
        case DatePrinted:
            cboDateFormat[i]->setCurrentText(value);
            break;
        default:
            break;
        }
    }
    chkUseHeadFoot->setChecked(gUseHeadFoot);
    // A language the list does not have shows English, so Save and Delete act on a language.
    const int language = cboLanguage->findData(gLanguageID);
    cboLanguage->setCurrentIndex(language >= 0 ? language : 0);
    showTexts(selectedLanguage());
}

// Without a selection the item data is empty and converts to 0, the id of English.
int frmItinText::selectedLanguage() const
{
    return cboLanguage->currentData().toInt();
}

// The snapshot is read back from the boxes and not taken from the loaded texts, because the boxes
// normalise line ends: a stored carriage return and line feed comes back as a single line feed.
// Compared with the raw text, an untouched box could look changed.
void frmItinText::showTexts(int languageId)
{
    const ItineraryTexts texts = LoadItineraryTexts(languageId);
    txtHeader->setPlainText(texts.header);
    txtFooter->setPlainText(texts.footer);
    txtConfFoot->setPlainText(texts.confirmationFooter);
    m_savedTexts = shownTexts();
}

void frmItinText::cboLanguage_Click()
{
    // The choice selects which texts are edited here and does not change gLanguageID, unlike the
    // language list of the itinerary windows.
    if (cboLanguage->currentIndex() >= 0)
        showTexts(selectedLanguage());
}

void frmItinText::cboItinHead_Click(int column)
{
    AdjustItineraryHeaderOptions(column);
}

void frmItinText::AdjustItineraryHeaderOptions(int column)
{
    const QString entry = cboItinHead[column]->currentText();
    // The entries of the list differ, so the first match is the current position. With nothing
    // selected the result is -1, which hides all four value controls and leaves the caption as it
    // was.
    const int content = cboItinHead[column]->findText(entry);
    // None and Guest Name have nothing to enter, so they share the label: content 1 shows "Guest
    // Name" in it and hides the text box, the indicator list and the date list.
    const bool label = content == None || content == GuestName;
    lblItinTextVal[column]->setVisible(label);
    txtLeftItin[column]->setVisible(content == UserText);
    cboIndicator[column]->setVisible(content == IndicatorWithCaption || content == IndicatorWithoutCaption);
    cboDateFormat[column]->setVisible(content == DatePrinted);
    if (content == None) {
        lblItinCaption[column]->setText(prefix(column) + QStringLiteral(" column text:"));
        lblItinTextVal[column]->setText(QStringLiteral("N/A"));
    } else if (content == GuestName) {
        lblItinCaption[column]->setText(prefix(column) + QStringLiteral(" column value:"));
        lblItinTextVal[column]->setText(QStringLiteral("Guest Name"));
    } else if (content == UserText) {
        lblItinCaption[column]->setText(prefix(column) + QStringLiteral(" column text:"));
    }
}

// Compares the whole text, including upper and lower case, and takes the first match. Without a
// match the selection stays as it is, which during Form_Load is the first entry.
void frmItinText::SelectProfileIndicatorByText(QComboBox* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i) == text) {
            list->setCurrentIndex(i);
            return;
        }
    }
}

// Works in a fixed order: the right is checked, cards are masked, the default use is stored, then
// the texts and last the remaining settings. If the texts cannot be saved, it returns before those
// settings and the snapshots, so the snapshots still hold the earlier state.
void frmItinText::cmdSave_Click()
{
    if (!RightAtClick(QStringLiteral("Administration"), 11, kAdministrationRefusal))
        return;
    // The texts go on every itinerary printed: a card never stands in them, whatever the
    // screening option.
    for (QTextEdit* box : {txtHeader, txtFooter, txtConfFoot}) {
        // The masked text goes back into the box, where the user sees it and where the loop
        // further down reads it again for saving.
        const QString text = box->toPlainText();
        const QString screened = ScreenOutEveryCard(text, false);
        if (screened != text)
            box->setPlainText(screened);
    }
    // The global has to be set before SetOptionsIFH, which is given no value of its own.
    gUseHeadFoot = chkUseHeadFoot->isChecked();
    SetOptionsIFH();
    ItineraryTexts texts;
    QString* values[] = {&texts.header, &texts.footer, &texts.confirmationFooter};
    QTextEdit* boxes[] = {txtHeader, txtFooter, txtConfFoot};
    for (int i = 0; i < 3; ++i) {
        // The prepared text is also put back into the box, so the window shows what is stored and
        // the snapshot at the end matches it.
        QString text = boxes[i]->toPlainText();
        *values[i] = PrepareSQLText(text, false);
        boxes[i]->setPlainText(*values[i]);
    }
    int errorNumber = 0;
    QString description;
    if (!SaveItineraryTexts(selectedLanguage(), texts, &errorNumber, &description)) {
        Prompt::errorBoxOccurredAt(errorNumber, QStringLiteral("cmdSave_Click"), kOwner, description);
        return;
    }
    cmdClose->setDefault(true);
    gLastActivity = Clock::now();
    cmdClose->setFocus();
    SetValueFromKey(QStringLiteral("UseCustomItineraryTitle"),
                    chkUseCustomItin->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The tick itself is stored either way, but the columns only while it is set. Switching the
    // custom header off therefore keeps the stored columns for the next time it is switched on.
    if (chkUseCustomItin->isChecked()) {
        for (int i = 0; i < 3; ++i) {
            const int content = cboItinHead[i]->currentIndex();
            // For example, Date Printed with DD/MM/YY in the left column stores 5 under
            // CustomItineraryType0 and DD/MM/YY under CustomItineraryValue0.
            SetValueFromKey(QStringLiteral("CustomItineraryType") + number(i), number(content));
            QString value;
            bool store = true;
            switch (content) {
            case UserText:
                value = txtLeftItin[i]->text();
                break;
            case IndicatorWithCaption:
            case IndicatorWithoutCaption:
                value = cboIndicator[i]->currentText();
                break;
            case DatePrinted:
                value = cboDateFormat[i]->currentText();
                break;
            default:
                // None and Guest Name have no value of their own, so the earlier one stays under
                // its key, and Form_Load does not use it for these contents.
                store = false;
                break;
            }
            if (store)
                SetValueFromKey(QStringLiteral("CustomItineraryValue") + number(i), value);
        }
    }
    SetValueFromKey(QStringLiteral("ItineraryHeadAlign"), number(cboHeadAlign->currentIndex()));
    SetValueFromKey(QStringLiteral("ItineraryItinAlign"), number(cboItinAlign->currentIndex()));
    SetValueFromKey(QStringLiteral("ItineraryFootAlign"), number(cboFootAlign->currentIndex()));
    // Taken after everything is written, so the state just saved becomes the one that later
    // changes are measured against.
    m_savedTexts = shownTexts();
    m_savedOptions = shownOptions();
}

QStringList frmItinText::shownTexts() const
{
    return {txtHeader->toPlainText(), txtFooter->toPlainText(), txtConfFoot->toPlainText()};
}

// Gives 17 values, five general ones and four for each column. Value controls that are hidden at
// the moment count as well, so a text typed before switching the content still differs from the
// snapshot. The language is left out, as it only selects which texts are shown.
QStringList frmItinText::shownOptions() const
{
    QStringList values{number(chkUseHeadFoot->isChecked()), number(chkUseCustomItin->isChecked()),
                       number(cboHeadAlign->currentIndex()), number(cboItinAlign->currentIndex()),
                       number(cboFootAlign->currentIndex())};
    for (int i = 0; i < 3; ++i)
        values << number(cboItinHead[i]->currentIndex()) << txtLeftItin[i]->text() << cboIndicator[i]->currentText()
               << cboDateFormat[i]->currentText();
    return values;
}

// Escape and the title bar's close button reach a QDialog through reject as well, so the question
// about unsaved changes covers each of these ways out. If MayCloseWindow answers false, the window
// stays open. Saving from that question runs the same cmdSave_Click as the button, including its
// check of the right.
void frmItinText::reject()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); }))
        return;
    gLastActivity = Clock::now();
    QDialog::reject();
}

void frmItinText::cmdDelete_Click()
{
    // "Print Options" of the Administration rights, which opened the print options and this
    // window from them, asked again of whoever is logged on now.
    if (!RightAtClick(QStringLiteral("Administration"), 11, kAdministrationRefusal))
        return;
    // Needs a clear Yes, and then concerns only the language selected in the list. The focus moves
    // to Close whatever the answer was.
    if (Prompt::msgBox(QStringLiteral("Do you wish to Delete the Itinerary/Confirmation ") +
                           QStringLiteral("Heading and Footing Text Entries?"),
                       Prompt::Buttons::YesNo) == Prompt::Answer::Yes)
        DeleteItineraryTexts(selectedLanguage());
    cmdClose->setDefault(true);
    gLastActivity = Clock::now();
    cmdClose->setFocus();
}

void frmItinText::cmdClose_Click()
{
    // Goes through reject and not straight to QDialog, so that the question about unsaved changes
    // is asked here too.
    reject();
}

void frmItinText::imgLogo_Click()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

void frmItinText::txtHeader_Change()
{
    // Counts the UTF-16 units of the plain text, with a line break as one: "ab" and "cd" on two
    // lines give 5.
    lblCounterHead->setText(number(int(txtHeader->toPlainText().size())));
}

void frmItinText::txtFooter_Change()
{
    lblCounterFoot->setText(number(int(txtFooter->toPlainText().size())));
}

void frmItinText::txtConfFoot_Change()
{
    lblConfFoot->setText(number(int(txtConfFoot->toPlainText().size())));
}
