// Text styles from the page's class rules, and text regions from their elements: runs, line
// breaks, lists, links, embedded regions and the comment carriers of properties and equations.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/text_properties.h"
#include "htmlimport/html_reader.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_factory.h"
#include "reader_depth.h"
#include "text_region_edits.h"
#include "textdata/text_style.h"
#include "web/html_settings_reader.h"

namespace {

bool key_is(const AttributePair& p, const char* key) { return strcasecmp(p.key.c_str(), key) == 0; }

// Blanks in place of underscores; names of 255 characters or more become empty.
std::string underscores_to_blanks(std::string name) {
  if (name.size() >= 255) return {};
  for (char& c : name)
    if (c == '_') c = ' ';
  return name;
}

// "%dpx" or "%dpt": the number when the unit follows it, else `otherwise`.
int number_with_unit(const std::string* value, const char* unit, int otherwise) {
  if (value == nullptr) return otherwise;
  int n = 0;
  char rest[3] = {};
  if (std::sscanf(value->c_str(), "%d%2s", &n, rest) == 2 && strcmp(rest, unit) == 0) return n;
  return otherwise;
}

}  // namespace

HRESULT HTMLReader::ReadStyleSheets(const std::vector<std::vector<CssRule>>* sheets) {
  if (sheets == nullptr || doc_ == nullptr) return S_OK;
  for (const auto& sheet : *sheets) {
    for (const CssRule& rule : sheet) {
      if (rule.selector == "BODY") continue;
      std::string name = rule.selector;
      if (!name.empty() && name.front() == '.') name.erase(0, 1);
      name = name.substr(0, name.find(' '));
      std::unique_ptr<TextStyle> style;
      StyleFromRule(style, name, &rule);
      if (!style) continue;
      TextState& state = doc_->text_state();
      if (style->get_name() == "Normal") {
        // The Normal style keeps its identity: regions already made point at it.
        TextStyle* normal = state.GetNormalStyle();
        *normal = *style;
        normal->kept = true;
      } else {
        state.AddStyle(style.release());
      }
    }
  }
  return S_OK;
}

HRESULT HTMLReader::StyleFromRule(std::unique_ptr<TextStyle>& style, const std::string& raw_name,
                                  const CssRule* rule) {
  style.reset();
  const std::string name = underscores_to_blanks(raw_name);
  std::string font;
  int size = 0, colour = 1, bold = -1, italic = -1, underline = -1, strike = -1, script = -1, upright = 0;
  int left = -1, right = -1, kind = -1, amount = -1, just = -1;
  if (rule != nullptr) {
    size = number_with_unit(rule->get("font-size"), "pt", 0);
    if (const std::string* v = rule->get("font-weight"); v && *v == "bold") bold = 1;
    if (const std::string* v = rule->get("font-style"); v && *v == "italic") italic = 1;
    if (const std::string* v = rule->get("text-decoration")) {
      if (v->find("underline") != std::string::npos) underline = 1;
      if (v->find("line-through") != std::string::npos) strike = 1;
    }
    if (const std::string* v = rule->get("vertical-align")) {
      if (*v == "sub") script = 1;
      else if (*v == "super") script = 2;
      else if (v->empty()) script = 0;
    } else {
      script = 0;
    }
    if (const std::string* v = rule->get("font-family")) font = v->substr(0, v->find(','));
    if (const std::string* v = rule->get("color"); v && doc_ != nullptr)
      colour = doc_->guiservice()->get_colrid(parse_html_color(v->c_str()));
    const int indent = number_with_unit(rule->get("text-indent"), "px", 0);
    const int margin = number_with_unit(rule->get("margin-left"), "px", 0);
    right = number_with_unit(rule->get("margin-right"), "px", -1);
    if (indent > 0) {
      left = margin, kind = 1, amount = indent;
    } else if (indent == 0) {
      left = margin, kind = 0, amount = 0;
    } else {
      left = margin + indent, kind = 2, amount = -indent;
    }
    if (const std::string* v = rule->get("text-align")) {
      if (*v == "left") just = 0;
      else if (*v == "right") just = 1;
      else if (*v == "center") just = 2;
      else if (*v == "justify") just = 3;
    }
  }
  style = std::make_unique<TextStyle>(doc_, name, nullptr, font.empty() ? nullptr : font.c_str(), size, colour,
                                      bold, italic, underline, strike, script, upright, left, right, kind, amount,
                                      just, nullptr, 0);
  return S_OK;
}

docRegion* HTMLReader::ReadTextRegion(const HTMLNode& element, docRegionAttribute*) {
  const bool for_text = take_for_text();
  shpBox box;
  ReadRegionBox(element, box);
  const int width = box.right() - box.left();
  auto* region = RegionObj<TextRegion>::create();
  if (region == nullptr) return nullptr;
  region->Init(doc_->page_model(), doc_->guiservice(), &doc_->text_state(), &box);
  place(region, for_text);
  if (width != 0) set_text_wrap_width(region, width + 4);
  paragraph_.reset();
  paragraph_start_ = 0;
  const int outer = text_depth_;
  text_depth_ = 0;
  ReadTextNodes(element, region);
  text_depth_ = outer;
  paragraph_.reset();
  return region;
}

