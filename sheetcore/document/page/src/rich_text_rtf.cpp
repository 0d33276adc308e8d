// The rich-text stream of header and footer parts: a reader that follows groups, control
// words and the font and colour tables into formatted runs, and the writer of the stream the
// rich-edit control stores.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <string_view>

#include "sheetcore/rich_text.h"

namespace rich_text_rtf {

// Where the text of a group goes.
enum class Dest { text, hidden, font_table, color_table };

struct GroupState {
  RichCharFormat format;
  ParaAlign align = ParaAlign::left;
  Dest dest = Dest::text;
  int skip_after_unicode = 1;  // \ucN
};

// Deeper groups than this keep the state of the group around them: the stack stays small on
// hostile input.
constexpr size_t kMaxDepth = 200;
constexpr size_t kMaxFaceLength = 64;
constexpr int kMaxHalfPoints = 3276;

constexpr std::string_view kHiddenDestinations[] = {
    "stylesheet", "info",      "pict",     "object",       "header",    "footer",       "headerl",
    "headerr",    "headerf",   "footerl",  "footerr",      "footerf",   "footnote",     "fldinst",
    "listtable",  "listoverridetable",     "revtbl",       "rsidtbl",   "themedata",    "datastore",
    "latentstyles", "xmlnstbl", "nonshppict", "shp",        "bkmkstart", "bkmkend",      "pntext",
    "pntxta",     "pntxtb",    "colorschememapping",       "generator", "filetbl",      "pgdsctbl",
};

class Reader {
 public:
  Reader(std::string_view rtf, const RichCharFormat& format, ParaAlign align) : rtf_(rtf), initial_(format) {
    state_.format = format;
    state_.align = align;
    out_.emplace_back();
    out_.back().align = align;
  }

  std::vector<RichParagraph> read() {
    while (at_ < rtf_.size()) {
      const char c = rtf_[at_++];
      if (c == '{') {
        open_group();
      } else if (c == '}') {
        close_group();
      } else if (c == '\\') {
        escape();
      } else if (c != '\r' && c != '\n') {
        character(c);
      }
    }
    return std::move(out_);
  }

 private:
  void open_group() {
    if (stack_.size() >= kMaxDepth) {
      ++overflow_;
      return;
    }
    stack_.push_back(state_);
  }

  void close_group() {
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (state_.dest == Dest::font_table) end_face();
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
  }

  bool shown() const { return state_.dest == Dest::text; }

  // The paragraph text goes into: the last one begun.
  ParaAlign& current_align() { return pending_.empty() ? out_.back().align : pending_.back(); }

  void escape() {
    if (at_ >= rtf_.size()) {
      character('\\');
      return;
    }
    const char n = rtf_[at_];
    if (std::isalpha(static_cast<unsigned char>(n))) {
      control_word();
      return;
    }
    ++at_;
    switch (n) {
      case '*': state_.dest = Dest::hidden; return;
      case '~': character(' '); return;
      case '_': character('-'); return;
      case '-': return;
      case '\r':
      case '\n': paragraph(); return;
      case '\'': {
        const auto hex = [](char h) { return std::isxdigit(static_cast<unsigned char>(h)) != 0; };
        if (at_ + 1 < rtf_.size() && hex(rtf_[at_]) && hex(rtf_[at_ + 1])) {
          int value = 0;
          std::from_chars(rtf_.data() + at_, rtf_.data() + at_ + 2, value, 16);
          at_ += 2;
          character(static_cast<char>(value));
        } else {
          character('\'');
        }
        return;
      }
      default: character(n); return;
    }
  }

