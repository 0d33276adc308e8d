#include "sheetdialogs/developer_views.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "settings/settings_store.h"
#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace developer_views {

std::string hex_address(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRIxPTR, reinterpret_cast<uintptr_t>(p));
  return text;
}

int& io_option_slot() {
  static int flag = 1;
  return flag;
}

}  // namespace developer_views

int io_option_flag() { return developer_views::io_option_slot(); }
void set_io_option_flag(int flag) { developer_views::io_option_slot() = flag; }
void reset_io_option_flag() { developer_views::io_option_slot() = 1; }

IOPageValues load_io_page(tsIniFileData& settings) {
  IOPageValues page;
  page.flag = io_option_flag() == 0 ? 1 : 0;
  std::string stored;
  // Nothing is read from the text; the page writes back what it holds: nothing.
  if (settings.GetPrefPage0(stored) != 0 && !stored.empty()) settings.SetPrefPage0(std::string());
  set_io_option_flag(page.flag == 0 ? 1 : 0);
  return page;
}

std::string equation_debug_tree(const tree* node, const tree* current, int depth) {
  if (node == nullptr) return {};
  const bool name = node->NTYPE() == nw::NAME;
  std::string out;
  if (name) out = node->text_or_empty()[0] != '\0' ? "\"" + std::string(node->text_or_empty()) + "\"" : "NAME";
  else out = node_type_name(node->NTYPE());
  if (node == current) out += "<<<===";
  if (name) return out;
  const std::string indent(static_cast<size_t>(depth) * 10, ' ');
  if ((node->type & HAS_LEFT_OPERAND) != 0 && node->left != nullptr)
    out += "\r\n" + indent + equation_debug_tree(node->left, current, depth + 1);
  if ((node->type & HAS_RIGHT_OPERAND) != 0 && node->right != nullptr)
    out += "\r\n" + indent + equation_debug_tree(node->right, current, depth + 1);
  return out;
}

std::string equation_debug_text(const eqRegion& region) {
  const tree* current = region.getCurrentNode();
  return "addr = " + developer_views::hex_address(&region) + "\r\ncnstr = " + developer_views::hex_address(current) +
         "\r\n" + equation_debug_tree(region.expression(), current, 0);
}

std::optional<std::string> equation_debug_text_of(docDocument& doc, uint64_t region_identity) {
  docRegion* region = find_region_by_undo_identity(doc, region_identity);
  const eqRegion* equation = region != nullptr ? region->castToEq() : nullptr;
  if (equation == nullptr) return std::nullopt;
  return equation_debug_text(*equation);
}

DebugPageValues load_developer_pages(tsIniFileData& settings) {
  std::string stored;
  if (settings.GetPrefDebugPage(stored) == 0) stored.clear();
  const DebugPageValues values = DebugPageValues::parse(stored);
  // Written only when the normal form differs: the same text again changes nothing.
  if (values.format() != stored) settings.SetPrefDebugPage(values.format());
  load_io_page(settings);
  return values;
}

DebugPageValues DebugPageValues::parse(const std::string& text) {
  DebugPageValues v;
  std::istringstream in(text);
  for (int& flag : v.flags)
    if (!(in >> flag)) return v;
  long long number = 0;
  if (in >> number && number >= 0 && number <= 0xFFFFFFFFLL) v.number = static_cast<unsigned>(number);
  return v;
}

std::string DebugPageValues::format() const {
  std::string out;
  for (int flag : flags) out += std::to_string(flag) + " ";
  return out + std::to_string(number) + " ";
}

std::optional<unsigned> DebugPageValues::read_number(const std::string& typed) {
  std::istringstream in(typed);
  long long value = 0;
  std::string rest;
  if (!(in >> value) || (in >> rest)) return std::nullopt;
  if (value < kMinNumber || value > kMaxNumber) return std::nullopt;
  return static_cast<unsigned>(value);
}

void DebugPageValues::set_flag(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(flags.size())) return;
  flags[static_cast<size_t>(index)] = on ? 1 : 0;
  if (index == 4 && on) flags[1] = 1;
}
