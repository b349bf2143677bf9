#include "ItineraryTitle.h"

#include <common/Clock.h>
#include <platform/VbCompat.h>

QString ItineraryTitleText(const PrintRequest& request, qint16 part)
{
    const QString number = QString::number(part);
    bool isNumber = false;
    const int kind = ReportValueFromKey(QStringLiteral("CustomItineraryType") + number, QStringLiteral("0"))
                         .trimmed()
                         .toInt(&isNumber);
    if (!isNumber)
        throw ReportError{13, QStringLiteral("Type mismatch")};
    const QString value = ReportValueFromKey(QStringLiteral("CustomItineraryValue") + number, QString()).trimmed();
    const PrintFormValues& form = request.printForm;
    const auto requireForm = [&form] {
        if (!form.present)
            throw ReportError{91, QStringLiteral("Object variable or With block variable not set")};
    };
    const auto selection = [&](const QString& indicator) {
        requireForm();
        bool valid = false;
        const qint32 id = form.profileId.trimmed().toInt(&valid);
        if (!valid)
            throw ReportError{13, QStringLiteral("Type mismatch")};
        return ReportProfilePreference(QString::number(id), indicator);
    };
    switch (kind) {
    case 0:
        return QString();
    case 1:
        requireForm();
        return form.selectedGuest;
    case 3: {
        // The caption's colon is not part of the indicator's name.
        const QString caption = value.endsWith(u':') ? value : value + QStringLiteral(":");
        return caption + QStringLiteral(" ") + selection(caption.chopped(1));
    }
    case 4:
        return selection(value);
    case 5:
        return Vb::Format(Clock::now(), value);
    default: // 2, the site's own text, and any kind this version does not know
        return value;
    }
}
