// The binding of the animation library (loaded by name on first need, unloaded when the program
// closes), the one floating playback window, and the playback windows of worksheets, which
// close with their document.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "animation/animation.h"

class QWidget;
struct ProgramServices;

namespace desk {

class PlaybackWindow;

// The library's entry points the program uses, found by name.
struct AnimationEntryPoints {
  int (*MCIWindowCreate)(HWND, HINSTANCE);
  int (*MCIWindowOpen)(const char*);
  int (*MCIWindowClose)();
  int (*MCIWindowQuit)();
  int (*IsVFWVersionOK)();
  int (*SetAVICompressionOptions)(HWND);
  int32_t (*InitAVIStream)(const BITMAPINFOHEADER*, const char*, int);
  int32_t (*WriteAVIStream)(const BITMAPINFOHEADER*);
  int32_t (*CloseAVIStream)();
  void (*AnimationWindowCreate)(HWND, HINSTANCE, int, int, uint32_t, const char*, HWND*);
  intptr_t (*AnimationWindowOpen)(HWND, const char*);
  intptr_t (*AnimationWindowDestroy)(HWND);
  intptr_t (*AnimationWindowSetPalette)(HWND, HPALETTE);
  HPALETTE (*AnimationWindowGetPalette)(HWND, HPALETTE*);
  intptr_t (*AnimationWindowRealize)(HWND, int);
  intptr_t (*AnimationWindowChangeStyles)(HWND, uint32_t, uint32_t);
  intptr_t (*AnimationWindowClose)(HWND);
  void (*AnimationSetPlaybackWindows)(const AnimationPlaybackWindows*);
};

// The seventeen names the library must export (besides the one that installs the windows).
extern const char* const kAnimationEntryNames[17];

// Loads and binds the library; false, after telling the user why, when it is missing, lacks an
// entry point or refuses to run. `file` names the library (the default: the program's own).
bool load_animation_library(const std::string& file = {});
bool animation_library_loaded();
const AnimationEntryPoints& animation_entry_points();
// Forgets the floating window, deletes the recordings' leftover files and frees the library.
void unload_animation_engine();

// How the binding tells the user (default: a message box over the active window).
void set_animation_message_sink(std::function<void(const std::string&)> sink);
void animation_message(const std::string& text);

// The window that owns the floating playback window (the main window); the recording window,
// while open, takes its place.
void set_animation_main_window(QWidget* window);
void set_animation_recording_window(QWidget* window);

// Shows the floating playback window with a file (none: empty), replacing one that is open, at
// (10, 10); whether the file opened (false also when no window could be made).
bool play_animation_file(const char* file);
// The Playback command: the floating window without a file.
void show_playback_window();
PlaybackWindow* floating_playback_window();

// Playback windows of a worksheet, closed when it closes.
void register_document_playback_window(const void* document, PlaybackWindow* window);
void close_playback_windows_of(const void* document);
size_t document_playback_window_count(const void* document);

struct ProgramRegistry;

// Registers what the Playback command opens (its window over `main_window`) and lends
// `services` the library's unloading at the program's close.
void register_playback(ProgramRegistry& registry, ProgramServices& services, QWidget* main_window);

}  // namespace desk
