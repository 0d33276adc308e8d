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

ClipboardFormats register_all() {
  ClipboardFormats f;
  // In this order: a receiver sees the numbers in it.
  f.equation_region = RegisterClipboardFormat("Equation Region");
  f.lock_region = RegisterClipboardFormat("Lock Region");
  f.docitem_region = RegisterClipboardFormat("DocItem Region");
  f.collapsed_area = RegisterClipboardFormat("Collapsed Area");
  f.reference_region = RegisterClipboardFormat("Reference Region");
  f.bitmap_region = RegisterClipboardFormat("Bitmap Region");
  f.metafile_region = RegisterClipboardFormat("Metafile Region");
  f.rich_text = RegisterClipboardFormat(Msg("ClbFormatRichText"));
  f.own_rtf = RegisterClipboardFormat(Msg("ClbFormatTessaryRTF"));
  f.text_region = RegisterClipboardFormat("Text Region");
  f.tree_node = RegisterClipboardFormat("Tree Node");
  f.matrix = RegisterClipboardFormat("Tessary Matrix Format");
  f.table_component = RegisterClipboardFormat("Tessary Table Component Format");
  f.regions = RegisterClipboardFormat("Regions");
  f.embed_source = RegisterClipboardFormat("Embed Source");
  f.object_descriptor = RegisterClipboardFormat("Object Descriptor");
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
