#pragma once
// What the HTML options page and the Save as Web Page dialog share: the template's file dialog,
// which remembers its own folder, and the controls their choices enable.
#include <QUuid>
#include <QWidget>

namespace desk {

inline constexpr QUuid kWebTemplateDialog{0xFC3D610B, 0x8F59, 0x4FB1, 0x8E, 0xB5, 0xFC, 0x94, 0x54, 0xD6, 0x20, 0xBD};

// The renderer with MathML, the quality with JPEG pictures, the template's path and its Browse
// button with a template page.
template <class Choices>
void enable_web_page_controls(const Choices& choices, QWidget* renderer, QWidget* quality, QWidget* template_path,
                              QWidget* browse) {
  renderer->setEnabled(choices.renderer_enabled());
  quality->setEnabled(choices.quality_enabled());
  template_path->setEnabled(choices.template_enabled());
  browse->setEnabled(choices.template_enabled());
}

}  // namespace desk
