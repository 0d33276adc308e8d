// The playback windows the animation library works, as its window handles: a handle is the
// PlaybackWindow itself, valid while the window lives (until it is closed).
#pragma once

struct AnimationPlaybackWindows;

namespace desk {

class PlaybackWindow;

// The functions installed into the animation library.
const AnimationPlaybackWindows& qt_playback_windows();
// The window behind a handle, or null when it was closed.
PlaybackWindow* playback_window_of(void* handle);

void register_playback_window(PlaybackWindow* window);
void unregister_playback_window(PlaybackWindow* window);

}  // namespace desk
