#include "desktop/hyperlink_actions.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include "desktop/region_actions.h"
#include "sheetcore/document_view.h"
#include "sheetcore/message_boxes.h"

namespace desk {
namespace {

bool asked_yes(const QString& question) { return ask_yes_no(question.toUtf8().constData()) == 1; }

}  // namespace

HyperlinkActions::HyperlinkActions(QObject* parent)
    : QObject(parent),
      open_url([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      start_program([](const QString& path) { return QProcess::startDetached(path, {}); }) {}

QString HyperlinkActions::resolve(const std::string& path, const std::string& document_path) {
  QString p = QString::fromStdString(path);
  if (p.startsWith(QStringLiteral("file://"))) p = QUrl(p).toLocalFile();
  if (p.isEmpty()) return {};
  // Only a path from the root is absolute here (Qt also takes ":" names of its resources).
  if (p.startsWith(QLatin1Char('/'))) return QDir::cleanPath(p);
  // Beside a worksheet whose place is known from the root (documents hold full paths).
  const QString document = QString::fromStdString(document_path);
  if (!document.startsWith(QLatin1Char('/'))) return {};
  const QString folder = document.left(document.lastIndexOf(QLatin1Char('/')));
  return QDir::cleanPath(folder + QLatin1Char('/') + p);
}

bool HyperlinkActions::follow_link(const std::string& target, const std::string& document_path) {
  switch (classify_link(target)) {
    case LinkPlace::anchor: Q_EMIT goToRequested(QString::fromStdString(target.substr(1))); return true;
    case LinkPlace::web: {
      const QUrl url(QString::fromStdString(target));
      if (!url.isValid()) return false;
      if (!asked_yes(QStringLiteral("The worksheet links to %1.\nOpen it in the web browser?").arg(url.toString())))
        return false;
      return open_url(url);
    }
    case LinkPlace::worksheet: {
      std::string path = target;
      if (const auto hash = path.find('#'); hash != std::string::npos) path.resize(hash);
      const QString file = resolve(path, document_path);
      if (file.isEmpty()) return false;
      Q_EMIT openWorksheetRequested(file);
      return true;
    }
    case LinkPlace::other_file: {
      const QString file = resolve(target, document_path);
      if (file.isEmpty()) return false;
      if (!asked_yes(QStringLiteral("The worksheet links to the file %1.\nOpen it with the program the desktop "
                                    "chooses for it?")
                         .arg(file)))
        return false;
      return open_url(QUrl::fromLocalFile(file));
    }
  }
  return false;
}

bool HyperlinkActions::carry_out(const RegionAction& action, docDocumentView& view, const std::string& document_path) {
  switch (action.kind) {
    case RegionAction::none: return false;
    case RegionAction::go_to: Q_EMIT goToRequested(QString::fromStdString(action.text)); return true;
    case RegionAction::browse: Q_EMIT browseRequested(action.direction); return true;
    case RegionAction::previous_page: view.page_up(); return true;
    case RegionAction::next_page: view.page_down(); return true;
    case RegionAction::popup: {
      const QString file = resolve(action.text, document_path);
      if (file.isEmpty()) return false;
      Q_EMIT popupRequested(file, QRect(100, 100, 300, 300));
      return true;
    }
    case RegionAction::paste_keys:
      for (int code : action.keys) view.send_key(code, 0, 0, 0);
      return true;
    case RegionAction::launch_app: {
      const QString program = resolve(action.text, document_path);
      if (program.isEmpty()) return false;
      if (!asked_yes(QStringLiteral("The worksheet asks to start the program %1.\nStart it?").arg(program)))
        return false;
      return start_program(program);
    }
    case RegionAction::link: return follow_link(action.text, document_path);
  }
  return false;
}

}  // namespace desk
