#include "app/tsry_app.h"

#include "display/font_faces.h"
#include "display/units_class.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/message_texts.h"
#include "platform/registry.h"
#include "platform/windows_path.h"
#include "records/block_pool.h"
#include "settings/app_profile.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/program_services.h"

namespace {

std::unique_ptr<TsryApp>& instance() {
  static std::unique_ptr<TsryApp> app;
  return app;
}

int& old_engine() {
  static int flag = 0;
  return flag;
}

void assertion(const char* text) { report_internal_error(text); }

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool contains(const LocatorList& list, const Locator& l) {
  for (int32_t i = 0; i < list.count(); ++i)
    if (list[i] == l) return true;
  return false;
}

void append_unique(LocatorList& list, const Locator& l) {
  if (l.empty() || contains(list, l)) return;
  list.resize(list.count() + 1);
  list[list.count() - 1] = l;
}

Locator as_folder(const Locator& l) {
  std::string text;
  l.Write(text);
  Locator folder;
  folder.ReadDir(text);
  return folder;
}

constexpr const char* kAnnotationSection = "AppSettings";
constexpr const char* kAnnotationKey = "Annotation Color";

uint32_t color_number(const tsryRGBcolor* c) {
  if (c == nullptr) return 0x8000;
  return 0x02000000u | (static_cast<uint32_t>(c->blue()) << 16) | (static_cast<uint32_t>(c->green()) << 8) | c->red();
}

}  // namespace

int find_named_locator(const LocatorList& list, const std::string& file_name, Locator& out) {
  const std::string wanted = lower(file_name);
  for (int32_t i = 0; i < list.count(); ++i) {
    std::string name = list[i].GetFile();
    const std::string extension = list[i].GetExtension();
    if (!extension.empty()) name += "." + extension;
    if (lower(name) == wanted) {
      out = list[i];
      return 1;
    }
  }
  return 0;
}

TsryApp::TsryApp() : annotation_(std::make_unique<tsryRGBcolor>(0, 128, 0)) {}

TsryApp& TsryApp::Instance() {
  if (!instance()) instance().reset(new TsryApp());
  return *instance();
}

void TsryApp::free_instance() {
  instance().reset();
  old_engine() = 0;
}
bool TsryApp::exists() { return instance() != nullptr; }

void TsryApp::forget_document(int handle) {
  if (handle == -1) return;
  if (current_document_ == handle) current_document_ = -1;
  if (special_window_ == handle) special_window_ = -1;
}

int TsryApp::begin_handbook_clipboard() {
  if (!handbook_clipboard_) handbook_clipboard_.reset(new_memory_record_file());
  if (handbook_clipboard_ && begin_memory_record_file(handbook_clipboard_.get()) != 0) return 1;
  if (handbook_clipboard_) close_record_file(handbook_clipboard_.get());
  handbook_clipboard_.reset();
  return 0;
}

void TsryApp::starting_app(const Locator& program, tsIniFileData* settings) {
  program_ = std::make_unique<Locator>(program);
  settings_ = settings;
  pool_reserve_acquire();
  build_font_face_table();
  book_folder_.reset();
  const std::string stored =
      GetProfileString(kAnnotationSection, kAnnotationKey, std::to_string(color_number(annotation_.get())));
  const uint32_t number = static_cast<uint32_t>(std::strtoul(stored.c_str(), nullptr, 10));
  annotation_ = std::make_unique<tsryRGBcolor>(static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
                                               static_cast<uint8_t>(number >> 16));
  started_ = true;
}

void TsryApp::closing_app() {
  if (annotation_) WriteProfileString(kAnnotationSection, kAnnotationKey, std::to_string(color_number(annotation_.get())));
  release_units_class_instance();
  free_font_substitutes();
  // The program's animation library, loaded by its windows.
  if (const std::function<void()> unload = attached_program_services().unload_animation) unload();
  book_folder_.reset();
  handbook_clipboard_.reset();
  if (started_) pool_reserve_release();
  started_ = false;
  program_.reset();
  annotation_.reset();
}

