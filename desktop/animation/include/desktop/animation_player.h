// What a playback window plays, without widgets: a movie of uncompressed frames decoded here
// (frame by frame, at the movie's rate), or any other movie or sound, which the window hands to
// the media backend.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

#include "animation/avi_reader.h"

namespace desk {

// MCI error numbers the playback window answers.
inline constexpr intptr_t kMciFileNotFound = 275;
inline constexpr intptr_t kMciInvalidFile = 304;
inline constexpr intptr_t kMciCannotLoadDriver = 266;

class AnimationPlayer {
 public:
  enum class Source { None, Frames, Media };

  // Opens a file: 0, or kMciFileNotFound / kMciInvalidFile (the player is then empty).
  intptr_t open(const std::string& path);
  void close();
  Source source() const { return source_; }
  const std::string& path() const { return path_; }
  // Why the last open failed.
  const std::string& error() const { return error_; }

  // Frames (Source::Frames only).
  size_t frame_count() const { return source_ == Source::Frames ? reader_.frame_count() : 0; }
  int width() const { return reader_.width(); }
  int height() const { return reader_.height(); }
  double frame_rate() const { return reader_.frame_rate(); }
  // Milliseconds between frames (at least 1).
  int interval_ms() const;
  size_t position() const { return position_; }
  // Shows frame `index`; false when it cannot be read (the last image stays).
  bool seek(size_t index);
  // The next frame; false at the last one.
  bool advance();
  const QImage& image() const { return image_; }

 private:
  Source source_ = Source::None;
  std::string path_, error_;
  animation::AviReader reader_;
  size_t position_ = 0;
  QImage image_;
};

}  // namespace desk
