// Hive texts of the shapes that cost a reader the most for their size: deep paths of new
// keys, many values or subkeys of one key, deep headings. Shared by the memory test and the
// registry benchmark.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/registry_hive.h"

namespace ts::testing {

struct HiveShape {
  const char* name;
  std::function<std::string(size_t)> text;  // a hive text of about that many bytes
};

namespace hive_shapes_detail {

inline std::string repeat_until(size_t size, const std::string& head,
                                const std::function<std::string(size_t)>& item) {
  std::string text = head;
  for (size_t i = 0; text.size() < size; ++i) text += item(i);
  return text;
}

inline std::string deep_path(size_t levels, const std::string& first) {
  std::string path = first;
  for (size_t i = 1; i < levels; ++i) path += "\\k";
  return path;
}

}  // namespace hive_shapes_detail

inline const std::vector<HiveShape>& hive_shapes() {
  using hive_shapes_detail::deep_path;
  using hive_shapes_detail::repeat_until;
  constexpr size_t kDeepest = ts::reg::kMaxKeyDepth;
  static const std::vector<HiveShape> all = {
      {"deep paths of new keys",
       [](size_t size) {
         return repeat_until(size, "", [](size_t i) {
           return "[" + deep_path(kDeepest, "r" + std::to_string(i)) + "]\n";
         });
       }},
      {"many values of the deepest key",
       [](size_t size) {
         const std::string head = "[" + deep_path(kDeepest, std::string(255, 'n')) + "]\n";
         return repeat_until(size, head,
                             [](size_t i) { return "\"" + std::to_string(i) + "\"=dword:1\n"; });
       }},
      {"deep headings each adding one key",
       [](size_t size) {
         const std::string path = deep_path(kDeepest - 1, "r");
         return repeat_until(size, "", [&](size_t i) {
           return "[" + path + "\\" + std::to_string(i) + "]\n";
         });
       }},
      {"many keys of the root",
       [](size_t size) {
         return repeat_until(size, "", [](size_t i) { return "[" + std::to_string(i) + "]\n"; });
       }},
      {"many keys of one parent",
       [](size_t size) {
         return repeat_until(size, "", [](size_t i) { return "[p\\" + std::to_string(i) + "]\n"; });
       }},
      {"many empty values of one key",
       [](size_t size) {
         return repeat_until(size, "[k]\n",
                             [](size_t i) { return "\"" + std::to_string(i) + "\"=hex:\n"; });
       }},
  };
  return all;
}

}  // namespace ts::testing
