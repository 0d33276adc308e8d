#include "desktop/animation_player.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace desk {

intptr_t AnimationPlayer::open(const std::string& path) {
  close();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error_ = "The file " + path + " does not exist.";
    return kMciFileNotFound;
  }
  using Status = animation::AviReader::Status;
  const Status status = reader_.open(animation::avi_file_source(path));
  if (status == Status::Ok && reader_.frame_count() > 0) {
    source_ = Source::Frames;
  } else if (status == Status::Ok || status == Status::Damaged) {
    error_ = status == Status::Ok ? "The movie holds no frames." : reader_.error();
    reader_ = animation::AviReader();
    return kMciInvalidFile;
  } else {
    // Compressed movies, sounds and other kinds go to the media backend.
    reader_ = animation::AviReader();
    source_ = Source::Media;
  }
  path_ = path;
  if (source_ == Source::Frames && !seek(0)) {
    error_ = "The first frame cannot be read.";
    close();
    return kMciInvalidFile;
  }
  return 0;
}

void AnimationPlayer::close() {
  source_ = Source::None;
  path_.clear();
  error_.clear();
  reader_ = animation::AviReader();
  position_ = 0;
  image_ = QImage();
}

int AnimationPlayer::interval_ms() const {
  const double rate = frame_rate();
  return rate > 0 ? std::max(1, static_cast<int>(std::lround(1000.0 / rate))) : 100;
}

bool AnimationPlayer::seek(size_t index) {
  animation::AviFrame frame;
  if (source_ != Source::Frames || !reader_.frame(index, frame)) return false;
  QImage image(frame.width, frame.height, QImage::Format_RGB32);
  for (int y = 0; y < frame.height; ++y)
    std::copy_n(frame.pixels.data() + static_cast<size_t>(y) * frame.width, frame.width,
                reinterpret_cast<uint32_t*>(image.scanLine(y)));
  image_ = std::move(image);
  position_ = index;
  return true;
}

bool AnimationPlayer::advance() {
  if (position_ + 1 >= frame_count()) return false;
  return seek(position_ + 1);
}

}  // namespace desk
