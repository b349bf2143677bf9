/*
 * Connects the windows that ask for a printout with the reports that print it, through two
 * process-wide stores. One holds a value reader and an optional writer for each window name, the
 * other the functions that read settings and guest profiles. Whatever was not registered yields an
 * empty value, the caller's default or false, so reports can ask without checking first. The
 * remaining code copies the option globals into a plain value for one request and runs the step a
 * report left for after its output.
 */
#include "PrintJob.h"

#include "PrintOptions.h"

#include <platform/ProgramState.h>

namespace {

PrintContext& contextRegistry()
{
    // Built on the first call, so a registration made during static initialization of another
    // source file finds it ready.
    static PrintContext registry;
    return registry;
}

OptionSource& optionSource()
{
    static OptionSource source;
    return source;
}

} // namespace

QString printWindowName(PrintWindow window)
{
    switch (window) {
    case PrintWindow::LH:
        return QStringLiteral("frmPrintLH");
    case PrintWindow::Obj:
        return QStringLiteral("frmPrintObj");
    case PrintWindow::Panel:
        break;
    }
    // Panel leaves the switch by break and ends here, as would a value outside the enum, so every
    // path returns a name.
    return QStringLiteral("frmPrintPanel");
}

QVariant PrintContext::value(const QString& window, const QString& control) const
{
    const auto found = m_providers.constFind(window);
    return found == m_providers.constEnd() ? QVariant() : found.value()(control);
}

void PrintContext::add(const QString& window, Provider provider, Writer writer)
{
    m_providers.insert(window, std::move(provider));
    // Registering a window again without a writer drops the earlier writer; otherwise values would
    // still go to the old one.
    if (writer)
        m_writers.insert(window, std::move(writer));
    else
        m_writers.remove(window);
}

bool PrintContext::write(const QString& window, const QString& control, const QVariant& value) const
{
    const auto found = m_writers.constFind(window);
    if (found == m_writers.constEnd())
        return false;
    found.value()(control, value);
    return true;
}

void RegisterPrintContext(const QString& window, PrintContext::Provider provider, PrintContext::Writer writer)
{
    contextRegistry().add(window, std::move(provider), std::move(writer));
}

const PrintContext& registeredPrintContext()
{
    return contextRegistry();
}

PrintOptionValues PrintOptionValues::fromGlobals()
{
    // Later changes to the globals do not reach this copy, so one job keeps the same options
    // throughout.
    PrintOptionValues values;
    values.noPrintPreview = gNoPrintPreview;
    values.useLHLogo = gUseLHLogo;
    values.useLogo1 = gUseLogo1;
    values.lhPaperSize = gLHPaperSize;
    values.reportPaperSize = gReportPaperSize;
    values.lhLeftMargin = gLHLeftMargin;
    values.lhRightMargin = gLHRightMargin;
    values.lhTopMargin = gLHTopMargin;
    values.lhBottomMargin = gLHBottomMargin;
    values.confirmationStyle = gConfirmationStyle;
    values.cfLeftMargin = gCFLeftMargin;
    values.cfRightMargin = gCFRightMargin;
    values.cfTopMargin = gCFTopMargin;
    values.cfBottomMargin = gCFBottomMargin;
    values.logoLeftMargin = gLogoLeftMargin;
    values.logoRightMargin = gLogoRightMargin;
    values.logoAspect = gLogoAspect;
    values.reportFontName = gReportFontName;
    values.reportFontSize = gReportFontSize;
    values.mapPointInstalled = gMapPointInstalled;
    values.languageId = gLanguageID;
    values.conciergeName = gConciergeName;
    values.networkPath = gNetworkPath;
    values.workAreaPath = gWorkAreaPath;
    return values;
}

void RunAfterOutput(PrintWindowState& state)
{
    if (!state.afterOutput)
        return;
    // The action is taken out and the member cleared before the call, so it runs once even if it
    // throws or comes back here, and an action it stores for later is not wiped.
    const std::function<void()> action = std::move(state.afterOutput);
    state.afterOutput = nullptr;
    action();
}

void SetReportOptionSource(OptionSource source)
{
    // Replaces all the readers together; one left empty in the new source falls back to its
    // default below.
    optionSource() = std::move(source);
}

QString ReportValueFromKey(const QString& key, const QString& defaultValue)
{
    return optionSource().valueFromKey ? optionSource().valueFromKey(key, defaultValue) : defaultValue;
}

QString ReportStringValue(const QString& name)
{
    return optionSource().stringValue ? optionSource().stringValue(name) : QString();
}

bool ReportBooleanValue(const QString& name)
{
    return optionSource().booleanValue && optionSource().booleanValue(name);
}

QString ReportEmailAddress(const QString& profileId)
{
    return optionSource().emailAddress ? optionSource().emailAddress(profileId) : QString();
}

QString ReportProfilePreference(const QString& profileId, const QString& preferenceType)
{
    return optionSource().profilePreference ? optionSource().profilePreference(profileId, preferenceType) : QString();
}
