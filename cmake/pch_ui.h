// Precompiled header of the window libraries and tests: Qt and standard headers only.
#pragma once

#include "pch_core.h"

#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
