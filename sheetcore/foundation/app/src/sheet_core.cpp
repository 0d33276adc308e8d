#include "app/sheet_core.h"

#include <algorithm>
#include <cfenv>

#include "app/busy_section.h"
#include "app/tsry_app.h"
#include "locators/locator.h"
#include "locators/web_services.h"
#include "names/local_names.h"
#include "platform/windows_path.h"
#include "records/busy_hooks.h"
#include "sheetcore/message_boxes.h"
#include "valuehelpers/structured_exceptions.h"
#include "webdav/dav_resource.h"

namespace {

std::unique_ptr<CSheetCore>& the_dll() {
  static std::unique_ptr<CSheetCore> dll;
  return dll;
}

bool program_locator(Locator& out) { return TsryApp::Instance().GetExeLocator(out) != 0; }

// Clears library_initialising on every way out of InitInstance.
class InitialisingScope {
 public:
  InitialisingScope() { set_library_initialising(1); }
  ~InitialisingScope() { set_library_initialising(0); }
  InitialisingScope(const InitialisingScope&) = delete;
  InitialisingScope& operator=(const InitialisingScope&) = delete;
};

constexpr const char* kHelpNames[CSheetCore::kHelpFiles] = {
    "tech.hlp", "tsry.hlp", "tsry.hlp>dbox", "tsrykey.hlp", "tsquick.hlp", "tutorial\\tutorial.exe", "GETSTART"};

}  // namespace

CSheetCore::CSheetCore()
    : idle_(std::make_unique<std::vector<CIdleTimeEvent*>>()),
      settings_(std::make_unique<WinIniFileData>(program_locator)) {}

CSheetCore::~CSheetCore() = default;

int CSheetCore::InitInstance() {
  InitialisingScope initialising;
  install_se_translator();
  std::fesetenv(FE_DFL_ENV);
  const std::string program = module_file_name(nullptr);
  const Locator exe(program.empty() ? std::string() : ts::posix_to_windows_path(program));
  TsryApp::Instance().starting_app(exe, settings_.get());
  Locator resolved_exe;
  if (TsryApp::Instance().GetExeLocator(resolved_exe)) {
    for (int i = 0; i < kHelpFiles; ++i) {
      Locator help;
      std::string text;
      if (resolved_exe.LResolve(help, kHelpNames[i]) && help.WriteNoProtocol(text, 0)) help_files_[static_cast<size_t>(i)] = text;
    }
  }
  install_busy_hooks();
  install_web_services_dav();
  std::fesetenv(FE_DFL_ENV);
  return 1;
}

int CSheetCore::ExitInstance() {
  if (TsryApp::exists()) {
    TsryApp::Instance().closing_app();
    TsryApp::free_instance();
  }
  reset_name_translations();
  dir_cache_.reset();
  settings_.reset();
  idle_.reset();
  reset_busy_hooks();
  reset_web_services();
  return 0;
}

int CSheetCore::OnIdle(long count) {
  if (count == 1) return 1;
  const unsigned long i = static_cast<unsigned long>(count - 2);
  if (!idle_ || i >= idle_->size()) return 0;
  try {
    (*idle_)[i]->OnIdleTime();
  } catch (...) {
    return 0;
  }
  return 1;
}

void CSheetCore::AddIdleTimeObject(CIdleTimeEvent* object) {
  if (idle_) idle_->push_back(object);
}

void CSheetCore::RemoveIdleTimeObject(CIdleTimeEvent* object) {
  if (idle_) idle_->erase(std::remove(idle_->begin(), idle_->end(), object), idle_->end());
}

long CSheetCore::ProcessWndProcException(const std::exception* error) {
  while (busy_flag()) end_busy();
  if (error != nullptr) show_error(error->what());
  return 0;
}

CDirectoryCache* CSheetCore::GetDirCache() {
  if (!dir_cache_) dir_cache_ = std::make_unique<CDirectoryCache>();
  return dir_cache_.get();
}

const char* CSheetCore::GetLocalWorkingDirectory(std::string& out) {
  Locator folder;
  out.clear();
  if (TsryApp::Instance().settings() == nullptr || !TsryApp::Instance().settings()->GetLocalWorkingDirectory(folder) ||
      !folder.WriteNoProtocol(out, 0)) {
    out.clear();
    return nullptr;
  }
  return out.c_str();
}

const char* CSheetCore::GetAnnotDir(std::string& out, const std::string& document_name) {
  Locator folder;
  out.clear();
  if (!TsryApp::Instance().GetHbkAnnotDir(folder, document_name) || !folder.Write(out)) {
    out.clear();
    return nullptr;
  }
  return out.c_str();
}

int CSheetCore::GetFileType(const std::string& path) { return Locator(path).GetFileType(); }

int CSheetCore::GetFileFromWeb(const std::string& url_or_path, std::string& bytes) {
  Locator place(url_or_path);
  return place.Receive(bytes);
}

void CSheetCore::GetHandbookList(std::vector<std::string>& list) {
  LocatorList known;
  TsryApp::Instance().GetAllKnownHandbooks(known);
  for (int32_t i = 0; i < known.count(); ++i) {
    std::string text;
    known[i].Write(text);
    list.push_back(text);
  }
}

void CSheetCore::SetAuthorMode() { TsryApp::Instance().set_author_mode(1); }

int CSheetCore::IsCalculating() { return busy_counter() > 0 ? 1 : 0; }

CSheetCore& theDll() {
  if (!the_dll()) the_dll() = std::make_unique<CSheetCore>();
  return *the_dll();
}

void reset_the_dll() {
  the_dll().reset();
  TsryApp::free_instance();
}

CIdleTimeEvent::CIdleTimeEvent() { theDll().AddIdleTimeObject(this); }
CIdleTimeEvent::~CIdleTimeEvent() {
  if (the_dll()) the_dll()->RemoveIdleTimeObject(this);
}