void TsryApp::SetAnnotationColor(const tsryRGBcolor& color) {
  Instance().annotation_ = std::make_unique<tsryRGBcolor>(color);
}

int TsryApp::GetExeLocator(Locator& out) {
  if (!program_) {
    assertion("exe_name != 0");
    return 0;
  }
  out = *program_;
  return 1;
}

int TsryApp::GetWindowsWorkingDirectory(Locator& out) {
  char buffer[1024];
  if (::getcwd(buffer, sizeof buffer) != nullptr) {
    Locator folder;
    if (folder.ReadDir(ts::posix_to_windows_path(buffer))) {
      out = folder;
      return 1;
    }
  }
  return GetExeLocator(out);
}

int TsryApp::GetLocalWorkingDirectory(Locator& out) {
  Locator found;
  if (!(settings_ && settings_->GetLocalWorkingDirectory(found)) && !GetWindowsWorkingDirectory(found)) return 0;
  out = as_folder(found);
  return out.empty() ? 0 : 1;
}

int TsryApp::GetBookDirectory(Locator& out) {
  if (!book_folder_) {
    Locator exe;
    if (!GetExeLocator(exe)) return 0;
    book_folder_ = std::make_unique<Locator>(exe.LResolveDir("handbook"));
  }
  out = *book_folder_;
  return out.empty() ? 0 : 1;
}

void TsryApp::SetBookDirectory(const Locator& folder) { book_folder_ = std::make_unique<Locator>(as_folder(folder)); }

int TsryApp::files_of_kind(LocatorList& out, int (tsIniFileData::*files)(LocatorList&),
                           int (tsIniFileData::*folders)(LocatorList&), const char* extension_key) {
  if (settings_ == nullptr) return 0;
  (settings_->*files)(out);
  LocatorList paths;
  (settings_->*folders)(paths);
  const std::string extension = extension_key ? Msg(extension_key) : "";
  for (int32_t i = 0; i < paths.count(); ++i) {
    std::vector<Locator> found;
    as_folder(paths[i]).SearchDir(found, extension);
    for (const Locator& f : found) append_unique(out, f);
  }
  return 1;
}

int TsryApp::GetXfnFiles(LocatorList& out) {
  return files_of_kind(out, &tsIniFileData::GetXfnFiles, &tsIniFileData::GetXfnPath, "XfnExt");
}
int TsryApp::GetUserXfnFiles(LocatorList& out) {
  return files_of_kind(out, &tsIniFileData::GetUserXfnFiles, &tsIniFileData::GetUserXfnPath, "UserXfnExt");
}
int TsryApp::GetHandbookFiles(LocatorList& out) {
  return files_of_kind(out, &tsIniFileData::GetHandbookFiles, &tsIniFileData::GetHandbookPath, "HandbookExt");
}
int TsryApp::GetStdPaletteFiles(LocatorList& out) {
  return files_of_kind(out, &tsIniFileData::GetStdPaletteFiles, &tsIniFileData::GetStdPalettePath, "PaletteExt");
}
int TsryApp::GetMapleFiles(LocatorList& out) {
  return files_of_kind(out, &tsIniFileData::GetMapleFiles, &tsIniFileData::GetMaplePath, nullptr);
}

int TsryApp::GetSpellFiles(LocatorList& out) {
  return files_of_kind(out, &tsIniFileData::GetSpellFiles, &tsIniFileData::GetSpellPath, "SpellExt");
}

int TsryApp::GetMapleDirectory(Locator& out) {
  LocatorList folders;
  if (settings_ == nullptr || !settings_->GetMaplePath(folders) || folders.count() == 0) {
    assertion("la.size() > 0");
    return 0;
  }
  out = as_folder(folders[0]);
  return 1;
}

