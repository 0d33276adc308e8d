#include "desktop/animation_recording.h"

#include <unistd.h>

#include <QDir>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "desktop/animation_library.h"
#include "desktop/recording_files.h"
#include "platform/message_texts.h"

namespace desk {

namespace {

std::string new_recording_file() {
  std::string pattern = QDir::tempPath().toStdString() + "/animation-XXXXXX.avi";
  const int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) return {};
  ::close(fd);
  return pattern;
}

void tell_recording_failure(const char* key) {
  // Through the binding's sink (a message box in the program).
  animation_message(std::string(Msg("AnimationCaption")) + ": " + Msg(key));
}

}  // namespace

bool animation_frame_rate_valid(long fps) { return fps >= 1 && fps <= 32000; }

std::vector<uint8_t> packed_bitmap_of(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const int w = image.width(), h = image.height();
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> out(40 + stride * h, 0);
  BITMAPINFOHEADER header{40, w, h, 1, 24, BI_RGB, static_cast<uint32_t>(stride * h), 0, 0, 0, 0};
  std::memcpy(out.data(), &header, 40);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uint8_t* dst = out.data() + 40 + stride * static_cast<size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      dst[3 * x] = static_cast<uint8_t>(qBlue(row[x]));
      dst[3 * x + 1] = static_cast<uint8_t>(qGreen(row[x]));
      dst[3 * x + 2] = static_cast<uint8_t>(qRed(row[x]));
    }
  }
  return out;
}

RecordingResult AnimationRecorder::record(const AnimationRecordingRange& range, AnimationFrameSource& source,
                                          const std::function<void(int)>& progress) {
  if (!animation_frame_rate_valid(range.frames_per_second)) return RecordingResult::InvalidRange;
  if (!load_animation_library()) return RecordingResult::NoLibrary;
  const AnimationEntryPoints& e = animation_entry_points();
  running_ = true;
  const int step = range.from <= range.to ? 1 : -1;
  std::string file;
  bool open = false;
  RecordingResult result = RecordingResult::Done;
  for (int frame = range.from;; frame += step) {
    if (!source.define_frame(frame)) {
      result = RecordingResult::FrameFailed;
      break;
    }
    const QImage picture = source.interrupted() || !running_ ? QImage() : source.render();
    if (source.interrupted() || !running_) {
      result = RecordingResult::Stopped;
      break;
    }
    if (progress) progress(frame);
    const std::vector<uint8_t> bitmap = packed_bitmap_of(picture);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bitmap.data());
    if (!open) {
      file = new_recording_file();
      if (file.empty() || e.InitAVIStream(header, file.c_str(), static_cast<int>(range.frames_per_second)) != 0) {
        if (!file.empty()) std::filesystem::remove(file);
        tell_recording_failure("AnimationFileFailed");
        result = RecordingResult::FileFailed;
        source.define_frame(0);
        break;
      }
      open = true;
      add_recording_file(file);
    }
    if (e.WriteAVIStream(header) != 0) {
      tell_recording_failure("AnimationFrameFailed");
      result = RecordingResult::FrameFailed;
      source.define_frame(0);
      break;
    }
    if (frame == range.to) break;
  }
  if (open && e.CloseAVIStream() != 0 && result == RecordingResult::Done) {
    tell_recording_failure("AnimationFrameFailed");
    result = RecordingResult::FrameFailed;
  }
  if (result == RecordingResult::Done) source.define_frame(0);
  running_ = false;
  if (result == RecordingResult::Done) {
    movie_ = file;
    set_recording_file_in_use(movie_);
    play_animation_file(movie_.c_str());
  }
  delete_recording_files();
  return result;
}

bool AnimationRecorder::save_as(const std::string& path) {
  if (movie_.empty()) return false;
  std::error_code ec;
  std::filesystem::copy_file(movie_, path, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) return false;
  return play_animation_file(path.c_str());
}

}  // namespace desk
