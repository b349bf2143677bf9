/*
 * Supplies the site's country and area code, read anew at each call, to the common formatter.
 */
#include "PhoneNumberOption.h"

#include "OptionReaders.h"

#include <common/TextFormat.h>

QString FormatPhoneNumber(QString& text)
{
    return FormatPhoneNumber(text, GetStringValue(QStringLiteral("DefaultCountry")),
                             GetStringValue(QStringLiteral("DefaultAreaCode")));
}
