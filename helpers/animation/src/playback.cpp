// Playback windows through the window layer's functions: one recorded parent, and the single
// window of MCIWindowOpen, reused while it lives.
#include "animation/animation.h"
#include "recorder_state.h"

namespace animation {
namespace {

struct PlaybackState {
  const AnimationPlaybackWindows* windows = nullptr;
  HWND parent = nullptr;
  HINSTANCE instance = nullptr;
  HWND window = nullptr;  // the window of MCIWindowOpen
};

PlaybackState& playback() {
  static PlaybackState state;
  return state;
}

// The window of MCIWindowOpen when it still lives under the recorded parent.
HWND live_playback_window() {
  PlaybackState& p = playback();
  if (p.windows == nullptr || p.window == nullptr) return nullptr;
  if (!p.windows->exists(p.window)) {
    p.window = nullptr;
    return nullptr;
  }
  return p.windows->parent_of(p.window) == p.parent ? p.window : nullptr;
}

}  // namespace

void reset_playback() { playback() = {}; }

}  // namespace animation

using animation::playback;

void AnimationSetPlaybackWindows(const AnimationPlaybackWindows* windows) {
  playback().windows = windows;
  playback().window = nullptr;
}

int MCIWindowCreate(HWND parent, HINSTANCE instance) {
  playback().parent = parent;
  playback().instance = instance;
  return 1;
}

int MCIWindowOpen(const char* file) {
  animation::PlaybackState& p = playback();
  if (p.windows == nullptr) return -1;
  HWND window = animation::live_playback_window();
  if (window != nullptr) {
    p.windows->restore(window);
  } else {
    window = p.windows->create(p.parent, 0, 0, kPlaybackPopupStyle, kPlaybackCaption);
    if (window == nullptr) return -1;
    p.window = window;
  }
  if (file != nullptr) p.windows->open(window, file);
  return 0;
}

int MCIWindowClose() {
  HWND window = animation::live_playback_window();
  if (window == nullptr) return 0;
  return static_cast<int>(playback().windows->close_media(window));
}

int MCIWindowQuit() {
  HWND window = animation::live_playback_window();
  if (window != nullptr) playback().windows->close_window(window);
  return 0;
}

void AnimationWindowCreate(HWND parent, HINSTANCE, int x, int y, uint32_t style, const char* file,
                           HWND* window) {
  HWND made = nullptr;
  if (const AnimationPlaybackWindows* w = playback().windows; w != nullptr) {
    made = w->create(parent, x, y, style, kPlaybackCaption);
    if (made != nullptr && file != nullptr) w->open(made, file);
  }
  if (window) *window = made;
}

namespace {
bool animation_window_usable(HWND window) {
  const AnimationPlaybackWindows* w = playback().windows;
  return w != nullptr && window != nullptr && w->exists(window);
}
}  // namespace

intptr_t AnimationWindowOpen(HWND window, const char* file) {
  if (!animation_window_usable(window)) return ANIMATION_PLAYBACK_UNAVAILABLE;
  return file == nullptr ? 1 : playback().windows->open(window, file);
}

intptr_t AnimationWindowClose(HWND window) {
  if (!animation_window_usable(window)) return ANIMATION_PLAYBACK_UNAVAILABLE;
  return playback().windows->close_media(window);
}

intptr_t AnimationWindowDestroy(HWND window) {
  if (!animation_window_usable(window)) return ANIMATION_PLAYBACK_UNAVAILABLE;
  return playback().windows->close_window(window);
}

// Frames are shown in true colour: palettes need no realising.
intptr_t AnimationWindowSetPalette(HWND window, HPALETTE) {
  return animation_window_usable(window) ? 0 : ANIMATION_PLAYBACK_UNAVAILABLE;
}

HPALETTE AnimationWindowGetPalette(HWND, HPALETTE* palette) {
  if (palette) *palette = nullptr;
  return nullptr;
}

intptr_t AnimationWindowRealize(HWND window, int) {
  return animation_window_usable(window) ? 0 : ANIMATION_PLAYBACK_UNAVAILABLE;
}

intptr_t AnimationWindowChangeStyles(HWND window, uint32_t, uint32_t) {
  return animation_window_usable(window) ? 0 : ANIMATION_PLAYBACK_UNAVAILABLE;
}
