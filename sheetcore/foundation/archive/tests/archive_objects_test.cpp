// Object graphs through the archive: round trips with back references, schemas by generation,
// future blocks, stored blocks, and the failures of the reading side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "archive_fixture.h"
#include "sheetcore/geometry.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A root with children of three classes, a shared reference and a null.
std::unique_ptr<TestNode> sample_graph() {
  auto root = std::make_unique<TestNode>();
  root->value = 1;
  root->name = "root";
  auto* a = new TestLeaf;
  a->value = 2;
  a->name = std::string("with\0zero", 9);
  auto* b = new TestSibling;
  b->value = 3;
  b->ref = a;
  auto* c = new TestNode;
  c->value = 4;
  c->ref = root.get();  // back to the root
  c->children.push_back(new TestLeaf);
  c->children.back()->ref = b;
  root->children = {a, b, c};
  root->ref = nullptr;
  return root;
}

Bytes write_graph(const TestNode& root, uint16_t generation) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  ar.Write_Header(generation);
  ar << static_cast<const tsObject*>(&root);
  return bytes_of(*f);
}

std::unique_ptr<TestNode> read_graph(const Bytes& bytes) {
  std::unique_ptr<ItsFile> f(memory_file_with(bytes));
  tsArchive ar(f.get());
  EXPECT_TRUE(ar.Read_Header());
  TestNode* root = nullptr;
  ar >> root;
  return std::unique_ptr<TestNode>(root);
}

TEST(ArchiveObjects, GraphRoundTrip) {
  const auto original = sample_graph();
  const auto copy = read_graph(write_graph(*original, 31100));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->tsGetRuntimeClass(), &TestNode::tsclassTestNode);
  EXPECT_EQ(copy->name, "root");
  ASSERT_EQ(copy->children.size(), 3u);
  TestNode* a = copy->children[0];
  TestNode* b = copy->children[1];
  TestNode* c = copy->children[2];
  EXPECT_TRUE(a->IsKindOf(&TestLeaf::tsclassTestLeaf));
  EXPECT_TRUE(b->IsKindOf(&TestSibling::tsclassTestSibling));
  EXPECT_EQ(a->name, "with");  // Read_String ends at the first zero byte
  EXPECT_EQ(b->ref, a);
  EXPECT_EQ(c->ref, copy.get());
  EXPECT_EQ(c->children[0]->ref, b);
  EXPECT_EQ(copy->ref, nullptr);
  EXPECT_EQ(c->version_read, 31100);
}

// Enough objects for indexes of one, two and three bytes, each referring back to a random
// earlier one; the graph reads back with the same values and the same references.
TEST(ArchiveObjects, ManyObjectsWithBackReferences) {
  constexpr int N = 20000;
  std::mt19937 gen(7);
  auto root = std::make_unique<TestNode>();
  std::vector<TestNode*> all = {root.get()};
  std::vector<size_t> target(N);
  for (int k = 0; k < N; ++k) {
    TestNode* node = (k % 3 == 0) ? new TestLeaf : (k % 3 == 1) ? new TestSibling : new TestNode;
    node->value = k * 7 - 3;
    target[static_cast<size_t>(k)] = std::uniform_int_distribution<size_t>(0, all.size() - 1)(gen);
    node->ref = all[target[static_cast<size_t>(k)]];
    root->children.push_back(node);
    all.push_back(node);
  }
  const Bytes bytes = write_graph(*root, 31100);
  const auto copy = read_graph(bytes);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->children.size(), static_cast<size_t>(N));
  std::vector<TestNode*> read_all = {copy.get()};
  for (TestNode* c : copy->children) read_all.push_back(c);
  for (int k = 0; k < N; ++k) {
    const TestNode* c = copy->children[static_cast<size_t>(k)];
    ASSERT_EQ(c->value, k * 7 - 3);
    ASSERT_EQ(c->ref, read_all[target[static_cast<size_t>(k)]]) << k;
    ASSERT_EQ(c->tsGetRuntimeClass(), root->children[static_cast<size_t>(k)]->tsGetRuntimeClass());
  }
}

TEST(ArchiveObjects, SchemaByGeneration) {
  const struct {
    uint16_t generation;
    uint16_t schema;
  } cases[] = {{30600, 1}, {31005, 2}, {31100, 3}, {30800, 3}, {30601, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.generation);
    TestNode node;
    EXPECT_EQ(schema_for_writing(&TestNode::tsclassTestNode, c.generation), c.schema);
    const auto copy = read_graph(write_graph(node, c.generation));
    EXPECT_EQ(copy->schema_read, c.schema);
    EXPECT_EQ(copy->version_read, c.generation);
  }
}

