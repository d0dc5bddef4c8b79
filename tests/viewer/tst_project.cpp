#include "project/projectcontroller.h"
#include "project/projectreader.h"
#include "project/projectwriter.h"
#include "viewertest.h"
#include "views/maparea.h"

#include <QDGui/mapview.h>
#include <QDGui/rasterlayer.h>

#include "sources/layeropener.h"

#include <QColor>
#include <QDir>

#include <memory>

using Korvane::Map::Layer;
using Korvane::Map::MapView;
using Viewer::LayerOpener;
using Viewer::MapArea;
using Viewer::Project;
using Viewer::ProjectController;
using Viewer::ProjectReader;

class TestProject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip();
    void missingLayerSurvives();
    void missingLayerLosesItsPassword();
    void refusesBrokenFiles_data();
    void refusesBrokenFiles();
    void toleratesOddParts();
    void failedSaveKeepsOldFile();
    void tracksModification();

private:
    Layer *add(MapView *view, const QString &file);
    QStringList names(const MapView *view) const;

    ViewerTest test;
};

Layer *TestProject::add(MapView *view, const QString &file)
{
    LayerOpener::Result result = LayerOpener(test.registry).open(file);
    if (!result.layer || view->addLayer(result.layer.get(), -1) < 0)
        return nullptr;
    return result.layer.release();
}

QStringList TestProject::names(const MapView *view) const
{
    QStringList all;
    for (const Layer *layer : view->getLayers())
        all.append(layer->getDescription());
    return all;
}

void TestProject::roundTrip()
{
    const QString file = test.path(QStringLiteral("round.qdproject"));
    const QRectF worldRect(500000.123456, 5200000.654321, 300.3, -300.3); // of as many digits as maps have
    QRectF shown;
    QString uid;
    {
        MapArea area;
        area.resize(800, 600);
        ProjectController project(test.registry, &area);
        MapView *first = area.createView(QString::fromUtf8("Hafen & <東京>"));
        Layer *bottom = add(first, test.quad(QString::fromUtf8("Übersicht 東京.quad")));
        Layer *top = add(first, test.quad(QStringLiteral("top.quad")));
        QVERIFY(bottom && top);
        bottom->setVisible(false);
        bottom->setProperty("Contrast", 1.0 / 3.0);
        bottom->setProperty("Tint", QColor(1, 2, 3, 4));
        qobject_cast<Korvane::Map::RasterLayer *>(bottom)->setBandList({2, 0, 1});
        top->setDescription(QStringLiteral("renamed"));
        top->setComments(QStringLiteral("two\nlines"));
        first->setActiveLayer(bottom);
        first->setVisibleWorldRect(worldRect);
        shown = first->getVisibleWorldRect();
        uid = bottom->getUid();
        area.createView();
        area.setCurrentView(first);
        QCOMPARE(project.save(file), QString());
    }
    MapArea area;
    area.resize(800, 600);
    ProjectController project(test.registry, &area);
    QStringList warnings;
    QCOMPARE(project.open(file, &warnings), QString());
    QCOMPARE(warnings, QStringList());
    QCOMPARE(area.views().size(), 2);
    const MapView *view = area.views().first();
    QCOMPARE(area.currentView(), view);
    QCOMPARE(area.givenTitle(view), QString::fromUtf8("Hafen & <東京>"));
    QCOMPARE(names(view), (QStringList{QString::fromUtf8("Übersicht 東京.quad"), QStringLiteral("renamed")}));
    const Layer *bottom = view->getLayer(0);
    QVERIFY(!bottom->isVisible());
    QCOMPARE(bottom->getUid(), uid);
    QCOMPARE(bottom->property("Contrast").toDouble(), 1.0 / 3.0);
    QCOMPARE(bottom->property("Tint").value<QColor>(), QColor(1, 2, 3, 4));
    QCOMPARE(qobject_cast<const Korvane::Map::RasterLayer *>(bottom)->getBandList(), (QVector<int>{2, 0, 1}));
    QCOMPARE(view->getLayer(1)->getComments(), QStringLiteral("two\nlines"));
    QCOMPARE(view->getActiveLayer(), bottom);
    QCOMPARE(view->getVisibleWorldRect(), shown);
    QVERIFY(!area.views().at(1)->hasExtent());
}

