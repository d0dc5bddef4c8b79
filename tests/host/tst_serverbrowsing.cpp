#include <QDGui/application.h>
#include <QDGui/xrvpbrowser.h>

#include "scriptedserver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using Korvane::Application;
using Korvane::Gui::XRVPBrowser;

/// The stream browser, with addresses and on a server that lists its folders, driven as a person does.
class TestServerBrowsing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensFromTheTree_data();
    void opensFromTheTree();
    void addsSeveral();
    void goesUpAndReloads();
    void browsesTheFolderOfAnImage();
    void handsOutCredentialsUnseen();
    void retriesFolders();
    void stops();
    void tellsThatThereIsNoList();
    void sortsFoldersFirst();
    void forgetsAddresses();
    void remembersItsSize();
    void returnDoesWhatTheAddressCallsFor();

    void checksAddresses_data();
    void checksAddresses();
    void cannotBeAcceptedWhileInvalid();
    void tellsTheAddressOnce();
    void neverStoresPasswords();
    void offersTheNewestFirst();
    void modalDialogGivesTheAddress_data();
    void modalDialogGivesTheAddress();

private:
    QString at(const QString &path) const { return QStringLiteral("xrvp://") + server->place() + path; }
    void browse(const QString &address);
    QModelIndex find(const QString &name, const QModelIndex &parent = QModelIndex()) const;
    QString status() const;
    QToolButton *button(const char *name) const { return browser->findChild<QToolButton *>(QLatin1String(name)); }

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedServer> server;
    std::unique_ptr<XRVPBrowser> browser;
    QTreeView *tree = nullptr;
    QMap<QByteArray, QByteArray> pages; ///< answers, by path
    QByteArray authorization;           ///< wanted of each request, or empty
};

void TestServerBrowsing::init()
{
    folder = std::make_unique<QTemporaryDir>();
    Application::instance()->setSettingsFile(folder->filePath(QStringLiteral("settings.ini")));
    pages = {{"/", ScriptedServer::answer("200 OK", "<title>Index of /</title><a href=\"maps/\">maps/</a>")},
             {"/maps/", ScriptedServer::answer("200 OK", R"([{"name":"b 1.jp2","type":"file","size":20},
{"name":"a.jp2","type":"file","size":30},{"name":"empty","type":"directory"},{"name":"sub","type":"directory"}])")},
             {"/maps/empty/", ScriptedServer::answer("200 OK", "[]")},
             {"/maps/sub/", ScriptedServer::answer("200 OK", R"([{"name":"Übersicht.jp2","type":"file"}])")}};
    authorization.clear();
    server = std::make_unique<ScriptedServer>([this](const QByteArray &request, QTcpSocket *socket) {
        if (!authorization.isEmpty() && !request.contains("Authorization: Basic " + authorization.toBase64()))
            socket->write(ScriptedServer::answer("401 Unauthorized", "x"));
        else if (pages.contains(ScriptedServer::pathOf(request)))
            socket->write(pages.value(ScriptedServer::pathOf(request)));
    });
    browser = std::make_unique<XRVPBrowser>();
    tree = browser->findChild<QTreeView *>(QStringLiteral("serverTree"));
    browser->show();
    QVERIFY(QTest::qWaitForWindowExposed(browser.get()));
}

void TestServerBrowsing::cleanup()
{
    browser.reset();
    server.reset();
}

void TestServerBrowsing::browse(const QString &address)
{
    browser->setAddress(address);
    QTest::mouseClick(browser->findChild<QPushButton *>(QStringLiteral("browseButton")), Qt::LeftButton);
    QTRY_VERIFY(!button("stopButton")->isEnabled());
}

QModelIndex TestServerBrowsing::find(const QString &name, const QModelIndex &parent) const
{
    const QAbstractItemModel &model = *tree->model();
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data().toString() == name)
            return index;
    }
    return QModelIndex();
}

QString TestServerBrowsing::status() const
{
    return browser->findChild<QLabel *>(QStringLiteral("statusLabel"))->text();
}

void TestServerBrowsing::opensFromTheTree_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("keyboard") << true;
}

