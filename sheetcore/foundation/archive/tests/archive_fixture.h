// Persistent test classes and helpers of the archive tests: nodes with a value, a name, owned
// children and one non-owning reference (back references), a derived leaf and a sibling, a
// class that cannot be created, and a class that writes a future block in front of itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheetcore/archive.h"
#include "sheetcore/wrapped_files.h"

class TestNode : public tsObject {
  TS_DECLARE_SERIAL(TestNode)

 public:
  ~TestNode() override;
  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

  int32_t value = 0;
  std::string name;
  std::vector<TestNode*> children;  // owned
  TestNode* ref = nullptr;          // not owned
  uint16_t schema_read = 0xFFFF;    // the schema the archive handed to read
  uint16_t version_read = 0;
};
TS_SERIAL_READ_OPERATORS(TestNode)

class TestLeaf : public TestNode {
  TS_DECLARE_SERIAL(TestLeaf)
};

class TestSibling : public TestNode {
  TS_DECLARE_SERIAL(TestSibling)
};

// Never created from a file.
class TestAbstract : public TestNode {
  TS_DECLARE_SERIAL(TestAbstract)
};

// Writes a future block with its value in front of its class reference.
class TestFuture : public TestNode {
  TS_DECLARE_SERIAL(TestFuture)

 public:
  void readPost(tsArchive& ar, uint16_t version) override;
  void writePost(tsArchive& ar, uint16_t version) const override;
  std::vector<uint8_t> post;
};

// The bytes of a memory file.
std::vector<uint8_t> bytes_of(ItsFile& file);
// The archive's compressed form of a count or index below 2^30: one to four bytes, the top two
// bits of the first giving the length.
std::vector<uint8_t> compressed_bytes(uint32_t n);
// A memory file holding the bytes, at its start.
ItsFile* memory_file_with(const std::vector<uint8_t>& bytes);
// Number of registered classes.
int registered_classes();
