#include "sheetcore/display_tree.h"

#include <cstring>

#include "draw/graphics_context.h"

void docDisplayableObject::invalidate_rect(const shpRect& r, int erase) {
  if (parent_ != nullptr) parent_->child_invalidation_notify(this, r, erase);
}

void docDisplayableObject::invalidate_self(int erase) {
  const shpPoint e = getExtent();
  invalidate_rect(shpRect(0, 0, e.x, e.y), erase);
}

void docDisplayableObject::child_invalidation_notify(docDisplayableObject* child, const shpRect& r,
                                                     int erase) {
  if (parent_ != nullptr) parent_->child_invalidation_notify(this, from_child_coords(child, r), erase);
}

bool docDisplayableObject::contains(dspIC*, shpPoint p) {
  const shpBox b = getBox();
  return b.left() <= p.x && p.x <= b.right() && b.top() <= p.y && p.y <= b.bottom();
}

void docDisplayableObject::setPosition(shpPoint p) {
  const shpPoint now = getPosition();
  translate({p.x - now.x, p.y - now.y});
}

void docDisplayableObject::showBoundary(dspGraphicsContext* gc) {
  if (gc == nullptr) return;
  const shpBox b = getBox();
  gc->xor_draw_rect(b.left(), b.top(), b.right(), b.bottom());
}

void docDisplayableObject::showBox(dspGraphicsContext* gc) {
  if (gc == nullptr) return;
  const shpBox b = getBox();
  gc->dspBox(b.left(), b.top(), b.right(), b.bottom(), 0);
}

void docDisplayableObject::addKid(docDisplayableObject* kid) {
  if (kid == nullptr) return;
  if (getFirstKid() == nullptr) {
    setFirstKid(kid);
    return;
  }
  docDisplayableObject* after = getLastKid() != nullptr ? getLastKid() : getFirstKid();
  after->insertAfter(kid);
}

docDisplayableObject* docDisplayableObject::getParentDOOfType(const char* type) {
  for (docDisplayableObject* n = this; n != nullptr; n = n->parent_)
    if (std::strcmp(n->getType(), type) == 0) return n;
  return nullptr;
}

docDisplayableObject* docDisplayableObject::getRootDOOfType(const char* type) const {
  docDisplayableObject* found = nullptr;
  for (auto* n = const_cast<docDisplayableObject*>(this); n != nullptr; n = n->parent_)
    if (std::strcmp(n->getType(), type) == 0) found = n;
  return found;
}

unsigned long docDisplayableObject::thisIndex() const {
  unsigned long i = 0;
  while (parent_->getKid(i) != this) ++i;
  return i;
}

shpRect docDisplayableObject::from_child_coords(docDisplayableObject* child, shpRect r) {
  r.translate(child->getPosition());
  return r;
}

shpRect docDisplayableObject::to_child_coords(docDisplayableObject* child, shpRect r) {
  r.translate(-child->getPosition());
  return r;
}

// ---- the list

docDisplayableObjectList::docDisplayableObjectList(const docDisplayableObjectList& other)
    : docDisplayableObject(other),
      selected_(other.selected_),
      first_kid_(other.first_kid_),
      last_kid_(other.last_kid_),
      prev_sib_(other.prev_sib_),
      next_sib_(other.next_sib_),
      owns_kids_(false) {}

docDisplayableObjectList& docDisplayableObjectList::operator=(const docDisplayableObjectList& other) {
  if (this == &other) return *this;
  // Restoring a snapshot of this list's own chain keeps ownership; any other assignment
  // first destroys the children this list owned, which the new links no longer reach.
  const bool same_chain = first_kid_ == other.first_kid_ && last_kid_ == other.last_kid_;
  if (owns_kids_ && !same_chain) destroy_kids();
  const bool keep = owns_kids_ && same_chain;
  docDisplayableObject::operator=(other);
  selected_ = other.selected_;
  first_kid_ = other.first_kid_;
  last_kid_ = other.last_kid_;
  prev_sib_ = other.prev_sib_;
  next_sib_ = other.next_sib_;
  owns_kids_ = keep;
  return *this;
}

docDisplayableObjectList::~docDisplayableObjectList() {
  if (owns_kids_) destroy_kids();
}

void docDisplayableObjectList::destroy_kids() {
  while (first_kid_ != nullptr) {
    docDisplayableObject* kid = first_kid_;
    first_kid_ = kid == last_kid_ ? nullptr : kid->getNextSib();
    if (kid_count_ > 0) --kid_count_;
    ++kid_changes_;
    docDisplayableObject::destroy(kid);
  }
  last_kid_ = nullptr;
  kid_count_ = 0;
  ++kid_changes_;
}