int TsryApp::GetMapleLib(Locator& out) {
  LocatorList files;
  GetMapleFiles(files);
  if (find_named_locator(files, "maple.lib", out)) return 1;
  return settings_ && settings_->GetMapleLib(out) ? 1 : 0;
}
int TsryApp::GetMapleInd(Locator& out) {
  LocatorList files;
  GetMapleFiles(files);
  if (find_named_locator(files, "maple.ind", out)) return 1;
  return settings_ && settings_->GetMapleInd(out) ? 1 : 0;
}
int TsryApp::GetMapleM(Locator& out) {
  LocatorList files;
  GetMapleFiles(files);
  if (find_named_locator(files, "tessary.m", out)) return 1;
  return settings_ && settings_->GetMapleInd(out) ? 1 : 0;
}

int TsryApp::GetStdPaletteLocator(Locator& out, const std::string& name) {
  LocatorList files;
  GetStdPaletteFiles(files);
  return find_named_locator(files, name, out);
}
int TsryApp::GetMetaPalette(Locator& out) {
  if (GetStdPaletteLocator(out, "metapal.pal")) return 1;
  return settings_ && settings_->GetMetaPalette(out) ? 1 : 0;
}
int TsryApp::GetReaderPalette(Locator& out) {
  if (GetStdPaletteLocator(out, "reader.pal")) return 1;
  return settings_ && settings_->GetReaderPalette(out) ? 1 : 0;
}

int TsryApp::GetSpellUserdict(Locator& out) {
  std::string folder;
  if (GetAppDataFolder(folder)) {
    Locator l(ts::posix_to_windows_path(folder + "/tsryuser.dct"));
    if (!l.empty()) {
      out = l;
      return 1;
    }
  }
  LocatorList files;
  GetSpellFiles(files);
  if (find_named_locator(files, "tsryuser.dct", out)) return 1;
  return settings_ && settings_->GetSpellUserdict(out) ? 1 : 0;
}

int TsryApp::GetSpellDatabase(Locator& out) {
  const char* name = nullptr;
  switch (GetSpellLanguage()) {
    case 5: name = "tsry_FR.dct"; break;
    case 6: name = "tsry_DE.dct"; break;
    case 16: name = "tsry_EN.dct"; break;
    default: return 0;
  }
  LocatorList files;
  GetSpellFiles(files);
  if (find_named_locator(files, name, out)) return 1;
  return settings_ && settings_->GetSpellDatabase(out) ? 1 : 0;
}

int TsryApp::GetSpellOtherDict(LocatorList& list) {
  LocatorList files;
  GetSpellFiles(files);
  Locator term;
  if (!find_named_locator(files, "TSRYTERM.DCT", term) && !(settings_ && settings_->GetSpellTerm(term))) return 0;
  list.resize(list.count() + 1);
  list[list.count() - 1] = term;
  return 1;
}

// The language of the dictionaries: "DE" 6, "FR" 5, else English (16). At most three
// characters are read, so longer values count as none.
int TsryApp::GetSpellLanguage() {
  const std::string value =
      ts::reg_get_string(HKEY_CURRENT_USER, std::string(kAppProfileKey) + "\\Spell-Check", "SpellLanguage");
  if (value == "DE") return 6;
  if (value == "FR") return 5;
  return 16;
}

int TsryApp::GetHbkAnnotDir(Locator& out, const std::string& handbook) {
  return settings_ && settings_->GetHbkAnnotDir(out, handbook) ? 1 : 0;
}

int TsryApp::GetWizardBookLocator(Locator& out) {
  if (GetQuickSheetHandbook(out)) return 1;
  assertion("quick-sheet handbook missing");
  return 0;
}

int TsryApp::GetIsNotesRefreshed() {
  std::string flag;
  return settings_ && settings_->GetIsNotesRefreshed(flag) && flag == "1" ? 1 : 0;
}
int TsryApp::SetIsNotesRefreshed(int flag) { return settings_ ? settings_->SetIsNotesRefreshed(flag) : 0; }
int TsryApp::GetUseErrorTip() {
  std::string flag;
  return settings_ && settings_->GetUseErrorTip(flag) && flag == "1" ? 1 : 0;
}
int TsryApp::SetUseErrorTip(int flag) { return settings_ ? settings_->SetUseErrorTip(flag) : 0; }

