// Archives over memory for the region and tree body tests: bytes written in one generation,
// read back through a header, and small tree builders with a printed form to compare.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

using Bytes = std::vector<uint8_t>;

template <class F>
Bytes write_with(uint16_t generation, F&& body) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  {
    tsArchive ar(file.get());
    ar.Write_Header(generation);
    body(ar);
  }
  file->Rewind();
  Bytes bytes(file->Length());
  bytes.resize(file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), ""));
  return bytes;
}

template <class F>
void read_with(const Bytes& bytes, F&& body, docDocument* doc = nullptr) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (!bytes.empty()) file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
  file->Rewind();
  tsArchive ar(file.get(), doc);
  if (!ar.Read_Header()) throw tsSerialException(tsSerialException::SHORT_READ);
  body(ar);
}

inline bool contains(const Bytes& bytes, const Bytes& part) {
  return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// Frees a tree when it goes.
struct TreeDeleter {
  void operator()(tree* t) const {
    if (t != nullptr) selltree(t);
  }
};
using TreePtr = std::unique_ptr<tree, TreeDeleter>;

inline tree* node(uint32_t word, tree* left = nullptr, tree* right = nullptr) {
  tree* t = buynode(word);
  if (left != nullptr) t->hangLeft(left);
  if (right != nullptr) t->hangRight(right);
  return t;
}
inline tree* text_node(uint32_t word, const char* text) { return buytextnode(word, text); }

// A region root over an expression.
inline tree* rooted(tree* expression) {
  tree* root = new_region_root();
  tree* placeholder = root->right;
  root->hangRight(expression);
  placeholder->parent = nullptr;
  selltree(placeholder);
  return root;
}

// Every field the body carries, node by node in reading order.
std::string printed(const tree* t);
