// The design of the Administration panes: keywords, event types, logbook categories and
// profile indicators.
#include "frmSearch.h"

#include "SearchDesign.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

using DesignParts::button;
using DesignParts::named;
using DesignParts::px;
using SearchDesign::boldLabel;
using SearchDesign::textBox;

// The width of the captions before the boxes of a pane, so that the boxes line up.
const int kCaptionWidth = px(1800);

QListWidget* listBox(const QString& name)
{
    auto* list = named(new QListWidget, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFixedWidth(px(3300));
    return list;
}

// The panel shown instead of deleting something still in use: "We found <count> <usage>",
// then the refusal.
QFrame* usagePanel(const QString& name, QLabel*& count, const QString& countName, const QString& usage,
                   const QString& refusal)
{
    auto* panel = named(new QFrame, name);
    panel->setFrameShape(QFrame::Box);
    panel->setStyleSheet(QStringLiteral("QFrame#") + name + QStringLiteral(" { background-color: #ffffe1; }"));
    count = named(new QLabel, countName);
    QFont bold = count->font();
    bold.setBold(true);
    count->setFont(bold);
    count->setMinimumWidth(px(450));
    count->setAlignment(Qt::AlignCenter);
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("We found")));
    first->addWidget(count);
    auto* usageLabel = new QLabel(usage);
    usageLabel->setWordWrap(true);
    first->addWidget(usageLabel, 1);
    auto* second = new QLabel(refusal);
    second->setWordWrap(true);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(px(90), px(45), px(90), px(45));
    layout->addLayout(first);
    layout->addWidget(second);
    // Shown whole: the boxes around it give way.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    panel->hide();
    return panel;
}

struct VocabularyParts
{
    QString title;
    QListWidget* list;
    QString entryCaption;
    QLineEdit* entry;
    QLineEdit* replace;
    QPushButton* add;
    QPushButton* remove;
    QFrame* message;
};

