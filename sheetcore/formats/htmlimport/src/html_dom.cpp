#include "htmlimport/html_dom.h"

#include <gumbo.h>

#include <cctype>
#include <cstdlib>
#include <new>
#include <strings.h>

#include "gumbo_memory.h"
#include "nesting_limit.h"
#include "platform/cp1252.h"
#include "platform/utf.h"
#include "values/file_paths.h"

namespace {

const GumboNode* as_gumbo(const GumboInternalNode* n) { return reinterpret_cast<const GumboNode*>(n); }

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string to_system(std::string_view utf8) { return ts::utf8_to_cp1252(utf8); }

// Runs of blanks and line ends read as one blank, as the browser's text nodes give them; the
// line ends the page's own line breaking puts before and after a text are no part of it.
std::string collapse_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\f') {
      if (!blank) out += ' ';
      blank = true;
    } else {
      out += c;
      blank = false;
    }
  }
  return out;
}

bool is_text_type(GumboNodeType t) {
  return t == GUMBO_NODE_TEXT || t == GUMBO_NODE_WHITESPACE || t == GUMBO_NODE_CDATA;
}

bool is_element_type(GumboNodeType t) { return t == GUMBO_NODE_ELEMENT || t == GUMBO_NODE_TEMPLATE; }

const GumboVector* children_of(const GumboNode* n) {
  if (n == nullptr) return nullptr;
  if (n->type == GUMBO_NODE_DOCUMENT) return &n->v.document.children;
  if (is_element_type(n->type)) return &n->v.element.children;
  return nullptr;
}

// A plain path ("/dir/page.htm", "C:\dir\page.htm") as a file URL, URLs as they are.
std::string location_url(const std::string& location) {
  UrlComponents parts;
  if (parts.crack(location.c_str()) == S_OK) return location;
  std::string path = location;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (!path.empty() && path.front() != '/') path.insert(path.begin(), '/');
  return "file://" + path;
}

}  // namespace

struct HTMLDocument::Output {
  explicit Output(size_t budget) : memory(budget) {}
  ~Output() { memory.destroy(output); }
  GumboMemory memory;
  GumboOutput* output = nullptr;
};

HTMLDocument::HTMLDocument(std::string bytes, std::string location, size_t parse_budget)
    : bytes_(std::move(bytes)), location_(std::move(location)), out_(std::make_unique<Output>(parse_budget)) {
  if (!ts::is_valid_utf8(bytes_)) bytes_ = ts::cp1252_to_utf8(bytes_);
  bytes_ = limit_nesting(bytes_, kMaxParseDepth, nesting_cut_);
  out_->output = out_->memory.parse(bytes_.data(), bytes_.size(), 100);
  if (out_->output == nullptr) throw std::bad_alloc();
  // Every element in document order, without recursion.
  std::vector<const GumboNode*> stack{out_->output->document};
  while (!stack.empty()) {
    const GumboNode* n = stack.back();
    stack.pop_back();
    if (is_element_type(n->type)) all_.emplace_back(this, reinterpret_cast<const GumboInternalNode*>(n));
    if (const GumboVector* kids = children_of(n))
      for (unsigned i = kids->length; i-- > 0;) stack.push_back(static_cast<const GumboNode*>(kids->data[i]));
  }
  for (const HTMLNode& e : all_) {
    if (e.tag_name() != "STYLE") continue;
    std::string text;
    for (HTMLNode c = e.first_child(); c; c = c.next_sibling())
      if (c.is_text()) text += to_system(as_gumbo(c.raw())->v.text.text);
    sheets_.push_back(read_css_rules(text));
  }
}

HTMLDocument::~HTMLDocument() = default;

size_t HTMLDocument::estimated_parse_cost(std::string_view bytes) {
  return ::estimated_parse_cost(bytes.data(), bytes.size());
}

HTMLNode HTMLDocument::root() const {
  if (out_->output == nullptr) return {};
  return HTMLNode(this, reinterpret_cast<const GumboInternalNode*>(out_->output->root));
}

HTMLNode HTMLDocument::body() const {
  for (const HTMLNode& e : all_)
    if (e.tag_name() == "BODY") return e;
  return {};
}

std::string HTMLDocument::resolve(const std::string& reference) const {
  UrlComponents base;
  std::string out;
  if (base.crack(location_url(location_).c_str()) != S_OK || !base.combine(reference, false, out)) return reference;
  return out;
}

