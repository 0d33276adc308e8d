// The rich-edit control over a Qt text document (Qt only in this file): the text is laid out
// by Qt and each line drawn through the worksheet's drawing context.
#include "sheetcore/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cctype>
#include <cstring>

#include "draw/gdi_objects.h"
#include "draw/gdi_records.h"
#include "draw/graphics_context.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/printer_settings.h"

struct RichEditControl::Impl {
  Impl() { ensure_qt_application(); }
  QTextDocument document;
  int start = 0, end = 0;
  ParaAlign align = ParaAlign::left;
  RichCharFormat format;
};

namespace {

constexpr int TWIPS_PER_INCH = 1440;

int twips_to_logical(int twips) { return twips * SCREEN_PIXELS_PER_INCH / TWIPS_PER_INCH; }

}  // namespace

RichEditControl::RichEditControl() : impl_(std::make_unique<Impl>()) {}
RichEditControl::~RichEditControl() = default;

void RichEditControl::clear_all() {
  impl_->document.clear();
  impl_->start = impl_->end = 0;
}

void RichEditControl::set_paragraph_alignment(ParaAlign align) { impl_->align = align; }
ParaAlign RichEditControl::paragraph_alignment() const { return impl_->align; }
void RichEditControl::set_default_char_format(const RichCharFormat& format) { impl_->format = format; }
const RichCharFormat& RichEditControl::default_char_format() const { return impl_->format; }

void RichEditControl::replace_selection(const std::string& text) {
  QTextCursor cursor(&impl_->document);
  const int length = text_length();
  cursor.setPosition(std::min(impl_->start, length));
  cursor.setPosition(std::min(impl_->end, length), QTextCursor::KeepAnchor);
  cursor.insertText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  impl_->start = impl_->end = cursor.position();
}

namespace {

// The number after a control word at `at` (past its letters), or -1.
int control_number(const std::string& rtf, size_t at) {
  size_t j = at;
  while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) ++j;
  if (j == at || j - at > 6) return -1;
  return std::stoi(rtf.substr(at, j - at));
}

// Whether the control word `word` (with a backslash) stands at `at`, not followed by a letter.
bool control_word_at(const std::string& rtf, size_t at, const char* word) {
  const size_t n = std::strlen(word);
  if (rtf.compare(at, n, word) != 0) return false;
  return at + n >= rtf.size() || !std::isalpha(static_cast<unsigned char>(rtf[at + n]));
}

}  // namespace

void RichEditControl::stream_in_rtf(const std::string& rtf) {
  RichCharFormat& f = impl_->format;
  const size_t table = rtf.find("\\fonttbl");
  if (table != std::string::npos) {
    // The first face of the font table: the text before its semicolon.
    size_t at = rtf.find(' ', table + 8);
    const size_t end = at != std::string::npos ? rtf.find(';', at) : std::string::npos;
    if (end != std::string::npos && end - at < 64) {
      std::string face = rtf.substr(at + 1, end - at - 1);
      if (!face.empty() && face.find_first_of("\\{}") == std::string::npos) f.face = face;
    }
  }
  for (size_t at = rtf.find('\\'); at != std::string::npos; at = rtf.find('\\', at + 1)) {
    if (control_word_at(rtf, at, "\\qc")) impl_->align = ParaAlign::centre;
    if (control_word_at(rtf, at, "\\qr")) impl_->align = ParaAlign::right;
    if (control_word_at(rtf, at, "\\ql")) impl_->align = ParaAlign::left;
    if (rtf.compare(at, 3, "\\fs") == 0) {
      const int half_points = control_number(rtf, at + 3);
      if (half_points > 0 && half_points <= 3276) f.size_twips = half_points * 10;
    }
    // "\\b" and "\\i" switch on, "\\b0" and "\\i0" off.
    if (control_word_at(rtf, at, "\\b")) f.bold = control_number(rtf, at + 2) != 0;
    if (control_word_at(rtf, at, "\\i")) f.italic = control_number(rtf, at + 2) != 0;
  }
  replace_selection(rtf_plain_text(rtf));
}

std::string RichEditControl::stream_out_rtf() const {
  const RichCharFormat& f = impl_->format;
  std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 " + f.face + ";}}\\pard";
  if (impl_->align == ParaAlign::centre) out += "\\qc";
  if (impl_->align == ParaAlign::right) out += "\\qr";
  out += "\\f0\\fs" + std::to_string(f.size_twips / 10);
  if (f.bold) out += "\\b";
  if (f.italic) out += "\\i";
  out += ' ';
  for (const char c : text()) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\par ";
    } else if (u >= 0x80 || u < 0x20) {
      static constexpr char hex[] = "0123456789abcdef";
      out += "\\'";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "}";
}

int RichEditControl::text_length() const { return static_cast<int>(impl_->document.characterCount()) - 1; }

