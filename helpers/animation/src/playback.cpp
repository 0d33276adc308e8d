// Playback windows come with the toolkit's multimedia windows; until then every playback call
// answers failure and records nothing but the parent it was given.
#include "animation/animation.h"
#include "recorder_state.h"

namespace animation {
namespace {

struct PlaybackState {
  HWND parent = nullptr;
  HINSTANCE instance = nullptr;
};

PlaybackState& playback() {
  static PlaybackState state;
  return state;
}

}  // namespace

void reset_playback() { playback() = {}; }

}  // namespace animation

int MCIWindowCreate(HWND parent, HINSTANCE instance) {
  animation::playback() = {parent, instance};
  return 0;
}

int MCIWindowOpen(const char*) { return -1; }
int MCIWindowClose() { return 0; }
int MCIWindowQuit() { return 0; }

void AnimationWindowCreate(HWND, HINSTANCE, int, int, uint32_t, const char*, HWND* window) {
  if (window) *window = nullptr;
}

intptr_t AnimationWindowOpen(HWND, const char*) { return ANIMATION_PLAYBACK_UNAVAILABLE; }
intptr_t AnimationWindowClose(HWND) { return ANIMATION_PLAYBACK_UNAVAILABLE; }
intptr_t AnimationWindowDestroy(HWND) { return ANIMATION_PLAYBACK_UNAVAILABLE; }
intptr_t AnimationWindowSetPalette(HWND, HPALETTE) { return ANIMATION_PLAYBACK_UNAVAILABLE; }

HPALETTE AnimationWindowGetPalette(HWND, HPALETTE* palette) {
  if (palette) *palette = nullptr;
  return nullptr;
}

intptr_t AnimationWindowRealize(HWND, int) { return ANIMATION_PLAYBACK_UNAVAILABLE; }
intptr_t AnimationWindowChangeStyles(HWND, uint32_t, uint32_t) {
  return ANIMATION_PLAYBACK_UNAVAILABLE;
}