void TestServerBrowsing::opensFromTheTree()
{
    QFETCH(bool, byKeyboard);
    browse(at(QStringLiteral("/maps/")));
    QVERIFY(tree->hasFocus());
    QCOMPARE(tree->model()->rowCount(), 4);
    QCOMPARE(server->requests.size(), 1); // folders are read when they are opened
    QSignalSpy spy(browser.get(), &XRVPBrowser::urlSelected);
    if (byKeyboard) {
        QTest::keyClick(tree, Qt::Key_End);
        QTest::keyClick(tree, Qt::Key_Return);
    } else {
        const QPoint place = tree->visualRect(find(QStringLiteral("b 1.jp2"))).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place);
        QCOMPARE(browser->getAddress(), at(QStringLiteral("/maps/b 1.jp2")));
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place);
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toString(), at(QStringLiteral("/maps/b 1.jp2")));
    QVERIFY(!browser->isVisible());
    QCOMPARE(XRVPBrowser::recentAddresses(), QStringList(at(QStringLiteral("/maps/b 1.jp2"))));
}

void TestServerBrowsing::addsSeveral()
{
    browse(at(QStringLiteral("/maps/")));
    tree->setCurrentIndex(find(QStringLiteral("sub")));
    auto *add = browser->findChild<QPushButton *>(QStringLiteral("addButton"));
    QVERIFY(!add->isEnabled());
    QTest::keyClick(tree, Qt::Key_Right);
    QTRY_VERIFY(find(QString::fromUtf8("Übersicht.jp2"), find(QStringLiteral("sub"))).isValid());

    QSignalSpy spy(browser.get(), &XRVPBrowser::urlSelected);
    tree->setCurrentIndex(find(QString::fromUtf8("Übersicht.jp2"), find(QStringLiteral("sub"))));
    QTest::mouseClick(add, Qt::LeftButton);
    tree->setCurrentIndex(find(QStringLiteral("a.jp2")));
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(browser->isVisible());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy[0][0].toString(), at(QStringLiteral("/maps/sub/%C3%9Cbersicht.jp2")));
    QCOMPARE(spy[1][0].toString(), at(QStringLiteral("/maps/a.jp2")));
    QCOMPARE(XRVPBrowser::recentAddresses().size(), 2);
}

void TestServerBrowsing::goesUpAndReloads()
{
    browse(at(QStringLiteral("/maps/")));
    QTest::mouseClick(button("upButton"), Qt::LeftButton);
    QTRY_VERIFY(find(QStringLiteral("maps")).isValid());
    QVERIFY(!button("upButton")->isEnabled());
    pages["/"] = ScriptedServer::answer("200 OK", "<a href=\"new.jp2\"></a>");
    QTest::mouseClick(button("reloadButton"), Qt::LeftButton);
    QTRY_VERIFY(find(QStringLiteral("new.jp2")).isValid());
}

void TestServerBrowsing::browsesTheFolderOfAnImage()
{
    browse(at(QStringLiteral("/maps/other.jp2?token=1")));
    QCOMPARE(ScriptedServer::pathOf(server->requests.value(0)), QByteArray("/maps/"));
    QCOMPARE(tree->model()->rowCount(), 4);
}

void TestServerBrowsing::handsOutCredentialsUnseen()
{
    authorization = "me:ses@me";
    browse(at(QStringLiteral("/maps/")));
    QVERIFY(status().contains(QStringLiteral("user name")));
    const QString user = QStringLiteral("me:ses%40me");
    browse(QStringLiteral("xrvp://%1@%2/maps/").arg(user, server->place()));
    tree->expand(find(QStringLiteral("sub")));
    QTRY_VERIFY(find(QString::fromUtf8("Übersicht.jp2"), find(QStringLiteral("sub"))).isValid());
    QVERIFY(!browser->findChild<QLabel *>(QStringLiteral("placeLabel"))->text().contains(QStringLiteral("ses")));

    tree->setCurrentIndex(find(QStringLiteral("a.jp2")));
    QCOMPARE(browser->findChild<QComboBox *>()->currentText(), at(QStringLiteral("/maps/a.jp2")));
    QVERIFY(!tree->currentIndex().data(Qt::ToolTipRole).toString().contains(QStringLiteral("ses")));
    QSignalSpy spy(browser.get(), &XRVPBrowser::urlSelected);
    browser->accept();
    QCOMPARE(spy.value(0).value(0).toString(), QStringLiteral("xrvp://%1@%2/maps/a.jp2").arg(user, server->place()));
    QCOMPARE(XRVPBrowser::recentAddresses(), QStringList(at(QStringLiteral("/maps/a.jp2"))));
}