void TestProject::missingLayerSurvives()
{
    const QString file = test.path(QStringLiteral("missing.qdproject"));
    const QString elsewhere = test.path(QStringLiteral("sub/missing.qdproject"));
    QVERIFY(QDir(test.path()).mkpath(QStringLiteral("sub")));
    const QString gone = test.quad(QStringLiteral("gone.quad"));
    MapArea area;
    ProjectController project(test.registry, &area);
    MapView *view = area.createView();
    for (const QString &name : {test.quad(QStringLiteral("low.quad")), gone, test.quad(QStringLiteral("high.quad"))})
        QVERIFY(add(view, name));
    QCOMPARE(project.save(file), QString());

    QVERIFY(QFile::remove(gone));
    QStringList warnings;
    QCOMPARE(project.open(file, &warnings), QString());
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QLatin1String("gone.quad")), qPrintable(warnings.first()));
    QCOMPARE(names(area.currentView()), (QStringList{QStringLiteral("low.quad"), QStringLiteral("high.quad")}));

    // Saved without it and in another folder, it is there again once the file is.
    QCOMPARE(project.save(elsewhere), QString());
    test.quad(QStringLiteral("gone.quad"));
    warnings.clear();
    QCOMPARE(project.open(elsewhere, &warnings), QString());
    QCOMPARE(warnings, QStringList());
    QCOMPARE(names(area.currentView()),
             (QStringList{QStringLiteral("low.quad"), QStringLiteral("gone.quad"), QStringLiteral("high.quad")}));
}

void TestProject::missingLayerLosesItsPassword()
{
    const QString file = test.path(QStringLiteral("password.qdproject"));
    MapArea area;
    ProjectController project(test.registry, &area);
    QVERIFY(add(area.createView(), test.quad(QStringLiteral("image.quad"))));
    QCOMPARE(project.save(file), QString());
    const QByteArray source = test.path(QStringLiteral("image.quad")).toUtf8();
    QByteArray content = test.read(QStringLiteral("password.qdproject"));
    content.replace(" relative=\"image.quad\"", "").replace(source, "xrvp://me:sesame@nowhere/a&amp;b.quad");
    test.writeText(QStringLiteral("password.qdproject"), content);
    QVERIFY(content.contains("sesame"));

    QStringList warnings;
    QCOMPARE(project.open(file, &warnings), QString());
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(!warnings.first().contains(QLatin1String("sesame")), qPrintable(warnings.first()));
    QCOMPARE(project.save(file), QString());
    content = test.read(QStringLiteral("password.qdproject"));
    QVERIFY(content.contains("xrvp://nowhere/a&amp;b.quad"));
    QVERIFY(!content.contains("sesame"));
}

void TestProject::refusesBrokenFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << "line 1";
    QTest::newRow("cut") << QByteArray("<QDViewerProject version=\"1\"><View>") << "line 1";
    QTest::newRow("not XML") << QByteArray("\x89PNG\r\n\x1a\n") << "not a project";
    QTest::newRow("other XML") << QByteArray("<svg version=\"1\"/>") << "not a project";
    QTest::newRow("no version") << QByteArray("<QDViewerProject/>") << "version";
    QTest::newRow("newer") << QByteArray("<QDViewerProject version=\"2\"/>") << "newer";
    QByteArray bomb("<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\">");
    for (char name = 'b'; name < 'k'; ++name)
        bomb += QByteArray("<!ENTITY ") + name + " \"" + QByteArray("&_;").replace('_', char(name - 1)).repeated(10) +
                "\">";
    bomb += "]><QDViewerProject version=\"1\"><View title=\"t\">&j;</View></QDViewerProject>";
    const QByteArray begin("<QDViewerProject version=\"1\">"), end("</QDViewerProject>");
    QTest::newRow("nested without end") << begin + QByteArray("<a>").repeated(25000) << "64 levels";
    QTest::newRow("elements without end") << begin + QByteArray("<View/>").repeated(600000) + end << "500000 elements";
    QTest::newRow("attributes without end")
        << begin + "<View " + QByteArray("a='' ").repeated(200000) + "/>" + end << "attributes";
    QTest::newRow("brackets in plain text and values")
        << "<!-- <a> -->" + begin.chopped(1) + " b='>'>" + "<!-- " + QByteArray("<a>").repeated(70) << "not a project";
    QTest::newRow("entities without end") << bomb << "not a project";
}

