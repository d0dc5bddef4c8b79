#include "quadlayer.h"
#include "sources/recentsources.h"
#include "sources/sources.h"
#include "viewertest.h"

#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

using Viewer::RecentSources;
namespace Sources = Viewer::Sources;

class TestSources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tellsAddresses_data();
    void tellsAddresses();
    void hidesCredentials_data();
    void hidesCredentials();
    void namesOfLayersHideTokens();
    void normalizes();
    void readsMimeData();
    void saysWhyUnreadable_data();
    void saysWhyUnreadable();
    void keepsRecentSources();
    void survivesOddSettings();
    void fillsMenu();

private:
    ViewerTest test;
};

void TestSources::tellsAddresses_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("isAddress");
    QTest::newRow("stream") << "xrvp://host/a.jp2" << true;
    QTest::newRow("capitals") << "XRVPS://host:8080/a.jp2" << true;
    QTest::newRow("blank in front") << " xrvp://host/a" << true;
    QTest::newRow("absolute file") << "/data/a.jp2" << false;
    QTest::newRow("drive letter") << "C:/data/a.jp2" << false;
    QTest::newRow("drive and two slashes") << "C://data/a.jp2" << false;
    QTest::newRow("file address") << "file:///data/a.jp2" << false;
    QTest::newRow("slashes later") << "a://b" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSources::tellsAddresses()
{
    QFETCH(QString, source);
    QTEST(Sources::isAddress(source), "isAddress");
}

void TestSources::hidesCredentials_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char *name, const char *source, const char *stored, const char *shown = nullptr) {
        QTest::newRow(name) << QString::fromUtf8(source) << QString::fromUtf8(stored)
                            << QString::fromUtf8(shown ? shown : stored);
    };
    row("password", "xrvps://me:secret@host/a", "xrvps://host/a");
    row("at sign in it", "xrvps://me:s@cret@host/a", "xrvps://host/a");
    row("user only", "xrvps://me@host/a", "xrvps://host/a");
    row("port", "xrvp://host:8080/a", "xrvp://host:8080/a");
    row("at sign in path", "xrvp://host:80/a@b", "xrvp://host:80/a@b");
    row("token", "xrvps://me:secret@host/a?token=secret", "xrvps://host/a?token=secret", "xrvps://host/a?...");
    row("file", "/a:b@c?d", "/a:b@c?d");
}

void TestSources::hidesCredentials()
{
    QFETCH(QString, source);
    QTEST(Sources::withoutCredentials(source), "stored");
    QTEST(Sources::shown(source), "shown");
}

void TestSources::namesOfLayersHideTokens()
{
    struct StreamLayer : QuadLayer
    {
        QString getDataSource() const override { return address; }
        QString address;
    } layer;
    const auto compare = [&layer](const char *address, const char *description, const char *name) {
        layer.address = QString::fromUtf8(address);
        layer.setDescription(QString::fromUtf8(description));
        QCOMPARE(Sources::nameOfLayer(layer), QString::fromUtf8(name));
    };
    compare("xrvps://h/maps/b.jp2?token=secret", "b.jp2?token=secret", "b.jp2");
    compare("xrvps://h/maps/b.jp2?token=a/secret", "secret", "b.jp2");
    compare("xrvps://h/maps/b.jp2?token=secret", "Harbour", "Harbour");
    compare("/maps/b?c.jp2", "b?c.jp2", "b?c.jp2");
}

void TestSources::normalizes()
{
    const QString umlaut = QString::fromUtf8("/tmp/Übersicht 東京.jp2");
    QCOMPARE(Sources::normalized(QUrl::fromLocalFile(umlaut).toString(QUrl::FullyEncoded)), umlaut);
    QCOMPARE(Sources::normalized(QStringLiteral("/a/../b//c.jp2")), QStringLiteral("/b/c.jp2"));
    QCOMPARE(Sources::normalized(QStringLiteral("x.jp2")), QDir::current().absoluteFilePath(QStringLiteral("x.jp2")));
    QCOMPARE(Sources::normalized(QStringLiteral(" xrvp://h//a/../b ")), QStringLiteral("xrvp://h//a/../b"));
    QCOMPARE(Sources::shortName(QStringLiteral("xrvp://h/dir/b.jp2?x=/1")), QStringLiteral("b.jp2"));
}

