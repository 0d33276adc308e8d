#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <thread>

#include "web_get_entry.h"

// In a thread of its own, so that the program's own queue waits.
extern "C" __attribute__((visibility("default"))) int ts_web_get_answers_200(const char* url) {
  bool ok = false;
  std::thread worker([&] {
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(QString::fromUtf8(url))};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept", "*/*");
    request.setTransferTimeout(30000);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    ok = reply->error() == QNetworkReply::NoError &&
         reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    delete reply;
  });
  worker.join();
  return ok ? 1 : 0;
}
