// Value texts (the template reader's syntax, placeholders refused) through the value-to-MathML
// component in both modes and both escapings (the first byte chooses): every text it answers
// is well-formed XML (after one unescaping when escaped), and a failure leaves no value.
// The collector, the component and the units class are created through their ProgIDs: run
// with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_collector.h"
#include "mathml/components.h"
#include "values/views.h"
#include "mathml/value_text.h"

namespace {

bool name_char(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
  return letter || (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
}

// Reads an XML name at i; false when there is none.
bool read_name(const std::string& s, size_t& i, std::string* name) {
  const size_t start = i;
  while (i < s.size() && name_char(s[i], i == start)) ++i;
  if (name) *name = s.substr(start, i - start);
  return i > start;
}

// Well-formedness as far as the writers can break it: nesting, names, quoted attribute values,
// references and the characters of text.
bool well_formed(const std::string& s) {
  std::vector<std::string> open;
  bool root_done = false;
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '<') {
      if (root_done) return false;
      ++i;
      const bool closing = i < s.size() && s[i] == '/';
      if (closing) ++i;
      std::string name;
      if (!read_name(s, i, &name)) return false;
      if (closing) {
        if (open.empty() || open.back() != name || i >= s.size() || s[i] != '>') return false;
        open.pop_back();
        ++i;
        root_done = open.empty();
        continue;
      }
      for (;;) {
        if (i < s.size() && s[i] == ' ') {
          ++i;
          if (!read_name(s, i, nullptr) || i >= s.size() || s[i] != '=') return false;
          ++i;
          if (i >= s.size() || (s[i] != '\'' && s[i] != '"')) return false;
          const char quote = s[i++];
          while (i < s.size() && s[i] != quote) {
            if (s[i] == '<') return false;
            if (s[i] == '&') {
              ++i;
              if (!read_name(s, i, nullptr) || i >= s.size() || s[i] != ';') return false;
            }
            ++i;
          }
          if (i >= s.size()) return false;
          ++i;
          continue;
        }
        break;
      }
      if (s.compare(i, 2, "/>") == 0) {
        i += 2;
        root_done = open.empty();
      } else if (i < s.size() && s[i] == '>') {
        open.push_back(name);
        ++i;
      } else {
        return false;
      }
      continue;
    }
    if (c == '&') {
      ++i;
      if (!read_name(s, i, nullptr) || i >= s.size() || s[i] != ';') return false;
      ++i;
      continue;
    }
    if (c == '>' || (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' && c != '\r'))
      return false;
    if (open.empty() && c != '\n' && c != ' ') return false;
    ++i;
  }
  return open.empty() && root_done;
}

std::string unescape_once(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, 5, "&amp;") == 0) {
      out += '&';
      i += 5;
    } else {
      out += s[i++];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ITsxComponent* const component = [] {
    void* object = nullptr;
    if (FAILED(ts::create_object(mathml::PROGID_AnyvalToMathML, ITsxComponent::iid, &object)))
      fuzz::fail("cannot create the value-to-MathML component");
    return static_cast<ITsxComponent*>(object);
  }();
  if (size == 0) return 0;
  ItsAllocator* gc = fuzz::collector();
  const bool presentation = data[0] & 1;
  const bool escaped = data[0] & 2;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  Anyval* value = nullptr;
  try {
    value = mathml::read_value_text(gc, text);
  } catch (...) {
    return 0;  // not a value text
  }
  XfnCallContext ctx{gc, nullptr};
  const intptr_t flags = (presentation ? 1 : 2) | (escaped ? 8 : 0);
  sAnyval* inputs[3] = {reinterpret_cast<sAnyval*>(flags), value, reinterpret_cast<sAnyval*>(intptr_t{4})};
  sAnyval* out = nullptr;
  const HRESULT hr = component->Eval(&ctx, presentation ? 3 : 2, inputs, &out);
  if (FAILED(hr)) {
    if (out != nullptr) fuzz::fail("a value with a failure");
    return 0;
  }
  if (out == nullptr || out->type != Str) fuzz::fail("success without a text");
  std::string xml = reinterpret_cast<const sString*>(out)->data.val;
  if (escaped) xml = unescape_once(xml);
  if (!well_formed(xml)) fuzz::fail("not well-formed XML:", xml);
  return 0;
}
