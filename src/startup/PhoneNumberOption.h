#pragma once

#include <QString>

// FormatPhoneNumber under the site's DefaultCountry and DefaultAreaCode options: the form
// the telephone boxes call. 'text' is rewritten as the common helper describes.
QString FormatPhoneNumber(QString& text);
