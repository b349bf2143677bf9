#pragma once

#include "frmMsgBox.h"

#include <QString>

#include <memory>

class QWidget;

// The custom message box: a Yes/No question with an icon and, when DoNotShowKey is set,
// a check box that remembers in QrSettings.ini [Settings] not to ask again.
class clsMsgBoxCustom
{
public:
    clsMsgBoxCustom();
    ~clsMsgBoxCustom();
    clsMsgBoxCustom(const clsMsgBoxCustom&) = delete;
    clsMsgBoxCustom& operator=(const clsMsgBoxCustom&) = delete;

    QString DoNotShowKey;
    QString Message;
    QString Caption;
    // 0 information, 1 question, 2 warning; any other value shows the question icon.
    qint32 MsgType = 1;

    // Shows the box modally and answers the button pressed. A box whose key the user asked
    // not to see again is not shown: the answer is Yes at once.
    MsgBoxAnswer Show(QWidget* parent);

    frmMsgBox* window() const { return m_form.get(); }

    // True when the key is remembered as "do not show again".
    static bool IsSuppressed(const QString& key);
    static QString SettingsFile();

private:
    std::unique_ptr<frmMsgBox> m_form;
};
