// Precompiled header of the test programs: the window libraries' one and GoogleTest, whose
// headers cost more to parse than most test files themselves.
#pragma once

#include "pch_ui.h"

#include <QtCore/QProcess>
#include <QtWidgets/QDateEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

// A failed expectation prints Qt's texts as the text they hold (GoogleTest would print their bytes).
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}
