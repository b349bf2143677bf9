/*
 * Asks a Yes/No question in a window it owns, unless the settings file already says not to ask.
 * Show looks the key up first, then fills the form from the public fields, places it, runs it
 * modally and returns the form's answer. The fields are read at each Show, so they have to be set
 * before it.
 */
#include "clsMsgBoxCustom.h"

#include "Files.h"
#include "frmMsgBox.h"

#include <platform/Prompt.h>
#include <platform/ProgramState.h>

#include <QCheckBox>
#include <QLabel>
#include <QWidget>

namespace {

// Window heights in twips: with the check-box row and without it.
constexpr int kHeightWithCheck = 3680;
constexpr int kHeightWithoutCheck = 3275;
constexpr int kTwips = 15;

} // namespace

clsMsgBoxCustom::clsMsgBoxCustom() : m_form(std::make_unique<frmMsgBox>()) {}

clsMsgBoxCustom::~clsMsgBoxCustom() = default;

QString clsMsgBoxCustom::SettingsFile()
{
    // Joined without a separator, so gUserSettingsPath has to end in one.
    return gUserSettingsPath + QStringLiteral("QrSettings.ini");
}

bool clsMsgBoxCustom::IsSuppressed(const QString& key)
{
    // An empty key is never looked up, so a box without one always shows. Only the exact text
    // "True" suppresses.
    return !key.isEmpty() &&
           INIRead(QStringLiteral("Settings"), key, SettingsFile(), QStringLiteral("False")) == QLatin1String("True");
}

MsgBoxAnswer clsMsgBoxCustom::Show(QWidget* parent)
{
    if (IsSuppressed(DoNotShowKey))
        return MsgBoxAnswer::Yes;
    frmMsgBox& form = *m_form;
    form.Form_Load();
    form.lblMessage->setText(Message);
    form.setWindowTitle(Caption);

    // MsgType 0 shows picture 2, type 2 shows picture 1, and the rest picture 0.
    const int picture = MsgType == 0 ? 2 : MsgType == 2 ? 1 : 0;
    for (int index = 0; index < 3; ++index)
        form.imgIcon[static_cast<size_t>(index)]->setVisible(index == picture);

    const bool withCheck = !DoNotShowKey.isEmpty();
    form.chkDoNotShowAgain->setVisible(withCheck);
    form.setDoNotShowKey(DoNotShowKey);
    // Whole pixels: 3680 / 15 gives 245 and 3275 / 15 gives 218.
    form.setFixedHeight((withCheck ? kHeightWithCheck : kHeightWithoutCheck) / kTwips);

    // Centred on its owner; the owner does not own the window, this object does.
    form.adjustSize();
    if (parent) {
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        form.move(centre.x() - form.width() / 2, centre.y() - form.height() / 2);
    }
    form.Form_Activate();
    Prompt::showModal(&form);
    return form.answer();
}