// The shape the three vocabulary panes share: the list on the left; the entry and replace
// boxes, the two buttons and the usage panel on the right. Returns the right column's
// layout, for the fields a pane has besides.
QVBoxLayout* vocabularyPane(QWidget* pane, const VocabularyParts& parts)
{
    auto* boxes = new QGridLayout;
    boxes->setColumnMinimumWidth(0, kCaptionWidth);
    boxes->addWidget(new QLabel(parts.entryCaption), 0, 0);
    boxes->addWidget(parts.entry, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Replace With:")), 1, 0);
    boxes->addWidget(parts.replace, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(parts.add);
    buttons->addWidget(parts.remove);
    buttons->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addSpacing(px(300));
    right->addLayout(boxes);
    right->addLayout(buttons);
    right->addWidget(parts.message);

    auto* left = new QVBoxLayout;
    left->addWidget(boldLabel(parts.title));
    left->addWidget(parts.list, 1);

    auto* layout = new QHBoxLayout(pane);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    return right;
}

} // namespace

void frmSearch::buildKeywordPane(QWidget* pane)
{
    lvwKeywords = listBox(QStringLiteral("lvwKeywords"));
    txtKeyword = textBox(QStringLiteral("txtKeyword"), 50);
    txtReplaceKeyword = textBox(QStringLiteral("txtReplaceKeyword"), 50);
    cmdAddKeyword = button(QStringLiteral("cmdAddKeyword"), QStringLiteral("Add Keyword"));
    cmdDeleteKeyword = button(QStringLiteral("cmdDeleteKeyword"), QStringLiteral("Delete"));
    picKeywordMsg = usagePanel(QStringLiteral("picKeywordMsg"), lblKeywordCount, QStringLiteral("lblKeywordCount"),
                               QStringLiteral("Contact entries using this Keyword."),
                               QStringLiteral("We will Not Delete this Contact Keyword.  You may wish to Replace "
                                              "these entries with another keyword."));
    lblKeywordID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblKeywordID"));
    lblKeywordID->hide();
    QVBoxLayout* right =
        vocabularyPane(pane, {QStringLiteral("Contact Keywords:"), lvwKeywords, QStringLiteral("Keyword:"), txtKeyword,
                              txtReplaceKeyword, cmdAddKeyword, cmdDeleteKeyword, picKeywordMsg});
    right->addWidget(lblKeywordID);
    right->addStretch(1);

    connect(lvwKeywords, &QListWidget::itemSelectionChanged, this, [this] {
        const auto items = lvwKeywords->selectedItems();
        if (!items.isEmpty())
            lvwKeywords_ItemClick(items.first());
    });
    connect(txtKeyword, &QLineEdit::textChanged, this, &frmSearch::txtKeyword_Change);
    connect(txtReplaceKeyword, &QLineEdit::textChanged, this, &frmSearch::txtReplaceKeyword_Change);
    connect(cmdAddKeyword, &QPushButton::clicked, this, &frmSearch::cmdAddKeyword_Click);
    connect(cmdDeleteKeyword, &QPushButton::clicked, this, &frmSearch::cmdDeleteKeyword_Click);
}

void frmSearch::buildEventTypePane(QWidget* pane)
{
    lvwEventTypes = listBox(QStringLiteral("lvwEventTypes"));
    txtType = textBox(QStringLiteral("txtType"), 50);
    txtReplaceType = textBox(QStringLiteral("txtReplaceType"), 50);
    cmdAddType = button(QStringLiteral("cmdAddType"), QStringLiteral("Add Type"));
    cmdDeleteType = button(QStringLiteral("cmdDeleteType"), QStringLiteral("Delete"));
    picTypeMessage = usagePanel(QStringLiteral("picTypeMessage"), lblTypeCount, QStringLiteral("lblTypeCount"),
                                QStringLiteral("Event entries using this Event Type."),
                                QStringLiteral("We will Not Delete this Event Type.  You may wish to Replace these "
                                               "entries with another type."));
    lblTypeID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblTypeID"));
    lblTypeID->hide();
    QVBoxLayout* right =
        vocabularyPane(pane, {QStringLiteral("Event Types:"), lvwEventTypes, QStringLiteral("Event Type:"), txtType,
                              txtReplaceType, cmdAddType, cmdDeleteType, picTypeMessage});
    right->addWidget(lblTypeID);
    right->addStretch(1);

    connect(lvwEventTypes, &QListWidget::itemSelectionChanged, this, [this] {
        const auto items = lvwEventTypes->selectedItems();
        if (!items.isEmpty())
            lvwEventTypes_ItemClick(items.first());
    });
    connect(txtType, &QLineEdit::textChanged, this, &frmSearch::txtType_Change);
    connect(txtReplaceType, &QLineEdit::textChanged, this, &frmSearch::txtReplaceType_Change);
    connect(cmdAddType, &QPushButton::clicked, this, &frmSearch::cmdAddType_Click);
    connect(cmdDeleteType, &QPushButton::clicked, this, &frmSearch::cmdDeleteType_Click);
}

void frmSearch::buildIndicatorPane(QWidget* pane)
{
    lvwPrefTypes = listBox(QStringLiteral("lvwPrefTypes"));
    txtPreferenceType = textBox(QStringLiteral("txtPreferenceType"), 50);
    txtReplacePreference = textBox(QStringLiteral("txtReplacePreference"), 50);
    cmdAddPreference = button(QStringLiteral("cmdAddPreference"), QStringLiteral("Add Indicator"));
    cmdDeletePreference = button(QStringLiteral("cmdDeletePreference"), QStringLiteral("Delete"));
    picPrefTypeMessage = usagePanel(
        QStringLiteral("picPrefTypeMessage"), lblPrefTypeCount, QStringLiteral("lblPrefTypeCount"),
        QStringLiteral("Patron Preference entries using this Profile Indicator."),
        QStringLiteral("We will Not Delete this Profile Indicator. You may wish to Replace these entries with another "
                       "indicator."));
    txtEntryHint = textBox(QStringLiteral("txtEntryHint"), 100);
    txtPIEmailAddress = textBox(QStringLiteral("txtPIEmailAddress"), 100);
    txtTSSequence = textBox(QStringLiteral("txtTSSequence"), 4);
    txtTSSequence->setFixedWidth(px(900));
    chkPubPriv = named(new QCheckBox(QStringLiteral("Private Entry (Shown Only to Authorized Users)")),
                       QStringLiteral("chkPubPriv"));
    cmdUpdateSequence = button(QStringLiteral("cmdUpdateSequence"),
                               QStringLiteral("Update Entry Hint, Email Address, Sequence and Private Flag"));
    QVBoxLayout* right = vocabularyPane(
        pane, {QStringLiteral("Profile Indicators:"), lvwPrefTypes, QStringLiteral("Profile Indicator:"),
               txtPreferenceType, txtReplacePreference, cmdAddPreference, cmdDeletePreference, picPrefTypeMessage});
    auto* fields = new QGridLayout;
    fields->setColumnMinimumWidth(0, kCaptionWidth);
    fields->addWidget(new QLabel(QStringLiteral("Entry Hint:")), 0, 0);
    fields->addWidget(txtEntryHint, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Email Address:")), 1, 0);
    fields->addWidget(txtPIEmailAddress, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Display Sequence:")), 2, 0);
    fields->addWidget(txtTSSequence, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("(For Sequencing Display Order)")), 2, 2);
    fields->setColumnStretch(2, 1);
    right->addSpacing(px(120));
    right->addLayout(fields);
    right->addWidget(chkPubPriv);
    auto* update = new QHBoxLayout;
    update->addWidget(cmdUpdateSequence);
    update->addStretch(1);
    right->addLayout(update);
    right->addStretch(1);

    connect(lvwPrefTypes, &QListWidget::itemSelectionChanged, this, [this] {
        const auto items = lvwPrefTypes->selectedItems();
        if (!items.isEmpty())
            lvwPrefTypes_ItemClick(items.first());
    });
    connect(txtPreferenceType, &QLineEdit::textChanged, this, &frmSearch::txtPreferenceType_Change);
    connect(txtReplacePreference, &QLineEdit::textChanged, this, &frmSearch::txtReplacePreference_Change);
    connect(cmdAddPreference, &QPushButton::clicked, this, &frmSearch::cmdAddPreference_Click);
    connect(cmdDeletePreference, &QPushButton::clicked, this, &frmSearch::cmdDeletePreference_Click);
    connect(cmdUpdateSequence, &QPushButton::clicked, this, &frmSearch::cmdUpdateSequence_Click);
}

void frmSearch::buildCategoryPane(QWidget* pane)
{
    lstCategories = listBox(QStringLiteral("lstCategories"));
    lstCategories->setFixedWidth(px(3000));
    lblCategoryID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblCategoryID"));
    lblCategoryID->hide();
    txtCategory = textBox(QStringLiteral("txtCategory"), 50);
    txtReplaceCategory = textBox(QStringLiteral("txtReplaceCategory"), 50);
    auto* replaceCaption = named(new ClickLabel(QStringLiteral("Replace With:")), QStringLiteral("lblCaption"), 14);
    lblCaption[14] = replaceCaption;
    connect(replaceCaption, &ClickLabel::clicked, this, [this] { lblCaption_Click(14); });
    cmdAddCategory = button(QStringLiteral("cmdAddCategory"), QStringLiteral("Add Category"));
    cmdDeleteCategory = button(QStringLiteral("cmdDeleteCategory"), QStringLiteral("Delete"));
    picMessage = usagePanel(QStringLiteral("picMessage"), lblCountCategories, QStringLiteral("lblCountCategories"),
                            QStringLiteral("Log Book entries using this Category."),
                            QStringLiteral("We will Not Delete this Category. You may wish to Replace these entries "
                                           "with another category."));
    chkAuthorized = named(new QCheckBox(QStringLiteral("Check if this is for Authorized Users Only")),
                          QStringLiteral("chkAuthorized"));
    chkRestriction = named(new QCheckBox(QStringLiteral("Check if this is a Restricted Category")),
                           QStringLiteral("chkRestriction"));
    chkDNP = named(new QCheckBox(QStringLiteral("Do Not Print on Guest Itinerary")), QStringLiteral("chkDNP"));
    chkLogCatReadOnly = named(new QCheckBox(QStringLiteral("Check here to make Category Read Only.")),
                              QStringLiteral("chkLogCatReadOnly"));
    chkDayLogs = named(new QCheckBox(QStringLiteral("Allow Only")), QStringLiteral("chkDayLogs"));
    txtDayLogs = textBox(QStringLiteral("txtDayLogs"), 2);
    txtDayLogs->setText(QStringLiteral("0"));
    txtDayLogs->setAlignment(Qt::AlignCenter);
    txtDayLogs->setFixedWidth(px(450));
    InstallKeyFilter(txtDayLogs, &AllowNumericKeys);
    chkLocked = named(new QCheckBox, QStringLiteral("chkLocked"));
    chkLocked->hide();
    auto* textCaption =
        named(new ClickLabel(QStringLiteral("Guest Confirmation Text:")), QStringLiteral("lblCaption"), 28);
    lblCaption[28] = textCaption;
    textCaption->setCursor(Qt::PointingHandCursor);
    txtConfirmationText = named(new QTextEdit, QStringLiteral("txtConfirmationText"));
    txtConfirmationText->setAcceptRichText(false);
    txtConfirmationText->setMinimumHeight(px(600));
    txtConfirmationText->installEventFilter(this);
    SelectAllOnFocus(txtConfirmationText);
    txtConfText = named(new QPlainTextEdit, QStringLiteral("txtConfText"));
    txtConfText->hide();
    txtVenText = named(new QPlainTextEdit, QStringLiteral("txtVenText"));
    txtVenText->hide();
    cboTextDefinitions = named(new QComboBox, QStringLiteral("cboTextDefinitions"));
    cboTextDefinitions->setEditable(true);
    cboTextDefinitions->setInsertPolicy(QComboBox::NoInsert);
    InstallComboAutoComplete(cboTextDefinitions);
    cmdCloneText = button(QStringLiteral("cmdCloneText"), QStringLiteral("Clo&ne"));
    cmdConfirmationText =
        button(QStringLiteral("cmdConfirmationText"), QStringLiteral("Save Confirmation Text && Statuses"));
    cmdPanel = button(QStringLiteral("cmdPanel"), QStringLiteral("Work With Data Entry Panel"));
    cmdDEForm = button(QStringLiteral("cmdDEForm"), QStringLiteral("Work With Custom Form"));
    cmdTickler = button(QStringLiteral("cmdTickler"), QStringLiteral("Work With Status Messages"));
    for (QWidget* control :
         {static_cast<QWidget*>(cmdCloneText), static_cast<QWidget*>(cmdConfirmationText),
          static_cast<QWidget*>(cmdPanel), static_cast<QWidget*>(cmdDEForm), static_cast<QWidget*>(cmdTickler)})
        control->setEnabled(false);

    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("Category:")), 0, 0);
    names->addWidget(txtCategory, 0, 1);
    names->addWidget(lblCaption[14], 1, 0);
    names->addWidget(txtReplaceCategory, 1, 1);
    auto* nameButtons = new QHBoxLayout;
    nameButtons->addWidget(cmdAddCategory);
    nameButtons->addWidget(cmdDeleteCategory);
    nameButtons->addStretch(1);
    auto* dayLogs = new QHBoxLayout;
    dayLogs->setSpacing(px(60));
    dayLogs->addWidget(chkDayLogs);
    dayLogs->addWidget(txtDayLogs);
    dayLogs->addWidget(new QLabel(QStringLiteral("Logbook Entries per Day")));
    dayLogs->addStretch(1);
    auto* caption = new QHBoxLayout;
    caption->addWidget(textCaption);
    caption->addWidget(new QLabel(QStringLiteral("<-- Click to Change")));
    caption->addStretch(1);
    auto* clone = new QHBoxLayout;
    clone->addWidget(new QLabel(QStringLiteral("Select Clone Candidate:")));
    clone->addWidget(cboTextDefinitions, 1);
    clone->addWidget(cmdCloneText);
    auto* actions = new QGridLayout;
    actions->addWidget(cmdConfirmationText, 0, 0, 1, 2);
    actions->addWidget(cmdPanel, 1, 0);
    actions->addWidget(cmdDEForm, 1, 1);
    actions->addWidget(cmdTickler, 2, 0);

    auto* right = new QVBoxLayout;
    right->setSpacing(px(45));
    right->addLayout(names);
    right->addLayout(nameButtons);
    right->addWidget(picMessage);
    for (QCheckBox* flag : {chkAuthorized, chkRestriction, chkDNP, chkLogCatReadOnly})
        right->addWidget(flag);
    right->addLayout(dayLogs);
    right->addLayout(caption);
    right->addWidget(txtConfirmationText, 1);
    right->addLayout(clone);
    right->addLayout(actions);
    for (QWidget* hidden : {static_cast<QWidget*>(lblCategoryID), static_cast<QWidget*>(chkLocked),
                            static_cast<QWidget*>(txtConfText), static_cast<QWidget*>(txtVenText)})
        right->addWidget(hidden);

    auto* left = new QVBoxLayout;
    left->addWidget(boldLabel(QStringLiteral("Log Book Categories:")));
    left->addWidget(lstCategories, 1);
    auto* layout = new QHBoxLayout(pane);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    connect(lstCategories, &QListWidget::itemSelectionChanged, this, [this] {
        if (!lstCategories->selectedItems().isEmpty())
            lstCategories_Click();
    });
    connect(txtCategory, &QLineEdit::textChanged, this, &frmSearch::txtCategory_Change);
    // Only the user's edit enters replace mode; the page's own changes set the caption alone.
    connect(txtReplaceCategory, &QLineEdit::textEdited, this, &frmSearch::txtReplaceCategory_Change);
    connect(txtReplaceCategory, &QLineEdit::textChanged, this, [this](const QString& text) {
        cmdAddCategory->setText(text.trimmed().isEmpty() ? QStringLiteral("Add Category") : QStringLiteral("Replace"));
    });
    connect(chkAuthorized, &QCheckBox::clicked, this, &frmSearch::chkAuthorized_Click);
    connect(chkRestriction, &QCheckBox::clicked, this, &frmSearch::chkRestriction_Click);
    connect(chkDNP, &QCheckBox::clicked, this, &frmSearch::chkDNP_Click);
    connect(txtConfirmationText, &QTextEdit::textChanged, this, &frmSearch::txtConfirmationText_Change);
    connect(textCaption, &ClickLabel::clicked, this, [this] { lblCaption_Click(28); });
    connect(cboTextDefinitions, &QComboBox::activated, this, &frmSearch::cboTextDefinitions_Click);
    connect(cmdCloneText, &QPushButton::clicked, this, &frmSearch::cmdCloneText_Click);
    connect(cmdConfirmationText, &QPushButton::clicked, this, &frmSearch::cmdConfirmationText_Click);
    connect(cmdAddCategory, &QPushButton::clicked, this, &frmSearch::cmdAddCategory_Click);
    connect(cmdDeleteCategory, &QPushButton::clicked, this, &frmSearch::cmdDeleteCategory_Click);
    connect(cmdPanel, &QPushButton::clicked, this, &frmSearch::cmdPanel_Click);
    connect(cmdDEForm, &QPushButton::clicked, this, &frmSearch::cmdDEForm_Click);
    connect(cmdTickler, &QPushButton::clicked, this, &frmSearch::cmdTickler_Click);
}
