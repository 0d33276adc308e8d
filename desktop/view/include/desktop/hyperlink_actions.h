// Carries out a region's action in a worksheet window. Nothing a worksheet carries starts a
// program or hands a place to the desktop without the user's consent: links to web addresses
// and other files, and programs to start, are asked about first through the application host
// (headless, the answer is No). Worksheets, pop-ups and navigation go to the shell as signals.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <string>

class QUrl;
class docDocumentView;

namespace desk {

struct RegionAction;

class HyperlinkActions : public QObject {
  Q_OBJECT

 public:
  explicit HyperlinkActions(QObject* parent = nullptr);

  // Carries out `action` for the view of a worksheet whose file is `document_path` (empty when
  // untitled; relative places resolve against its folder). True when something was done.
  bool carry_out(const RegionAction& action, docDocumentView& view, const std::string& document_path);

  // Hand a place to the desktop and start a program (no shell, no arguments); tests replace
  // them. Each answers whether it started.
  std::function<bool(const QUrl&)> open_url;
  std::function<bool(const QString&)> start_program;

  // The place a relative path names beside the worksheet; empty when it cannot be resolved.
  static QString resolve(const std::string& path, const std::string& document_path);

 Q_SIGNALS:
  void openWorksheetRequested(const QString& path);
  void popupRequested(const QString& path, const QRect& rect);
  void goToRequested(const QString& target);
  void browseRequested(int direction);

 private:
  bool follow_link(const std::string& target, const std::string& document_path);
};

}  // namespace desk
