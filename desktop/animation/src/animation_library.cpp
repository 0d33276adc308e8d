#include "desktop/animation_library.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "desktop/program_registry.h"
#include "desktop/animation_windows.h"
#include "desktop/playback_window.h"
#include "desktop/recording_files.h"
#include "platform/message_texts.h"
#include "platform/module.h"
#include "sheetcore/program_services.h"

namespace desk {

const char* const kAnimationEntryNames[17] = {
    "MCIWindowCreate",      "MCIWindowOpen",          "MCIWindowClose",         "MCIWindowQuit",
    "IsVFWVersionOK",       "SetAVICompressionOptions", "InitAVIStream",        "WriteAVIStream",
    "CloseAVIStream",       "AnimationWindowCreate",  "AnimationWindowOpen",    "AnimationWindowDestroy",
    "AnimationWindowSetPalette", "AnimationWindowGetPalette", "AnimationWindowRealize",
    "AnimationWindowChangeStyles", "AnimationWindowClose"};

namespace {

struct AnimationBinding {
  HMODULE module = nullptr;
  AnimationEntryPoints entries{};
  std::function<void(const std::string&)> sink;
  QPointer<QWidget> main_window, recording_window;
  HWND floating = nullptr;
  std::map<const void*, std::vector<QPointer<PlaybackWindow>>> document_windows;
};

AnimationBinding& binding() {
  static AnimationBinding b;
  return b;
}

void tell_user(const std::string& text) {
  if (binding().sink) {
    binding().sink(text);
    return;
  }
  QMessageBox::warning(QApplication::activeWindow(), QString(), QString::fromStdString(text));
}

template <class F>
void bind_entry(F& slot, FARPROC address) {
  slot = reinterpret_cast<F>(address);
}

void drop_library() {
  AnimationBinding& b = binding();
  if (b.module != nullptr) FreeLibrary(b.module);
  b.module = nullptr;
  b.entries = {};
}

}  // namespace

void set_animation_message_sink(std::function<void(const std::string&)> sink) { binding().sink = std::move(sink); }

void animation_message(const std::string& text) { tell_user(text); }

bool animation_library_loaded() { return binding().module != nullptr; }

const AnimationEntryPoints& animation_entry_points() { return binding().entries; }

bool load_animation_library(const std::string& file) {
  AnimationBinding& b = binding();
  if (b.module != nullptr) return true;
  const std::string name = file.empty() ? std::string(Msg("AVIThunkDllD")) : file;
  b.module = LoadLibraryA(name.c_str());
  if (b.module == nullptr) {
    std::string where = ts::resolve_module_path(name);
    if (where.empty()) where = ts::module_folder() + "/" + name;
    tell_user(std::string(Msg("AnimateCannotFindServer")) + "\nin " + where);
    return false;
  }
  FARPROC found[17];
  for (size_t i = 0; i < 17; ++i) {
    found[i] = GetProcAddress(b.module, kAnimationEntryNames[i]);
    if (found[i] == nullptr) {
      drop_library();
      tell_user(Msg("AnimateServerLoadError"));
      return false;
    }
  }
  AnimationEntryPoints& e = b.entries;
  bind_entry(e.MCIWindowCreate, found[0]);
  bind_entry(e.MCIWindowOpen, found[1]);
  bind_entry(e.MCIWindowClose, found[2]);
  bind_entry(e.MCIWindowQuit, found[3]);
  bind_entry(e.IsVFWVersionOK, found[4]);
  bind_entry(e.SetAVICompressionOptions, found[5]);
  bind_entry(e.InitAVIStream, found[6]);
  bind_entry(e.WriteAVIStream, found[7]);
  bind_entry(e.CloseAVIStream, found[8]);
  bind_entry(e.AnimationWindowCreate, found[9]);
  bind_entry(e.AnimationWindowOpen, found[10]);
  bind_entry(e.AnimationWindowDestroy, found[11]);
  bind_entry(e.AnimationWindowSetPalette, found[12]);
  bind_entry(e.AnimationWindowGetPalette, found[13]);
  bind_entry(e.AnimationWindowRealize, found[14]);
  bind_entry(e.AnimationWindowChangeStyles, found[15]);
  bind_entry(e.AnimationWindowClose, found[16]);
  bind_entry(e.AnimationSetPlaybackWindows, GetProcAddress(b.module, "AnimationSetPlaybackWindows"));
  if (e.IsVFWVersionOK() == 0) {
    drop_library();
    tell_user(Msg("AnimateServerTooOld"));
    return false;
  }
  // A library without the window layer's hook plays nothing but still records.
  if (e.AnimationSetPlaybackWindows != nullptr) e.AnimationSetPlaybackWindows(&qt_playback_windows());
  return true;
}

void unload_animation_engine() {
  AnimationBinding& b = binding();
  if (b.module == nullptr) return;
  b.floating = nullptr;
  if (b.entries.AnimationSetPlaybackWindows != nullptr) b.entries.AnimationSetPlaybackWindows(nullptr);
  drop_library();
  delete_recording_files();
}

void set_animation_main_window(QWidget* window) { binding().main_window = window; }
void set_animation_recording_window(QWidget* window) { binding().recording_window = window; }

PlaybackWindow* floating_playback_window() { return playback_window_of(binding().floating); }

bool play_animation_file(const char* file) {
  if (!load_animation_library()) return false;
  AnimationBinding& b = binding();
  const AnimationEntryPoints& e = b.entries;
  if (floating_playback_window() != nullptr) e.AnimationWindowDestroy(b.floating);
  b.floating = nullptr;
  QWidget* parent = b.recording_window ? b.recording_window.data() : b.main_window.data();
  HWND window = nullptr;
  e.AnimationWindowCreate(parent, nullptr, 10, 10, kPlaybackPopupStyle, nullptr, &window);
  if (window == nullptr) return false;
  b.floating = window;
  if (file == nullptr) return true;
  return e.AnimationWindowOpen(window, file) == 0;
}

void show_playback_window() { play_animation_file(nullptr); }

void register_document_playback_window(const void* document, PlaybackWindow* window) {
  auto& list = binding().document_windows[document];
  if (std::find(list.begin(), list.end(), window) == list.end()) list.emplace_back(window);
}

size_t document_playback_window_count(const void* document) {
  auto& windows = binding().document_windows;
  auto it = windows.find(document);
  if (it == windows.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                           [](const QPointer<PlaybackWindow>& w) { return !w.isNull(); }));
}

void close_playback_windows_of(const void* document) {
  auto& windows = binding().document_windows;
  auto it = windows.find(document);
  if (it == windows.end()) return;
  std::vector<QPointer<PlaybackWindow>> list = std::move(it->second);
  windows.erase(it);
  for (QPointer<PlaybackWindow>& w : list)
    if (w) w->close();
}

void register_playback(ProgramRegistry& registry, ProgramServices& services, QWidget* main_window) {
  set_animation_main_window(main_window);
  registry.open_playback = [] { show_playback_window(); };
  services.unload_animation = [] { unload_animation_engine(); };
}

}  // namespace desk
