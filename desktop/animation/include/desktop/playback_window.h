// The playback window: a movie's frames with a play/stop button, a trackbar and a menu (Open,
// Copy). Movies of uncompressed frames are decoded by the window's player; other movies and
// sounds play through Qt Multimedia, loaded with the first of them.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "desktop/animation_player.h"

class QSlider;
class QTimer;
class QToolButton;
class QStackedLayout;

namespace desk {

class MediaOutput;
class PlaybackFrameView;

class PlaybackWindow : public QWidget {
  Q_OBJECT

 public:
  // A top-level window over `parent` (or, with `child`, a child window of it).
  explicit PlaybackWindow(QWidget* parent, bool child = false);
  ~PlaybackWindow() override;

  // Opens a movie or sound: 0, or an MCI error number (the window is then empty).
  intptr_t open(const std::string& path);
  // Stops and closes what is shown; the window stays.
  void close_media();
  void play();
  void stop();
  bool playing() const;

  AnimationPlayer& player() { return player_; }
  // The frame as the window shows it (what its frame view paints, at the frame's size).
  QImage shown_frame() const;
  QSlider* trackbar() const { return trackbar_; }
  // The Open command: asks for a file and opens it.
  void open_from_dialog();
  // Copies the current frame to the clipboard.
  void copy_frame() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void show_position();
  void next_frame();
  // Whether the media output is there (made at the first movie the window does not decode).
  bool ensure_media();

  AnimationPlayer player_;
  PlaybackFrameView* frames_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  QToolButton* play_ = nullptr;
  QSlider* trackbar_ = nullptr;
  QTimer* timer_ = nullptr;
  std::unique_ptr<MediaOutput> media_;
  bool updating_trackbar_ = false;
};

// "Description|pattern|..." filter pairs as Qt file-dialog filters ("Description (pattern);;...").
QString qt_filter_from_pairs(const std::string& pairs);

}  // namespace desk
