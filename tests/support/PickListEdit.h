#pragma once

#include <common/frmOtherData.h>

#include <QLineEdit>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

// Adds 'value' in the pick-list editor a scripted prompt was shown, as the user types it and
// presses Add: the editor then tells its opener that its list changed. Answers the editor (null,
// after a failed expectation, when the window shown was another).
inline frmOtherData* AddInPickListEditor(QObject* window, const QString& value)
{
    auto* editor = qobject_cast<frmOtherData*>(window);
    EXPECT_NE(editor, nullptr);
    if (!editor)
        return nullptr;
    editor->txtOtherValue->setText(value);
    editor->cmdAdd_Click();
    EXPECT_TRUE(editor->changed());
    return editor;
}
