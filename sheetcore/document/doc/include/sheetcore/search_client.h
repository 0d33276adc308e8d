// Find and replace: a selection at some level (inside a region, or the worksheet's own, which
// remembers the region), and the search protocol that the worksheet and searchable regions
// implement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sheetcore/geometry.h"

class docDocument;
class docRegion;
class docSelection;

class Selection {
 public:
  virtual ~Selection() = default;
  // The selected text; 1 when the selection is exactly one name or string.
  virtual int get_selected_text(std::string& out) const = 0;
  virtual void delete_selected() = 0;
  // Whether the selection covers the region's whole content (deleting it removes the region).
  virtual bool covers_whole_region() const { return false; }
  virtual const docSelection* as_doc_selection() const { return nullptr; }
  virtual std::unique_ptr<Selection> clone() const = 0;
};

class ISearchClient {
 public:
  virtual ~ISearchClient() = default;
  virtual std::unique_ptr<Selection> GetCurrentSelection() = 0;
  virtual void SetCurrentSelection(const Selection& selection) = 0;
  // Mode 0: the start, 2: the end; any other mode the current selection.
  virtual std::unique_ptr<Selection> start_search(int mode) = 0;
  // The next match after (or before) `from`, or null.
  virtual std::unique_ptr<Selection> search(const Selection& from, const char* text, int forward,
                                            int match_case, int whole_word, int in_text, int in_math) = 0;
  virtual std::unique_ptr<Selection> replace(const Selection& at, const char* text, int flag) = 0;
  virtual int can_replace(const Selection& at, const char* text, int, int) = 0;
  virtual void end_search() = 0;
};

// A place in the worksheet: its start (kind 0), a region's own selection or a free position
// (kind 1), or its end (kind 2).
class docSelection final : public Selection {
 public:
  enum Kind : int { START = 0, AT = 1, END = 2 };
  docSelection(docDocument* doc, int kind, docRegion* region, std::unique_ptr<Selection> inner, shpPoint at)
      : doc_(doc), kind_(kind), inner_(std::move(inner)), region_(region), position_(at) {}

  int get_selected_text(std::string& out) const override;
  void delete_selected() override;
  const docSelection* as_doc_selection() const override { return this; }
  std::unique_ptr<Selection> clone() const override;

  docDocument* document() const { return doc_; }
  int kind() const { return kind_; }
  docRegion* region() const { return region_; }
  const Selection* inner() const { return inner_.get(); }
  shpPoint position() const { return position_; }
  void set_position(shpPoint p) { position_ = p; }

 private:
  docDocument* doc_;
  int kind_;
  std::unique_ptr<Selection> inner_;
  docRegion* region_;
  shpPoint position_;
};

// The worksheet's side of find and replace: regions strung together in reading order,
// skipping kinds not asked for and regions in locked areas.
class DocumentSearch final : public ISearchClient {
 public:
  explicit DocumentSearch(docDocument& doc) : doc_(doc) {}
  std::unique_ptr<Selection> GetCurrentSelection() override;
  void SetCurrentSelection(const Selection& selection) override;
  std::unique_ptr<Selection> start_search(int mode) override;
  std::unique_ptr<Selection> search(const Selection& from, const char* text, int forward, int match_case,
                                    int whole_word, int in_text, int in_math) override;
  std::unique_ptr<Selection> replace(const Selection& at, const char* text, int flag) override;
  int can_replace(const Selection& at, const char* text, int, int) override;
  void end_search() override {}

 private:
  docDocument& doc_;
};
