#include "clipboard/clipboard_formats.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/message_texts.h"

namespace {

constexpr unsigned kFirstRegistered = 0xC000;
constexpr unsigned kLastRegistered = 0xFFFF;

std::vector<std::string>& names() {
  static std::vector<std::string> table;
  return table;
}

std::optional<ClipboardFormats>& registered() {
  static std::optional<ClipboardFormats> formats;
  return formats;
}

bool same_name(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string name_as_is(const char* name) { return name; }
std::string name_of_message(const char* key) { return Msg(key); }

ClipboardFormats register_all() {
  ClipboardFormats f;
#define TS_REGISTER_CLIPBOARD_FORMAT(member, how, name) f.member = RegisterClipboardFormat(how(name));
  TS_WORKSHEET_CLIPBOARD_FORMATS(TS_REGISTER_CLIPBOARD_FORMAT)
#undef TS_REGISTER_CLIPBOARD_FORMAT
  return f;
}

}  // namespace

ClipFormat RegisterClipboardFormat(const std::string& name) {
  if (name.empty()) return 0;
  auto& table = names();
  for (size_t i = 0; i < table.size(); ++i)
    if (same_name(table[i], name)) return static_cast<ClipFormat>(kFirstRegistered + i);
  if (kFirstRegistered + table.size() > kLastRegistered) return 0;
  table.push_back(name);
  return static_cast<ClipFormat>(kFirstRegistered + table.size() - 1);
}

std::string GetClipboardFormatName(ClipFormat format) {
  const auto& table = names();
  if (format < kFirstRegistered || format - kFirstRegistered >= table.size()) return {};
  return table[format - kFirstRegistered];
}

const ClipboardFormats& clipboard_formats() {
  auto& f = registered();
  if (!f) f = register_all();
  return *f;
}

void reset_clipboard_formats() {
  names().clear();
  registered().reset();
}
