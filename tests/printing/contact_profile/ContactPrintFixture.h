#pragma once

#include "LetterFixture.h"

#include <printing/contact_profile/ContactPrints.h>
#include <printing/contact_profile/ContactProfileReports.h>
#include <printing/contact_profile/MapPointRoute.h>
#include <printing/contact_profile/RouteProvider.h>

#include <QPainter>

#include <memory>

// A route service in the test's own process: answers what the test set and records each ask.
class FakeRouteProvider : public RouteProvider
{
public:
    RouteAnswer route(const QString& from, const QString& to) override
    {
        calls.append({from, to});
        return answer;
    }
    RouteAnswer answer;
    QList<std::pair<QString, QString>> calls;
};

// A map picture of a known size, with a road drawn on it.
inline QImage MapPicture(int width = 300, int height = 200)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xe8, 0xf0, 0xe0));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::darkBlue, 4));
    painter.drawLine(10, height - 10, width - 10, 10);
    return image;
}

// Directions as a route service writes them: the steps, "SUMMARY", and the "Summary:" line.
inline const QString kRouteText = QStringLiteral("Turn left on Main St\nContinue to Oak Ave\n"
                                                 "SUMMARY\nSummary:  2.4 miles (6 minutes)");

// The contact printouts run against a contact window held as a table of control values, with a
// fake route service and the property's address in the site options.
class ContactPrintTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        RegisterContactProfileReports();
        SetReportOptionSource({GetValueFromKey, GetStringValue, GetBooleanValue});
        route = std::make_shared<FakeRouteProvider>();
        route->answer = {true, true, true, kRouteText, MapPicture()};
        SetRouteProvider(route);
        request.options.mapPointInstalled = true;
        request.options.reportPaperSize = 1;
        setString("MapName", QStringLiteral("Harbor Hotel"));
        setString("MapAddress", QStringLiteral("1 Harbor Way"));
        setString("MapCity", QStringLiteral("Bayport"));
        setString("MapState", QStringLiteral("CA"));
        setString("MapPostalCode", QStringLiteral("94000"));
        contact = {
            {QStringLiteral("txtName"), QStringLiteral("Bistro du Port")},
            {QStringLiteral("txtNickName"), QStringLiteral("555-0188")},
            {QStringLiteral("txtAddress"), QStringLiteral("12 Quay St")},
            {QStringLiteral("txtCrossStreets"), QStringLiteral("at Pier 3")},
            {QStringLiteral("txtCity"), QStringLiteral("Bayport")},
            {QStringLiteral("txtState"), QStringLiteral("CA")},
            {QStringLiteral("txtCountry"), QStringLiteral("USA")},
            {QStringLiteral("txtPostalCode"), QStringLiteral("94001")},
            {QStringLiteral("txtKeywordSet"), QStringLiteral("Dining, Seafood")},
            {QStringLiteral("ContactRating"), 4},
            {QStringLiteral("grdContactInfo.Rows"), 1},
        };
        request.context.add(
            kContactWindow, [this](const QString& control) { return contact.value(control); },
            [this](const QString& control, const QVariant& value) {
                contact.insert(control, value);
                written << control;
            });
    }
    void TearDown() override
    {
        SetRouteProvider(nullptr);
        SetReportOptionSource({});
        LetterTest::TearDown();
    }

    // The document as the reader meets it: each paragraph's text, "<table rows>" and "<picture>".
    static QStringList flow(const ReportDocument& document)
    {
        QStringList items;
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Table) {
                items << QStringLiteral("<table %1>").arg(block.rows.size());
            } else if (block.kind == FlowBlock::Kind::Picture) {
                items << QStringLiteral("<picture>");
            } else if (block.kind == FlowBlock::Kind::Paragraph) {
                QString text;
                for (const FlowRun& run : block.runs)
                    text += run.text;
                items << text;
            }
        }
        return items;
    }

    std::shared_ptr<FakeRouteProvider> route;
    QHash<QString, QVariant> contact;
    QStringList written; // the controls the reports wrote back, in order
};
