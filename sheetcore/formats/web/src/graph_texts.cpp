// The graph, axis and traces texts of a page's default graph formats.
#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>

#include "graphs/d2_graph_format.h"
#include "web/html_settings_reader.h"

namespace {

// Reads items as C sscanf does with "%d" and "%s": whitespace before each item is skipped.
class TextScanner {
 public:
  explicit TextScanner(const char* text) : p_(text != nullptr ? text : "") {}

  // A decimal integer (held to the int range); false, nothing consumed, when there is none.
  bool integer(int32_t& out) {
    skip_blanks();
    const char* q = p_;
    if (*q == '+' || *q == '-') ++q;
    if (!std::isdigit(static_cast<unsigned char>(*q))) return false;
    char* end = nullptr;
    const long long v = std::strtoll(p_, &end, 10);
    out = static_cast<int32_t>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
    p_ = end;
    return true;
  }
  // The next word, cut to `limit` characters; false when the text has none.
  bool word(std::string& out, size_t limit) {
    skip_blanks();
    const char* start = p_;
    while (*p_ != '\0' && !std::isspace(static_cast<unsigned char>(*p_))) ++p_;
    if (p_ == start) return false;
    out.assign(start, std::min(static_cast<size_t>(p_ - start), limit));
    return true;
  }
  // After one run of blanks, up to `limit` characters; false when the text has ended.
  bool characters(std::string& out, size_t limit) {
    skip_blanks();
    if (*p_ == '\0') return false;
    size_t n = 0;
    while (p_[n] != '\0' && n < limit) ++n;
    out.assign(p_, n);
    p_ += n;
    return true;
  }

 private:
  void skip_blanks() {
    while (std::isspace(static_cast<unsigned char>(*p_))) ++p_;
  }
  const char* p_;
};

// Reads the fields in order and stops at the first that does not read; the count read.
template <size_t N>
size_t read_integers(TextScanner& s, int32_t* const (&fields)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (!s.integer(*fields[i])) return i;
  return N;
}

}  // namespace

void read_graph_text(const char* text, d2_graph_format& f) {
  TextScanner s(text);
  int32_t* const fields[] = {&f.hide_arguments, &f.hide_legend, &f.axes_style,
                             &f.width,          &f.height,      &f.left_indent,
                             &f.kind,           &f.title_flags, &f.equal_scales};
  std::string title;
  if (read_integers(s, fields) == 9 && s.characters(title, kGraphTextSize - 1))
    f.set_title(title.c_str());
}

void read_axis_text(const char* text, axisFormat& a) {
  TextScanner s(text);
  int32_t* const fields[] = {&a.log_scale,  &a.grid_lines,   &a.numbered,
                             &a.autoscale,  &a.auto_grid,    &a.grid_count,
                             &a.show_markers, &a.show_label, &a.axis_option};
  std::string label;
  if (read_integers(s, fields) == 9 && s.word(label, kAxisLabelWordLimit))
    a.set_label(label.c_str());
}

void read_traces_text(const char* text, d2_graph_format& f) {
  if (text == nullptr) return;
  const std::string all = text;
  size_t start = 0;
  for (int line = 0; line < kTracesTextLines && start <= all.size(); ++line) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    const std::string one = all.substr(start, end - start);
    start = end + 1;
    trace2D& t = f.get_trace(line);
    TextScanner s(one.c_str());
    int32_t* const fields[] = {&t.symbol, &t.line_style, &t.colour,
                               &t.type,   &t.line_weight, &t.saved_weight};
    std::string name;
    const bool whole = read_integers(s, fields) == 6 && s.word(name, kTraceNameWordLimit);
    t.name.reset();
    if (whole) t.name = name;
  }
}
