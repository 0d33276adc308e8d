#include "archive_fixture.h"

TS_IMPLEMENT_SERIAL(TestNode, tsObject, 3);
TS_SCHEMA(TestNode, 30600, 1);
TS_SCHEMA(TestNode, 31005, 2);
TS_IMPLEMENT_SERIAL(TestLeaf, TestNode, 0);
TS_IMPLEMENT_SERIAL(TestSibling, TestNode, 0);
TS_IMPLEMENT_SERIAL_NAMED(TestAbstract, "TestAbstract", TestNode, 0, false);
TS_IMPLEMENT_SERIAL(TestFuture, TestNode, 0);

TestNode::~TestNode() {
  for (TestNode* c : children) delete c;
}

void TestNode::write(tsArchive& ar, uint16_t) const {
  ar << value;
  ar.Write_String(name);
  ar << tsCompressedUint32(static_cast<uint32_t>(children.size()));
  for (const TestNode* c : children) ar << c;
  ar << static_cast<const tsObject*>(ref);
}

void TestNode::read(tsArchive& ar, uint16_t version) {
  schema_read = ar.GetSchema();
  version_read = version;
  ar >> value;
  name = ar.Read_String();
  uint32_t count = 0;
  ar >> tsCompressedUint32(&count);
  for (uint32_t k = 0; k < count; ++k) {
    TestNode* child = nullptr;
    ar >> child;
    children.push_back(child);
  }
  ar >> ref;
}

void TestFuture::writePost(tsArchive& ar, uint16_t) const {
  // The tests write it once, by pointer.
  ar << tsCompressedUint32(tsArchive::FutureClassId) << tsCompressedUint32(4u);
  ar << value;
}

void TestFuture::readPost(tsArchive& ar, uint16_t) {
  const tsPostData d = ar.GetPost70Data();
  post.assign(d.data, d.data + d.size);
}

std::vector<uint8_t> bytes_of(ItsFile& file) {
  const int32_t at = file.Seek(0, ItsFile::current);
  file.Seek(0, ItsFile::begin);
  std::vector<uint8_t> bytes(file.Length());
  const uint32_t n = file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
  bytes.resize(n);
  file.Seek(at, ItsFile::begin);
  return bytes;
}

std::vector<uint8_t> compressed_bytes(uint32_t n) {
  const int length = n < (1u << 6) ? 1 : n < (1u << 14) ? 2 : n < (1u << 22) ? 3 : 4;
  std::vector<uint8_t> bytes(length);
  for (int i = length - 1; i >= 0; --i, n >>= 8) bytes[i] = static_cast<uint8_t>(n);
  bytes[0] |= static_cast<uint8_t>((length - 1) << 6);
  return bytes;
}

ItsFile* memory_file_with(const std::vector<uint8_t>& bytes) {
  ItsFile* f = ItsFile::NewMemoryFile();
  if (!bytes.empty()) f->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
  f->Rewind();
  return f;
}

int registered_classes() {
  int n = 0;
  for (const tsRuntimeClass* c = _TSX_FirstClass; c != nullptr; c = c->m_pNextClass) ++n;
  return n;
}
