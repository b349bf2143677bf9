#include "MapPointRoute.h"

#include "RouteProvider.h"

#include <platform/Prompt.h>

namespace {

QString contactText(const ReportJob& job, const QString& control)
{
    return job.request.context.text(kContactWindow, control);
}

// The four parts of an address joined by ", ".
QString joinAddress(const QStringList& parts)
{
    return parts.join(QStringLiteral(", "));
}

// The proximity and directions boxes as the rules fill them from the route's directions.
void applyTextRules(ReportJob& job, const QString& directions)
{
    if (directions.trimmed().isEmpty())
        return;
    if (contactText(job, QStringLiteral("txtProximity")).trimmed().isEmpty()) {
        const QString proximity = ProximityFromDirections(directions);
        if (!proximity.isNull())
            job.request.context.write(kContactWindow, QStringLiteral("txtProximity"), proximity);
    }
    const QString written = DirectionsBeforeSummary(directions);
    if (written.isNull())
        return;
    const QString box = contactText(job, QStringLiteral("txtDirections"));
    // Directions a route wrote earlier begin with "Time"; typed ones are the desk's and stay.
    if (box.trimmed().isEmpty() || box.left(4) == u"Time")
        job.request.context.write(kContactWindow, QStringLiteral("txtDirections"), written);
}

} // namespace

QString ProximityFromDirections(const QString& directions)
{
    const qsizetype p = directions.indexOf(QStringLiteral("Summary:"));
    if (p < 0)
        return QString();
    const qsizetype q = directions.indexOf(u'(', p);
    if (q < 0)
        return QString();
    // From the tenth character after the marker's start up to two before the bracket.
    const qsizetype length = q - p - 11;
    if (length < 0)
        return QString();
    return directions.mid(p + 10, length);
}

QString DirectionsBeforeSummary(const QString& directions)
{
    const qsizetype s = directions.indexOf(QStringLiteral("SUMMARY"));
    if (s < 0)
        return directions;
    if (s == 0)
        return QString(); // no directions before the summary: the box stays as it is
    // The blank before the marker is left out; an empty (not null) text still fills the box.
    const QString written = directions.left(s - 1);
    return written.isNull() ? QStringLiteral("") : written;
}

RouteMapResult MapPointRoute(ReportJob& job)
{
    RouteMapResult result;
    QStringList contact;
    for (const char* box : {"txtAddress", "txtCity", "txtState", "txtPostalCode"})
        contact << contactText(job, QLatin1String(box)).trimmed();
    const QString to = joinAddress(contact);
    if (to.trimmed() == u", , ,") {
        if (job.window == PrintWindow::Obj)
            Prompt::msgBox(QStringLiteral("We do NOT have an Ending address."), Prompt::Buttons::Ok);
        return result;
    }
    const std::shared_ptr<RouteProvider> provider = CurrentRouteProvider();
    if (!provider)
        return result;
    QStringList property;
    for (const char* name : {"MapAddress", "MapCity", "MapState", "MapPostalCode"})
        property << ReportStringValue(QLatin1String(name));
    const RouteAnswer answer = provider->route(joinAddress(property), to);
    // An address refused, a service too slow, too large or cut short is told; the printout goes on without the map.
    if (!answer.failure.isEmpty())
        Prompt::msgBox(answer.failure, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    if (!answer.answered || !answer.startFound || !answer.endFound)
        return result;
    applyTextRules(job, answer.directions);
    // Only this route's own picture is ever drawn.
    if (answer.map.isNull())
        return result;
    result.ok = true;
    result.picture = answer.map;
    return result;
}
