#include "listingclient.h"

#include "serveraddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace Korvane::Gui {

namespace {

/// What the platform or the usual variables say; asked per request, so that other parts of the program keep theirs.
class SystemProxies : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override { return systemProxyForQuery(query); }
};

bool isSecure(const QUrl &url)
{
    return url.scheme() == QLatin1String("https");
}

QByteArray basicAuthorization(const QString &credentials)
{
    return credentials.isEmpty() ? QByteArray()
                                 : "Basic " + QByteArray::fromPercentEncoding(credentials.toUtf8()).toBase64();
}

#ifndef QT_NO_SSL
/// Of the system, and those of the file that the same variable names for other clients.
QSslConfiguration trust()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString file = qEnvironmentVariable("SSL_CERT_FILE");
    if (!file.isEmpty())
        configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + QSslCertificate::fromPath(file));
    return configuration;
}
#endif

QNetworkRequest requestOf(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QCoreApplication::applicationName() + QLatin1Char('/') + QCoreApplication::applicationVersion());
    request.setRawHeader("Accept", "application/json, text/html;q=0.9, */*;q=0.1");
    // Unpacked, a small answer could be of any size.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
#ifndef QT_NO_SSL
    if (isSecure(url))
        request.setSslConfiguration(trust());
#endif
    return request;
}

} // namespace

ListingClient::ListingClient(QObject *parent)
    : QObject(parent)
{
    parser.setMaxThreadCount(1);
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &ListingClient::onTimeout);
}

ListingClient::~ListingClient()
{
    cancel();
}

QNetworkAccessManager &ListingClient::manager()
{
    if (!network) {
        network = std::make_unique<QNetworkAccessManager>();
        network->setProxyFactory(new SystemProxies); // which the manager owns from here on
    }
    return *network;
}

void ListingClient::fetch(const QUrl &folder, const QString &credentials)
{
    cancel();
    // A connection that is kept keeps its trust too.
    if (isSecure(folder))
        manager().clearConnectionCache();
    firstUrl = folder;
    authorization = basicAuthorization(credentials);
    redirectCount = 0;
    timer.start(timeoutMs);
    ask(folder);
}

void ListingClient::cancel()
{
    timer.stop();
    release();
    isParsing = false;
    ++generation;
}

void ListingClient::release()
{
    if (QNetworkReply *old = reply) {
        reply.clear();
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }
    body.clear();
}

void ListingClient::ask(const QUrl &url)
{
    constexpr qint64 kReadAhead = qint64(256) * 1024;
    QNetworkRequest request = requestOf(url);
    if (!authorization.isEmpty() && serverOf(url) == serverOf(firstUrl))
        request.setRawHeader("Authorization", authorization);
    body.clear();
    distrust.clear();
    reply = manager().get(request);
    reply->setReadBufferSize(kReadAhead);
    connect(reply.data(), &QNetworkReply::readyRead, this, &ListingClient::onRead);
    connect(reply.data(), &QNetworkReply::finished, this, &ListingClient::onFinished);
#ifndef QT_NO_SSL
    connect(reply.data(), &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) {
        distrust = errors.isEmpty() ? QString() : errors.first().errorString();
    });
#endif
}

void ListingClient::onRead()
{
    body += reply->read(kMaxBytes - body.size());
    if (body.size() >= kMaxBytes)
        finish();
}

void ListingClient::onTimeout()
{
    fail(tr("The server did not answer within %n seconds.", nullptr, timeoutMs / 1000));
}

void ListingClient::onFinished()
{
    if (reply->error() == QNetworkReply::NoError)
        body += reply->read(kMaxBytes - body.size());
    finish();
}

void ListingClient::finish()
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl url = reply->url();
    if (status >= 300 && status < 400) {
        const QByteArray location = reply->rawHeader("Location");
        if (!location.isEmpty() && redirects(url.resolved(QUrl::fromEncoded(location))))
            return;
    }
    if (status >= 300) {
        fail(statusError(status, reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    } else if (status < 200 || (reply->error() != QNetworkReply::NoError && body.size() < kMaxBytes)) {
        fail(networkError());
    } else {
        parse(url);
    }
}

void ListingClient::parse(const QUrl &url)
{
    timer.stop();
    const QByteArray page = body;
    release();
    isParsing = true;
    parser.start([this, page, url, asked = generation] {
        const ServerListing listing = parseServerListing(page, url);
        const bool isCutOff = page.size() >= kMaxBytes;
        // The pool ends before this object does, and takes no event to an object that is gone.
        QMetaObject::invokeMethod(
            this,
            [this, listing, url, isCutOff, asked] {
                if (asked == generation)
                    tell(url, listing, isCutOff);
            },
            Qt::QueuedConnection);
    });
}

void ListingClient::tell(const QUrl &url, ServerListing listing, bool isCutOff)
{
    isParsing = false;
    listing.isCutOff = listing.isCutOff || isCutOff;
    Q_EMIT listed(url.adjusted(QUrl::RemoveFilename | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo),
                  listing);
}

bool ListingClient::redirects(const QUrl &target)
{
    const bool isWeb =
        target.isValid() && !target.host().isEmpty() && (target.scheme() == QLatin1String("http") || isSecure(target));
    if (!isWeb) {
        fail(tr("The server sends on to an address that is not one of a web server."));
        return true;
    }
    if (isSecure(reply->url()) && !isSecure(target)) {
        fail(tr("The server sends on to an address without encryption, which is not followed."));
        return true;
    }
    if (++redirectCount > kMaxRedirects) {
        fail(tr("The server sends from one address to the next without end."));
        return true;
    }
    release();
    ask(target.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment));
    return true;
}

void ListingClient::fail(const QString &sentence)
{
    cancel();
    Q_EMIT failed(sentence);
}

QString ListingClient::statusError(int status, const QString &reason)
{
    switch (status) {
    case 401:
    case 407:
        return tr("The server wants a user name and password. Enter the address as "
                  "xrvp://user:password@server/folder/ to give them.");
    case 403:
        return tr("The server does not list this folder. The address of an image in it can be entered all the same.");
    case 404:
    case 410:
        return tr("There is no list of such a folder on the server. An image in it may be there all the same.");
    default:
        return tr("The server answers with an error: %1 %2").arg(status).arg(reason.left(100).simplified());
    }
}

QString ListingClient::networkError() const
{
    const QString server = reply->url().authority(); // without credentials: they are in no request's address
    switch (reply->error()) {
    case QNetworkReply::HostNotFoundError:
        return tr("There is no server of the name %1.").arg(server);
    case QNetworkReply::ConnectionRefusedError:
        return tr("No server answers at %1.").arg(server);
    case QNetworkReply::SslHandshakeFailedError:
        return tr("The server %1 cannot prove that it is the one it claims to be: %2")
            .arg(server, distrust.isEmpty() ? reply->errorString() : distrust);
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProtocolFailure:
        return tr("The answer of %1 cannot be understood: %2").arg(server, reply->errorString());
    default:
        return tr("The list cannot be read from %1: %2").arg(server, reply->errorString());
    }
}

} // namespace Korvane::Gui