int TsryApp::flag_setting(int (tsIniFileData::*get)(int&)) {
  int value = 0;
  if (settings_ == nullptr || !(settings_->*get)(value)) {
    assertion("a switch setting cannot be read");
    return 0;
  }
  return value == 1 ? 1 : 0;
}
int TsryApp::GetUseMfcSock() { return flag_setting(&tsIniFileData::GetUseMfcSock); }
int TsryApp::GetUseWSockDll() { return flag_setting(&tsIniFileData::GetUseWSockDll); }
int TsryApp::GetUseNotesDll() { return flag_setting(&tsIniFileData::GetUseNotesDll); }
int TsryApp::GetUseHttpDll() { return flag_setting(&tsIniFileData::GetUseHttpDll); }
int TsryApp::GetUseLocDll() { return flag_setting(&tsIniFileData::GetUseLocDll); }

int TsryApp::GetAllKnownHandbooks(LocatorList& out) {
  GetHandbookFiles(out);
  LocatorList installed;
  if (settings_ && settings_->GetInstalledHandbooks(installed))
    for (int32_t i = 0; i < installed.count(); ++i) append_unique(out, installed[i]);
  Locator old;
  if (settings_ && settings_->GetOldHandbookDirectory(old)) {
    std::vector<Locator> found;
    as_folder(old).SearchDir(found, "hbk");
    for (const Locator& f : found) append_unique(out, f);
  }
  return 1;
}

int TsryApp::VerifyNotesFiles(std::string& message) {
  message = Msg("UINotesFail");
  Locator folder, program;
  TextList required;
  if (!GetNotesDirectory(folder) || !GetNotesExe(program) || !GetRequiredNotesFiles(required)) return 0;
  struct stat st {};
  std::string exe, dir;
  program.Write(exe);
  as_folder(folder).Write(dir);
  exe = ts::windows_to_posix_path(exe);
  dir = ts::windows_to_posix_path(dir);
  if (exe.empty() || ::stat(exe.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  if (dir.empty() || ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  const char* path = std::getenv("PATH");
  for (int32_t i = 0; i < required.count(); ++i) {
    const std::string& name = required[i];
    bool found = false;
    std::string folders = path ? path : "";
    for (size_t at = 0; !found && at <= folders.size();) {
      const size_t end = std::min(folders.find(':', at), folders.size());
      const std::string candidate = folders.substr(at, end - at) + "/" + name;
      found = end > at && ::stat(candidate.c_str(), &st) == 0;
      at = end + 1;
    }
    if (!found) found = ::stat((dir + (dir.back() == '/' ? "" : "/") + name).c_str(), &st) == 0;
    if (!found) {
      message = Msg("UINotesFailComp");
      return 0;
    }
  }
  return 1;
}

#define TS_APP_PASS(name, type) \
  int TsryApp::name(type& out) { return settings_ && settings_->name(out) ? 1 : 0; }
#define TS_APP_SET(name, type) \
  int TsryApp::name(const type& value) { return settings_ && settings_->name(value) ? 1 : 0; }
#include "app/tsry_app_settings.def"
#undef TS_APP_PASS
#undef TS_APP_SET

void TsryApp::set_global_precision(double value) {
  precision_ = value;
  global_precision_set_ = 1;
  max_precision_set_ = 0;
}
void TsryApp::set_max_precision(double value) {
  precision_ = value;
  global_precision_set_ = 1;
  max_precision_set_ = 1;
}
int TsryApp::is_global_precision_set(double& value) const {
  if (global_precision_set_) value = precision_;
  return global_precision_set_;
}
int TsryApp::is_max_precision_set(double& value) const {
  if (max_precision_set_) value = precision_;
  return max_precision_set_;
}

int TsryApp::should_use_old_compute_engine() { return old_engine(); }
void TsryApp::set_use_old_compute_engine(int on) { old_engine() = on; }
