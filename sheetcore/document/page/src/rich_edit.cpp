// The rich-edit control over a Qt text document (Qt only in this file): paragraphs with their
// alignment and runs whose formats Qt lays out; each run of a line is drawn through the
// worksheet's drawing context in its own font.
#include "sheetcore/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFont>
#include <QTextCharFormat>
#include <QTextFragment>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cstring>

#include "draw/gdi_objects.h"
#include "draw/gdi_records.h"
#include "draw/graphics_context.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/printer_settings.h"
#include "sheetcore/rich_text_qt.h"

struct RichEditControl::Impl {
  Impl() { ensure_qt_application(); }
  QTextDocument document;
  int start = 0, end = 0;
  RichCharFormat format;
};

namespace rich_edit {

constexpr int TWIPS_PER_INCH = 1440;
// The size in twips of a run, kept beside the font's pixel size that lays it out.
constexpr int kTwipsProperty = QTextFormat::UserProperty + 1;

int twips_to_logical(int twips) { return twips * SCREEN_PIXELS_PER_INCH / TWIPS_PER_INCH; }

int pixels_of(const RichCharFormat& f) { return std::max(1, twips_to_logical(f.size_twips)); }

QString latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Laid out in worksheet units: the size in pixels at 96 an inch.
QFont qt_font(const RichCharFormat& f) {
  QFont font = rich_text_font(f);
  font.setPixelSize(pixels_of(f));
  return font;
}

QTextCharFormat qt_format(const RichCharFormat& f) {
  QTextCharFormat out = rich_text_char_format(f);
  out.setFont(qt_font(f), QTextCharFormat::FontPropertiesAll);
  out.setProperty(kTwipsProperty, f.size_twips);
  return out;
}

// A format this control gave; `fallback` for text that has none (an empty paragraph).
RichCharFormat rich_format(const QTextCharFormat& c, const RichCharFormat& fallback) {
  if (!c.hasProperty(kTwipsProperty)) return fallback;
  RichCharFormat f;
  const QFont font = c.font();
  f.face = font.family().toLatin1().toStdString();
  f.size_twips = c.intProperty(kTwipsProperty);
  f.bold = font.bold();
  f.italic = font.italic();
  f.underline = font.underline();
  f.strikeout = font.strikeOut();
  const QColor colour = c.foreground().color();
  f.color = static_cast<uint32_t>(colour.red()) << 16 | static_cast<uint32_t>(colour.green()) << 8 |
            static_cast<uint32_t>(colour.blue());
  return f;
}

Qt::Alignment qt_alignment(ParaAlign align) {
  return align == ParaAlign::centre ? Qt::AlignHCenter : align == ParaAlign::right ? Qt::AlignRight : Qt::AlignLeft;
}

ParaAlign para_align(Qt::Alignment align) {
  if (align & Qt::AlignHCenter) return ParaAlign::centre;
  if (align & Qt::AlignRight) return ParaAlign::right;
  return ParaAlign::left;
}

LOGFONT logfont_of(const RichCharFormat& f) {
  LOGFONT lf;
  lf.lfHeight = -pixels_of(f);
  lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = f.italic ? 1 : 0;
  lf.lfUnderline = f.underline ? 1 : 0;
  lf.lfStrikeOut = f.strikeout ? 1 : 0;
  std::strncpy(lf.lfFaceName, f.face.c_str(), sizeof lf.lfFaceName - 1);
  return lf;
}

// Draws one piece of a line in its font and colour, the pen on the line's baseline.
void draw_piece(dspGraphicsContext* target, int x, int baseline, const QString& text, const RichCharFormat& f) {
  const QByteArray bytes = text.toLatin1();
  if (bytes.isEmpty()) return;
  tsFont* font = target->create_font_indirect(logfont_of(f));
  tsFont* previous = font != nullptr ? target->dspSelectFont(font) : nullptr;
  const std::string drawn(bytes.constData(), static_cast<size_t>(bytes.size()));
  target->dspTextOut(x, baseline, drawn.c_str(), tsryRGBcolor(static_cast<uint8_t>(f.color >> 16 & 0xFF),
                                                              static_cast<uint8_t>(f.color >> 8 & 0xFF),
                                                              static_cast<uint8_t>(f.color & 0xFF)));
  if (font != nullptr) {
    target->dspSelectFont(previous);
    delete font;
  }
}

}  // namespace rich_edit

using namespace rich_edit;

RichEditControl::RichEditControl() : impl_(std::make_unique<Impl>()) {}
RichEditControl::~RichEditControl() = default;

void RichEditControl::clear_all() {
  impl_->document.clear();
  impl_->start = impl_->end = 0;
}

void RichEditControl::set_paragraph_alignment(ParaAlign align) {
  QTextCursor cursor(&impl_->document);
  cursor.setPosition(impl_->start);
  cursor.setPosition(impl_->end, QTextCursor::KeepAnchor);
  QTextBlockFormat block;
  block.setAlignment(qt_alignment(align));
  cursor.mergeBlockFormat(block);
}

ParaAlign RichEditControl::paragraph_alignment() const {
  return para_align(impl_->document.findBlock(impl_->start).blockFormat().alignment());
}

