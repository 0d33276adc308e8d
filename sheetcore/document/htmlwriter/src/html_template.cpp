// Copying a page template around the worksheet's content.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string_view>

#include "htmlwriter/html_writer.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"

namespace {

constexpr const char* kBeginTitle = "<!-- #BeginEditable \"Title\" -->";
constexpr const char* kBeginHeaders = "<!-- #BeginEditable \"MathMLheaders\" -->";
constexpr const char* kBeginStyles = "<!-- #BeginEditable \"MathMLstyles\" -->";
constexpr const char* kBeginContent = "<!-- #BeginEditable \"MathMLcontent\" -->";
constexpr const char* kEndEditable = "<!-- #EndEditable -->";

bool same_line(const std::string& line, const char* marker) {
  std::string_view a(line), b(marker);
  while (!a.empty() && (a.back() == '\r' || a.back() == '\n')) a.remove_suffix(1);
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Where the name of a body start tag in the line ends, or npos.
size_t body_tag_name_end(const std::string& line) {
  static constexpr std::string_view kTag = "<body";
  for (size_t at = 0; at + kTag.size() <= line.size(); ++at) {
    const bool tag = std::equal(kTag.begin(), kTag.end(), line.begin() + static_cast<std::ptrdiff_t>(at),
                                [](char x, char y) { return x == std::tolower(static_cast<unsigned char>(y)); });
    if (!tag) continue;
    const size_t end = at + kTag.size();
    if (end == line.size() || std::isspace(static_cast<unsigned char>(line[end])) || line[end] == '>' ||
        line[end] == '/')
      return end;
  }
  return std::string::npos;
}

}  // namespace

// The template's own body tag carries the worksheet's settings, as the page's would.
void HTMLWriter::write_template_line(const std::string& line) {
  const size_t at = options_.plain || template_body_written_ ? std::string::npos : body_tag_name_end(line);
  if (at == std::string::npos) {
    write_direct(line + "\n");
    return;
  }
  template_body_written_ = true;
  write_direct(line.substr(0, at) + " ");
  format_.write_document_attributes();
  write_direct(line.substr(at) + "\n");
}

std::string HTMLWriter::next_template_line(bool& ok) {
  std::string line;
  ok = template_ != nullptr && static_cast<bool>(std::getline(*template_, line));
  if (ok && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void HTMLWriter::close_template() { template_.reset(); }

void HTMLWriter::skip_to_end_editable() {
  bool ok = true;
  while (ok) {
    const std::string line = next_template_line(ok);
    if (ok && same_line(line, kEndEditable)) {
      write_direct(line + "\n");
      return;
    }
  }
}

void HTMLWriter::write_template_title() {
  if (options_.title.empty()) return;
  write_direct("<title>\n" + html_escape_attribute(options_.title) + "\n</title>\n");
  skip_to_end_editable();
}

void HTMLWriter::write_template_headers(bool mathml) {
  if (mathml) write_generator_metas(mathml);
  skip_to_end_editable();
}

void HTMLWriter::write_template_styles(const std::string& background_color) {
  write_style_start(background_color);
  write_style_classes(gui_ != nullptr && gui_->get_doc() != nullptr ? &gui_->get_doc()->text_state() : nullptr);
  end_style();
  skip_to_end_editable();
}

bool HTMLWriter::copy_template_head(bool mathml, const std::string& background_color) {
  if (options_.template_name.empty()) return false;
  template_ = std::make_unique<std::ifstream>(options_.template_name, std::ios::binary);
  template_body_written_ = false;
  if (!*template_) {
    close_template();
    return false;
  }
  try {
    bool ok = true;
    for (;;) {
      const std::string line = next_template_line(ok);
      if (!ok) break;
      write_template_line(line);
      if (same_line(line, kBeginTitle)) write_template_title();
      else if (same_line(line, kBeginHeaders)) write_template_headers(mathml);
      else if (same_line(line, kBeginStyles)) write_template_styles(background_color);
      else if (same_line(line, kBeginContent)) {
        // A template without a body tag of its own: the settings come before the regions.
        if (!options_.plain && !template_body_written_) begin_body();
        return true;
      }
    }
  } catch (...) {  // a template that fails part-way: the page goes on without it
  }
  close_template();
  return true;
}

void HTMLWriter::copy_template_tail() {
  if (template_ == nullptr) return;
  try {
    skip_to_end_editable();
    bool ok = true;
    for (;;) {
      const std::string line = next_template_line(ok);
      if (!ok) break;
      write_direct(line + "\n");
    }
  } catch (...) {  // the rest of the template is left out
  }
  close_template();
}
