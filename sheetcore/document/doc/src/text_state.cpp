#include "sheetcore/text_state.h"

#include "platform/message_texts.h"

void TextStyleFormat::complete_from(const TextStyleFormat& base) {
  if (face.empty()) face = base.face;
  for (auto [mine, theirs] : {std::pair{&points, base.points}, {&bold, base.bold}, {&italic, base.italic},
                              {&underline, base.underline}, {&position, base.position},
                              {&alignment, base.alignment}, {&bullets, base.bullets}})
    if (*mine < 0) *mine = theirs;
}

TextState::TextState() {
  TextStyleFormat normal;
  normal.face = "Arial";
  normal.points = 10;
  normal.bold = normal.italic = normal.underline = normal.position = 0;
  normal.alignment = normal.bullets = 0;
  styles_.push_back({Msg("NormalStyle"), normal});
}

int TextState::find(const std::string& name) const {
  for (size_t i = 0; i < styles_.size(); ++i)
    if (styles_[i].name == name) return static_cast<int>(i);
  return -1;
}

int TextState::add_style(std::string name, TextStyleFormat format) {
  styles_.push_back({std::move(name), std::move(format)});
  return count() - 1;
}