void TestSources::readsMimeData()
{
    const QString file = test.quad(QStringLiteral("with blank.quad"));
    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile(file), QUrl(QStringLiteral("xrvp://host/a%20b.jp2")), QUrl::fromLocalFile(file)});
    QCOMPARE(Sources::fromMimeData(urls), (QStringList{file, QStringLiteral("xrvp://host/a%20b.jp2")}));

    QMimeData text;
    text.setText(QStringLiteral("some words\r\nxrvp://host/a\n") + file + QStringLiteral("\n\n"));
    QCOMPARE(Sources::fromMimeData(text), (QStringList{QStringLiteral("xrvp://host/a"), file}));

    QMimeData other;
    other.setData(QStringLiteral("image/png"), "x");
    QVERIFY(Sources::fromMimeData(other).isEmpty());
}

void TestSources::saysWhyUnreadable_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("reason");
    QTest::newRow("good") << test.quad(QStringLiteral("good.quad")) << QString();
    QTest::newRow("address") << "xrvp://host/a" << QString();
    QTest::newRow("missing") << test.path(QStringLiteral("missing")) << "does not exist";
    QTest::newRow("folder") << test.path() << "folder";
    QTest::newRow("empty") << test.writeText(QStringLiteral("empty"), QByteArray()) << "is empty";
#ifdef Q_OS_UNIX
    QTest::newRow("device") << "/dev/null"
                            << "not an ordinary file";
    const QString link = test.path(QStringLiteral("link"));
    QVERIFY(QFile::link(test.path(QStringLiteral("nowhere")), link));
    QTest::newRow("dead link") << link << "link";
#endif
}

void TestSources::saysWhyUnreadable()
{
    QFETCH(QString, source);
    QFETCH(QString, reason);
    const QString said = Sources::checkReadable(source);
    QCOMPARE(said.isEmpty(), reason.isEmpty());
    QVERIFY2(said.contains(reason), qPrintable(said));
}

void TestSources::keepsRecentSources()
{
    QSettings settings(test.path(QStringLiteral("recent.ini")), QSettings::IniFormat);
    RecentSources recent(&settings, QStringLiteral("Recent"));
    for (int i = 0; i < RecentSources::kMaxSources + 3; ++i)
        recent.add(QStringLiteral("/file%1").arg(i));
    recent.add(QStringLiteral("/file7"));
    recent.add(QStringLiteral("xrvp://me:secret@host/a"));
    QCOMPARE(recent.entries().size(), RecentSources::kMaxSources);
    QCOMPARE(recent.entries().mid(0, 3),
             (QStringList{QStringLiteral("xrvp://host/a"), QStringLiteral("/file7"), QStringLiteral("/file12")}));
    QCOMPARE(recent.entries().count(QStringLiteral("/file7")), 1);
    recent.remove(QStringLiteral("xrvp://me:secret@host/a"));
    QCOMPARE(recent.entries().first(), QStringLiteral("/file7"));
    settings.sync();
    QVERIFY(!test.read(QStringLiteral("recent.ini")).contains("secret"));
}

void TestSources::survivesOddSettings()
{
    QSettings settings(test.path(QStringLiteral("odd.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Recent"), 17);
    RecentSources recent(&settings, QStringLiteral("Recent"));
    recent.add(QStringLiteral("/a"));
    QCOMPARE(recent.entries().first(), QStringLiteral("/a"));
}

void TestSources::fillsMenu()
{
    QSettings settings(test.path(QStringLiteral("menu.ini")), QSettings::IniFormat);
    RecentSources recent(&settings, QStringLiteral("Recent"));
    QMenu menu;
    recent.fill(&menu);
    QVERIFY(!menu.isEnabled());
    recent.add(QStringLiteral("/b&w.jp2"));
    QVERIFY(menu.isEnabled());
    Q_EMIT menu.aboutToShow();
    QVERIFY(menu.actions().first()->text().contains(QLatin1String("b&&w.jp2")));
    QSignalSpy chosen(&recent, &RecentSources::chosen);
    menu.actions().first()->trigger();
    QCOMPARE(chosen.value(0).value(0).toString(), QStringLiteral("/b&w.jp2"));
    menu.actions().last()->trigger();
    QVERIFY(recent.entries().isEmpty());
    QVERIFY(!menu.isEnabled());
}

QTEST_MAIN(TestSources)
#include "tst_sources.moc"