void HTMLReader::ReadTextNodes(const HTMLNode& node, TextRegion* region) {
  DepthScope depth(*this);
  if (!depth.ok()) return;
  ++text_depth_;
  for (HTMLNode child = node.first_child(); child; child = child.next_sibling()) {
    const std::string name = child.node_name();
    if (name == "#text") {
      const std::string value = child.node_value();
      if (value.empty() || (text_depth_ == 1 && value == " ")) continue;
      append_text(region, value.c_str(), chrprops_.get());
    } else if (name == "BR") {
      append_text(region, "\r", nullptr);
    } else if (name == "DIV" || name == "IMG") {
      text_embedding_ = 1;
      docRegion* made = ReadElement(child, nullptr);
      text_embedding_ = 0;
      // A region the worksheet holds already (one inside a link) stays there.
      if (made != nullptr && !doc_->isInDOList(made) && region->insert_equation(region->get_size(), made) == 0)
        made->destroy();
    } else if (name == "COMMENT") {
      if (tree* expression = ReadMathMLTree(child)) {
        auto* math = RegionObj<eqRegion>::create();
        if (math == nullptr) {
          selltree(expression);
          continue;
        }
        // Bound to the worksheet through the text that embeds it.
        const shpBox zero(0, 0, 0, 0, 0, 0);
        math->Init(&zero);
        math->set_expression(expression);
        if (region->insert_equation(region->get_size(), math) == 0) math->destroy();
      } else if (const auto par = child.nonempty_attribute("tsd:parprop")) {
        TextStyle* style = nullptr;
        std::unique_ptr<ParPropDefault> props;
        ReadParProps(&style, *par, props, region);
        paragraph_ = std::move(props);
        paragraph_start_ = region->get_size();
        if (paragraph_) set_end_paragraph(region, *paragraph_);
        if (style != nullptr) {
          int v[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
          style->get_chrprops(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
          chrprops_ = std::make_unique<TxtChrPropDefault>(region, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
        }
      } else if (const auto chr = child.nonempty_attribute("tsd:chrprop")) {
        std::unique_ptr<TxtChrPropDefault> props;
        ReadChrProps(chrprops_.get(), *chr, props, region);
        chrprops_ = std::move(props);
      }
    } else if (name == "OL" || name == "UL") {
      for (HTMLNode item = child.first_child(); item; item = item.next_sibling()) ReadTextNodes(item, region);
    } else if (name == "A") {
      HTMLLinkRecord record;
      ReadLink(child, record);
      record.start = region->get_size();
      if (child.has_child_nodes()) ReadTextNodes(child, region);
      AttachLink(region, record);
    } else if (strcasecmp(name.c_str(), "math") == 0) {
      continue;
    } else if (child.has_child_nodes()) {
      ReadTextNodes(child, region);
    }
    // Text added to a paragraph takes the paragraph's properties.
    if (paragraph_ && region->get_size() > paragraph_start_) set_end_paragraph(region, *paragraph_);
  }
  region->SetFlag(0, 0x10);
  --text_depth_;
}

HRESULT HTMLReader::ReadParProps(TextStyle** style, const std::string& text, std::unique_ptr<ParPropDefault>& props,
                                 TextRegion*) {
  *style = nullptr;
  int left = -1, right = -1, spec = -1, specby = -1, just = -1, bullet = -1;
  for (const AttributePair& p : split_attribute_pairs(text.c_str())) {
    const int n = std::atoi(p.value.c_str());
    if (key_is(p, "style")) *style = doc_->text_state().GetStyle(underscores_to_blanks(p.value), nullptr);
    else if (key_is(p, "left")) left = n;
    else if (key_is(p, "right")) right = n;
    else if (key_is(p, "spec")) spec = n;
    else if (key_is(p, "specby")) specby = n;
    else if (key_is(p, "just")) just = n;
    else if (key_is(p, "bullet")) bullet = n;
  }
  tArray<int> no_tabs;
  props = std::make_unique<ParPropDefault>(left, right, spec, specby, just, &no_tabs, bullet, *style);
  return S_OK;
}

HRESULT HTMLReader::ReadChrProps(const TxtChrPropDefault* current, const std::string& text,
                                 std::unique_ptr<TxtChrPropDefault>& props, TextRegion* region) {
  int v[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};  // family, size, colour, bold .. upright
  if (current != nullptr) {
    TxtChrPropDefault copy(*current);
    copy.get_data(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
  }
  GUIService* gui = doc_->guiservice();
  for (const AttributePair& p : split_attribute_pairs(text.c_str())) {
    const int n = std::atoi(p.value.c_str());
    if (key_is(p, "face")) {
      std::string face = p.value;
      for (size_t at; (at = face.find(",sans-serif")) != std::string::npos;) face.erase(at, 11);
      v[0] = gui->get_fmlyid(face.c_str(), 0, 0);
    } else if (key_is(p, "size")) {
      v[1] = n;
    } else if (key_is(p, "color")) {
      v[2] = gui->get_colrid(parse_html_color(p.value.c_str()));
    } else {
      static const char* const keys[] = {"bold", "ital", "undr", "strk", "scrp", "uprt"};
      for (int k = 0; k < 6; ++k)
        if (key_is(p, keys[k])) v[3 + k] = n;
    }
  }
  props = std::make_unique<TxtChrPropDefault>(region, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
  return S_OK;
}
