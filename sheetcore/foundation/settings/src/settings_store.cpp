#include "settings/settings_store.h"

#include <cstdlib>

#include "platform/message_texts.h"
#include "settings/app_profile.h"

bool IniEnv::Read(std::string& text, const std::string& section, const std::string& name) {
  text = GetProfileString(section, name);
  return !text.empty();
}

bool IniEnv::Write(const std::string& text, const std::string& section, const std::string& name) {
  return WriteProfileString(section, name, text);
}

bool IniEnv::GetExeLocator(Locator& out) { return exe_locator_ && exe_locator_(out); }

void Profile::EnsureInitialized() {
  if (built_) return;
  ++initialize_count_;
  Initialize();
  built_ = 1;
}

template <class T>
bool Profile::get_row(int row, T& out) {
  EnsureInitialized();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  return rows_[static_cast<size_t>(row)].Get(out) != 0;
}

template <class T>
bool Profile::set_row(int row, const T& value) {
  EnsureInitialized();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  return rows_[static_cast<size_t>(row)].Set(value) != 0;
}

bool Profile::Get(int row, int& out) { return get_row(row, out); }
bool Profile::Get(int row, std::string& out) { return get_row(row, out); }
bool Profile::Get(int row, Locator& out) { return get_row(row, out); }
bool Profile::Get(int row, TextList& out) { return get_row(row, out); }
bool Profile::Get(int row, LocatorList& out) { return get_row(row, out); }
bool Profile::Set(int row, const std::string& value) { return set_row(row, value); }
bool Profile::Set(int row, const Locator& value) { return set_row(row, value); }
bool Profile::Set(int row, const TextList& value) { return set_row(row, value); }
bool Profile::Set(int row, const LocatorList& value) { return set_row(row, value); }

namespace {

enum Kind { INTEGER, TEXT, LOCATOR, TEXT_LIST, LOCATOR_LIST };
enum Naming { LITERAL, NAMED, NUMBER_LIST, OLDFILES_LIST };
enum Form { F_FILE, F_FOLDERS, F_PROGRAM, F_ABSOLUTE, F_TEXT, F_NUMBER, F_EMPTY, F_FIXED, F_NONE };

struct RowSpec {
  const char* name;
  Kind kind;
  Naming naming;
  Form form;
};

constexpr RowSpec kRows[] = {
#define X(name, kind, naming, form) {#name, kind, naming, F_##form},
#include "settings/settings_rows.def"
#undef X
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == SETTING_ROW_COUNT);

std::string text_of(const std::string& key) { return Msg(key.c_str()); }

int profile_kind(Kind k) {
  switch (k) {
    case INTEGER:
      return PK_INT;
    case TEXT:
    case TEXT_LIST:
      return PK_TEXT;
    default:
      return PK_LOCATOR;
  }
}

ProfileValue default_of(const RowSpec& row, ExternalEnv& env) {
  const std::string d = text_of(std::string(row.name) + "D");
  Locator exe;
  switch (row.form) {
    case F_FILE:
      env.GetExeLocator(exe);
      return ProfileValue(exe.LResolve(d));
    case F_FOLDERS: {
      env.GetExeLocator(exe);
      LocatorList list;
      list.resize(1);
      list[0] = exe.LResolveDir(d);
      return ProfileValue(list);
    }
    case F_PROGRAM: {
      env.GetExeLocator(exe);
      LocatorList list;
      list.resize(1);
      list[0] = exe.LResolve("");
      return ProfileValue(list);
    }
    case F_ABSOLUTE:
      return ProfileValue(Locator(d));
    case F_TEXT:
      return ProfileValue(d);
    case F_NUMBER: {
      int n = 0;
      profile_parse(d, n);
      return ProfileValue(n);
    }
    case F_EMPTY:
      if (row.kind == TEXT_LIST) return ProfileValue(TextList());
      return ProfileValue(LocatorList());
    case F_FIXED: {
      TextList list;
      list.resize(3);
      list[0] = "http:";
      list[1] = "ftp:";
      list[2] = "gopher:";
      return ProfileValue(list);
    }
    case F_NONE:
      break;
  }
  return ProfileValue();
}

}  // namespace

void tsProfile::Initialize() {
  env_ = make_env_ ? make_env_() : std::make_unique<IniEnv>(exe_locator_);
  rows_.clear();
  rows_.reserve(SETTING_ROW_COUNT);
  const std::string number = text_of("Number");
  for (const RowSpec& row : kRows) {
    const std::string name = row.name;
    const std::string section = text_of(name + "S");
    const int kind = profile_kind(row.kind);
    const ProfileValue def = default_of(row, *env_);
    switch (row.naming) {
      case LITERAL:
        rows_.emplace_back(env_.get(), kind, std::string(), section, name, def);
        break;
      case NAMED:
        rows_.emplace_back(env_.get(), kind, std::string(), section, text_of(name + "V"), def);
        break;
      case NUMBER_LIST:
        rows_.emplace_back(env_.get(), kind, std::string(), section, number, std::string(), def);
        break;
      case OLDFILES_LIST:
        rows_.emplace_back(env_.get(), kind, std::string(), section, text_of("OldFilesN"),
                           text_of("OldFilesP"), def);
        break;
    }
  }
}

// The interface: each operation one row access.
#define TS_SETTING_get(name, type, row) \
  int WinIniFileData::name(type& out) { return profile_->Get(row, out) ? 1 : 0; }
#define TS_SETTING_set(name, type, row) \
  int WinIniFileData::name(const type& value) { return profile_->Set(row, value) ? 1 : 0; }
#define TS_SETTING_flag(name, type, row) \
  int WinIniFileData::name(int flag) { return profile_->Set(row, std::string(flag ? "1" : "0")) ? 1 : 0; }
#define TS_SETTING_annot(name, type, row)
#define X(name, access, type, row) TS_SETTING_##access(name, type, row)
#include "settings/settings_ops.def"
#undef X

// The annotation folder of a handbook: "Annotate-" + name in the section of "HbkSect", no default.
int WinIniFileData::GetHbkAnnotDir(Locator& out, const std::string& handbook) {
  profile_->EnsureInitialized();
  ProfileV value(profile_->environment(), PK_LOCATOR, std::string(), text_of("HbkSect"),
                 "Annotate-" + handbook);
  return value.Get(out);
}
