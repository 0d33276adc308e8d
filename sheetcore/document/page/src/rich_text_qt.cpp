#include "sheetcore/rich_text_qt.h"

#include <QColor>

QFont rich_text_font(const RichCharFormat& format) {
  QFont font(QString::fromLatin1(format.face.data(), static_cast<qsizetype>(format.face.size())));
  font.setPointSizeF(format.size_twips > 0 ? format.size_twips / 20.0 : 9.0);
  font.setBold(format.bold);
  font.setItalic(format.italic);
  font.setUnderline(format.underline);
  font.setStrikeOut(format.strikeout);
  return font;
}

QTextCharFormat rich_text_char_format(const RichCharFormat& format) {
  QTextCharFormat out;
  out.setFont(rich_text_font(format), QTextCharFormat::FontPropertiesAll);
  out.setForeground(QColor(static_cast<int>(format.color >> 16 & 0xFF), static_cast<int>(format.color >> 8 & 0xFF),
                           static_cast<int>(format.color & 0xFF)));
  return out;
}
