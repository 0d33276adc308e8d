#include "settings/profile_value.h"

#include <climits>
#include <cstdlib>

int ProfileValue::kind() const {
  switch (value_.index()) {
    case 1:
    case 4:
      return PK_INT;
    case 2:
    case 5:
      return PK_TEXT;
    case 3:
    case 6:
      return PK_LOCATOR;
    default:
      return PK_NONE;
  }
}

std::string profile_text(int value) { return std::to_string(value); }
std::string profile_text(const std::string& value) { return value; }
std::string profile_text(const Locator& value) {
  std::string text;
  value.Write(text);
  return text;
}

// The C library's decimal conversion: leading blanks, a sign, digits; no digits read as 0.
// Out-of-range numbers are clamped rather than left undefined.
bool profile_parse(const std::string& text, int& out) {
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  out = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  return true;
}
bool profile_parse(const std::string& text, std::string& out) {
  out = text;
  return true;
}
bool profile_parse(const std::string& text, Locator& out) {
  Locator read;
  if (!read.Read(text)) return false;
  out = read;
  return true;
}

ProfileV::ProfileV(ExternalEnv* env, int kind, const std::string& info, const std::string& section,
                   const std::string& name)
    : kind_(kind), info_(info), section_(section), name_(name), env_(env), list_(0) {}

ProfileV::ProfileV(ExternalEnv* env, int kind, const std::string& info, const std::string& section,
                   const std::string& count_key, const std::string& prefix)
    : kind_(kind), info_(info), section_(section), count_key_(count_key), prefix_(prefix), env_(env),
      list_(1) {}

template <class T>
int ProfileV::read_one(T& out, const std::string& name) {
  if (env_ == nullptr) return 0;
  std::string text;
  if (!env_->Read(text, section_, name) || text.empty()) return 0;
  return profile_parse(text, out) ? 1 : 0;
}

template <class T>
int ProfileV::write_one(const T& value, const std::string& name) {
  if (env_ == nullptr) return 0;
  return env_->Write(profile_text(value), section_, name) ? 1 : 0;
}

template <class T>
int ProfileV::read_list(tsArray<T>& out) {
  int count = 0;
  if (!read_one(count, count_key_)) return 0;
  out.clear();
  out.resize(0);
  for (int i = 0; i < count; ++i) {
    T item{};
    if (!read_one(item, prefix_ + std::to_string(i))) return 0;
    const int32_t at = out.count();
    out.resize(at + 1);
    out[at] = item;
  }
  return 1;
}

// Items first, the count last: a write that fails part-way leaves the stored count (and so
// the list that count describes) readable instead of a count that promises missing items.
template <class T>
int ProfileV::write_list(const tsArray<T>& value) {
  for (int32_t i = 0; i < value.count(); ++i)
    if (!write_one(value[i], prefix_ + std::to_string(i))) return 0;
  return write_one(static_cast<int>(value.count()), count_key_);
}

int ProfileV::Get(tsArray<Locator>& out) { return read_list(out); }
int ProfileV::Get(tsArray<std::string>& out) { return read_list(out); }
int ProfileV::Get(tsArray<int>& out) { return read_list(out); }
int ProfileV::Get(Locator& out) { return read_one(out, name_); }
int ProfileV::Get(std::string& out) { return read_one(out, name_); }
int ProfileV::Get(int& out) { return read_one(out, name_); }
int ProfileV::Set(const tsArray<Locator>& value) { return write_list(value); }
int ProfileV::Set(const tsArray<std::string>& value) { return write_list(value); }
int ProfileV::Set(const tsArray<int>& value) { return write_list(value); }
int ProfileV::Set(const Locator& value) { return write_one(value, name_); }
int ProfileV::Set(const std::string& value) { return write_one(value, name_); }
int ProfileV::Set(int value) { return write_one(value, name_); }

DPV::DPV(ExternalEnv* env, int kind, const std::string& info, const std::string& section,
         const std::string& name, const ProfileValue& def)
    : ProfileV(env, kind, info, section, name), default_(def) {}

DPV::DPV(ExternalEnv* env, int kind, const std::string& info, const std::string& section,
         const std::string& count_key, const std::string& prefix, const ProfileValue& def)
    : ProfileV(env, kind, info, section, count_key, prefix), default_(def) {}
