// The animation library, loaded by name: playback windows (made by the window layer, which
// installs them with AnimationSetPlaybackWindows; without them the playback calls answer
// failure) and the AVI recorder, which writes uncompressed frames
// ("DIB ") of packed device-independent bitmaps with their palette changes and an index.
//
// A bitmap header argument points at a packed bitmap: a BITMAPINFOHEADER, its colour table
// (as many entries as the colour-count rule gives) and the pixel rows.
#pragma once

#include <cstdint>

#include "dib/dib_types.h"

using HWND = void*;
using HINSTANCE = void*;
using HPALETTE = void*;

#define ANIMATION_EXPORT extern "C" __attribute__((visibility("default")))

// Playback. Windows are the window layer's: opaque handles made and worked by the functions it
// installs. Without them each call answers failure.
struct AnimationPlaybackWindows {
  // A new top-level (popup style) or child window at (x, y); null when it cannot be made.
  HWND (*create)(HWND parent, int x, int y, uint32_t style, const char* caption);
  // Whether the window still exists (the user may have closed it).
  bool (*exists)(HWND window);
  HWND (*parent_of)(HWND window);
  // Opens a movie; 0 on success, else an MCI error number.
  intptr_t (*open)(HWND window, const char* file);
  // Closes the movie shown (the window stays); 0 or an MCI error number.
  intptr_t (*close_media)(HWND window);
  // Closes the window as its close button does; 0.
  intptr_t (*close_window)(HWND window);
  // Shows a minimised or hidden window again.
  void (*restore)(HWND window);
};
// Installs the window layer's playback windows (null removes them).
ANIMATION_EXPORT void AnimationSetPlaybackWindows(const AnimationPlaybackWindows* windows);

ANIMATION_EXPORT int MCIWindowCreate(HWND parent, HINSTANCE instance);
ANIMATION_EXPORT int MCIWindowOpen(const char* file);
ANIMATION_EXPORT int MCIWindowClose();
ANIMATION_EXPORT int MCIWindowQuit();
ANIMATION_EXPORT void AnimationWindowCreate(HWND parent, HINSTANCE instance, int x, int y,
                                            uint32_t style, const char* file, HWND* window);
ANIMATION_EXPORT intptr_t AnimationWindowOpen(HWND window, const char* file);
ANIMATION_EXPORT intptr_t AnimationWindowClose(HWND window);
ANIMATION_EXPORT intptr_t AnimationWindowDestroy(HWND window);
ANIMATION_EXPORT intptr_t AnimationWindowSetPalette(HWND window, HPALETTE palette);
ANIMATION_EXPORT HPALETTE AnimationWindowGetPalette(HWND window, HPALETTE* palette);
ANIMATION_EXPORT intptr_t AnimationWindowRealize(HWND window, int background);
ANIMATION_EXPORT intptr_t AnimationWindowChangeStyles(HWND window, uint32_t mask, uint32_t styles);

// Recording.
ANIMATION_EXPORT int IsVFWVersionOK();
// Keeps uncompressed frames ("DIB "), the only kind written; 0.
ANIMATION_EXPORT int SetAVICompressionOptions(HWND owner);
// Creates the file (replacing one there) with a stream of the bitmap's format at `rate`
// frames per second; 0, or an AVIERR_* code (a file already open: AVIERR_ERROR).
ANIMATION_EXPORT int32_t InitAVIStream(const BITMAPINFOHEADER* header, const char* file,
                                       int rate);
// Appends one frame of the stream's format; 0 or an AVIERR_* code.
ANIMATION_EXPORT int32_t WriteAVIStream(const BITMAPINFOHEADER* header);
// Records the bitmap's colour table as a palette change; 0, an AVIERR_* code, 1 out of memory.
ANIMATION_EXPORT int32_t ChangePaletteAVIStream(const BITMAPINFOHEADER* header);
// Completes the file (index, sizes) and closes it; 0, or AVIERR_FILEWRITE when that failed.
ANIMATION_EXPORT int32_t CloseAVIStream();

// AVIFile's result codes.
inline constexpr int32_t avi_error(int32_t code) {
  return static_cast<int32_t>(0x80040000u | (0x4000u + static_cast<uint32_t>(code)));
}
inline constexpr int32_t AVIERR_UNSUPPORTED = avi_error(101);
inline constexpr int32_t AVIERR_BADFORMAT = avi_error(102);
inline constexpr int32_t AVIERR_MEMORY = avi_error(103);
inline constexpr int32_t AVIERR_BADPARAM = avi_error(106);
inline constexpr int32_t AVIERR_BADSIZE = avi_error(107);
inline constexpr int32_t AVIERR_BADHANDLE = avi_error(108);
inline constexpr int32_t AVIERR_FILEWRITE = avi_error(110);
inline constexpr int32_t AVIERR_FILEOPEN = avi_error(111);
inline constexpr int32_t AVIERR_ERROR = avi_error(199);

// The answer of the playback calls without playback windows (MCIERR_UNSUPPORTED_FUNCTION).
inline constexpr intptr_t ANIMATION_PLAYBACK_UNAVAILABLE = 274;

// Style of the one playback window of MCIWindowOpen: popup, visible, caption, system menu,
// thick frame, minimise and maximise boxes.
inline constexpr uint32_t kPlaybackPopupStyle = 0x90CF0000u;
// Caption of playback windows.
inline constexpr const char* kPlaybackCaption = "Playback";

// Tests: closes any open recording (without completing it) and forgets all process-wide state.
ANIMATION_EXPORT void animation_reset_for_tests();
