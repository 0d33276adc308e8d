// The character-property defaults of a worksheet, from its default text style.
#include <string>

#include "app/tsry_app.h"
#include "display/text_properties.h"
#include "display/font_styles.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"

namespace {

constexpr int kDefaultTextStyle = 2;

GUIService::Rgb rgb_of(const tsryRGBcolor& c) {
  return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
}

}  // namespace

ChrPropDefault::ChrPropDefault(docDocument* doc) {
  GUIService* gui = doc != nullptr ? doc->guiservice() : nullptr;
  if (gui == nullptr) return;
  const font_style& style = doc->font_styles()[kDefaultTextStyle];
  if (gui->family_count() == 0) gui->load_families();
  int index = 0, pitch = 0, charset = 0;
  std::string name;
  if (gui->get_near_fmly(index, name, pitch, charset, style.face, 0, style.charset) != 0) fmly = index;
  size = style.points;
  bold = style.bold;
  ital = style.italic;
  undr = style.underline;
  colr = style.color_id != -1 ? style.color_id
                                    : gui->get_colrid(rgb_of(TsryApp::GetSystemDefaultEquationColor()));
}