void TestProject::refusesBrokenFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString file = test.writeText(QStringLiteral("broken.qdproject"), content);
    MapArea area;
    ProjectController project(test.registry, &area);
    QVERIFY(add(area.createView(), test.quad(QStringLiteral("kept.quad"))));
    QStringList warnings;
    const QString error = project.open(file, &warnings);
    QVERIFY2(error.contains(QLatin1String("broken.qdproject")) && error.contains(reason), qPrintable(error));
    QCOMPARE(names(area.currentView()), QStringList{QStringLiteral("kept.quad")});
}

void TestProject::toleratesOddParts()
{
    test.quad(QStringLiteral("good.quad"));
    const QString file = test.writeText(QStringLiteral("odd.qdproject"),
                                        "<QDViewerProject version='1' current='77'>"
                                        "<View><Extent x1='0' y1='nan' x2='1' y2='0'/><Future/>"
                                        "<Layer/><Layer class='Unknown'/><Layer class='QuadLayer'/>"
                                        "<Layer class='QuadLayer'><DataSource>good.quad</DataSource>"
                                        "<Properties><Property name='Contrast'>much</Property></Properties></Layer>"
                                        "</View></QDViewerProject>");
    QString error;
    const Project project = ProjectReader(test.registry).read(file, &error);
    QCOMPARE(error, QString());
    QCOMPARE(project.currentView, 0);
    QCOMPARE(project.views.at(0).layers.size(), size_t(1));
    QCOMPARE(project.views.at(0).missing.size(), 3);
    QCOMPARE(project.warnings.size(), 4);
    QVERIFY(project.views.at(0).worldRect.isNull());
}

void TestProject::failedSaveKeepsOldFile()
{
    MapArea area;
    ProjectController project(test.registry, &area);
    area.createView();
    const QString error = project.save(test.path(QStringLiteral("no/such/folder/p.qdproject")));
    QVERIFY2(error.contains(QLatin1String("p.qdproject")), qPrintable(error));
    QVERIFY(project.fileName().isEmpty());
}

void TestProject::tracksModification()
{
    MapArea area;
    ProjectController project(test.registry, &area);
    MapView *view = area.createView();
    QVERIFY(project.isModified());
    QCOMPARE(project.save(test.path(QStringLiteral("m.qdproject"))), QString());
    QVERIFY(!project.isModified());
    Layer *layer = add(view, test.quad(QStringLiteral("m.quad")));
    QVERIFY(layer && project.isModified() && !project.hasEdits());
    QCOMPARE(project.save(project.fileName()), QString());
    layer->refresh(0, 0, 0, 0);
    QVERIFY(!project.hasEdits() && !project.isModified());
    layer->setProperty("Contrast", 0.5);
    layer->refresh(0, 0, 0, 0);
    QTRY_VERIFY(project.isModified()); // noticed without being asked
    QVERIFY(project.hasEdits());
    QCOMPARE(project.save(project.fileName()), QString());
    QVERIFY(!project.hasEdits());
    QStringList warnings;
    QCOMPARE(project.open(project.fileName(), &warnings), QString());
    QVERIFY(!project.isModified());
    project.close();
    QVERIFY(!project.isModified() && project.fileName().isEmpty() && area.views().isEmpty());
}

QTEST_MAIN(TestProject)
#include "tst_project.moc"