void TestServerBrowsing::retriesFolders()
{
    const QByteArray good = pages.value("/maps/sub/");
    pages["/maps/sub/"] = ScriptedServer::answer("403 Forbidden", "no");
    browse(at(QStringLiteral("/maps/")));
    tree->expand(find(QStringLiteral("sub")));
    QTRY_VERIFY(status().contains(QStringLiteral("does not list")));
    QVERIFY(!tree->isExpanded(find(QStringLiteral("sub"))));
    pages["/maps/sub/"] = good;
    tree->expand(find(QStringLiteral("sub")));
    tree->expand(find(QStringLiteral("empty"))); // waits for its turn
    QTRY_COMPARE(tree->model()->rowCount(find(QStringLiteral("sub"))), 1);
    QTRY_VERIFY(!tree->model()->hasChildren(find(QStringLiteral("empty"))));
}

void TestServerBrowsing::stops()
{
    pages.remove("/maps/sub/"); // never answered
    browse(at(QStringLiteral("/maps/")));
    tree->expand(find(QStringLiteral("sub")));
    QTRY_COMPARE(server->requests.size(), 2);
    QVERIFY(button("stopButton")->isEnabled());
    QTest::mouseClick(button("stopButton"), Qt::LeftButton);
    QVERIFY(!button("stopButton")->isEnabled());
    QVERIFY(!tree->isExpanded(find(QStringLiteral("sub"))));
    tree->expand(find(QStringLiteral("sub")));
    QTRY_COMPARE(server->requests.size(), 3);
    QTest::keyClick(tree, Qt::Key_Escape);
    QVERIFY(!browser->isVisible());
    QVERIFY(!button("stopButton")->isEnabled());
}

void TestServerBrowsing::tellsThatThereIsNoList()
{
    pages["/"] = ScriptedServer::answer("200 OK", "<html><h1>Welcome</h1></html>");
    browse(at(QString()));
    QVERIFY(status().contains(QStringLiteral("does not list")));
    browser->setAddress(at(QStringLiteral("/hidden.jp2")));
    QVERIFY(browser->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());
}

void TestServerBrowsing::sortsFoldersFirst()
{
    browse(at(QStringLiteral("/maps/")));
    const auto names = [this] {
        QStringList found;
        for (int row = 0; row < tree->model()->rowCount(); ++row)
            found.append(tree->model()->index(row, 0).data().toString());
        return found.join(QLatin1Char(','));
    };
    QCOMPARE(names(), QStringLiteral("empty,sub,a.jp2,b 1.jp2"));
    tree->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(names(), QStringLiteral("sub,empty,b 1.jp2,a.jp2"));
    tree->sortByColumn(1, Qt::AscendingOrder);
    QVERIFY(names().endsWith(QStringLiteral("b 1.jp2,a.jp2"))); // 20 bytes, 30 bytes
}

void TestServerBrowsing::forgetsAddresses()
{
    for (const int number : {1, 2, 3}) {
        browser->setAddress(QStringLiteral("xrvp://server/%1.jp2").arg(number));
        browser->addAddress();
    }
    auto *box = browser->findChild<QComboBox *>();
    QCOMPARE(box->count(), 3);
    QMenu *menu = button("historyButton")->menu();
    browser->setAddress(QStringLiteral("xrvp://server/2.jp2"));
    Q_EMIT menu->aboutToShow();
    menu->actions().at(0)->trigger();
    QCOMPARE(XRVPBrowser::recentAddresses().join(QLatin1Char(' ')),
             QStringLiteral("xrvp://server/3.jp2 xrvp://server/1.jp2"));
    QCOMPARE(box->currentText(), QStringLiteral("xrvp://server/2.jp2"));

    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(0, 0));
    QTest::keyClick(box->view(), Qt::Key_Delete);
    QCOMPARE(XRVPBrowser::recentAddresses(), QStringList(QStringLiteral("xrvp://server/1.jp2")));
    box->hidePopup();
    menu->actions().at(1)->trigger();
    QCOMPARE(box->count(), 0);
    QVERIFY(XRVPBrowser::recentAddresses().isEmpty());
}

void TestServerBrowsing::remembersItsSize()
{
    const QSize size = browser->size() - QSize(33, 22);
    browser->resize(size);
    browser->reject();
    browser = std::make_unique<XRVPBrowser>();
    browser->show();
    QCOMPARE(browser->size(), size);
}

void TestServerBrowsing::returnDoesWhatTheAddressCallsFor()
{
    auto *line = browser->findChild<QComboBox *>()->lineEdit();
    QSignalSpy spy(browser.get(), &XRVPBrowser::urlSelected);
    browser->setAddress(at(QStringLiteral("/maps/")));
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(tree->model()->rowCount(), 4);
    QVERIFY(browser->isVisible());
    QCOMPARE(spy.count(), 0);
    browser->setAddress(at(QStringLiteral("/maps/a.jp2")));
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!browser->isVisible());
}

