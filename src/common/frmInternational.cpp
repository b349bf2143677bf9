/*
 * Lets the user reword the texts of the guest forms, separately for each language. The constructor
 * makes one caption and one box per text and lays them out from the group tables. Choosing a
 * language fills the boxes and keeps a copy of them in m_savedTexts; saving fills blank boxes with
 * their defaults, stores the texts under that language and renews the copy. Closing goes through
 * reject, which may keep the window open. One text index serves the defaults, the captions, the
 * boxes and the stored list alike.
 */
#include "frmInternational.h"

#include "Clock.h"
#include "GuestFormTexts.h"
#include "UnsavedChanges.h"
#include "WindowHelpers.h"

#include <platform/ProgramState.h>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A bold heading and the texts under it, in display order. Together with kLongText the tables name
// each index from 0 to 30 once; an index left out would have its caption and box in no layout.
struct Group
{
    const char* title;
    QList<int> indexes;
};

// Left column, then right column; text 11 spans the foot of the window.
const Group kLeft[] = {
    {"Itinerary:", {0, 1}},
    {"Common to Itinerary and Confirmation Forms:", {4, 5, 6, 7, 8}},
    {"Other, Signature and Salutation Lines:", {9, 10, 17, 18, 27, 28, 29, 30}},
};
const Group kRight[] = {
    {"Confirmation Form:", {2, 3}},
    {"Common to Service Request Forms:", {12, 13, 14, 15, 16}},
    {"Rental Forms:", {19, 20, 21, 22, 23, 24, 25, 26}},
};
constexpr int kLongText = 11;

} // namespace