void docDisplayableObjectList::setFirstKid(docDisplayableObject* p) {
  first_kid_ = p;
  if (last_kid_ == nullptr) {
    last_kid_ = p;
    p->setNextSib(nullptr);
  }
  p->setParent(this);
  p->setPrevSib(nullptr);
  ++kid_count_;
  ++kid_changes_;
}

void docDisplayableObjectList::setLastKid(docDisplayableObject* p) {
  last_kid_ = p;
  if (first_kid_ == nullptr) {
    first_kid_ = p;
    p->setPrevSib(nullptr);
  }
  p->setParent(this);
  p->setNextSib(nullptr);
  ++kid_count_;
  ++kid_changes_;
}

void docDisplayableObjectList::insertBefore(docDisplayableObject* p) {
  docDisplayableObject* parent = parent_;
  p->setParent(parent);
  if (docDisplayableObject* s = getPrevSib(); s != nullptr) {
    s->setNextSib(p);
    if (auto* list = dynamic_cast<docDisplayableObjectList*>(parent)) {
      ++list->kid_count_;
      ++list->kid_changes_;
    }
    p->setPrevSib(s);
    p->setNextSib(this);
  } else {
    parent->setFirstKid(p);
    p->setNextSib(this);
  }
  setPrevSib(p);
}

void docDisplayableObjectList::insertAfter(docDisplayableObject* p) {
  docDisplayableObject* parent = parent_;
  docDisplayableObject* n = getNextSib();
  if (n != nullptr) {
    p->setParent(parent);
    n->setPrevSib(p);
    if (auto* list = dynamic_cast<docDisplayableObjectList*>(parent)) {
      ++list->kid_count_;
      ++list->kid_changes_;
    }
  } else {
    parent->setLastKid(p);
  }
  p->setPrevSib(this);
  p->setNextSib(n);
  setNextSib(p);
}

void docDisplayableObjectList::insertBefore(unsigned long index, docDisplayableObject* p) {
  childIndex(index)->insertBefore(p);
}

void docDisplayableObjectList::insertAfter(unsigned long index, docDisplayableObject* p) {
  childIndex(index)->insertAfter(p);
}

docDisplayableObject* docDisplayableObjectList::unlinkKid(docDisplayableObject* p) {
  if (first_kid_ == nullptr) return p;
  for (docDisplayableObject* k = first_kid_;; k = k->getNextSib()) {
    if (k == p) {
      docDisplayableObject* prev = k == first_kid_ ? nullptr : k->getPrevSib();
      docDisplayableObject* next = k == last_kid_ ? nullptr : k->getNextSib();
      if (prev != nullptr) prev->setNextSib(next);
      else first_kid_ = next;
      if (next != nullptr) next->setPrevSib(prev);
      else last_kid_ = prev;
      --kid_count_;
      ++kid_changes_;
      return p;
    }
    if (k == last_kid_ || k == nullptr) break;
  }
  return p;
}

docDisplayableObject* docDisplayableObjectList::unlinkKid(unsigned long index) {
  return unlinkKid(childIndex(index));
}

void docDisplayableObjectList::removeKid(docDisplayableObject* p) {
  docDisplayableObject::destroy(unlinkKid(p));
}

void docDisplayableObjectList::removeKid(unsigned long index) {
  docDisplayableObject::destroy(unlinkKid(index));
}

docDisplayableObject* docDisplayableObjectList::getKid(unsigned long index) const {
  return childIndex(index);
}

docDisplayableObject* docDisplayableObjectList::childIndex(unsigned long n) const {
  docDisplayableObject* k = first_kid_;
  for (unsigned long i = 0; i < n && k != nullptr; ++i) k = k->getNextSib();
  return k;
}

int docDisplayableObjectList::isFirstKid() const { return parent_->getFirstKid() == this ? 1 : 0; }

int docDisplayableObjectList::isLastKid() const { return parent_->getLastKid() == this ? 1 : 0; }

bool docDisplayableObjectList::isInDOList(docDisplayableObject* const& node) const {
  if (node == nullptr) return false;
  for (docDisplayableObject* k = first_kid_; k != nullptr; k = k->getNextSib()) {
    if (k == node) return true;
    if (k == last_kid_) break;
  }
  return false;
}

// ---- iterators

docDOiter::docDOiter(docDisplayableObject* list)
    : list_(list), current_(list->getFirstKid()), count_(list->kidCount()) {}

docDisplayableObject* docDOiter::next() {
  docDisplayableObject* c = current_;
  if (c != nullptr) {
    current_ = c->getNextSib();
    ++position_;
  }
  return c;
}

docDisplayableObject* docDOiter::previous() {
  docDisplayableObject* c = current_;
  if (c != nullptr) {
    current_ = c->getPrevSib();
    --position_;
  }
  return c;
}
