#include "docfile_fixture.h"

#include "display/numerical_format.h"

tsObject* TestRegion::tsCreateObject() { return RegionObj<TestRegion>::create(); }
tsRuntimeClass TestRegion::tsclassTestRegion = {
    "TestRegion", "TestRegion", static_cast<int32_t>(sizeof(TestRegion)), 0, 0, 0,
    &TestRegion::tsCreateObject, &tsObject::tsclasstsObject, nullptr, 0, nullptr};
static TSX_CLASSINIT ts_classinit_TestRegion(&TestRegion::tsclassTestRegion);
TS_IMPLEMENT_SERIAL(TestTextState, tsObject, 0);

void TestRegion::read(tsArchive& ar, uint16_t) {
  seen_version = docDocument::get_serializing_version();
  int32_t v[6] = {};
  for (int32_t& x : v) ar >> x;
  setBox(shpBox(v[0], v[1], v[2], v[3], v[4], v[5]));
  label = ar.Read_String();
}

void TestRegion::write(tsArchive& ar, uint16_t) const {
  shpBox b = const_cast<TestRegion*>(this)->getBox();
  ar << b.left() << b.top() << b.right() << b.bottom() << b.alignPtX() << b.alignPtY();
  ar.Write_String(label);
}

TestRegion* test_region(int left, int top, int right, int bottom, const char* label) {
  TestRegion* r = RegionObj<TestRegion>::create();
  r->setBox(shpBox(left, top, right, bottom, left, top));
  r->label = label;
  return r;
}

namespace {

void write_test_text_state(tsArchive& ar, const docDocument& doc) {
  TestTextState t;
  t.pending = const_cast<docDocument&>(doc).text_state().pending_name;
  ar << static_cast<const tsObject&>(t);
}

void read_test_text_state(tsArchive& ar, docDocument& doc) {
  TestTextState t;
  ar >> t;
  doc.text_state().pending_name = t.pending;
}

}  // namespace

void BodyTest::SetUp() {
  tsArchive::reset_static_state();
  reset_archives_in_use();
  reset_document_body_parts();
  set_machine_grid_units({0, 0});
  reset_imaginary_unit_letter();
  document_body_parts().write_text_state = &write_test_text_state;
  document_body_parts().read_text_state = &read_test_text_state;
  previous_sink = set_message_sink(&sink);
}

void BodyTest::TearDown() {
  set_message_sink(previous_sink);
  reset_document_body_parts();
  set_machine_grid_units({0, 0});
  reset_archives_in_use();
  reset_imaginary_unit_letter();
}

std::unique_ptr<ItsFile> memory_file(const std::vector<uint8_t>& bytes) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  if (!bytes.empty()) f->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
  f->Rewind();
  return f;
}

std::vector<uint8_t> bytes_of(ItsFile& file) {
  file.Rewind();
  std::vector<uint8_t> out(file.Length());
  if (!out.empty()) file.Read(out.data(), static_cast<uint32_t>(out.size()), "");
  return out;
}

std::vector<uint8_t> BodyTest::save(docDocument& doc, uint16_t generation) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  doc.write(*f, nullptr, generation);
  return bytes_of(*f);
}

std::unique_ptr<docDocument> BodyTest::open(const std::vector<uint8_t>& bytes) {
  auto doc = new_document();
  auto f = memory_file(bytes);
  doc->read(*f, nullptr);
  return doc;
}

std::vector<TestRegion*> BodyTest::regions_of(docDocument& doc) {
  std::vector<TestRegion*> out;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (auto* t = dynamic_cast<TestRegion*>(r)) out.push_back(t);
  return out;
}
