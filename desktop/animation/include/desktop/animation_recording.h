// Recording a movie of part of a worksheet: for each value of the built-in variable FRAME from
// one end of the range to the other (counting down when the first is larger), the source defines
// FRAME, recalculates and paints its rectangle, and the picture is appended as a frame to a
// temporary AVI file written through the animation library. A finished movie is played in the
// floating playback window; the temporary files are deleted after each recording.
#pragma once

#include <QImage>
#include <functional>
#include <string>

namespace desk {

// What is recorded: the worksheet side.
class AnimationFrameSource {
 public:
  virtual ~AnimationFrameSource() = default;
  // Defines FRAME; false when the engine cannot take it.
  virtual bool define_frame(int frame) = 0;
  // Recalculates and paints the rectangle for the frame defined last.
  virtual QImage render() = 0;
  // Whether the user asked to stop (polled between frames).
  virtual bool interrupted() { return false; }
};

struct AnimationRecordingRange {
  int from = 0;
  int to = 9;
  long frames_per_second = 10;
};

// The dialog's validation of the frame rate: 1 to 32000.
bool animation_frame_rate_valid(long frames_per_second);

enum class RecordingResult { Done, Stopped, NoLibrary, InvalidRange, FileFailed, FrameFailed };

class AnimationRecorder {
 public:
  // Records the range; the progress callback gets each frame number as it is shown.
  RecordingResult record(const AnimationRecordingRange& range, AnimationFrameSource& source,
                         const std::function<void(int frame)>& progress = {});
  // Stops a running recording after the current frame.
  void stop() { running_ = false; }
  bool running() const { return running_; }
  // The newest recording (empty before the first success).
  const std::string& movie() const { return movie_; }
  // Copies the newest recording to `path` (replacing a file there) and plays the copy.
  bool save_as(const std::string& path);

 private:
  bool running_ = false;
  std::string movie_;
};

// A picture as a packed device-independent bitmap of 24 bits per pixel (rows bottom first).
std::vector<uint8_t> packed_bitmap_of(const QImage& image);

}  // namespace desk