TEST(ArchiveObjects, GeometryRoundTrip) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  const shpRect r(-1, 2, 300, 40000);
  const shpBox box(1, 2, 3, 4, 5, 6);
  ar << static_cast<const tsObject*>(&r) << static_cast<const tsObject*>(&box);
  f->Rewind();
  tsArchive in(f.get());
  tsObject* r2 = in.ReadObject(&shpRect::tsclassshpRect);
  tsObject* b2 = in.ReadObject(&shpRect::tsclassshpRect);  // a box is a rectangle
  ASSERT_NE(b2, nullptr);
  EXPECT_EQ(*static_cast<shpRect*>(r2), r);
  EXPECT_EQ(*static_cast<shpBox*>(b2), box);
  delete r2;
  delete b2;
}

// The schema handed to a reader is that of the class's lowest described index.
TEST(ArchiveObjects, ScannedSchemaIsTheLowestIndexes) {
  Bytes b = {12, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 10, 0, 0, 0, 2, 0, 2, 0, 0, 0};
  auto record = [&](uint16_t schema, uint8_t index) {
    const std::string name = "TestNode";
    b.push_back(static_cast<uint8_t>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
    b.insert(b.end(), {static_cast<uint8_t>(schema), 0, 0, 0, 0, 0, index, 0, 0, 0});
  };
  record(9, 12);
  record(4, 7);
  b.insert(b.end(), {5, 0, 0, 0, 0, 0, 0});  // value 5, no name, no children, no reference
  std::unique_ptr<ItsFile> f(memory_file_with(b));
  tsArchive ar(f.get());
  TestNode* node = nullptr;
  ar >> node;
  std::unique_ptr<TestNode> keep(node);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->value, 5);
  EXPECT_EQ(node->schema_read, 4);
  EXPECT_EQ(ar.GetScannedSchema(&TestNode::tsclassTestNode), 4);
  EXPECT_EQ(ar.GetScannedSchema(&TestLeaf::tsclassTestLeaf), 0);
}

TEST(ArchiveObjects, FutureBlockIsThePostData) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  TestFuture future;
  future.value = 0x01020304;
  ar << static_cast<const tsObject*>(&future);
  f->Rewind();
  tsArchive in(f.get());
  TestNode* copy = nullptr;
  in >> copy;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(static_cast<TestFuture*>(copy)->post, Bytes({4, 3, 2, 1}));
  EXPECT_EQ(in.GetPost70Data().data, nullptr);  // freed after the object's read
  delete copy;
}

TEST(ArchiveObjects, ReferenceFormIntoAnExistingObject) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  TestNode node;
  node.value = 99;
  ar.MapObject(&node);  // so that inner objects can point back to it
  auto* child = new TestLeaf;
  child->ref = &node;
  node.children.push_back(child);
  ar << static_cast<const tsObject&>(node);
  f->Rewind();
  tsArchive in(f.get());
  TestNode target;
  in.MapObject(&target);
  in >> target;
  EXPECT_EQ(target.value, 99);
  ASSERT_EQ(target.children.size(), 1u);
  EXPECT_EQ(target.children[0]->ref, &target);
}

TEST(ArchiveObjects, WrongForms) {
  // A reference-form object where a pointer is expected, and the other way round.
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  TestNode node;
  ar << static_cast<const tsObject&>(node);
  f->Rewind();
  tsArchive in(f.get());
  try {
    in.ReadObject(&TestNode::tsclassTestNode);
    ADD_FAILURE();
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::WRONG_REFERENCE);
  }

  std::unique_ptr<ItsFile> g(ItsFile::NewMemoryFile());
  tsArchive ar2(g.get());
  ar2 << static_cast<const tsObject*>(&node);
  g->Rewind();
  tsArchive in2(g.get());
  TestNode target;
  EXPECT_THROW(in2 >> target, tsSerialException);

  // A class that does not derive from the expected one; one that cannot be created.
  std::unique_ptr<ItsFile> h(ItsFile::NewMemoryFile());
  tsArchive ar3(h.get());
  TestSibling sibling;
  TestAbstract abstract;
  ar3 << static_cast<const tsObject*>(&sibling) << static_cast<const tsObject*>(&abstract);
  h->Rewind();
  tsArchive in3(h.get());
  try {
    in3.ReadObject(&TestLeaf::tsclassTestLeaf);
    ADD_FAILURE();
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::WRONG_REFERENCE);
  }
}

TEST(ArchiveObjects, ReadingAfterWritingThrows1) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  TestNode node;
  ar << static_cast<const tsObject*>(&node);
  try {
    ar.ReadObject(&TestNode::tsclassTestNode);
    ADD_FAILURE();
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::WRONG_MODE);
  }
  EXPECT_EQ(ar.Mode(), tsArchive::writing);
  ar.Close();
  EXPECT_EQ(ar.Mode(), tsArchive::notOpen);
}

