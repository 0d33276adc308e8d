// An equation region on a web page: its content MathML for reading the page back, and its
// presentation MathML or a picture for showing it.
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "htmlwriter/html_region_export.h"
#include "htmlwriter/html_writer.h"
#include "sheetmath/eq_mathml.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/mathml_fences.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"
#include "values/views.h"

namespace {

bool holds_gui_or_plot(eqRegion& region) {
  tree* root = region.get_eqn();
  if (root == nullptr) return false;
  return (root->right != nullptr && root->right->kind() == nk::PLOT) || GetGuiNode(root) != nullptr;
}

// A top node holding a list on its right without a pair or list on its left.
bool bogus_array(eqRegion& region) {
  tree* root = region.get_eqn();
  tree* top = root != nullptr ? root->top_math_node() : nullptr;
  if (top == nullptr || top->left == nullptr || top->right == nullptr) return false;
  const int left = top->left->kind();
  return left != nk::PAIR && left != nk::SEQUENCE && top->right->kind() == nk::SEQUENCE;
}

// MathML entity names that HTML does not define, with the characters they stand for.
constexpr struct {
  std::string_view name, reference;
} kEntitiesHtmlLacks[] = {{"&Space;", "&#32;"}};

// MathML for the page itself: references an HTML parser would show as text replaced, and
// fenced groups as rows with their fences, which browsers draw.
std::string for_html_page(std::string text) {
  text = mfenced_as_rows(text);
  for (const auto& e : kEntitiesHtmlLacks)
    for (size_t at = 0; (at = text.find(e.name, at)) != std::string::npos; at += e.reference.size())
      text.replace(at, e.name.size(), e.reference);
  return text;
}

const char* string_text(const Anyval* v) {
  return v != nullptr && v->type == Str ? reinterpret_cast<const sString*>(v)->data.val : nullptr;
}

// The page text of the region; throws with the failing step's message.
std::string mathml_page_text(eqRegion& region, HTMLWriter& writer, ITsxComponent* translator, IWriteBitmap* bitmaps,
                             const char* image_folder, bool in_place) {
  Anyval* value = expression_value(region);
  const char* content = string_text(get_content_mathml(region, translator, value));
  if (content == nullptr) throw std::runtime_error("content MathML conversion failure");
  std::ostringstream out;
  out << "<comment tsd:mmldata=\"" << attribute_text(content) << "\"></comment>\n";
  if (writer.mathml_output() != 0) {
    // Renderer 0 carries the MathML in attribute values; the others take it into the page.
    const bool in_attribute = writer.mathml_renderer() == 0;
    const char* presentation = string_text(get_presentation_mathml(region, translator, value, in_attribute));
    if (presentation == nullptr) throw std::runtime_error("presentation MathML conversion failure");
    emit_presentation_region(region, writer.mathml_renderer(),
                             in_attribute ? presentation : for_html_page(presentation).c_str(), in_place, out);
  } else {
    const std::string image = write_region_picture(&region, writer, bitmaps, image_folder);
    if (image.empty()) throw std::runtime_error("bitmap conversion failure");
    out << "<img src=\"./" << attribute_text(image.c_str()) << "\" align=absmiddle>\n";
  }
  return out.str();
}

}  // namespace

void eqRegion::export_html(HTMLWriter* writer, ITsxComponent* translator, IWriteBitmap* bitmaps,
                           const char* image_folder, const char* data_folder, bool in_place, bool include_data) {
  tree* root = get_eqn();
  const bool plain_region = writer == nullptr || translator == nullptr || holds_gui_or_plot(*this) ||
                            bogus_array(*this) || (root != nullptr && root->has_decoration());
  std::string text;
  if (!plain_region) {
    try {
      text = mathml_page_text(*this, *writer, translator, bitmaps, image_folder, in_place);
    } catch (...) {  // any failure: the region goes on the page as every region does
      text.clear();
    }
  }
  if (text.empty()) {
    docRegion::export_html(writer, translator, bitmaps, image_folder, data_folder, in_place, include_data);
    return;
  }
  const shpBox box = getBox();
  if (!in_place) {
    writer->begin_aligned_region_div(box, this);
    writer->begin_layer_with_width(box);
  }
  writer->write_anchor(get_tag_attribute());
  writer->write_direct(text);
  if (!in_place) {
    writer->end_layer();
    writer->end_div();
  }
}
