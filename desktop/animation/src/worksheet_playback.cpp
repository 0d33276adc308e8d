#include "desktop/worksheet_playback.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "desktop/animation_library.h"
#include "desktop/animation_windows.h"
#include "desktop/application_shell.h"
#include "desktop/document_manager.h"
#include "desktop/playback_window.h"
#include "desktop/qt_application_host.h"
#include "desktop/tessary_view.h"
#include "desktop/window_document_host.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

namespace desk {

namespace {

// A region's window: a library playback window inside the view, registered under the worksheet.
class WorksheetMediaWindow final : public MediaWindow {
 public:
  WorksheetMediaWindow(QWidget* parent, const CTessaryDoc* document) : parent_(parent), document_(document) {}

  bool create(unsigned style, shpPoint at) override {
    if (!parent_ || window_) return false;
    HWND made = nullptr;
    animation_entry_points().AnimationWindowCreate(parent_.data(), nullptr, at.x, at.y, style, nullptr, &made);
    window_ = playback_window_of(made);
    if (!window_) return false;
    register_document_playback_window(document_, window_);
    return true;
  }
  void open(const std::string& path) override {
    if (is_live()) animation_entry_points().AnimationWindowOpen(window_.data(), path.c_str());
  }
  bool is_live() const override { return window_ && playback_window_of(window_.data()) != nullptr; }
  shpRect window_rect() const override {
    if (!window_) return {};
    const QRect g = window_->geometry();
    return shpRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
  }
  void move(const shpRect& r, bool repaint) override {
    if (!window_) return;
    window_->setGeometry(r.left(), r.top(), std::max(0, r.width()), std::max(0, r.height()));
    if (repaint) window_->update();
  }
  void invalidate(bool) override {
    if (window_) window_->update();
  }
  // Asked while the view paints: the window paints after it, never inside its paint.
  void update() override {
    if (window_) window_->update();
  }
  void set_visible(bool on) override {
    if (window_) window_->setVisible(on);
  }
  void close() override {
    if (is_live()) animation_entry_points().AnimationWindowDestroy(window_.data());
  }

  PlaybackWindow* playback() const { return is_live() ? window_.data() : nullptr; }

 private:
  QPointer<QWidget> parent_;
  const CTessaryDoc* document_;
  QPointer<PlaybackWindow> window_;
};

}  // namespace

std::unique_ptr<MediaWindow> WorksheetPlaybackWindows::make(docDocument* doc) {
  if (refused_ || doc == nullptr) return nullptr;
  auto* document = dynamic_cast<CTessaryDoc*>(doc->framework());
  WindowDocumentHost* host = document != nullptr ? WindowDocumentHost::of(*document) : nullptr;
  CTessaryView* view = host != nullptr ? host->first_view() : nullptr;
  if (view == nullptr) return nullptr;
  if (!load_animation_library()) {
    refused_ = true;
    return nullptr;
  }
  return std::make_unique<WorksheetMediaWindow>(view->viewport(), document);
}

PlaybackWindow* region_playback_window(const MediaWindow* window) {
  const auto* own = dynamic_cast<const WorksheetMediaWindow*>(window);
  return own != nullptr ? own->playback() : nullptr;
}

void install_worksheet_playback(ApplicationShell& shell, WorksheetPlaybackWindows& maker) {
  shell.host().set_media_windows(&maker);
  QObject::connect(&shell.documents(), &CTSDocManager::documentClosing, &shell.documents(),
                   [](CTessaryDoc* doc) { close_playback_windows_of(doc); });
}

}  // namespace desk
