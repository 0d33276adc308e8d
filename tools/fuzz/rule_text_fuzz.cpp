// Rule text: engines built from any text, read as a stream and as a table of clause texts,
// with bodies as written and reversed, never crash, fail only in their documented ways, and
// answer the heads of their own clauses within small limits, the same way when asked twice.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz_collector.h"
#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "rules/anylog.h"
#include "rules/builtin_predicate.h"
#include "rules/rule_text_reader.h"
#include "values/allocator.h"
#include "values/message_keys.h"
#include "values/views.h"

namespace {

ItsAllocator* allocator() { return fuzz::collector(); }

using fuzz::fail;

// Keys the engine may throw while building or answering.
bool documented_key(const char* key) {
  const std::string k = key;
  return k == keys::BAD_FORMAT || k == keys::BAD_NUMBER ||
         k == keys::AT_MUST_BE_FOLLOWED_BY_STRING || k == keys::EXPECTED_LIST ||
         k == keys::UNRESOLVED_VAR_USED_AS_PREDICATE;
}

// Builds an engine, or null when the text is refused in a documented way.
template <class Make>
std::unique_ptr<AnyLog> build(Make make) {
  try {
    return make();
  } catch (const char* key) {
    if (!documented_key(key)) fail("unexpected key while building:", key);
  } catch (const AnyLogLimitError&) {
  } catch (const std::logic_error& e) {
    if (std::string(e.what()) != "reverse_clause: bad input") fail("unexpected logic error:", e.what());
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).rfind(keys::UNRESOLVED_PREDICATE, 0) != 0)
      fail("unexpected runtime error:", e.what());
  }
  return nullptr;
}

// The answer as text: "false", or the bound names with the kinds of their values.
std::string answer(AnyLog& engine, Anyval* goal) {
  try {
    const QueryResult r = engine.query(goal);
    if (!r.success) {
      if (!r.bindings.empty()) fail("bindings on failure");
      return "false";
    }
    std::string text = "true";
    for (const auto& [name, value] : r.bindings) {
      if (value == nullptr) fail("null binding for", name);
      text += " " + name + ":" + std::to_string(static_cast<const sAnyval*>(value)->type);
    }
    return text;
  } catch (const AnyLogLimitError&) {
    return "limit";
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).rfind(keys::UNRESOLVED_PREDICATE, 0) != 0)
      fail("unexpected runtime error:", e.what());
    return "unresolved";
  } catch (const char* key) {
    if (!documented_key(key)) fail("unexpected key while answering:", key);
    return key;
  }
}

void ask_heads(AnyLog& engine, const ts::gc_vector<Anyval*>& clauses) {
  engine.set_limits({1 << 12, 20000});
  size_t asked = 0;
  for (Anyval* clause : clauses) {
    const sCons* cells = as<sList>(static_cast<sAnyval*>(clause))->_list;
    if (cells == nullptr || ++asked > 8) continue;
    Anyval* goal = static_cast<Anyval*>(cells->_hd);
    const std::string first = answer(engine, goal);
    if (answer(engine, goal) != first) fail("a repeated query answered differently");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ItsAllocator* gc = allocator();

  // The values of the text, as the stream engine reads them.
  ts::gc_vector<Anyval*> clauses;  // scanned: the values live only here
  {
    std::istringstream in(text);
    RuleTextReader reader(gc, in);
    for (size_t reads = 0;; ++reads) {
      if (reads > size + 1) fail("the reader does not advance");
      Anyval* v = reader.read_value();
      if (v == nullptr || static_cast<const sAnyval*>(v)->type != List) break;
      clauses.push_back(v);
    }
  }

  for (int reverse = 0; reverse < 2; ++reverse) {
    const builtin_list* extra = reverse ? &mathml_builtin_predicates() : nullptr;
    std::istringstream in(text);
    if (auto engine = build([&] { return std::make_unique<AnyLog>(in, reverse, extra); }))
      ask_heads(*engine, clauses);
  }

  // The text's lines as a table of clause texts.
  std::vector<std::string> lines;
  std::istringstream split(text);
  for (std::string line; std::getline(split, line) && lines.size() < 64;) lines.push_back(line);
  std::vector<const char*> table;
  for (const std::string& line : lines) table.push_back(line.c_str());
  table.push_back(nullptr);
  if (auto engine = build([&] { return std::make_unique<AnyLog>(table.data(), 0, nullptr); }))
    ask_heads(*engine, clauses);
  return 0;
}
