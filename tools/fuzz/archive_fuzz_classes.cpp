#include "archive_fuzz_classes.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "sheetcore/geometry.h"

namespace {

std::unordered_set<FuzzNode*>& live() {
  static auto* nodes = new std::unordered_set<FuzzNode*>;
  return *nodes;
}

// Rectangles read (each once, however often referred to).
std::unordered_set<tsObject*>& rectangles() {
  static auto* rects = new std::unordered_set<tsObject*>;
  return *rects;
}

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

TS_IMPLEMENT_SERIAL(FuzzNode, tsObject, 1);
TS_IMPLEMENT_SERIAL(FuzzLeaf, FuzzNode, 0);

FuzzNode::FuzzNode() { live().insert(this); }
FuzzNode::~FuzzNode() { live().erase(this); }

void FuzzNode::readPost(tsArchive& ar, uint16_t) {
  const tsPostData d = ar.GetPost70Data();
  require(d.size == 0 || d.data != nullptr);
}

void FuzzNode::read(tsArchive& ar, uint16_t) {
  int32_t value = 0;
  ar >> value;
  const std::string name = ar.Read_String();
  require(name.find('\0') == std::string::npos);
  double d = 0;
  ar >> d;
  int a = 0, b = 0, c = 0;
  ar.Read_Bits(a, b, c);
  require((a | b | c) <= 1);
  uint32_t count = 0;
  ar >> tsCompressedUint32(&count);
  for (uint32_t k = 0; k < count; ++k) {
    FuzzNode* child = nullptr;
    ar >> child;
    require(child == nullptr || child->IsKindOf(&FuzzNode::tsclassFuzzNode));
  }
  tsObject* rect = ar.ReadObject(&shpRect::tsclassshpRect);
  require(rect == nullptr || rect->IsKindOf(&shpRect::tsclassshpRect));
  if (rect != nullptr) rectangles().insert(rect);
  char field[16];
  ar.Read_NZString(field, sizeof field);
  if ((value & 2) != 0) {
    std::unique_ptr<ItsFile> block(ItsFile::NewMemoryFile());
    const uint32_t n = ar.Read(block.get(), "block");
    require(block->Length() == n);
  }
}

void read_fuzz_archive(ItsArchiveFile* file) {
  try {
    tsArchive ar(file);
    std::string tag, version;
    ar.Read_Header(&tag, &version);
    require(tag.size() == 6 || tag.size() == 15);
    require(version.size() <= 5);
    FuzzNode* top = nullptr;
    ar >> top;
    FuzzNode existing;
    ar >> existing;
    const std::string text = ar.Read_NZString();
    require(text.size() <= tsArchive::MAX_STRING);
  } catch (const tsSerialException& e) {
    require(e.code() >= 1 && e.code() <= 7);
  }
  const std::vector<FuzzNode*> nodes(live().begin(), live().end());
  for (FuzzNode* n : nodes) delete n;
  for (tsObject* r : rectangles()) delete r;
  rectangles().clear();
}