frmInternational::frmInternational(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInternational"));
    setWindowTitle(QStringLiteral("  Internationalize Guest Forms"));
    lblHeader = new QLabel(
        QStringLiteral(
            "Rename Selected Items to Internationalize Itinerary, Confirmation, Rental and Guest Service Forms"),
        this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = lblHeader->font();
    bold.setBold(true);
    lblHeader->setFont(bold);
    lblLanguage = new QLabel(QStringLiteral("Language:"), this);
    lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
    cboLanguage = new QComboBox(this);
    cboLanguage->setObjectName(QStringLiteral("cboLanguage"));
    for (const GuestFormLanguage& language : GuestFormLanguages())
        cboLanguage->addItem(language.name, language.id);
    // Adding the first language selected it. With no row chosen, picking that language later still
    // counts as a change and loads its texts.
    cboLanguage->setCurrentIndex(-1);
    lblNote = new QLabel(
        QStringLiteral("Please Note:  If you wish to NOT print the selected item key @~~ in the text box. "), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(CachedStandardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));

    const QStringList defaults = GuestFormDefaults();
    for (int index = 0; index < kGuestFormTextCount; ++index) {
        auto* caption = new QLabel(defaults.at(index), this);
        caption->setObjectName(QStringLiteral("lblCaption"));
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtInternational"));
        box->installEventFilter(this);
        // textEdited reports the user's typing only, so filling the boxes with setText does not
        // make Save the default button.
        connect(box, &QLineEdit::textEdited, this, [this] { txtInternational_Change(); });
        lblCaption[static_cast<size_t>(index)] = caption;
        txtInternational[static_cast<size_t>(index)] = box;
    }
    lblCaption[kLongText]->setWordWrap(true);

    // Runs on over both columns: headings 0 to 2 are on the left, 3 to 5 on the right.
    int title = 0;
    // Takes an array of exactly three groups, so a fourth group in a table needs this type, the
    // tab order loop below and the size of lblTitle looked at too.
    auto column = [this, &title](const Group(&groups)[3]) {
        auto* grid = new QGridLayout;
        int row = 0;
        for (const Group& group : groups) {
            auto* heading = new QLabel(QString::fromLatin1(group.title), this);
            heading->setObjectName(QStringLiteral("lblTitle"));
            QFont font = heading->font();
            font.setBold(true);
            heading->setFont(font);
            lblTitle[static_cast<size_t>(title++)] = heading;
            // The heading spans caption and box. On the left, "Itinerary:" takes row 0, its texts
            // 0 and 1 take rows 1 and 2, and the next heading row 3.
            grid->addWidget(heading, row++, 0, 1, 2);
            for (int index : group.indexes) {
                grid->addWidget(lblCaption[static_cast<size_t>(index)], row, 0);
                grid->addWidget(txtInternational[static_cast<size_t>(index)], row++, 1);
            }
        }
        // The row is now the first free one; it takes the spare height, so the lines above stay
        // together.
        grid->setRowStretch(row, 1);
        grid->setColumnStretch(1, 1);
        return grid;
    };
    auto* columns = new QHBoxLayout;
    columns->addLayout(column(kLeft), 1);
    columns->addSpacing(16);
    columns->addLayout(column(kRight), 1);

    auto* foot = new QGridLayout;
    foot->addWidget(lblCaption[kLongText], 0, 0);
    foot->addWidget(txtInternational[kLongText], 1, 0);

    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Stays off until a language is chosen.
    cmdSave->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo);
    top->addWidget(lblHeader, 1);
    auto* language = new QHBoxLayout;
    language->addWidget(lblLanguage);
    language->addWidget(cboLanguage);
    language->addSpacing(16);
    language->addWidget(lblNote, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(language);
    layout->addLayout(columns, 1);
    layout->addLayout(foot);
    layout->addLayout(buttons);

    // The boxes are made in the order of their texts; Tab reads the left column down, then the
    // right, then the long text at the foot.
    QWidget* previous = cboLanguage;
    // Goes through the same tables as the layout, so a text moved to another group keeps its place
    // in the tab order.
    for (const Group(*groups)[3] : {&kLeft, &kRight}) {
        for (const Group& group : *groups) {
            for (int index : group.indexes) {
                setTabOrder(previous, txtInternational[static_cast<size_t>(index)]);
                previous = txtInternational[static_cast<size_t>(index)];
            }
        }
    }
    // The list type is spelled out because the elements are pointers to different widget classes.
    for (QWidget* next : std::initializer_list<QWidget*>{txtInternational[kLongText], cmdSave, cmdClose}) {
        setTabOrder(previous, next);
        previous = next;
    }

    // Connected last, so filling the list above did not run the handler before the boxes existed.
    connect(cboLanguage, &QComboBox::currentIndexChanged, this, [this] { cboLanguage_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmInternational::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmInternational::cmdClose_Click);
}

bool frmInternational::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a box selects its text, so typing replaces it.
    if (event->type() == QEvent::FocusIn) {
        // Put off until the current event is done, since the mouse press that gave the focus would
        // otherwise clear the selection again. With the box as context, the call is dropped if the
        // box is gone by then.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

int frmInternational::selectedLanguage() const
{
    // -1 stands for no choice, and the callers test for that with < 0, so language ids have to be
    // 0 or more.
    return cboLanguage->currentIndex() < 0 ? -1 : cboLanguage->currentData().toInt();
}

void frmInternational::Form_Load()
{
    m_loaded = true;
    // Setting the index runs cboLanguage_Click, which loads the texts. An id that is not in the
    // list leaves no language chosen and Save off.
    const int found = cboLanguage->findData(gLanguageID);
    if (found >= 0)
        cboLanguage->setCurrentIndex(found);
    // Enter closes the window until something is typed.
    cmdClose->setDefault(true);
}

void frmInternational::cboLanguage_Click()
{
    const int language = selectedLanguage();
    // Without a language there is nothing to store the texts under.
    cmdSave->setEnabled(language >= 0);
    if (language < 0)
        return;
    // A list shorter than the boxes leaves the remaining ones empty, as value() gives an empty
    // string past the end.
    const QStringList texts = LoadGuestFormTexts(language);
    for (int index = 0; index < kGuestFormTextCount; ++index)
        txtInternational[static_cast<size_t>(index)]->setText(texts.value(index));
    // Read back from the boxes, so the copy has one entry per box however many texts were loaded.
    m_savedTexts = shownTexts();
}

void frmInternational::txtInternational_Change()
{
    // From the first edit on, Enter saves instead of closing.
    cmdSave->setDefault(true);
}

void frmInternational::cmdSave_Click()
{
    // An optional check by whoever opened the window: without one the save goes ahead, and a
    // refusal leaves boxes and stored texts untouched.
    if (m_rightAtClick && !m_rightAtClick())
        return;
    const int language = selectedLanguage();
    if (language < 0)
        return;
    // An empty box takes its caption, the text's English default.
    const QStringList defaults = GuestFormDefaults();
    QStringList texts;
    for (int index = 0; index < kGuestFormTextCount; ++index) {
        QLineEdit* box = txtInternational[static_cast<size_t>(index)];
        // Blanks alone count as empty. The default goes into the box itself, so the user sees what
        // is stored; other texts are kept with their surrounding blanks.
        if (box->text().trimmed().isEmpty())
            box->setText(defaults.at(index));
        texts << box->text();
    }
    // After a failed save the old copy stays, so the edits still differ from it.
    if (SaveGuestFormTexts(language, texts))
        m_savedTexts = shownTexts();
    // Enter goes back to closing, until the next edit.
    cmdClose->setDefault(true);
    gLastActivity = Clock::now();
    cmdClose->setFocus();
}

QStringList frmInternational::shownTexts() const
{
    QStringList texts;
    // In index order, the same order the texts are loaded and saved in.
    for (const QLineEdit* box : txtInternational)
        texts << box->text();
    return texts;
}

void frmInternational::cmdClose_Click()
{
    // Takes the same way out as Escape and the title bar's close button, which QDialog also sends
    // to reject().
    reject();
}

void frmInternational::reject()
{
    // Receives the test for unsaved changes and the save step as callbacks; while it returns false
    // the window stays open.
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); }))
        return;
    gLastActivity = Clock::now();
    QDialog::reject();
}

void frmInternational::showEvent(QShowEvent* event)
{
    // Loads on the first show only, so a window shown again keeps its language and texts.
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}
