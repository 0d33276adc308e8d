#include "enginesupport/ordered_list.h"

OrdListNode::~OrdListNode() { remove(); }

void OrdListNode::insert_after(OrdListNode* node) {
  if (node == nullptr) {
    prev_ = next_ = nullptr;
    owner_->first = owner_->last = this;
  } else {
    prev_ = node;
    next_ = node->next_;
    if (next_ != nullptr) next_->prev_ = this;
    node->next_ = this;
    if (owner_->last == node) owner_->last = this;
  }
  assign_key();
}

void OrdListNode::insert_before(OrdListNode* node) {
  if (node == nullptr) {
    prev_ = next_ = nullptr;
    owner_->first = owner_->last = this;
  } else {
    next_ = node;
    prev_ = node->prev_;
    if (prev_ != nullptr) prev_->next_ = this;
    node->prev_ = this;
    if (owner_->first == node) owner_->first = this;
  }
  assign_key();
}

void OrdListNode::remove() {
  if (prev_ != nullptr) prev_->next_ = next_;
  if (next_ != nullptr) next_->prev_ = prev_;
  if (owner_ != nullptr) {
    if (owner_->first == this) owner_->first = next_;
    if (owner_->last == this) owner_->last = prev_;
  }
  prev_ = next_ = nullptr;
}

void OrdListNode::assign_key() {
  if (prev_ != nullptr && next_ != nullptr) {
    key_ = (prev_->key_ + next_->key_) / 2.0;
    if (key_ - prev_->key_ < MIN_GAP) renumber_following(owner_);
  } else if (prev_ != nullptr) {
    key_ = prev_->key_ + 1.0;
  } else if (next_ != nullptr) {
    key_ = next_->key_ - 1.0;
  } else {
    key_ = 0.0;
  }
}

void OrdListNode::renumber_following(OrdList* list) {
  if (list == nullptr || list->first == nullptr) return;
  for (OrdListNode* n = list->first; n->next_ != nullptr; n = n->next_)
    n->next_->key_ = n->key_ + 1.0;
}
