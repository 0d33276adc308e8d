// The worksheet library's application object: one per process, made on first use. It starts
// and stops the library's process-wide services and answers where the program's files are,
// mostly from the settings interface handed to starting_app.
#pragma once

#include <memory>
#include <string>

#include "locators/locator.h"
#include "records/record_file.h"
#include "settings/settings_store.h"
#include "sheetcore/colors.h"

class TsryApp {
 public:
  static TsryApp& Instance();
  // Frees the object (the library's exit, tests).
  static void free_instance();
  static bool exists();

  void starting_app(const Locator& program, tsIniFileData* settings);
  void closing_app();

  // Documents are named by handles; -1 names none. A window's document takes the next number
  // when it is made and is forgotten when it goes (then it is neither current nor special).
  int new_document_handle() { return next_handle_++; }
  void forget_document(int handle);
  int current_document() const { return current_document_; }
  void set_current_document(int handle) { current_document_ = handle; }
  // The popup worksheet's document while the popup shows.
  int get_special_window() const { return special_window_; }
  void set_special_window(int handle) { special_window_ = handle; }
  bool special_window_is_curwin() const { return special_window_ != -1 && special_window_ == current_document_; }
  int find_quicksheet_handbook() const { return -1; }
  int get_handbook_window() const { return -1; }

  // The e-book clipboard: one memory record file that the e-book's start action begins for
  // writing; null while none is held.
  TSRY_FILE* handbook_clipboard() const { return handbook_clipboard_.get(); }
  // Makes the file on first use and begins it; 0 when memory runs out, and the file is gone.
  int begin_handbook_clipboard();

  // Locations: 1 with a result, else 0.
  int GetExeLocator(Locator& out);
  int GetWindowsWorkingDirectory(Locator& out);
  int GetLocalWorkingDirectory(Locator& out);
  int GetBookDirectory(Locator& out);
  void SetBookDirectory(const Locator& folder);
  int GetXfnFiles(LocatorList& out);
  int GetUserXfnFiles(LocatorList& out);
  int GetSpellFiles(LocatorList& out);
  int GetHandbookFiles(LocatorList& out);
  int GetStdPaletteFiles(LocatorList& out);
  int GetMapleFiles(LocatorList& out);
  int GetMapleDirectory(Locator& out);
  int GetMapleLib(Locator& out);
  int GetMapleInd(Locator& out);
  int GetMapleM(Locator& out);
  int GetStdPaletteLocator(Locator& out, const std::string& name);
  int GetMetaPalette(Locator& out);
  int GetReaderPalette(Locator& out);
  int GetSpellUserdict(Locator& out);
  int GetSpellDatabase(Locator& out);
  int GetSpellOtherDict(LocatorList& list);
  static int GetSpellLanguage();
  int GetHbkAnnotDir(Locator& out, const std::string& handbook);
  int GetWizardBookLocator(Locator& out);
  int GetIsNotesRefreshed();
  int SetIsNotesRefreshed(int flag);
  int GetUseErrorTip();
  int SetUseErrorTip(int flag);
  int GetUseMfcSock();
  int GetUseWSockDll();
  int GetUseNotesDll();
  int GetUseHttpDll();
  int GetUseLocDll();
  int GetAllKnownHandbooks(LocatorList& out);
  int VerifyNotesFiles(std::string& message);

#define TS_APP_PASS(name, type) int name(type& out);
#define TS_APP_SET(name, type) int name(const type& value);
#include "app/tsry_app_settings.def"
#undef TS_APP_PASS
#undef TS_APP_SET

  // Colours.
  static tsryRGBcolor GetSystemDefaultRegionBkColor() { return {255, 255, 255}; }
  static tsryRGBcolor GetSystemDefaultRegionHiliteColor() { return {255, 255, 128}; }
  static tsryRGBcolor GetSystemDefaultEquationColor() { return {0, 0, 0}; }
  static tsryRGBcolor GetSystemDefaultTextColor() { return {0, 0, 0}; }
  const tsryRGBcolor* GetAnnotationColor() const { return annotation_.get(); }
  static void SetAnnotationColor(const tsryRGBcolor& color);

  // Options.
  int is_qa_mode() const { return qa_mode_; }
  void turn_on_qa_mode() { qa_mode_ = 1; }
  int is_strict_testcase_order() const { return strict_order_; }
  void turn_on_strict_testcase_order() { strict_order_ = 1; }
  void set_global_precision(double value);
  void set_max_precision(double value);
  double get_global_precision() const { return precision_; }
  int is_global_precision_set(double& value) const;
  int is_max_precision_set(double& value) const;
  int unsupported_features_enabled() const { return unsupported_; }
  void set_unsupported_features_enabled(int on) { unsupported_ = on; }
  int get_author_mode() const { return author_mode_; }
  void set_author_mode(int on) { author_mode_ = on; }
  int maple_is_installed() const { return kernel_installed_; }
  int IsActive() const { return active_; }
  int is_paletted_display() const { return paletted_; }
  int bi4bit_bitmaps_only() const { return bi4bit_; }
  static int should_use_old_compute_engine();
  static void set_use_old_compute_engine(int on);

  tsIniFileData* settings() const { return settings_; }

 private:
  TsryApp();
  int files_of_kind(LocatorList& out, int (tsIniFileData::*files)(LocatorList&),
                    int (tsIniFileData::*folders)(LocatorList&), const char* extension_key);
  int flag_setting(int (tsIniFileData::*get)(int&));

  int current_document_ = -1;
  int next_handle_ = 1;
  int kernel_installed_ = 0;
  int active_ = 0;
  int paletted_ = 0;
  int bi4bit_ = 0;
  std::unique_ptr<tsryRGBcolor> annotation_;
  int qa_mode_ = 0;
  int global_precision_set_ = 0;
  int max_precision_set_ = 0;
  int strict_order_ = 0;
  double precision_ = 0;
  int unsupported_ = 0;
  int special_window_ = -1;
  std::unique_ptr<Locator> program_;
  int author_mode_ = 0;
  tsIniFileData* settings_ = nullptr;
  std::unique_ptr<Locator> book_folder_;
  RecordFilePtr handbook_clipboard_;
  bool started_ = false;
};

// Finds a file among locators by name and extension, ignoring case; 1 when found.
int find_named_locator(const LocatorList& list, const std::string& file_name, Locator& out);
