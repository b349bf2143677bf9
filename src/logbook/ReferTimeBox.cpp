#include "ReferTimeBox.h"

#include "FrontPageRules.h"

#include <platform/Prompt.h>

#include <QLineEdit>

void NormalizeReferTimeBox(QLineEdit* box)
{
    const QString typed = box->text();
    const auto time = NormalizeReferTime(typed);
    if (time) {
        if (*time != typed)
            box->setText(*time);
        return;
    }
    box->clear();
    Prompt::msgBox(QStringLiteral("The time you entered '") + typed + QStringLiteral("' is not valid.\r\n") +
                       QStringLiteral("You must enter the time in Standard or Military Time format.\r\n\r\n") +
                       QStringLiteral("Examples:\r\nStandard:  1:10am, 3:00pm,  11:30pm\r\n") +
                       QStringLiteral("Military:  1:10,   14:00pm, 23:30"),
                   Prompt::Buttons::Ok, Prompt::Icon::Information, QStringLiteral("Invalid Refer Time"));
}
