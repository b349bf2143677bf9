#include "frmAbout.h"

#include <common/DesignParts.h>
#include <platform/Prompt.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using DesignParts::named;

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + Prompt::applicationTitle());
    imgLogo = named(new QLabel, QStringLiteral("imgLogo"));
    imgLogo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    lblTitle = named(new QLabel(Prompt::applicationTitle()), QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    lblTitle->setFont(titleFont);
    cmdOK = DesignParts::button(QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo);
    top->addSpacing(12);
    top->addWidget(lblTitle, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(360, 150);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::cmdOK_Click()
{
    accept();
}
