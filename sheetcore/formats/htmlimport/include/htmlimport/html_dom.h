// The parsed page: a document object of our own over gumbo offering what the import walks:
// the element list in document order, attributes by name, tag and node names (element names
// upper-case, "#text" for text, "#comment" for comments), child and sibling walking, node
// values, the inline style's pixel position and size, an image's source as an absolute URL,
// and the rules of the page's style elements. Nothing of a page is run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "htmlimport/css_rules.h"

struct GumboInternalNode;
class HTMLDocument;

// Flags of `attribute`: 0 the value, 2 the value as written (no URL resolution).
enum : int { HTML_ATTR_VALUE = 0, HTML_ATTR_AS_WRITTEN = 2 };

// A node of a parsed page; valid while its document lives. A null node answers empty.
class HTMLNode {
 public:
  HTMLNode() = default;
  HTMLNode(const HTMLDocument* doc, const GumboInternalNode* node) : doc_(doc), node_(node) {}
  explicit operator bool() const { return node_ != nullptr; }
  bool operator==(const HTMLNode& other) const { return node_ == other.node_; }

  bool is_element() const;
  bool is_text() const;
  // "#text", "#comment", "#document", or the element's tag name upper-case ("IMG", "A").
  std::string node_name() const;
  // The element's tag name upper-case; "" for other nodes.
  std::string tag_name() const;
  // The text of a text or comment node; "" otherwise.
  std::string node_value() const;

  HTMLNode parent() const;
  HTMLNode first_child() const;
  HTMLNode next_sibling() const;
  size_t child_count() const;
  HTMLNode child(size_t index) const;
  bool has_child_nodes() const { return child_count() != 0; }
  // The first child whose node name is exactly `name`; children of a LAYER child (the
  // wrapper a positioned region's content stands in) count as children.
  HTMLNode first_child_named(const char* name) const;
  // The children, with those of LAYER children in their place.
  std::vector<HTMLNode> content_children() const;

  // The attribute's value (names compare without regard to case); none when absent. `src`
  // and `href` with flag 0 give the value resolved against the page location.
  std::optional<std::string> attribute(const char* name, int flags = HTML_ATTR_VALUE) const;
  // Present and not empty.
  std::optional<std::string> nonempty_attribute(const char* name, int flags = HTML_ATTR_VALUE) const;

  // The inline style's top, left, width and height as whole pixels (0 when not given).
  int pixel_top() const { return style_pixels("top"); }
  int pixel_left() const { return style_pixels("left"); }
  int pixel_width() const { return style_pixels("width"); }
  int pixel_height() const { return style_pixels("height"); }

  const GumboInternalNode* raw() const { return node_; }
  const HTMLDocument* document() const { return doc_; }

 private:
  int style_pixels(const char* property) const;

  const HTMLDocument* doc_ = nullptr;
  const GumboInternalNode* node_ = nullptr;
};

class HTMLDocument {
 public:
  // Parses the bytes of a page (UTF-8, else Windows-1252 text) read from `location`. Start
  // tags nested deeper than kMaxParseDepth are left out (and `nesting_cut` says so). Throws
  // std::bad_alloc when the parser's memory would pass `parse_budget` bytes or runs out.
  HTMLDocument(std::string bytes, std::string location, size_t parse_budget = SIZE_MAX);
  // What parsing `bytes` is expected to cost at most, to hold against a budget before parsing.
  static size_t estimated_parse_cost(std::string_view bytes);
  ~HTMLDocument();
  HTMLDocument(const HTMLDocument&) = delete;
  HTMLDocument& operator=(const HTMLDocument&) = delete;

  static constexpr size_t kMaxParseDepth = 400;

  const std::string& location() const { return location_; }
  bool nesting_cut() const { return nesting_cut_; }
  HTMLNode root() const;
  HTMLNode body() const;
  // Every element in document order (head included).
  const std::vector<HTMLNode>& all() const { return all_; }
  // The rules of every style element, one list per element, in document order.
  const std::vector<std::vector<CssRule>>& style_sheets() const { return sheets_; }
  // A reference resolved against the location; the reference itself when that fails.
  std::string resolve(const std::string& reference) const;

 private:
  std::string bytes_;
  std::string location_;
  bool nesting_cut_ = false;
  struct Output;
  std::unique_ptr<Output> out_;
  std::vector<HTMLNode> all_;
  std::vector<std::vector<CssRule>> sheets_;
};
