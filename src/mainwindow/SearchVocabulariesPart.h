#pragma once

#include <QObject>
#include <QString>

class frmSearch;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;
struct IndicatorTypeFields;

// The Administration panes of the three small vocabularies: contact keywords, event types and
// profile indicator types. Their actions need a logged-on user; with nobody logged on they do
// nothing. The main window's handlers of these controls hand over to the part.
class SearchVocabulariesPart : public QObject
{
public:
    explicit SearchVocabulariesPart(frmSearch& frame);

    void buildKeywordPane(QWidget* pane);
    void buildEventTypePane(QWidget* pane);
    void buildIndicatorPane(QWidget* pane);
    // The fills of the panes as they open.
    void fillKeywords();
    void fillEventTypes();
    void fillPreferenceTypes();

    // Contact keywords.
    void lvwKeywords_ItemClick(QListWidgetItem* item);
    void txtKeyword_Change();
    void txtReplaceKeyword_Change();
    void cmdAddKeyword_Click();
    void cmdDeleteKeyword_Click();
    // Profile indicators.
    void lvwPrefTypes_ItemClick(QListWidgetItem* item);
    void txtPreferenceType_Change();
    void txtReplacePreference_Change();
    void cmdAddPreference_Click();
    void cmdDeletePreference_Click();
    void cmdUpdateSequence_Click();
    // Event types.
    void lvwEventTypes_ItemClick(QListWidgetItem* item);
    void txtType_Change();
    void txtReplaceType_Change();
    void cmdAddType_Click();
    void cmdDeleteType_Click();

    // Contact keywords pane: lblKeywordID holds the id of the keyword clicked last.
    QListWidget* lvwKeywords = nullptr;
    QLineEdit* txtKeyword = nullptr;
    QLineEdit* txtReplaceKeyword = nullptr;
    QPushButton* cmdAddKeyword = nullptr;
    QPushButton* cmdDeleteKeyword = nullptr;
    QFrame* picKeywordMsg = nullptr;
    QLabel* lblKeywordCount = nullptr;
    QLabel* lblKeywordID = nullptr;
    // Event types pane.
    QListWidget* lvwEventTypes = nullptr;
    QLineEdit* txtType = nullptr;
    QLineEdit* txtReplaceType = nullptr;
    QPushButton* cmdAddType = nullptr;
    QPushButton* cmdDeleteType = nullptr;
    QFrame* picTypeMessage = nullptr;
    QLabel* lblTypeCount = nullptr;
    QLabel* lblTypeID = nullptr;
    // Profile indicators pane.
    QListWidget* lvwPrefTypes = nullptr;
    QLineEdit* txtPreferenceType = nullptr;
    QLineEdit* txtReplacePreference = nullptr;
    QLineEdit* txtEntryHint = nullptr;
    QLineEdit* txtPIEmailAddress = nullptr;
    QLineEdit* txtTSSequence = nullptr;
    QCheckBox* chkPubPriv = nullptr;
    QPushButton* cmdAddPreference = nullptr;
    QPushButton* cmdDeletePreference = nullptr;
    QPushButton* cmdUpdateSequence = nullptr;
    QFrame* picPrefTypeMessage = nullptr;
    QLabel* lblPrefTypeCount = nullptr;

private:
    void clearIndicatorBoxes();
    void prepareEntryHint();
    // The indicator pane's fields, the entry hint prepared and an empty sequence made the default.
    IndicatorTypeFields indicatorFields();

    frmSearch& w;
    // The indicator type picked from the list and its row version as shown.
    QString m_pickedIndicatorType;
    qint32 m_indicatorTypeVersion = 0;
};
