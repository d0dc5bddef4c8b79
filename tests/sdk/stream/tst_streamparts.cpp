#include "stream/cache/checksum.h"
#include "stream/http/rangeanswer.h"
#include "stream/http/rangeplan.h"
#include "stream/segmentstore.h"
#include "stream/values/byterangeset.h"
#include "stream/values/sourcename.h"

#include <QtTest>

#include <random>
#include <set>

using xrv::ByteRange;
using xrv::ByteRangeSet;

/// The parts that the stream client is made of.
class TestStreamParts : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data();
    void addresses();
    void refusedAddresses_data();
    void refusedAddresses();
    void shownNames();
    void rangeSetsBehaveLikeSetsOfBytes();
    void requestsAreFewAndShort();
    void multipartBodiesMayEndAnywhere();
    void multipartBodiesMayHoldAnything();
    void checksumsAreThoseOfTheAlgorithm();
    void memoryStaysWithinItsBudget();
};

void TestStreamParts::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("credentials");
    const auto row = [](const char *name, const char *text, const char *url, const char *shown,
                        const char *credentials = ":") {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(url) << QString::fromUtf8(shown)
                            << QString::fromUtf8(credentials);
    };
    row("plain", "xrvp://host/a.jp2", "http://host:80/a.jp2", "xrvp://host/a.jp2");
    row("secure, capitals", "XRVPS://Host/A.JP2", "https://host:443/A.JP2", "xrvps://host/A.JP2");
    row("port", "xrvp://host:8080/a", "http://host:8080/a", "xrvp://host:8080/a");
    row("default port said", "xrvps://host:443/a", "https://host:443/a", "xrvps://host/a");
    row("no path", "xrvp://host", "http://host:80/", "xrvp://host/");
    row("query", "xrvp://host/a?x=1&y=a b", "http://host:80/a?x=1&y=a%20b", "xrvp://host/a?x=1&y=a%20b");
    row("query without path", "xrvp://host?x", "http://host:80/?x", "xrvp://host/?x");
    row("blank and beyond ASCII", "xrvp://host/Übersicht 1/東.jp2", "http://host:80/%C3%9Cbersicht%201/%E6%9D%B1.jp2",
        "xrvp://host/%C3%9Cbersicht%201/%E6%9D%B1.jp2");
    row("encoded already", "xrvp://host/a%20b%2fc", "http://host:80/a%20b%2fc", "xrvp://host/a%20b%2fc");
    row("bare percent and hash", "xrvp://host/50%/#1.jp2", "http://host:80/50%25/%231.jp2",
        "xrvp://host/50%25/%231.jp2");
    row("IPv6", "xrvp://[2001:DB8::1]:81/a", "http://[2001:db8::1]:81/a", "xrvp://[2001:db8::1]:81/a");
    row("user and password", "xrvp://me:secret@host/a", "http://host:80/a", "xrvp://host/a", "me:secret");
    row("at sign and colon in it", "xrvp://me:s@c:t@host/a@b", "http://host:80/a@b", "xrvp://host/a@b", "me:s@c:t");
    row("encoded password", "xrvp://m%65:%2F%3A@host/a", "http://host:80/a", "xrvp://host/a", "me:/:");
    row("user alone", "xrvp://me@host/a", "http://host:80/a", "xrvp://host/a", "me:");
}

void TestStreamParts::addresses()
{
    QFETCH(QString, text);
    xrv::StreamAddress address;
    const PLK::CError error = xrv::StreamAddress::parse(text.toStdString(), &address);
    QVERIFY2(!error, error.GetErrorMessage());
    QTEST(QString::fromStdString(address.url()), "url");
    QTEST(QString::fromStdString(address.printable()), "shown");
    QTEST(QString::fromStdString(address.userName() + ':' + address.userPassword()), "credentials");
    xrv::StreamAddress again;
    QVERIFY(!xrv::StreamAddress::parse(address.printable(), &again));
    QCOMPARE(again.url(), address.url());
}

