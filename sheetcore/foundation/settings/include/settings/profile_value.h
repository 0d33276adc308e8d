// Typed profile values: one setting read and written as text through a source of stored
// texts. Integers are decimal, locators their text form, lists a count and one text per item.
#pragma once

#include <string>
#include <variant>

#include "locators/locator.h"
#include "sheetcore/growable_arrays.h"

// Kinds of value: 0 integer, 1 text, 2 locator, 3 none.
enum ProfileKind : int { PK_INT = 0, PK_TEXT = 1, PK_LOCATOR = 2, PK_NONE = 3 };

class ProfileType {};

// The source of stored texts.
class ExternalEnv {
 public:
  virtual ~ExternalEnv() = default;
  // The stored text; true when it is not empty.
  virtual bool Read(std::string& text, const std::string& section, const std::string& name) = 0;
  virtual bool Write(const std::string& text, const std::string& section, const std::string& name) = 0;
  // The locator against which default file locations are resolved.
  virtual bool GetExeLocator(Locator& out) = 0;
};

// A typed value: single or list of int, text or locator; kind 3 holds nothing.
class ProfileValue {
 public:
  ProfileValue() = default;
  explicit ProfileValue(int v) : value_(v) {}
  explicit ProfileValue(const std::string& v) : value_(v) {}
  explicit ProfileValue(const Locator& v) : value_(v) {}
  explicit ProfileValue(const tsArray<int>& v) : value_(v) {}
  explicit ProfileValue(const tsArray<std::string>& v) : value_(v) {}
  explicit ProfileValue(const tsArray<Locator>& v) : value_(v) {}

  int kind() const;
  bool is_list() const { return value_.index() >= 4; }

  // Copies of the held value; false when the value is of another kind or list flag.
  bool get(int& out) const { return take(out); }
  bool get(std::string& out) const { return take(out); }
  bool get(Locator& out) const { return take(out); }
  bool get(tsArray<int>& out) const { return take(out); }
  bool get(tsArray<std::string>& out) const { return take(out); }
  bool get(tsArray<Locator>& out) const { return take(out); }

 private:
  template <class T>
  bool take(T& out) const {
    if (const T* held = std::get_if<T>(&value_)) {
      out = *held;
      return true;
    }
    return false;
  }

  std::variant<std::monostate, int, std::string, Locator, tsArray<int>, tsArray<std::string>,
               tsArray<Locator>>
      value_;
};

// One stored setting: its kind, where it lives and its source (not owned).
class ProfileV : public ProfileType {
 public:
  ProfileV() = default;
  // A single value under (section, value name).
  ProfileV(ExternalEnv* env, int kind, const std::string& info, const std::string& section,
           const std::string& name);
  // A list: the count under (section, count key), item i under (section, prefix + i).
  ProfileV(ExternalEnv* env, int kind, const std::string& info, const std::string& section,
           const std::string& count_key, const std::string& prefix);
  virtual ~ProfileV() = default;
  ProfileV(const ProfileV&) = default;
  ProfileV& operator=(const ProfileV&) = default;

  virtual int Get(tsArray<Locator>& out);
  virtual int Get(tsArray<std::string>& out);
  virtual int Get(tsArray<int>& out);
  virtual int Get(Locator& out);
  virtual int Get(std::string& out);
  virtual int Get(int& out);
  virtual int Set(const tsArray<Locator>& value);
  virtual int Set(const tsArray<std::string>& value);
  virtual int Set(const tsArray<int>& value);
  virtual int Set(const Locator& value);
  virtual int Set(const std::string& value);
  virtual int Set(int value);

  int kind() const { return kind_; }
  bool is_list() const { return list_ != 0; }
  const std::string& section() const { return section_; }
  const std::string& value_name() const { return name_; }
  const std::string& count_key() const { return count_key_; }
  const std::string& item_prefix() const { return prefix_; }
  const std::string& info() const { return info_; }

 private:
  template <class T>
  int read_list(tsArray<T>& out);
  template <class T>
  int write_list(const tsArray<T>& value);
  template <class T>
  int read_one(T& out, const std::string& name);
  template <class T>
  int write_one(const T& value, const std::string& name);

  int kind_ = PK_NONE;
  std::string info_;
  std::string section_;
  std::string count_key_;
  std::string name_;
  std::string prefix_;
  ExternalEnv* env_ = nullptr;
  int list_ = 0;
};

// A stored setting with a default that stands in when nothing usable is stored.
class DPV : public ProfileV {
 public:
  DPV() = default;
  DPV(ExternalEnv* env, int kind, const std::string& info, const std::string& section,
      const std::string& name, const ProfileValue& def);
  DPV(ExternalEnv* env, int kind, const std::string& info, const std::string& section,
      const std::string& count_key, const std::string& prefix, const ProfileValue& def);

  using ProfileV::Set;
  int Get(tsArray<Locator>& out) override { return with_default(out); }
  int Get(tsArray<std::string>& out) override { return with_default(out); }
  int Get(tsArray<int>& out) override { return with_default(out); }
  int Get(Locator& out) override { return with_default(out); }
  int Get(std::string& out) override { return with_default(out); }
  int Get(int& out) override { return with_default(out); }

  const ProfileValue& default_value() const { return default_; }

 private:
  template <class T>
  int with_default(T& out) {
    if (ProfileV::Get(out)) return 1;
    return default_.get(out) ? 1 : 0;
  }

  ProfileValue default_;
};

// The text forms shared by both directions.
std::string profile_text(int value);
std::string profile_text(const std::string& value);
std::string profile_text(const Locator& value);
bool profile_parse(const std::string& text, int& out);
bool profile_parse(const std::string& text, std::string& out);
bool profile_parse(const std::string& text, Locator& out);