  void control_word() {
    const size_t start = at_;
    while (at_ < rtf_.size() && at_ - start < 32 && std::isalpha(static_cast<unsigned char>(rtf_[at_]))) ++at_;
    const std::string_view word = rtf_.substr(start, at_ - start);
    bool has_number = false;
    long number = 0;
    const size_t digits = at_;
    if (at_ < rtf_.size() && rtf_[at_] == '-') ++at_;
    while (at_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[at_]))) ++at_;
    if (at_ > digits && !(at_ == digits + 1 && rtf_[digits] == '-')) {
      has_number = true;
      // Out-of-range numbers count as the largest the word could mean.
      const size_t length = std::min<size_t>(at_ - digits, 10);
      if (std::from_chars(rtf_.data() + digits, rtf_.data() + digits + length, number).ec != std::errc())
        number = 0;
    } else {
      at_ = digits;
    }
    if (at_ < rtf_.size() && rtf_[at_] == ' ') ++at_;
    apply(word, has_number, number);
  }

  void apply(std::string_view word, bool has_number, long number) {
    RichCharFormat& f = state_.format;
    const bool on = !has_number || number != 0;
    if (word == "par" || word == "line") {
      paragraph();
    } else if (word == "tab") {
      character('\t');
    } else if (word == "fonttbl") {
      state_.dest = Dest::font_table;
    } else if (word == "colortbl") {
      state_.dest = Dest::color_table;
    } else if (std::find(std::begin(kHiddenDestinations), std::end(kHiddenDestinations), word) !=
               std::end(kHiddenDestinations)) {
      state_.dest = Dest::hidden;
    } else if (word == "f" && has_number) {
      if (state_.dest == Dest::font_table) {
        end_face();
        font_number_ = number;
        in_face_ = true;
      } else if (const auto face = fonts_.find(number); face != fonts_.end()) {
        f.face = face->second;
      }
    } else if (word == "deff" && has_number) {
      default_font_ = number;
    } else if (word == "fs" && has_number) {
      if (number > 0 && number <= kMaxHalfPoints) f.size_twips = static_cast<int>(number) * 10;
    } else if (word == "b") {
      f.bold = on;
    } else if (word == "i") {
      f.italic = on;
    } else if (word == "ul") {
      f.underline = on;
    } else if (word == "ulnone") {
      f.underline = false;
    } else if (word == "strike") {
      f.strikeout = on;
    } else if (word == "cf" && has_number) {
      f.color = number >= 0 && static_cast<size_t>(number) < colors_.size() ? colors_[static_cast<size_t>(number)] : 0;
    } else if (word == "plain") {
      plain();
    } else if (word == "pard" || word == "ql" || word == "qj") {
      align(ParaAlign::left);
    } else if (word == "qc") {
      align(ParaAlign::centre);
    } else if (word == "qr") {
      align(ParaAlign::right);
    } else if (word == "red" || word == "green" || word == "blue") {
      const uint32_t channel = static_cast<uint32_t>(std::clamp<long>(number, 0, 255));
      const int shift = word == "red" ? 16 : word == "green" ? 8 : 0;
      color_ = (color_ & ~(0xFFu << shift)) | (channel << shift);
    } else if (word == "uc" && has_number) {
      state_.skip_after_unicode = static_cast<int>(std::clamp<long>(number, 0, 8));
    } else if (word == "u" && has_number) {
      const long code = number < 0 ? number + 65536 : number;
      character(code >= 0 && code < 256 ? static_cast<char>(code) : '?');
      skip_ = state_.skip_after_unicode;
    } else if (word == "lquote" || word == "rquote") {
      character('\'');
    } else if (word == "ldblquote" || word == "rdblquote") {
      character('"');
    } else if (word == "endash" || word == "emdash") {
      character('-');
    } else if (word == "bullet") {
      character('\xb7');
    }
  }

  void plain() {
    RichCharFormat& f = state_.format;
    const std::string face = f.face;
    f = initial_;
    f.bold = f.italic = f.underline = f.strikeout = false;
    f.color = 0;
    const auto deff = fonts_.find(default_font_);
    f.face = deff != fonts_.end() ? deff->second : face;
  }

  void align(ParaAlign a) {
    state_.align = a;
    if (shown()) current_align() = a;
  }

  void end_face() {
    if (!in_face_) return;
    in_face_ = false;
    std::string face = face_;
    face_.clear();
    while (!face.empty() && face.back() == ' ') face.pop_back();
    while (!face.empty() && face.front() == ' ') face.erase(0, 1);
    if (!face.empty()) fonts_[font_number_] = face;
  }

  // A paragraph ends here with the alignment in force; the next is made only when text
  // follows, so line ends after the last text are dropped.
  void paragraph() {
    if (!shown()) return;
    current_align() = state_.align;
    pending_.push_back(state_.align);
  }

  void character(char c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    if (state_.dest == Dest::font_table) {
      if (c == ';') {
        end_face();
      } else if (in_face_ && face_.size() < kMaxFaceLength) {
        face_ += c;
      }
      return;
    }
    if (state_.dest == Dest::color_table) {
      if (c == ';') {
        colors_.push_back(color_);
        color_ = 0;
      }
      return;
    }
    if (state_.dest != Dest::text) return;
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return;
    for (const ParaAlign a : pending_) out_.emplace_back().align = a;
    pending_.clear();
    RichParagraph& p = out_.back();
    p.align = state_.align;
    if (p.runs.empty() || !(p.runs.back().format == state_.format)) p.runs.push_back({{}, state_.format});
    p.runs.back().text += c;
  }

  std::string_view rtf_;
  size_t at_ = 0;
  const RichCharFormat initial_;
  GroupState state_;
  std::vector<GroupState> stack_;
  size_t overflow_ = 0;
  std::map<long, std::string> fonts_;
  long font_number_ = 0;
  long default_font_ = -1;
  bool in_face_ = false;
  std::string face_;
  std::vector<uint32_t> colors_;
  uint32_t color_ = 0;
  int skip_ = 0;
  std::vector<ParaAlign> pending_;
  std::vector<RichParagraph> out_;
};

