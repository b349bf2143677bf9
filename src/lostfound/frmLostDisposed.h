#pragma once

#include <QDialog>
#include <QString>

#include <array>

class ClickLabel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// "Display the Disposed Item": one disposed item read-only, with its return notes, to which a
// note can be added, and its stored card, which the card viewer reveals.
class frmLostDisposed : public QDialog
{
    Q_OBJECT

public:
    explicit frmLostDisposed(QWidget* parent = nullptr);
    ~frmLostDisposed() override;

    // Set-up for the item the lost-and-found window chose.
    void Form_Load(const QString& hubItemId);
    void cmdAddNote_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdDecrypt_Click();
    void pbPrint_Click();
    void imgArtWork_DblClick();
    void imgLogo_Click();
    void pbClose_Click();

    // 0..23 and 25, 26 the item; 24 is the notes box.
    std::array<QLineEdit*, 27> txtDisposed{};
    QPlainTextEdit* txtDisposed24 = nullptr;
    QLabel* lblItemID = nullptr;
    QLabel* lblItemIdCap = nullptr;
    QLabel* lblTagCap = nullptr;
    QLabel* lblShowEncCC = nullptr;
    QLabel* lblPhotoName = nullptr;
    QLabel* lblEntered = nullptr;
    QLabel* lblNoPhoto = nullptr;
    ClickLabel* imgArtWork = nullptr;
    ClickLabel* imgLogo = nullptr;
    QPushButton* cmdDecrypt = nullptr;
    QPushButton* cmdAddNote = nullptr;
    QWidget* picReturnNoteBox = nullptr;
    QPlainTextEdit* txtNewNote = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* pbPrint = nullptr;
    QPushButton* pbClose = nullptr;

    // A return note typed in the open note box and not saved yet.
    bool hasUnsavedChanges() const;
    // The item shown, 0 for none; lblItemID shows it.
    qint32 itemId() const { return m_itemId; }

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

private:
    void buildDesign();
    // The close question for a note not saved yet; false when the window stays open.
    bool mayClose();

    bool m_closing = false;
    qint32 m_itemId = 0;
    // The photograph's file name and the card as stored (enciphered), which the hidden labels hold.
    QString m_photoName;
    QString m_encCard;
};

// Opens the disposed item view modally for the item in 'hubItemId'.
void ShowDisposedItemWindow(const QString& hubItemId, QWidget* owner);
