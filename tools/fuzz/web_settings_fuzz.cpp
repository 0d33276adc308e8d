// The worksheet settings of a web page: pair lists, colours, the graph, axis and traces texts
// and the whole settings reader over any text. Pieces stay within their limits, texts stay
// terminated inside their fields and no more than 16 traces are made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphs/d2_graph_format.h"
#include "sheetcore/document.h"
#include "web/html_settings_reader.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

void check_format(d2_graph_format& f) {
  require(std::memchr(f.title, 0, sizeof f.title) != nullptr);
  require(std::memchr(f.x_axis.label, 0, sizeof f.x_axis.label) != nullptr);
  require(std::memchr(f.y_axis.label, 0, sizeof f.y_axis.label) != nullptr);
  require(f.trace_table().size() <= static_cast<size_t>(kTraceCount));
  for (const auto& [n, t] : f.trace_table())
    require(!t.name || (t.name->size() <= kTraceNameWordLimit && !t.name->empty()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0:
      for (const AttributePair& p : split_attribute_pairs(text.c_str()))
        require(p.key.size() <= kAttributePairLimit && p.value.size() <= kAttributePairLimit);
      break;
    case 1:
      parse_html_color(text.c_str());
      break;
    case 2: {
      d2_graph_format f;
      read_graph_text(text.c_str(), f);
      check_format(f);
      break;
    }
    case 3: {
      d2_graph_format f;
      read_axis_text(text.c_str(), f.x_axis);
      check_format(f);
      break;
    }
    case 4: {
      d2_graph_format f;
      read_traces_text(text.c_str(), f);
      check_format(f);
      break;
    }
    default: {
      // Every attribute holds the text.
      docDocument doc(false);
      read_document_settings(doc, [&](const char*) { return std::optional<std::string>(text); });
      SetCompStatus(0);
      break;
    }
  }
  return 0;
}
