#include "desktop/animation_windows.h"

#include <algorithm>
#include <vector>

#include "animation/animation.h"
#include "desktop/playback_window.h"

namespace desk {

namespace {

std::vector<PlaybackWindow*>& live_playback_windows() {
  static std::vector<PlaybackWindow*> windows;
  return windows;
}

constexpr uint32_t kWsChild = 0x40000000u;
constexpr uint32_t kWsVisible = 0x10000000u;

HWND create_playback_window(HWND parent, int x, int y, uint32_t style, const char*) {
  auto* window = new PlaybackWindow(static_cast<QWidget*>(parent), (style & kWsChild) != 0);
  window->move(x, y);
  if (style & kWsVisible) window->show();
  return window;
}

}  // namespace

PlaybackWindow* playback_window_of(void* handle) {
  auto& live = live_playback_windows();
  auto it = std::find(live.begin(), live.end(), static_cast<PlaybackWindow*>(handle));
  return it == live.end() ? nullptr : *it;
}

void register_playback_window(PlaybackWindow* window) { live_playback_windows().push_back(window); }

void unregister_playback_window(PlaybackWindow* window) { std::erase(live_playback_windows(), window); }

const AnimationPlaybackWindows& qt_playback_windows() {
  static const AnimationPlaybackWindows windows{
      create_playback_window,
      [](HWND w) { return playback_window_of(w) != nullptr; },
      [](HWND w) -> HWND {
        PlaybackWindow* window = playback_window_of(w);
        return window ? window->parentWidget() : nullptr;
      },
      [](HWND w, const char* file) -> intptr_t {
        PlaybackWindow* window = playback_window_of(w);
        return window ? window->open(file) : ANIMATION_PLAYBACK_UNAVAILABLE;
      },
      [](HWND w) -> intptr_t {
        if (PlaybackWindow* window = playback_window_of(w)) window->close_media();
        return 0;
      },
      [](HWND w) -> intptr_t {
        if (PlaybackWindow* window = playback_window_of(w)) window->close();
        return 0;
      },
      [](HWND w) {
        if (PlaybackWindow* window = playback_window_of(w)) {
          window->showNormal();
          window->raise();
        }
      },
  };
  return windows;
}

}  // namespace desk
