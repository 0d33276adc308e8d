#include "sheetcore/default_chrprops.h"

#include <string>

#include "app/tsry_app.h"
#include "display/font_styles.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"

namespace {

constexpr int kDefaultTextStyle = 2;

GUIService::Rgb rgb_of(const tsryRGBcolor& c) {
  return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
}

}  // namespace

ChrPropDefault default_chrprops(docDocument* doc) {
  ChrPropDefault props;
  GUIService* gui = doc != nullptr ? doc->guiservice() : nullptr;
  if (gui == nullptr) return props;
  const font_style& style = doc->font_styles()[kDefaultTextStyle];
  if (gui->family_count() == 0) gui->load_families();
  int index = 0, pitch = 0, charset = 0;
  std::string name;
  if (gui->get_near_fmly(index, name, pitch, charset, style.face, 0, style.charset) != 0) props.set_fmly(index);
  props.set_size(style.points);
  props.set_bold(style.bold);
  props.set_ital(style.italic);
  props.set_undr(style.underline);
  props.set_colr(style.color_id != -1 ? style.color_id
                                      : gui->get_colrid(rgb_of(TsryApp::GetSystemDefaultEquationColor())));
  return props;
}
