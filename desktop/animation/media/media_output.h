// Movies and sounds through Qt Multimedia, in a module of its own: the program loads Qt
// Multimedia only when the playback window first opens such a file.
#pragma once

#include <QtGlobal>
#include <functional>
#include <string>

class QWidget;

namespace desk {

// What the output tells its window.
struct MediaOutputEvents {
  std::function<void(qint64 milliseconds)> duration_changed;
  std::function<void(qint64 milliseconds)> position_changed;
  std::function<void(bool playing)> playing_changed;
};

class MediaOutput {
 public:
  virtual ~MediaOutput() = default;
  // The widget the video shows in, a child of the window the output was made for.
  virtual QWidget* video() = 0;
  // A file to play (empty: none).
  virtual void set_source(const std::string& path) = 0;
  virtual void set_position(qint64 milliseconds) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual bool playing() const = 0;
};

// The module (a name LoadLibraryA takes) and its entry: a new output over `window`.
inline constexpr const char* kMediaOutputModule = "tsdesk_media";
inline constexpr const char* kMediaOutputEntry = "ts_make_media_output";
using MakeMediaOutputEntry = MediaOutput* (*)(QWidget* window, MediaOutputEvents events);

}  // namespace desk
