#pragma once

#include "LostFoundMatches.h"

#include <profiles/ProfilePick.h>

#include <QDialog>

#include <array>

class ClickLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Work with Matched Items": shows a found item (and the lost item it was matched with), takes
// the owner and the return data and records that the item went back to its owner.
class frmLostMatched : public QDialog, public ProfilePickTarget
{
    Q_OBJECT

public:
    explicit frmLostMatched(QWidget* parent = nullptr);
    ~frmLostMatched() override;

    // Fills the window for the pair; false (after the message) when an item is no longer on file.
    bool Form_Load(const MatchRequest& request);
    void cmdMatch_Click();
    void pbClose_Click();
    // True once the return of the pair is recorded.
    bool matched() const { return m_matched; }
    // The pair the window returns; lblLostID and lblFoundID show it.
    const MatchRequest& request() const { return m_request; }
    void cmdOther_Click();
    void imgArtWork_DblClick();
    void imgProfile_DblClick();
    void picDropDown_Click(int index);

    void TakePickedProfile(const QList<PickedValue>& values) override;

    // 0..11 the item (read-only), 12..21 the owner, 22 charge, 23 payment method.
    std::array<QLineEdit*, 24> txtDisposed{};
    QPlainTextEdit* txtDisposed24 = nullptr; // txtDisposed(24): the return notes
    std::array<QLineEdit*, 2> txtSelect{};   // 0 date returned, 1 date disposed
    std::array<ClickLabel*, 2> picDropDown{};
    QComboBox* cboReturned = nullptr;
    QPushButton* cmdOther = nullptr;
    QLabel* lblLostID = nullptr;
    QLabel* lblFoundID = nullptr;
    QLabel* lblPhotoName = nullptr;
    QLabel* lblEncCC = nullptr;
    ClickLabel* imgArtWork = nullptr;
    QLabel* lblNoPhoto = nullptr;
    ClickLabel* imgProfile = nullptr;
    QPushButton* cmdMatch = nullptr;
    QPushButton* pbClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_matched = false;
    MatchRequest m_request;
    // The photograph's file name and the card as stored (enciphered), which the hidden labels hold.
    QString m_photoName;
    QString m_encCard;
    void setEncCard(const QString& card);
    void buildDesign();
    void connectHandlers();
    // The matching right of the item windows that open this one, asked again of whoever is
    // logged on when the return is recorded or its list changed; true after the refusal.
    bool refusedAtClick();
};

// Shows the match window modally for the pair; true when the return was recorded.
bool ShowMatchedItemWindow(const MatchRequest& request, QWidget* owner);
