/*
 * Carries the grid colours between the stored settings and the global variables, driven by one
 * table that ties each key to its global and default. LoadGridColors fills the globals and
 * SaveGridColors writes them back, while the key and value lists give callers the same settings
 * without storing anything. A back colour of 0 is stored as 1, in the globals too once
 * KeepBlackBackColorsAsStored has run.
 */
#include "GridColorSettings.h"

#include "OptionReaders.h"

#include <common/GridColors.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <array>
#include <optional>

namespace {

// 'global' points at the live variable, so the table always reads the current colour. 'backColor'
// marks the settings where 0 gives way to 1.
struct ColorSetting
{
    const char* key;
    qint32* global;
    qint32 defaultValue;
    bool backColor;
};

// A new setting needs a row here and a higher count in both array types; a count above the number
// of rows would leave null pointers that the loops follow.
const std::array<ColorSetting, 14>& colorSettings()
{
    static const std::array<ColorSetting, 14> settings{{
        {"CompleteForeColor", &gCompleteForeColor, 1, false},
        {"CompleteBackColor", &gCompleteBackColor, 16777215, true},
        {"IncompleteForeColor", &gIncompleteForeColor, 255, false},
        {"IncompleteBackColor", &gIncompleteBackColor, 16777215, true},
        {"PendingForeColor", &gPendingForeColor, 16711680, false},
        {"PendingBackColor", &gPendingBackColor, 16777215, true},
        {"CancelledForeColor", &gCancelledForeColor, 12632256, false},
        {"CancelledBackColor", &gCancelledBackColor, 16777215, true},
        {"OnHoldForeColor", &gOnHoldForeColor, 8388736, false},
        {"OnHoldBackColor", &gOnHoldBackColor, 16777215, true},
        {"AllOthersForeColor", &gAllOthersForeColor, 32768, false},
        {"AllOthersBackColor", &gAllOthersBackColor, 16777215, true},
        {"GridSearchAltColor1", &gGridAltColor1, 12648447, false},
        {"GridSearchAltColor2", &gGridAltColor2, 16777215, false},
    }};
    return settings;
}

const QString kUseAltKey = QStringLiteral("UseGridAltColor");
const QString kModule = QStringLiteral("Module modCommon");

void typeMismatch(const QString& procedure)
{
    Prompt::errorBoxProcedure(13, QStringLiteral("Type mismatch"), procedure, kModule);
}

} // namespace

// Stops at the first value that is not a number: colours earlier in the table are already set,
// later ones and gUseGridAltColor keep what they had.
void LoadGridColors()
{
    for (const ColorSetting& setting : colorSettings()) {
        const QString text =
            GetValueFromKey(QLatin1String(setting.key), QString::number(setting.defaultValue)).trimmed();
        if (!Vb::IsNumeric(text)) {
            typeMismatch(QStringLiteral("LoadGridColors"));
            return;
        }
        *setting.global = Vb::CLng(Vb::toNumber(text));
    }
    const auto useAlt = Vb::CBool(GetValueFromKey(kUseAltKey, QStringLiteral("True")));
    // Tests whether the text could be converted, not its value, so a stored "False" passes.
    if (!useAlt) {
        typeMismatch(QStringLiteral("LoadGridColors"));
        return;
    }
    gUseGridAltColor = *useAlt;
}

QStringList GridColorSettingKeys()
{
    QStringList keys;
    for (const ColorSetting& setting : colorSettings())
        keys << QLatin1String(setting.key);
    keys << kUseAltKey;
    return keys;
}

// Leaves the globals untouched: with 0 in both, PendingBackColor yields "1" and PendingForeColor
// "0". The flag comes from the caller, not from gUseGridAltColor.
QList<std::pair<QString, QString>> GridColorSettingValues(bool useGridAltColor)
{
    QList<std::pair<QString, QString>> values;
    for (const ColorSetting& setting : colorSettings()) {
        const qint32 color = setting.backColor && *setting.global == 0 ? 1 : *setting.global;
        values.append({QLatin1String(setting.key), QString::number(color)});
    }
    values.append({kUseAltKey, useGridAltColor ? QStringLiteral("True") : QStringLiteral("False")});
    return values;
}

void KeepBlackBackColorsAsStored()
{
    for (const ColorSetting& setting : colorSettings())
        if (setting.backColor && *setting.global == 0)
            *setting.global = 1;
}

void SaveGridColors()
{
    // Runs first so the globals hold the same numbers as the settings about to be written.
    KeepBlackBackColorsAsStored();
    for (const auto& [key, value] : GridColorSettingValues(gUseGridAltColor))
        SetValueFromKey(key, value);
}
