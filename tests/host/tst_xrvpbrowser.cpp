#include <QDGui/application.h>
#include <QDGui/xrvpbrowser.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using Korvane::Application;
using Korvane::Gui::XRVPBrowser;

class TestXRVPBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void checksAddresses_data();
    void checksAddresses();
    void cannotBeAcceptedWhileInvalid();
    void tellsTheAddressOnce();
    void neverStoresPasswords();
    void offersTheNewestFirst();
    void modalDialogGivesTheAddress_data();
    void modalDialogGivesTheAddress();

private:
    std::unique_ptr<QTemporaryDir> folder;
};

void TestXRVPBrowser::init()
{
    folder = std::make_unique<QTemporaryDir>();
    Application::instance()->setSettingsFile(folder->filePath(QStringLiteral("settings.ini")));
}

void TestXRVPBrowser::checksAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("isGood");
    const auto row = [](const char *address, bool isGood) {
        QTest::newRow(address) << QString::fromUtf8(address) << isGood;
    };
    row("xrvp://server/image.jp2", true);
    row("xrvps://server.example:8443/folder/image.xrv", true);
    row("XRVP://SERVER/IMAGE.JP2", true);
    row("xrvp://user:secret@server/a b/Übersicht 東京.jp2", true);
    row("xrvp://user:s@c:r%2Ft@server/image.jp2", true);
    row("xrvp://[::1]:8080/image.jp2?token=1", true);
    row("xrvp://server/#1.jp2", true);
    row("", false);
    row("xrvp://", false);
    row("xrvp:///image.jp2", false);
    row("xrvp://server", false);
    row("xrvp://server/", false);
    row("xrvp://server/folder/", false);
    row("xrvp://server:99999/image.jp2", false);
    row("xrvp://server:port/image.jp2", false);
    row("xrvp://ser ver/image.jp2", false);
    row("xrvp://user:secret@/image.jp2", false);
    row("xrvp://server/?image.jp2", false);
    row("xrvp://server/a\nb.jp2", false);
    row("xrvp:/server/image.jp2", false);
    row("xrvpx://server/image.jp2", false);
    row("http://server/image.jp2", false);
    row("jpip://server/image.jp2", false);
    row("/data/image.jp2", false);
}

void TestXRVPBrowser::checksAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, isGood);
    QCOMPARE(XRVPBrowser::checkAddress(address).isEmpty(), isGood);
}

void TestXRVPBrowser::cannotBeAcceptedWhileInvalid()
{
    XRVPBrowser browser;
    QSignalSpy spy(&browser, &XRVPBrowser::urlSelected);
    const auto *ok = browser.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    const auto *error = browser.findChild<QLabel *>(QStringLiteral("errorLabel"));
    QVERIFY(!ok->isEnabled());
    QVERIFY(error->text().isEmpty()); // Nobody has done anything wrong yet.

    browser.setAddress(QStringLiteral("http://server/image.jp2"));
    QVERIFY(!ok->isEnabled());
    QVERIFY(error->text().contains(QStringLiteral("xrvp://")));
    browser.accept();
    QCOMPARE(spy.count(), 0);
    QVERIFY(XRVPBrowser::recentAddresses().isEmpty());

    browser.setAddress(QStringLiteral("  xrvp://server/image.jp2 "));
    QVERIFY(ok->isEnabled());
    QVERIFY(error->text().isEmpty());
}

void TestXRVPBrowser::tellsTheAddressOnce()
{
    XRVPBrowser browser;
    QSignalSpy spy(&browser, &XRVPBrowser::urlSelected);
    browser.show();
    browser.setAddress(QStringLiteral("  xrvp://server/image.jp2 "));
    browser.accept();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toString(), QStringLiteral("xrvp://server/image.jp2"));
    QVERIFY(!browser.isVisible());
    browser.show();
    browser.reject();
    QCOMPARE(spy.count(), 1);
}

void TestXRVPBrowser::neverStoresPasswords()
{
    const QString address = QStringLiteral("xrvps://user:sesame@server/image.jp2");
    XRVPBrowser browser;
    QSignalSpy spy(&browser, &XRVPBrowser::urlSelected);
    browser.setAddress(address);
    browser.show();
    browser.accept();
    QCOMPARE(spy.value(0).value(0).toString(), address);
    QCOMPARE(XRVPBrowser::recentAddresses(), QStringList(QStringLiteral("xrvps://server/image.jp2")));

    Application::instance()->settings()->sync();
    QFile file(folder->filePath(QStringLiteral("settings.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY(stored.contains("server"));
    QVERIFY(!stored.contains("sesame"));
    QVERIFY(!stored.contains("user"));

    browser.show();
    QVERIFY(!browser.findChild<QComboBox *>()->currentText().contains(QStringLiteral("sesame")));
}

void TestXRVPBrowser::offersTheNewestFirst()
{
    XRVPBrowser browser;
    for (const int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 5}) {
        browser.setAddress(QStringLiteral("xrvp://server/%1.jp2").arg(number));
        browser.accept();
    }
    browser.show();
    QStringList offered;
    const auto *box = browser.findChild<QComboBox *>();
    for (int i = 0; i < box->count(); ++i)
        offered.append(box->itemText(i).section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0));
    QCOMPARE(offered.join(QLatin1Char(' ')), QStringLiteral("5 17 16 15 14 13 12 11 10 9 8 7 6 4 3"));
}

void TestXRVPBrowser::modalDialogGivesTheAddress_data()
{
    QTest::addColumn<bool>("isAccepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestXRVPBrowser::modalDialogGivesTheAddress()
{
    QFETCH(bool, isAccepted);
    QTimer::singleShot(0, this, [isAccepted] {
        auto *browser = qobject_cast<XRVPBrowser *>(QApplication::activeModalWidget());
        browser->setAddress(QStringLiteral("xrvp://server/image.jp2"));
        browser->findChild<QDialogButtonBox *>()
            ->button(isAccepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
    });
    const QString address = XRVPBrowser::getXrvpUrl(nullptr, XRVPBrowser::XRVP);
    QCOMPARE(address, isAccepted ? QStringLiteral("xrvp://server/image.jp2") : QString());
}

QTEST_MAIN(TestXRVPBrowser)
#include "tst_xrvpbrowser.moc"