bool HTMLNode::is_element() const { return node_ != nullptr && is_element_type(as_gumbo(node_)->type); }

bool HTMLNode::is_text() const { return node_ != nullptr && is_text_type(as_gumbo(node_)->type); }

std::string HTMLNode::tag_name() const {
  if (!is_element()) return {};
  const GumboElement& e = as_gumbo(node_)->v.element;
  if (e.tag != GUMBO_TAG_UNKNOWN) return upper(gumbo_normalized_tagname(e.tag));
  GumboStringPiece piece = e.original_tag;
  gumbo_tag_from_original_text(&piece);
  std::string name;
  for (size_t i = 0; i < piece.length; ++i) {
    const char c = piece.data[i];
    if (std::isspace(static_cast<unsigned char>(c)) || c == '/' || c == '>') break;
    name += c;
  }
  return upper(to_system(name));
}

std::string HTMLNode::node_name() const {
  if (node_ == nullptr) return {};
  const GumboNodeType t = as_gumbo(node_)->type;
  if (is_text_type(t)) return "#text";
  if (t == GUMBO_NODE_COMMENT) return "#comment";
  if (t == GUMBO_NODE_DOCUMENT) return "#document";
  return tag_name();
}

std::string HTMLNode::node_value() const {
  if (node_ == nullptr) return {};
  const GumboNode* n = as_gumbo(node_);
  if (is_text_type(n->type)) return to_system(collapse_blanks(n->v.text.text));
  if (n->type == GUMBO_NODE_COMMENT) return to_system(n->v.text.text);
  return {};
}

HTMLNode HTMLNode::parent() const {
  if (node_ == nullptr || as_gumbo(node_)->parent == nullptr) return {};
  return HTMLNode(doc_, reinterpret_cast<const GumboInternalNode*>(as_gumbo(node_)->parent));
}

size_t HTMLNode::child_count() const {
  const GumboVector* kids = children_of(as_gumbo(node_));
  return kids != nullptr ? kids->length : 0;
}

HTMLNode HTMLNode::child(size_t index) const {
  const GumboVector* kids = children_of(as_gumbo(node_));
  if (kids == nullptr || index >= kids->length) return {};
  return HTMLNode(doc_, static_cast<const GumboInternalNode*>(kids->data[index]));
}

HTMLNode HTMLNode::first_child() const { return child(0); }

HTMLNode HTMLNode::next_sibling() const {
  if (node_ == nullptr) return {};
  const GumboNode* n = as_gumbo(node_);
  return parent().child(n->index_within_parent + 1);
}

std::vector<HTMLNode> HTMLNode::content_children() const {
  std::vector<HTMLNode> out;
  for (HTMLNode c = first_child(); c; c = c.next_sibling()) {
    if (c.tag_name() == "LAYER") {
      for (HTMLNode inner = c.first_child(); inner; inner = inner.next_sibling()) out.push_back(inner);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

HTMLNode HTMLNode::first_child_named(const char* name) const {
  for (const HTMLNode& c : content_children())
    if (c.node_name() == name) return c;
  return {};
}

std::optional<std::string> HTMLNode::attribute(const char* name, int flags) const {
  if (!is_element() || name == nullptr) return std::nullopt;
  const GumboVector& attrs = as_gumbo(node_)->v.element.attributes;
  for (unsigned i = 0; i < attrs.length; ++i) {
    const auto* a = static_cast<const GumboAttribute*>(attrs.data[i]);
    if (strcasecmp(a->name, name) != 0) continue;
    std::string value = to_system(a->value);
    const bool url = strcasecmp(name, "src") == 0 || strcasecmp(name, "href") == 0;
    if (url && flags == HTML_ATTR_VALUE && doc_ != nullptr) value = doc_->resolve(value);
    return value;
  }
  return std::nullopt;
}

std::optional<std::string> HTMLNode::nonempty_attribute(const char* name, int flags) const {
  auto value = attribute(name, flags);
  if (value && value->empty()) return std::nullopt;
  return value;
}

int HTMLNode::style_pixels(const char* property) const {
  const auto style = attribute("style");
  if (!style) return 0;
  int result = 0;
  for (const auto& [name, value] : read_css_declarations(*style))
    if (name == property) result = std::atoi(value.c_str());
  return result;
}