void TestStreamParts::refusedAddresses_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text :
         {"http://host/a", "xrvp:/host/a", "xrvp://", "xrvp:///a", "xrvp://:80/a", "xrvp://host:0/a",
          "xrvp://host:65536/a", "xrvp://host:8o/a", "xrvp://ho st/a", "xrvp://[::1/a", "xrvp://[host]/a",
          "xrvp://host/a\r\nX-Evil: 1", "xrvp://me:secret%0d%0aX: 1@host/a", "xrvp://me:secret@ho\\st/a"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestStreamParts::refusedAddresses()
{
    QFETCH(QString, text);
    xrv::StreamAddress address;
    const PLK::CError error = xrv::StreamAddress::parse(text.toStdString(), &address);
    QCOMPARE(error.GetErrorNumber(), int(PLK_ERR_PROTOCOL));
    QVERIFY(!QByteArray(error.GetErrorMessage()).contains("secret"));
    const xrv::SourceName name(text.toStdString());
    QVERIFY(name.printable().find("secret") == std::string::npos);
    QVERIFY(name.shown().find("secret") == std::string::npos);
}

void TestStreamParts::shownNames()
{
    const auto compare = [](const char *name, const char *shown) {
        QCOMPARE(QString::fromStdString(xrv::SourceName(name).shown()), QString::fromUtf8(shown));
    };
    compare("xrvps://me:secret@host/a.jp2?token=secret", "xrvps://host/a.jp2?...");
    compare("XRVP://host:80/a.jp2?x=me@home", "xrvp://host/a.jp2?...");
    compare("xrvp://host/a@b.jp2", "xrvp://host/a@b.jp2");
    compare("https://me:s?cret@host/a.jp2?token=secret", "xrvps://host/a.jp2?...");
    compare("HTTP://me:secret@host/a.jp2", "xrvp://host/a.jp2");
    compare("jpip://host/a@b.jp2?target=1", "jpip://host/a@b.jp2?...");
    compare("/folder/what?.jp2", "/folder/what?.jp2");
    compare("/folder/a://me@b?c", "/folder/a://me@b?c");

    const xrv::SourceName asGiven("xrvp://me:sec|ret@Host:80/my f.jp2|extra");
    QCOMPARE(asGiven.printable(), std::string("xrvp://Host:80/my f.jp2|extra"));
    QCOMPARE(asGiven.address().url(), std::string("http://host:80/my%20f.jp2"));
}

void TestStreamParts::rangeSetsBehaveLikeSetsOfBytes()
{
    std::mt19937 random(1);
    ByteRangeSet ranges;
    std::set<std::uint64_t> bytes;
    for (int i = 0; i < 3000; ++i) {
        const ByteRange range{random() % 200, random() % 12};
        const auto step = random() % 3;
        std::set<std::uint64_t> common;
        for (const ByteRange &part : ranges.within(range))
            for (std::uint64_t byte = part.offset; byte < part.end(); ++byte)
                common.insert(byte);
        for (std::uint64_t byte = range.offset; byte < range.end(); ++byte) {
            QCOMPARE(common.count(byte), bytes.count(byte));
            if (step == 0)
                bytes.insert(byte);
            else if (step == 1)
                bytes.erase(byte);
        }
        if (step == 0)
            ranges.add(range);
        else if (step == 1)
            ranges.remove(range);
        QCOMPARE(ranges.byteCount(), std::uint64_t(bytes.size()));
        for (std::size_t k = 1; k < ranges.ranges().size(); ++k)
            QVERIFY(ranges.ranges()[k].offset > ranges.ranges()[k - 1].end());
    }
}

void TestStreamParts::requestsAreFewAndShort()
{
    using Answer = xrv::ServerTraits::Answer;
    std::vector<ByteRange> wanted;
    for (std::uint64_t i = 0; i < 500; ++i)
        wanted.push_back({i * 10000000000, i % 3 == 0 ? 40000u : 100u});
    wanted.push_back({100 + 10000000000 + xrv::kPartGap, 50}); // close to the second
    wanted.push_back({6000000000000, std::uint64_t(50) << 20});
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        ByteRangeSet lacking(wanted);
        for (const xrv::RangeGroup &group : xrv::planRequests(lacking, answer)) {
            QVERIFY(group.text().size() <= 3000);
            QVERIFY(group.ranges.size() <= (answer == Answer::Yes ? 100u : 1u));
            QVERIFY(group.byteCount() <= std::uint64_t(8) << 20);
            lacking.remove(ByteRangeSet(group.ranges));
        }
        QVERIFY(lacking.isEmpty());
    }
    QVERIFY(xrv::planRequests(ByteRangeSet(wanted), Answer::Yes).size() < 20);
    // One request finds out; what needs no finding out goes at once.
    QCOMPARE(xrv::planRequests(ByteRangeSet(wanted), Answer::Unknown).size(), std::size_t(1));
    QCOMPARE(xrv::planRequests(ByteRangeSet({{5, 10}}), Answer::Unknown).front().text(), std::string("5-14"));
}

