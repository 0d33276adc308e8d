// A doubly linked list whose nodes carry real order keys, so that whether one node comes before
// another is one comparison while nodes are inserted anywhere. The engine keeps its request
// nodes in worksheet order in one.
#pragma once

class OrdListNode;

// The list: its first and last node. The caller owns the nodes.
struct OrdList {
  OrdListNode* first = nullptr;
  OrdListNode* last = nullptr;
};

class OrdListNode {
 public:
  // Smallest gap between neighbouring keys before the list is renumbered.
  static constexpr double MIN_GAP = 1e-12;

  // Not linked yet; key 0.
  explicit OrdListNode(OrdList* owner) : owner_(owner) {}
  // Unlinks the node.
  virtual ~OrdListNode();
  OrdListNode(const OrdListNode&) = delete;
  OrdListNode& operator=(const OrdListNode&) = delete;

  // Links this node right after `node` (null: this node becomes the owner's only node), then
  // gives it a key between its neighbours' (renumbering the list when the gap is too small),
  // its only neighbour's key plus or minus 1, or 0 alone.
  void insert_after(OrdListNode* node);
  // The mirror image.
  void insert_before(OrdListNode* node);
  // Unlinks the node from its neighbours and the owner; its links are cleared.
  void remove();
  // True when this node's key is strictly smaller than the other's.
  bool comes_before(const OrdListNode* other) const { return key_ < other->key_; }

  // From the list's first node on (whose key stays), every node gets its predecessor's key + 1.
  static void renumber_following(OrdList* list);

  OrdListNode* previous() const { return prev_; }
  OrdListNode* next() const { return next_; }
  double key() const { return key_; }
  OrdList* owner() const { return owner_; }

 private:
  void assign_key();

  OrdListNode* prev_ = nullptr;
  OrdListNode* next_ = nullptr;
  double key_ = 0.0;
  OrdList* owner_;
};
