// The library object `theDll`: start-up and exit of the worksheet library, idle time for
// modeless dialogs, lazily made catalogues, the settings data handed to the application
// object, and small services over locators.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "records/directory_cache.h"
#include "settings/settings_store.h"

class CIdleTimeEvent;

class CSheetCore {
 public:
  CSheetCore();
  virtual ~CSheetCore();
  CSheetCore(const CSheetCore&) = delete;
  CSheetCore& operator=(const CSheetCore&) = delete;

  // Leaves every open busy section and reports the error (when given); answers 0.
  virtual long ProcessWndProcException(const std::exception* error);
  virtual int ExitInstance();
  virtual int OnDDECommand(const char*) { return 0; }

  int InitInstance();
  int OnIdle(long count);

  void AddIdleTimeObject(CIdleTimeEvent* object);
  void RemoveIdleTimeObject(CIdleTimeEvent* object);
  int idle_object_count() const { return idle_ ? static_cast<int>(idle_->size()) : 0; }

  CDirectoryCache* GetDirCache();
  WinIniFileData* settings_data() { return settings_.get(); }

  // The local working folder without protocol, or null (with `out` emptied).
  const char* GetLocalWorkingDirectory(std::string& out);
  // The annotation folder of an e-book, or null (with `out` emptied).
  const char* GetAnnotDir(std::string& out, const std::string& document_name);
  int GetFileType(const std::string& path);
  int GetFileFromWeb(const std::string& url_or_path, std::string& bytes);
  void GetHandbookList(std::vector<std::string>& list);
  static unsigned TsryResourcesID() { return 128; }
  void SetAuthorMode();
  static int IsCalculating();
  int topmost_worksheet_view_number() const { return -1; }

  // The older help files resolved at start-up against the program's folder.
  static constexpr int kHelpFiles = 7;
  const std::string& help_file(int i) const { return help_files_[static_cast<size_t>(i)]; }

  int& GetImpliedMultiply() { return implied_multiply_; }
  void SetImpliedMultiply(const int& v) { implied_multiply_ = v; }
  int GetPrettyEquals() const { return pretty_equals_; }
  void SetPrettyEquals(int v) { pretty_equals_ = v; }
  int GetPrettyConstraint() const { return pretty_constraint_; }
  void SetPrettyConstraint(int v) { pretty_constraint_ = v; }
  int GetPrettyGlobeq() const { return pretty_globeq_; }
  void SetPrettyGlobeq(int v) { pretty_globeq_ = v; }
  int GetPrettyLAssign() const { return pretty_lassign_; }
  void SetPrettyLAssign(int v) { pretty_lassign_ = v; }
  int GetCtxtEqual() const { return ctxt_equal_; }
  void SetCtxtEqual(int v) { ctxt_equal_ = v; }
  void* main_window = nullptr;

 private:
  int implied_multiply_ = 0;
  int pretty_equals_ = 0;
  int pretty_constraint_ = 0;
  int pretty_globeq_ = 0;
  int pretty_lassign_ = 0;
  int ctxt_equal_ = 1;
  std::unique_ptr<std::vector<CIdleTimeEvent*>> idle_;
  std::unique_ptr<WinIniFileData> settings_;
  std::unique_ptr<CDirectoryCache> dir_cache_;
  std::array<std::string, kHelpFiles> help_files_;
};

// The library object, made on first use.
CSheetCore& theDll();
// Frees it (and with it the application object); the next use makes a fresh one. Tests.
void reset_the_dll();

// The mix-in of objects that want idle time: registered with theDll while they live.
class CIdleTimeEvent {
 public:
  CIdleTimeEvent();
  virtual ~CIdleTimeEvent();
  CIdleTimeEvent(const CIdleTimeEvent&) = delete;
  CIdleTimeEvent& operator=(const CIdleTimeEvent&) = delete;
  virtual void OnIdleTime() = 0;
};