// Replaces every occurrence of `from` in the bytes by `to` (same length).
void patch(Bytes& b, const std::string& from, const std::string& to) {
  for (size_t k = 0; k + from.size() <= b.size(); ++k)
    if (std::memcmp(b.data() + k, from.data(), from.size()) == 0)
      std::memcpy(b.data() + k, to.data(), to.size());
}

TEST(ArchiveObjects, UnknownClassNames) {
  TestNode root;
  root.value = 5;
  auto* leaf = new TestLeaf;
  root.children.push_back(leaf);
  Bytes b = write_graph(root, 31100);
  patch(b, "TestLeaf", "TestLeaX");
  std::unique_ptr<ItsFile> f(memory_file_with(b));
  tsArchive ar(f.get());
  ar.Read_Header();
  TestNode* copy = nullptr;
  try {
    ar >> copy;
    ADD_FAILURE();
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::WRONG_REFERENCE);
  }

  // A record of an unknown class that describes only a base chain is read fine: the
  // sibling's records are described, its own never used.
  TestNode plain;
  Bytes p = write_graph(plain, 31100);
  patch(p, "tsObject", "tsObjecX");
  EXPECT_NE(read_graph(p), nullptr);
}

TEST(ArchiveObjects, LargerStateAndClassRecordsAreSkipped) {
  TestNode root;
  root.value = 11;
  root.children.push_back(new TestLeaf);
  const Bytes b = write_graph(root, 31100);
  // State size 20 (8 extra bytes), class records of 14 (4 extra bytes each).
  Bytes wide(b.begin(), b.begin() + 15);
  const Bytes state = {20, 0, 0, 0, 1, 0, 0, 0, b[23], b[24], b[25], b[26], 14, 0, 0, 0};
  wide.insert(wide.end(), state.begin(), state.end());
  wide.insert(wide.end(), 8, 0xEE);
  // Walk the body: records follow each NewTag; copy them with 4 bytes more each.
  size_t k = 31;
  auto copy_bytes = [&](size_t n) {
    wide.insert(wide.end(), b.begin() + k, b.begin() + k + n);
    k += n;
  };
  auto copy_records = [&] {
    const uint32_t n = b[k];
    copy_bytes(4);
    for (uint32_t r = 0; r < n; ++r) {
      copy_bytes(1 + b[k] + 10);
      wide.insert(wide.end(), 4, 0xDD);
    }
  };
  copy_bytes(1);  // index 2
  ASSERT_EQ(b[k], 0);
  copy_bytes(1);  // NewTag
  copy_records();
  copy_bytes(4);            // value
  copy_bytes(1 + b[k]);     // name
  copy_bytes(1);            // one child
  copy_bytes(1);            // index 3
  ASSERT_EQ(b[k], 0);
  copy_bytes(1);
  copy_records();
  copy_bytes(b.size() - k);
  const auto copy = read_graph(wide);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->value, 11);
  ASSERT_EQ(copy->children.size(), 1u);
  EXPECT_TRUE(copy->children[0]->IsKindOf(&TestLeaf::tsclassTestLeaf));
}

TEST(ArchiveObjects, StoredBlocks) {
  std::unique_ptr<ItsFile> source(memory_file_with({1, 2, 3, 4, 5}));
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  ar.Write(5, source.get(), "block");
  EXPECT_EQ(bytes_of(*f), Bytes({5, 0, 0, 0, 1, 2, 3, 4, 5}));
  source->Rewind();
  try {
    ar.Write(6, source.get(), "block");
    ADD_FAILURE();
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::SHORT_SOURCE);
  }
  std::unique_ptr<ItsFile> in(memory_file_with({3, 0, 0, 0, 7, 8, 9, 5, 0, 0, 0, 1}));
  tsArchive reader(in.get());
  std::unique_ptr<ItsFile> out(ItsFile::NewMemoryFile());
  EXPECT_EQ(reader.Read(out.get(), "block"), 3u);
  EXPECT_EQ(bytes_of(*out), Bytes({7, 8, 9}));
  try {
    reader.Read(out.get(), "block");
    ADD_FAILURE();
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::SHORT_READ);
  }
}

TEST(ArchiveObjects, NaNsFromFilesAreCanonical) {
  uint64_t payload = 0x7FF8DEADBEEF0001ull;
  Bytes b(8);
  std::memcpy(b.data(), &payload, 8);
  std::unique_ptr<ItsFile> f(memory_file_with(b));
  tsArchive ar(f.get());
  double d = 0;
  ar >> d;
  ASSERT_TRUE(std::isnan(d));
  uint64_t bits = 0;
  std::memcpy(&bits, &d, 8);
  const double quiet = std::numeric_limits<double>::quiet_NaN();
  uint64_t quiet_bits = 0;
  std::memcpy(&quiet_bits, &quiet, 8);
  EXPECT_EQ(bits, quiet_bits);
}

}  // namespace
