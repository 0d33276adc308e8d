#include "desktop/worksheet_playback.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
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
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"

namespace desk {

namespace {

// Keeps a region's window on its region when the view scrolls or zooms: the view paints from
// its record and moves no child window itself. The place is kept in document units.
class RegionWindowFollower final : public QObject {
 public:
  RegionWindowFollower(QWidget* window, CTessaryView* view) : QObject(window), window_(window), view_(view) {
    view->viewport()->installEventFilter(this);
  }
  // The region put its window at `r` (window units of the view as it is now).
  void placed(const shpRect& r) {
    at_ = now();
    place_ = shpRect(to_document(r.left(), at_.origin.x), to_document(r.top(), at_.origin.y),
                     to_document(r.right(), at_.origin.x), to_document(r.bottom(), at_.origin.y));
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && now() != at_) QTimer::singleShot(0, this, [this] { follow(); });
    return false;
  }

 private:
  struct ViewAt {
    shpPoint origin;
    int zoom = 100;
    bool operator!=(const ViewAt& o) const { return origin != o.origin || zoom != o.zoom; }
  };
  ViewAt now() const {
    const int zoom = view_->core_view().zoom();
    return {view_->core_view().scroll_offset(), zoom > 0 ? zoom : 100};
  }
  int to_document(int v, int origin) const { return 100 * v / at_.zoom + origin; }
  void follow() {
    const ViewAt n = now();
    if (!(n != at_) || !window_) return;
    at_ = n;
    const auto to_window = [&](int v, int origin) { return at_.zoom * (v - origin) / 100; };
    const int left = to_window(place_.left(), at_.origin.x), top = to_window(place_.top(), at_.origin.y);
    window_->setGeometry(left, top, std::max(0, to_window(place_.right(), at_.origin.x) - left),
                         std::max(0, to_window(place_.bottom(), at_.origin.y) - top));
  }

  QPointer<QWidget> window_;
  CTessaryView* view_;
  ViewAt at_;
  shpRect place_;
};

// A region's window: a library playback window inside the view, registered under the worksheet.
class WorksheetMediaWindow final : public MediaWindow {
 public:
  WorksheetMediaWindow(CTessaryView* view, const CTessaryDoc* document)
      : parent_(view->viewport()), view_(view), document_(document) {}

  bool create(unsigned style, shpPoint at) override {
    if (!parent_ || window_) return false;
    HWND made = nullptr;
    animation_entry_points().AnimationWindowCreate(parent_.data(), nullptr, at.x, at.y, style, nullptr, &made);
    window_ = playback_window_of(made);
    if (!window_) return false;
    register_document_playback_window(document_, window_);
    follower_ = new RegionWindowFollower(window_.data(), view_);
    follower_->placed(window_rect());
    return true;
  }
  // None once the view is gone (its viewport went with it).
  ViewPlacement placement() const override {
    if (!parent_) return {};
    return {view_->core_view().scroll_offset(), view_->core_view().zoom()};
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
    if (follower_) follower_->placed(r);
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
  CTessaryView* view_;
  const CTessaryDoc* document_;
  QPointer<PlaybackWindow> window_;
  // Owned by the window.
  QPointer<RegionWindowFollower> follower_;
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
  return std::make_unique<WorksheetMediaWindow>(view, document);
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
