#pragma once

#include "DEFormPrint.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "Design a Custom Logbook Form": lays out the printable custom form of one category, handed
// over by the category editor.
class frmDEFormD : public QDialog
{
    Q_OBJECT
public:
    frmDEFormD(qint32 logTypeId, const QString& categoryName, QWidget* parent = nullptr);

    void Form_Load();
    // Loads the stored design into the boxes; 0, or a number greater than 0 when there is none.
    qint32 GetDEForm();
    void lstDynamic_DblClick();
    void lstFormDynamic_DblClick();
    void chkFormFields_Click(int index);
    // 0 when the entries pass, 99 after the message of the first check that failed.
    int ValidateDEFormDesign();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdPreview_Click();
    void cmdClose_Click();

    // The settings and the form's lines as the boxes hold them.
    DEFormSettings settings() const;
    DEFormDraft draft() const;

    QLabel* lblCaption = nullptr; // index 8
    QLabel* lblLogTypeName = nullptr;
    QLabel* lblLogTypeID = nullptr; // hidden
    QLabel* lblDEFormID = nullptr;  // hidden
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWidth = nullptr;
    QComboBox* cboFontNames = nullptr;
    QComboBox* cboFontSize = nullptr;
    QList<QLineEdit*> txtCFMargin; // top, bottom, left, right
    QList<QCheckBox*> chkFormFields;
    QListWidget* lstDynamic = nullptr;
    QListWidget* lstFormDynamic = nullptr;
    QList<QRadioButton*> optValediction;
    QCheckBox* chkUseLogo = nullptr;
    QLineEdit* txtLogoAspect = nullptr;
    QLineEdit* txtLogoTop = nullptr;
    QLineEdit* txtLogoLeft = nullptr;
    QPlainTextEdit* txtDisclaimer = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;

    // The design changed since it was loaded or saved.
    bool hasUnsavedChanges() const { return shownDesign() != m_savedDesign; }

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

private:
    void build();
    int valedictionCode() const;
    QStringList shownDesign() const;
    // The close question when the design changed; false when the window stays open.
    bool mayClose();
    // Keeps the stored design's id and writes the hidden label from it.
    void showDEFormId(qint32 deFormId);

    qint32 m_logTypeId = 0;
    qint32 m_deFormId = 0; // of the stored design shown, 0 before the first save
    QString m_categoryName;
    QStringList m_savedDesign;
    qint32 m_rowVersion = 0; // of the stored design as shown, for the next save
    bool m_closing = false;
};
