// Precompiled header of the test programs: the window libraries' one and GoogleTest, whose
// headers cost more to parse than most test files themselves.
#pragma once

#include "pch_ui.h"

#include <QtCore/QProcess>
#include <QtWidgets/QDateEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
