#include "draw/style_fonts.h"

#include <algorithm>
#include <cstring>

#include "display/font_styles.h"
#include "platform/message_texts.h"

LOGFONT style_log_font(const font_style& style, int script_level) {
  const int level = std::clamp(script_level, 0, 2);
  LOGFONT lf;
  lf.lfHeight = level == 0 ? style.height : level == 1 ? style.level1_height : style.level2_height;
  lf.lfWidth = level == 0 ? style.width : level == 1 ? style.level1_width : style.level2_width;
  if (lf.lfHeight == 0) {
    lf.lfHeight = style.height;
    lf.lfWidth = style.width;
  }
  lf.lfEscapement = style.rotated ? 900 : 0;
  lf.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = static_cast<uint8_t>(style.italic != 0);
  lf.lfUnderline = static_cast<uint8_t>(style.underline != 0);
  lf.lfCharSet = static_cast<uint8_t>(style.charset);
  const bool symbol_style = style.name == "Operators" || style.name == Msg("Symbols");
  lf.lfOutPrecision = symbol_style ? OUT_TT_ONLY_PRECIS : OUT_TT_PRECIS;
  const size_t n = std::min<size_t>(std::strlen(style.face), LF_FACESIZE - 1);  // the first 31 characters
  std::memcpy(lf.lfFaceName, style.face, n);
  lf.lfFaceName[n] = 0;
  return lf;
}
