// The display tree: every node of a worksheet page (the document, its regions, the regions
// inside areas and text regions) has a box in its parent's coordinates, a selection state and
// a parent; lists own their children, chained by sibling links from first to last kid.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"

class dspIC;
class dspGraphicsContext;

class ICntrObject {
 public:
  virtual int CanEmbedItem() { return 0; }
  virtual int EmbedItem() { return 0; }

 protected:
  ~ICntrObject() = default;
};

class docDisplayableObject : public ICntrObject {
 public:
  docDisplayableObject() = default;
  explicit docDisplayableObject(const shpRect& r) : box_(r) {}
  explicit docDisplayableObject(const shpBox& b) : box_(b) {}
  // A snapshot of the values (box, state, parent, kid count); nothing is relinked.
  docDisplayableObject(const docDisplayableObject&) = default;
  docDisplayableObject& operator=(const docDisplayableObject&) = default;

  virtual void pack(dspIC* ic, shpBox box) = 0;
  virtual void pack(dspIC* ic) = 0;
  virtual void show(dspGraphicsContext* gc) = 0;
  virtual const char* getType() const = 0;
  virtual void* getClipboardData() { return nullptr; }
  virtual void* getCursorLocation() { return nullptr; }
  virtual void invalidate_rect(const shpRect& r, int erase);
  virtual void invalidate_self(int erase);
  virtual void child_invalidation_notify(docDisplayableObject* child, const shpRect& r, int erase);
  virtual bool contains(dspIC* ic, shpPoint p);
  virtual void translate(shpPoint delta) { box_.translate(delta); }
  virtual shpBox getBox() { return box_; }
  virtual void setBox(shpBox b) { box_ = b; }
  virtual shpPoint getExtent() { return box_.getExtent(); }
  virtual void setExtent(shpPoint e) { box_.setExtent(e); }
  virtual shpPoint getPosition() { return box_.UL(); }
  virtual void setPosition(shpPoint p);
  // The box as an exclusive-or rectangle; nothing without a context.
  virtual void showBoundary(dspGraphicsContext* gc);
  virtual void handle_insertion() {}
  virtual void handle_removal() {}
  virtual int getSelectState() const { return select_state_; }
  virtual void setSelectState(int s) { select_state_ = s; }
  virtual void destroy() { delete this; }
  virtual ~docDisplayableObject() = default;
  virtual docDisplayableObject* getFirstKid() const { return nullptr; }
  virtual void setFirstKid(docDisplayableObject*) {}
  virtual docDisplayableObject* getLastKid() const { return nullptr; }
  virtual void setLastKid(docDisplayableObject*) {}
  virtual docDisplayableObject* unlinkKid(unsigned long) { return nullptr; }
  virtual docDisplayableObject* unlinkKid(docDisplayableObject*) { return nullptr; }
  virtual void removeKid(unsigned long) {}
  virtual void removeKid(docDisplayableObject*) {}
  virtual void insertBefore(unsigned long, docDisplayableObject*) {}
  virtual void insertBefore(docDisplayableObject*) {}
  virtual void insertAfter(unsigned long, docDisplayableObject*) {}
  virtual void insertAfter(docDisplayableObject*) {}
  virtual docDisplayableObject* getKid(unsigned long) const { return nullptr; }
  virtual int isFirstKid() const { return 0; }
  virtual int isLastKid() const { return 0; }
  virtual void setNextSib(docDisplayableObject*) {}
  virtual docDisplayableObject* getNextSib() const { return nullptr; }
  virtual void setPrevSib(docDisplayableObject*) {}
  virtual docDisplayableObject* getPrevSib() const { return nullptr; }
  virtual int isArray() const { return 0; }

  // Destroys `node` through its own destroy; nothing for null.
  static void destroy(docDisplayableObject* node) {
    if (node != nullptr) node->destroy();
  }

  void addKid(docDisplayableObject* kid);
  docDisplayableObject* getParentDOOfType(const char* type);
  docDisplayableObject* getRootDOOfType(const char* type) const;
  docDisplayableObject* get_parent_doc() { return getParentDOOfType("docDocument"); }
  docDisplayableObject* get_root_doc() const { return getRootDOOfType("docDocument"); }
  bool is_root_doc() const { return get_root_doc() == this; }
  unsigned long thisIndex() const;
  // The box's outline through the context's polyline; nothing without a context.
  void showBox(dspGraphicsContext* gc);
  shpRect from_child_coords(docDisplayableObject* child, shpRect r);
  shpRect to_child_coords(docDisplayableObject* child, shpRect r);

