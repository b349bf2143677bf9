#pragma once

#include <QDialog>
#include <QMap>

#include <functional>

class ProfileLetterSource;
struct PrintAsk;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

// "Create Profile Correspondence": a letter to the guest of the profile window, written from
// a template with the guest's values as the profile window shows them, edited, printed on
// letterhead or e-mailed, and posted to the guest's contact history. Opened modally by the
// profile window; the letter lives only in the window.
class frmProfileCor : public QDialog
{
    Q_OBJECT
public:
    explicit frmProfileCor(ProfileLetterSource& profile, QWidget* parent = nullptr);
    ~frmProfileCor() override;

    QLabel* lblCaption = nullptr;
    QListWidget* lstLetter = nullptr; // item data: the template's OtherID
    QLabel* lblCorrespondenceID = nullptr;
    QTextEdit* txtCorrespondence = nullptr;
    QMap<int, QRadioButton*> optCorrespondence; // 0 Letter, 1 Correspondence
    QGroupBox* fraFrameS = nullptr;
    QMap<int, QRadioButton*> optMailBy; // 0 Postal Mail, 1 Email
    QCheckBox* chkNoGraphic = nullptr;
    QPushButton* cmdSendLetter = nullptr;
    QPushButton* cmdPost = nullptr;
    QPushButton* cmdClose = nullptr;

    // The document kind (0 Letter, 1 Correspondence) and the transmission (0 Postal Mail, 1 Email).
    int mDocumentKind = 0;
    int mMailBy = 0;

    void Form_Load();
    void lstLetter_DblClick();
    void optCorrespondence_Click(int index);
    void optMailBy_Click(int index);
    void cmdSendLetter_Click();
    void EMailLetter();
    void cmdPost_Click();
    void cmdClose_Click();

    // The letter as the box holds it, with CR LF line breaks.
    QString LetterText() const;

    // Shows the letterhead window for the print request (frmPrintLH::Show); tests replace it.
    static std::function<void(const PrintAsk& ask)>& showPrintWindow();

private:
    void buildWindow();
    void setLetterText(const QString& text);

    ProfileLetterSource& m_profile;
};