// A face as the font table can hold it.
std::string table_face(const std::string& face) {
  std::string out;
  for (const char c : face)
    if (c != ';' && c != '{' && c != '}' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) out += c;
  return out.empty() ? RichCharFormat{}.face : out;
}

void append_text(std::string& out, const std::string& text) {
  static constexpr char hex[] = "0123456789abcdef";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (u >= 0x80 || u < 0x20) {
      out += "\\'";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
}

template <class T>
size_t index_of(std::vector<T>& table, const T& value) {
  const auto found = std::find(table.begin(), table.end(), value);
  if (found != table.end()) return static_cast<size_t>(found - table.begin());
  table.push_back(value);
  return table.size() - 1;
}

}  // namespace rich_text_rtf

std::vector<RichParagraph> parse_rtf(const std::string& rtf, const RichCharFormat& format, ParaAlign align) {
  return rich_text_rtf::Reader(rtf, format, align).read();
}

std::string write_rtf(const std::vector<RichParagraph>& paragraphs) {
  using namespace rich_text_rtf;
  std::vector<std::string> faces;
  std::vector<uint32_t> colors;
  for (const RichParagraph& p : paragraphs)
    for (const RichRun& run : p.runs) {
      index_of(faces, table_face(run.format.face));
      if (run.format.color != 0) index_of(colors, run.format.color);
    }
  if (faces.empty()) faces.push_back(RichCharFormat{}.face);
  std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl";
  for (size_t i = 0; i < faces.size(); ++i) out += "{\\f" + std::to_string(i) + " " + faces[i] + ";}";
  out += "}";
  if (!colors.empty()) {
    out += "{\\colortbl ;";
    for (const uint32_t c : colors)
      out += "\\red" + std::to_string(c >> 16 & 0xFF) + "\\green" + std::to_string(c >> 8 & 0xFF) + "\\blue" +
             std::to_string(c & 0xFF) + ";";
    out += "}";
  }
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    const RichParagraph& p = paragraphs[i];
    if (i > 0) out += "\\par";
    out += p.align == ParaAlign::centre ? "\\pard\\qc" : p.align == ParaAlign::right ? "\\pard\\qr" : "\\pard\\ql";
    for (const RichRun& run : p.runs) {
      const RichCharFormat& f = run.format;
      out += "\\plain\\f" + std::to_string(index_of(faces, table_face(f.face)));
      out += "\\fs" + std::to_string(std::clamp(f.size_twips / 10, 1, kMaxHalfPoints));
      if (f.bold) out += "\\b";
      if (f.italic) out += "\\i";
      if (f.underline) out += "\\ul";
      if (f.strikeout) out += "\\strike";
      if (f.color != 0) out += "\\cf" + std::to_string(index_of(colors, f.color) + 1);
      out += ' ';
      append_text(out, run.text);
    }
  }
  return out + "}";
}

std::string rtf_plain_text(const std::string& rtf) {
  std::string out;
  const std::vector<RichParagraph> paragraphs = parse_rtf(rtf);
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) out += '\n';
    for (const RichRun& run : paragraphs[i].runs) out += run.text;
  }
  return out;
}