  docDisplayableObject* getParent() const { return parent_; }
  void setParent(docDisplayableObject* p) { parent_ = p; }
  uint32_t kidCount() const { return kid_count_; }
  // Counts every change to the set of children: equal counts, the same children.
  uint64_t kidChanges() const { return kid_changes_; }

 protected:
  shpBox box_;
  int32_t select_state_ = 0;
  docDisplayableObject* parent_ = nullptr;
  uint32_t kid_count_ = 0;
  uint64_t kid_changes_ = 0;
};

class docDisplayableObjectList : public docDisplayableObject {
 public:
  docDisplayableObjectList() = default;
  using docDisplayableObject::docDisplayableObject;
  // A copy is a snapshot: it shares the source's children and siblings and never destroys
  // them (only a list that linked its children itself owns them).
  docDisplayableObjectList(const docDisplayableObjectList& other);
  docDisplayableObjectList& operator=(const docDisplayableObjectList& other);
  ~docDisplayableObjectList() override;

  docDisplayableObject* getFirstKid() const override { return first_kid_; }
  void setFirstKid(docDisplayableObject* p) override;
  docDisplayableObject* getLastKid() const override { return last_kid_; }
  void setLastKid(docDisplayableObject* p) override;
  docDisplayableObject* unlinkKid(unsigned long index) override;
  docDisplayableObject* unlinkKid(docDisplayableObject* p) override;
  void removeKid(unsigned long index) override;
  void removeKid(docDisplayableObject* p) override;
  void insertBefore(unsigned long index, docDisplayableObject* p) override;
  void insertBefore(docDisplayableObject* p) override;
  void insertAfter(unsigned long index, docDisplayableObject* p) override;
  void insertAfter(docDisplayableObject* p) override;
  docDisplayableObject* getKid(unsigned long index) const override;
  int isFirstKid() const override;
  int isLastKid() const override;
  void setNextSib(docDisplayableObject* p) override { next_sib_ = p; }
  docDisplayableObject* getNextSib() const override { return next_sib_; }
  void setPrevSib(docDisplayableObject* p) override { prev_sib_ = p; }
  docDisplayableObject* getPrevSib() const override { return prev_sib_; }

  bool isInDOList(docDisplayableObject* const& node) const;
  docDisplayableObjectList* getSelectedObject() const { return selected_; }
  void setSelectedObject(docDisplayableObjectList* s) { selected_ = s; }
  void leaveGraphSelectMode() { selected_ = nullptr; }
  // Whether this list owns its children (false for a snapshot copy).
  bool owns_kids() const { return owns_kids_; }

 protected:
  docDisplayableObject* childIndex(unsigned long n) const;
  // Takes every child off and destroys it.
  void destroy_kids();

 private:
  docDisplayableObjectList* selected_ = nullptr;
  docDisplayableObject* first_kid_ = nullptr;
  docDisplayableObject* last_kid_ = nullptr;
  docDisplayableObject* prev_sib_ = nullptr;
  docDisplayableObject* next_sib_ = nullptr;
  bool owns_kids_ = true;
};

// Walks the children of a list. next and previous answer the current child and step.
class docDOiter {
 public:
  explicit docDOiter(docDisplayableObject* list);
  virtual ~docDOiter() = default;
  virtual docDisplayableObject* next();
  virtual docDisplayableObject* previous();
  void seek(docDisplayableObject* child) { current_ = child; }
  docDisplayableObject* current() const { return current_; }

 protected:
  docDisplayableObject* list_;
  docDisplayableObject* current_;
  long position_ = 0;
  uint32_t count_;
};

// The same walk, passing over every slave region (embedded in a text region) after a returned
// child; defined with the regions.
class docNSiter : public docDOiter {
 public:
  using docDOiter::docDOiter;
  docDisplayableObject* next() override;
  docDisplayableObject* previous() override;
};
