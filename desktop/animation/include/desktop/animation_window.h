// The animation recording window (modeless, at most one): the rectangle the user drags over a
// worksheet, the range of FRAME and the frame rate; Animate records, Save As keeps a copy of
// the movie, Close (or Escape) during a recording only asks whether to stop.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "desktop/animation_recording.h"
#include "sheetcore/geometry.h"

class QLabel;
class QPushButton;
class QSpinBox;
class docDocumentView;

struct ProgramServices;

namespace desk {

class AnimationWindow : public QDialog {
  Q_OBJECT

 public:
  using SourceMaker = std::function<std::unique_ptr<AnimationFrameSource>(docDocumentView*, const shpRect&)>;
  explicit AnimationWindow(QWidget* parent, SourceMaker make_source = {});
  ~AnimationWindow() override;

  // The window that is open, or null.
  static AnimationWindow* current();

  // A rectangle dragged in a view (document coordinates): Animate is enabled for one at least
  // 5 by 5.
  void take_rectangle(const shpRect& rect, docDocumentView* view);
  void set_range(int from, int to, long frames_per_second);
  // The commands.
  RecordingResult animate();
  bool save_as(const std::string& path);
  // Asks whether to stop (while recording); the answer comes from `ask_stop`.
  std::function<bool()> ask_stop;
  std::function<std::string()> ask_save_name;

  // Close, OK and Escape: while recording only asks whether to stop.
  void reject() override;

  QPushButton* animate_button() const { return animate_; }
  QPushButton* save_button() const { return save_; }
  const AnimationRecorder& recorder() const { return recorder_; }

 private:
  AnimationRecorder recorder_;
  SourceMaker make_source_;
  shpRect rect_;
  docDocumentView* view_ = nullptr;
  QSpinBox *from_ = nullptr, *to_ = nullptr, *fps_ = nullptr;
  QLabel* frame_ = nullptr;
  QLabel* preview_ = nullptr;
  QPushButton *animate_ = nullptr, *save_ = nullptr, *close_ = nullptr;
};

struct ProgramRegistry;

// Registers what the Animate command opens: the window over `main_window` (one at a time); and
// lends in `lent` the watcher of the bands dragged over worksheets while the window is open.
void register_animation_window(ProgramRegistry& registry, ProgramServices& lent, QWidget* main_window);

}  // namespace desk