void TestStreamParts::multipartBodiesMayEndAnywhere()
{
    // Bytes that look like a delimiter, a preamble line, headers in other cases, an epilogue.
    const std::string data[] = {std::string("a\r\n--cut\r\nContent-Range: bytes 0-1/9\r\n\r\nx"),
                                std::string("\0\n", 2)};
    const std::string body = "\r\n--cut\r\ncontent-range:  BYTES 100-" + std::to_string(99 + data[0].size()) +
                             "/5000\r\nContent-Type: a/b\r\n\r\n" + data[0] +
                             "\r\n--cut\r\nContent-Range: bytes 4000-4001/5000\r\n\r\n" + data[1] +
                             "\r\n--cut--\r\nbye";
    for (std::size_t length = 0; length <= body.size(); ++length) {
        xrv::HttpAnswer answer;
        answer.headers = {{"content-type", "Multipart/ByteRanges; boundary=cut; charset=none"}};
        answer.body.assign(body.begin(), body.begin() + std::ptrdiff_t(length));
        std::vector<xrv::RangePiece> pieces;
        std::string fault;
        QVERIFY2(xrv::readPieces(answer, &pieces, &fault), qPrintable(QString::number(length)));
        const std::size_t offsets[] = {100, 4000};
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            QCOMPARE(pieces[i].contentRange.range.offset, std::uint64_t(offsets[i]));
            QCOMPARE(std::string(pieces[i].data, pieces[i].data + pieces[i].length),
                     data[i].substr(0, std::size_t(pieces[i].length)));
        }
        if (length == body.size()) {
            QCOMPARE(pieces.size(), std::size_t(2));
            QCOMPARE(pieces[1].length, std::uint64_t(2));
        }
    }
}

void TestStreamParts::multipartBodiesMayHoldAnything()
{
    std::mt19937 random(2);
    std::string body;
    for (int i = 0; i < 5; ++i)
        body += "\r\n--cut\r\nContent-Range: bytes " + std::to_string(i * 100) + '-' + std::to_string(i * 100 + 9) +
                "/5000\r\n\r\n0123456789";
    body += "\r\n--cut--\r\n";
    for (int i = 0; i < 5000; ++i) {
        std::string spoilt = body;
        for (unsigned long k = random() % 6 + 1; k > 0; --k)
            spoilt[random() % spoilt.size()] = "\r\n-:/ 9\0x"[random() % 9];
        xrv::HttpAnswer answer;
        answer.headers = {{"content-type", "multipart/byteranges; boundary=cut"}};
        answer.body.assign(spoilt.begin(), spoilt.end());
        std::vector<xrv::RangePiece> pieces;
        std::string fault;
        const bool isRead = xrv::readPieces(answer, &pieces, &fault);
        QCOMPARE(isRead, fault.empty());
        for (const xrv::RangePiece &piece : pieces) {
            QVERIFY(piece.length <= piece.contentRange.range.length);
            QVERIFY(piece.data >= answer.body.data() &&
                    piece.data + piece.length <= answer.body.data() + answer.body.size());
        }
    }
}

void TestStreamParts::checksumsAreThoseOfTheAlgorithm()
{
    // Values of the algorithm's reference implementation.
    const auto sum = [](const std::string &text) { return xrv::checksum64(text.data(), text.size(), 0); };
    QCOMPARE(sum(""), std::uint64_t(0xEF46DB3751D8E999u));
    QCOMPARE(sum("a"), std::uint64_t(0xD24EC4F1A98C6E5Bu));
    QCOMPARE(sum("abc"), std::uint64_t(0x44BC2CF5AD770999u));
    QCOMPARE(sum("Nobody inspects the spammish repetition"), std::uint64_t(0xFBCEA83C8A378BF1u));
    QCOMPARE(xrv::checksumText("abc", 0), std::string("44bc2cf5ad770999"));
}

void TestStreamParts::memoryStaysWithinItsBudget()
{
    constexpr std::uint64_t kBudget = 1 << 20;
    xrv::SegmentStore store(kBudget);
    const std::uint64_t file = store.fileNumber("a"), other = store.fileNumber("b");
    QCOMPARE(store.fileNumber("a"), file);
    const xrv::Bytes bytes(100000, 7);
    store.put(other, 5000, bytes.data(), 1000, 0);
    store.put(file, 0, bytes.data(), 100000, 1); // pinned
    store.put(file, 50000, bytes.data(), 100000, 0);
    QCOMPARE(store.usedBytes(), std::uint64_t(151000)); // nothing twice
    for (std::uint64_t i = 0; i < 100; ++i) {
        store.put(other, 1000000 + i * 100000, bytes.data(), bytes.size(), 0);
        QVERIFY(store.usedBytes() <= kBudget);
    }
    QVERIFY(store.missing(file, {{0, 50000}}, 0).isEmpty());
    QVERIFY(!store.missing(other, {{5000, 1000}}, 0).isEmpty()); // used least recently
    QVERIFY(store.missing(other, {{1000000 + 99 * 100000, 100000}}, 0).isEmpty());
    store.release(file, 1);
    store.put(other, 0, xrv::Bytes(kBudget, 1).data(), kBudget, 0);
    QCOMPARE(store.missing(file, {{0, 50000}}, 0).byteCount(), std::uint64_t(50000));
    store.drop(other);
    QCOMPARE(store.usedBytes(), std::uint64_t(0));
}

QTEST_APPLESS_MAIN(TestStreamParts)
#include "tst_streamparts.moc"