void TestServerBrowsing::checksAddresses_data()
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
    row("http://server/image.jp2", true);
    row("HTTPS://server/", false);
    row("jpip://server/image.jp2", false);
    row("/data/image.jp2", false);
}

void TestServerBrowsing::checksAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, isGood);
    QCOMPARE(XRVPBrowser::checkAddress(address).isEmpty(), isGood);
}

void TestServerBrowsing::cannotBeAcceptedWhileInvalid()
{
    QSignalSpy spy(browser.get(), &XRVPBrowser::urlSelected);
    const auto *ok = browser->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    const auto *error = browser->findChild<QLabel *>(QStringLiteral("errorLabel"));
    QVERIFY(!ok->isEnabled());
    QVERIFY(error->text().isEmpty()); // Nobody has done anything wrong yet.

    browser->setAddress(QStringLiteral("ftp://server/image.jp2"));
    QVERIFY(!ok->isEnabled());
    QVERIFY(error->text().contains(QStringLiteral("xrvp://")));
    browser->accept();
    QCOMPARE(spy.count(), 0);
    QVERIFY(XRVPBrowser::recentAddresses().isEmpty());

    browser->setAddress(QStringLiteral("  https://server/image.jp2 "));
    QVERIFY(ok->isEnabled());
    QVERIFY(error->text().isEmpty());
    QCOMPARE(browser->getAddress(), QStringLiteral("xrvps://server/image.jp2"));
}

void TestServerBrowsing::tellsTheAddressOnce()
{
    QSignalSpy spy(browser.get(), &XRVPBrowser::urlSelected);
    browser->setAddress(QStringLiteral("  xrvp://server/image.jp2 "));
    browser->accept();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toString(), QStringLiteral("xrvp://server/image.jp2"));
    QVERIFY(!browser->isVisible());
    browser->show();
    browser->reject();
    QCOMPARE(spy.count(), 1);
}

void TestServerBrowsing::neverStoresPasswords()
{
    const QString address = QStringLiteral("xrvps://user:sesame@server/image.jp2");
    QSignalSpy spy(browser.get(), &XRVPBrowser::urlSelected);
    browser->setAddress(address);
    browser->show();
    browser->accept();
    QCOMPARE(spy.value(0).value(0).toString(), address);
    QCOMPARE(XRVPBrowser::recentAddresses(), QStringList(QStringLiteral("xrvps://server/image.jp2")));

    Application::instance()->settings()->sync();
    QFile file(folder->filePath(QStringLiteral("settings.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY(stored.contains("server"));
    QVERIFY(!stored.contains("sesame"));
    QVERIFY(!stored.contains("user"));

    browser->show();
    QVERIFY(!browser->findChild<QComboBox *>()->currentText().contains(QStringLiteral("sesame")));
}

void TestServerBrowsing::offersTheNewestFirst()
{
    for (const int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 5}) {
        browser->setAddress(QStringLiteral("xrvp://server/%1.jp2").arg(number));
        browser->accept();
    }
    browser->show();
    QStringList offered;
    const auto *box = browser->findChild<QComboBox *>();
    for (int i = 0; i < box->count(); ++i)
        offered.append(box->itemText(i).section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0));
    QCOMPARE(offered.join(QLatin1Char(' ')), QStringLiteral("5 17 16 15 14 13 12 11 10 9 8 7 6 4 3"));
}

void TestServerBrowsing::modalDialogGivesTheAddress_data()
{
    QTest::addColumn<bool>("isAccepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestServerBrowsing::modalDialogGivesTheAddress()
{
    QFETCH(bool, isAccepted);
    QTimer::singleShot(0, this, [isAccepted] {
        auto *shown = qobject_cast<XRVPBrowser *>(QApplication::activeModalWidget());
        shown->setAddress(QStringLiteral("xrvp://server/image.jp2"));
        shown->findChild<QDialogButtonBox *>()
            ->button(isAccepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
    });
    const QString address = XRVPBrowser::getXrvpUrl(nullptr, XRVPBrowser::XRVP);
    QCOMPARE(address, isAccepted ? QStringLiteral("xrvp://server/image.jp2") : QString());
}

QTEST_MAIN(TestServerBrowsing)
#include "tst_serverbrowsing.moc"