std::string RichEditControl::text() const { return impl_->document.toPlainText().toLatin1().toStdString(); }

void RichEditControl::set_selection(int start, int end) {
  const int length = text_length();
  impl_->start = std::clamp(start, 0, length);
  impl_->end = std::clamp(end < 0 ? length : end, impl_->start, length);
}

int RichEditControl::selection_start() const { return impl_->start; }
int RichEditControl::selection_end() const { return impl_->end; }

int RichEditControl::find_text(const std::string& what, int from) const {
  const QString all = impl_->document.toPlainText();
  if (from < 0 || from > all.size()) return -1;
  return static_cast<int>(all.indexOf(QString::fromLatin1(what.data(), static_cast<qsizetype>(what.size())), from,
                                      Qt::CaseSensitive));
}

int RichEditControl::format_range(dspGraphicsContext* target, const shpRect& rect_twips) {
  if (target == nullptr) return 0;
  const int left = twips_to_logical(rect_twips.left()), top = twips_to_logical(rect_twips.top());
  const int width = twips_to_logical(rect_twips.right()) - left;
  const int height = twips_to_logical(rect_twips.bottom()) - top;
  if (width <= 0) return 0;
  const RichCharFormat& f = impl_->format;
  const int pixels = std::max(1, twips_to_logical(f.size_twips));
  QFont font(QString::fromStdString(f.face));
  font.setPixelSize(pixels);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  QTextDocument& doc = impl_->document;
  doc.setDefaultFont(font);
  doc.setDocumentMargin(0);
  doc.setTextWidth(width);
  QTextOption option = doc.defaultTextOption();
  option.setAlignment(impl_->align == ParaAlign::centre  ? Qt::AlignHCenter
                      : impl_->align == ParaAlign::right ? Qt::AlignRight
                                                         : Qt::AlignLeft);
  doc.setDefaultTextOption(option);

  LOGFONT lf;
  lf.lfHeight = -pixels;
  lf.lfWeight = f.bold ? 700 : 400;
  lf.lfItalic = f.italic ? 1 : 0;
  std::strncpy(lf.lfFaceName, f.face.c_str(), sizeof lf.lfFaceName - 1);
  tsFont* drawn_font = target->create_font_indirect(lf);
  tsFont* previous = drawn_font != nullptr ? target->dspSelectFont(drawn_font) : nullptr;
  int lines = 0;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const QPointF at = doc.documentLayout()->blockBoundingRect(block).topLeft();
    QTextLayout* layout = block.layout();
    for (int i = 0; layout != nullptr && i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const int y = static_cast<int>(at.y() + line.y());
      if (height > 0 && y + static_cast<int>(line.height()) > height && lines > 0) break;
      const QByteArray text = block.text().mid(line.textStart(), line.textLength()).toLatin1();
      // Qt places the line by its alignment; the drawing context measures the same font.
      const int x = static_cast<int>(at.x() + line.naturalTextRect().x());
      if (!text.isEmpty()) target->dspTextOut(left + x, top + y, text.constData(), static_cast<int>(text.size()));
      ++lines;
    }
  }
  if (drawn_font != nullptr) {
    target->dspSelectFont(previous);
    delete drawn_font;
  }
  return lines;
}

std::string rtf_plain_text(const std::string& rtf) {
  std::string out;
  // Groups whose text is not shown (font and colour tables, pictures, "\*" destinations).
  int depth = 0, skip_below = -1;
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      ++depth;
      continue;
    }
    if (c == '}') {
      if (depth == skip_below) skip_below = -1;
      if (depth > 0) --depth;
      continue;
    }
    if (c == '\\' && i + 1 < rtf.size()) {
      const char n = rtf[i + 1];
      if (n == '\\' || n == '{' || n == '}') {
        if (skip_below < 0) out += n;
        ++i;
        continue;
      }
      if (n == '*') {
        if (skip_below < 0) skip_below = depth;
        ++i;
        continue;
      }
      if (n == '\'' && i + 3 < rtf.size() && std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) &&
          std::isxdigit(static_cast<unsigned char>(rtf[i + 3]))) {
        if (skip_below < 0) out += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
        i += 3;
        continue;
      }
      size_t j = i + 1;
      while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
      const std::string word = rtf.substr(i + 1, j - i - 1);
      while (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) ++j;
      if (j < rtf.size() && rtf[j] == ' ') ++j;
      i = j - 1;
      if (word.empty()) {
        // An escaped character other than the above: kept when shown.
        continue;
      }
      if ((word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict") &&
          skip_below < 0)
        skip_below = depth;
      if (skip_below < 0 && (word == "par" || word == "line")) out += '\n';
      if (skip_below < 0 && word == "tab") out += '\t';
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    if (skip_below < 0) out += c;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}
