#include "compiler/interning.h"

#include <gc/gc.h>

#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "gcext/gc_containers.h"
#include "gcext/ts_gc.h"
#include "values/message_keys.h"

namespace {

// Text to identifier, byte-wise ordered; the map's nodes are scanned by the collector, so the
// identifiers stay alive for the process. A key views its identifier's own name, held by the
// collector: a key of its own on the C++ heap would be reachable only through the collector's
// memory, which the leak checker does not read.
using InternTable = ts::gc_map<std::string_view, asn_identifier*, std::less<>>;

InternTable& table() {
  static InternTable* t = new InternTable();  // never destroyed: identifiers outlive exit
  return *t;
}

int32_t fresh_counter = 0;

asn_identifier* intern(std::string_view text) {
  InternTable& t = table();
  auto it = t.lower_bound(text);
  if (it != t.end() && it->first == text) return it->second;
  ts_gc_before_allocation();
  if (ts_gc_refuse_allocation()) throw keys::OUT_OF_MEMORY;
  auto* name = static_cast<char*>(GC_MALLOC_ATOMIC(text.size() + 1));
  void* block = GC_MALLOC(sizeof(asn_identifier));
  if (name == nullptr || block == nullptr) throw keys::OUT_OF_MEMORY;
  std::memcpy(name, text.data(), text.size());
  name[text.size()] = '\0';
  auto* id = new (block) asn_identifier(name);
  t.emplace_hint(it, std::string_view(name, text.size()), id);
  return id;
}

}  // namespace

asn_identifier* intern_identifier(const char* text) { return intern(text); }

asn_identifier* fresh_identifier(const char* prefix) {
  char name[16];
  size_t n = 0;
  for (; n < 2 && prefix[n] != '\0'; ++n) name[n] = prefix[n];
  char digits[12];
  size_t d = 0;
  uint32_t value = static_cast<uint32_t>(fresh_counter++);
  do {
    const uint32_t digit = value % 13;
    digits[d++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
    value /= 13;
  } while (value != 0);
  while (d > 0 && n < 15) name[n++] = digits[--d];
  name[n] = '\0';
  return intern(name);
}

void reset_fresh_names() { fresh_counter = 0; }

size_t interned_count() { return table().size(); }

asn_identifier* asn_identifier::with_affix(const char* text, bool before) const {
  std::string joined;
  if (before) {
    joined = text;
    joined += name_;
    if (name_[0] == '-') joined[std::strlen(text)] = '_';
  } else {
    joined = name_;
    joined += text;
  }
  return intern(joined);
}