void RichEditControl::set_default_char_format(const RichCharFormat& format) {
  impl_->format = format;
  QTextCursor cursor(&impl_->document);
  cursor.select(QTextCursor::Document);
  const QTextCharFormat q = qt_format(format);
  cursor.setCharFormat(q);
  cursor.setBlockCharFormat(q);
}

const RichCharFormat& RichEditControl::default_char_format() const { return impl_->format; }

RichCharFormat RichEditControl::char_format() const {
  const int length = text_length();
  if (length == 0) return impl_->format;
  // The cursor's format is that of the character before it.
  const int after = impl_->end > impl_->start ? impl_->start + 1 : std::max(impl_->start, 1);
  QTextCursor cursor(&impl_->document);
  cursor.setPosition(std::min(after, length));
  return rich_format(cursor.charFormat(), impl_->format);
}

void RichEditControl::set_char_format(const RichCharFormat& format) {
  if (impl_->end <= impl_->start) return;
  QTextCursor cursor(&impl_->document);
  cursor.setPosition(impl_->start);
  cursor.setPosition(impl_->end, QTextCursor::KeepAnchor);
  cursor.setCharFormat(qt_format(format));
}

void RichEditControl::replace_selection(const std::string& text) {
  const QTextCharFormat format = qt_format(char_format());
  QTextCursor cursor(&impl_->document);
  const int length = text_length();
  cursor.setPosition(std::min(impl_->start, length));
  cursor.setPosition(std::min(impl_->end, length), QTextCursor::KeepAnchor);
  cursor.insertText(latin1(text), format);
  impl_->start = impl_->end = cursor.position();
}

void RichEditControl::stream_in_rtf(const std::string& rtf) {
  const std::vector<RichParagraph> paragraphs = parse_rtf(rtf, char_format(), paragraph_alignment());
  QTextCursor cursor(&impl_->document);
  const int length = text_length();
  cursor.setPosition(std::min(impl_->start, length));
  cursor.setPosition(std::min(impl_->end, length), QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(qt_alignment(paragraphs[i].align));
    cursor.setBlockFormat(block);
    for (const RichRun& run : paragraphs[i].runs) cursor.insertText(latin1(run.text), qt_format(run.format));
  }
  impl_->start = impl_->end = cursor.position();
}

std::vector<RichParagraph> RichEditControl::paragraphs() const {
  std::vector<RichParagraph> out;
  for (QTextBlock block = impl_->document.begin(); block.isValid(); block = block.next()) {
    RichParagraph& p = out.emplace_back();
    p.align = para_align(block.blockFormat().alignment());
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment piece = it.fragment();
      if (!piece.isValid()) continue;
      const RichCharFormat f = rich_format(piece.charFormat(), impl_->format);
      const QByteArray text = piece.text().toLatin1();
      if (p.runs.empty() || !(p.runs.back().format == f)) p.runs.push_back({{}, f});
      p.runs.back().text.append(text.constData(), static_cast<size_t>(text.size()));
    }
  }
  return out;
}

std::string RichEditControl::stream_out_rtf() const { return write_rtf(paragraphs()); }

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
  return static_cast<int>(all.indexOf(latin1(what), from, Qt::CaseSensitive));
}

int RichEditControl::format_range(dspGraphicsContext* target, const shpRect& rect_twips) {
  if (target == nullptr) return 0;
  const int left = twips_to_logical(rect_twips.left()), top = twips_to_logical(rect_twips.top());
  const int width = twips_to_logical(rect_twips.right()) - left;
  const int height = twips_to_logical(rect_twips.bottom()) - top;
  if (width <= 0) return 0;
  QTextDocument& doc = impl_->document;
  // Empty lines take the height of the default font.
  doc.setDefaultFont(qt_font(impl_->format));
  doc.setDocumentMargin(0);
  doc.setTextWidth(width);

  const uint32_t saved_align = target->dspSetTextAlign(TA_LEFT | TA_BASELINE);
  int lines = 0;
  bool full = false;
  for (QTextBlock block = doc.begin(); block.isValid() && !full; block = block.next()) {
    const QPointF at = doc.documentLayout()->blockBoundingRect(block).topLeft();
    QTextLayout* layout = block.layout();
    for (int i = 0; layout != nullptr && i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const int y = static_cast<int>(at.y() + line.y());
      if (height > 0 && y + static_cast<int>(line.height()) > height && lines > 0) {
        full = true;
        break;
      }
      const int baseline = top + static_cast<int>(at.y() + line.y() + line.ascent());
      const int line_start = line.textStart(), line_end = line.textStart() + line.textLength();
      // Each run of the line where Qt placed it, in its own font.
      for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment piece = it.fragment();
        if (!piece.isValid()) continue;
        const int from = std::max(piece.position() - block.position(), line_start);
        const int to = std::min(piece.position() - block.position() + piece.length(), line_end);
        if (from >= to) continue;
        const int x = left + static_cast<int>(at.x() + line.cursorToX(from));
        draw_piece(target, x, baseline, block.text().mid(from, to - from), rich_format(piece.charFormat(), impl_->format));
      }
      ++lines;
    }
  }
  target->dspSetTextAlign(saved_align);
  return lines;
}
