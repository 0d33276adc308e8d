// The settings store: a fixed table of 65 typed profile values over the application profile,
// whose sections, value names and defaults are message keys. Built on first access.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/profile_value.h"

using LocatorList = tsArray<Locator>;
using TextList = tsArray<std::string>;
using Text = std::string;

// Rows of the table, by name.
enum SettingRow : int {
#define X(name, kind, naming, form) ROW_##name,
#include "settings/settings_rows.def"
#undef X
  SETTING_ROW_COUNT
};

// The application-profile source. The program's locator comes from `exe_locator`, asked on
// first use.
class IniEnv : public ExternalEnv {
 public:
  explicit IniEnv(std::function<bool(Locator&)> exe_locator) : exe_locator_(std::move(exe_locator)) {}
  bool Read(std::string& text, const std::string& section, const std::string& name) override;
  bool Write(const std::string& text, const std::string& section, const std::string& name) override;
  bool GetExeLocator(Locator& out) override;

 private:
  std::function<bool(Locator&)> exe_locator_;
};

// The container of rows.
class Profile : public ProfileType {
 public:
  Profile() = default;
  virtual ~Profile() = default;
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  virtual void Initialize() {}
  void EnsureInitialized();
  bool built() const { return built_ != 0; }
  int initialize_count() const { return initialize_count_; }
  ExternalEnv* environment() const { return env_.get(); }

  bool Get(int row, int& out);
  bool Get(int row, std::string& out);
  bool Get(int row, Locator& out);
  bool Get(int row, TextList& out);
  bool Get(int row, LocatorList& out);
  bool Set(int row, const std::string& value);
  bool Set(int row, const Locator& value);
  bool Set(int row, const TextList& value);
  bool Set(int row, const LocatorList& value);

 protected:
  std::vector<DPV> rows_;
  std::unique_ptr<ExternalEnv> env_;

 private:
  template <class T>
  bool get_row(int row, T& out);
  template <class T>
  bool set_row(int row, const T& value);

  int built_ = 0;
  int initialize_count_ = 0;
};

// The table of the settings store. A null environment maker gives an IniEnv over the
// application profile with the program locator from `exe_locator`.
class tsProfile : public Profile {
 public:
  explicit tsProfile(std::function<bool(Locator&)> exe_locator,
                     std::function<std::unique_ptr<ExternalEnv>()> make_env = nullptr)
      : exe_locator_(std::move(exe_locator)), make_env_(std::move(make_env)) {}
  void Initialize() override;

 private:
  std::function<bool(Locator&)> exe_locator_;
  std::function<std::unique_ptr<ExternalEnv>()> make_env_;
};

// The settings interface handed to the application object.
// The operations' signatures by access, between `pre` and `post` (the interface's pure virtual
// members and the store's overrides).
#define TS_SETTING_get(name, type, pre, post) pre int name(type& out) post;
#define TS_SETTING_set(name, type, pre, post) pre int name(const type& value) post;
#define TS_SETTING_flag(name, type, pre, post) pre int name(int flag) post;
#define TS_SETTING_annot(name, type, pre, post) pre int name(type& out, const std::string& handbook) post;

class tsIniFileData {
 public:
  virtual ~tsIniFileData() = default;
#define X(name, access, type, row) TS_SETTING_##access(name, type, virtual, = 0)
#include "settings/settings_ops.def"
#undef X
};

// The settings interface over the settings store.
class WinIniFileData : public tsIniFileData {
 public:
  explicit WinIniFileData(std::function<bool(Locator&)> exe_locator,
                          std::function<std::unique_ptr<ExternalEnv>()> make_env = nullptr)
      : profile_(std::make_unique<tsProfile>(std::move(exe_locator), std::move(make_env))) {}

#define X(name, access, type, row) TS_SETTING_##access(name, type, , override)
#include "settings/settings_ops.def"
#undef X
#undef TS_SETTING_get
#undef TS_SETTING_set
#undef TS_SETTING_flag
#undef TS_SETTING_annot

  Profile& profile() { return *profile_; }

 private:
  std::unique_ptr<tsProfile> profile_;
};
