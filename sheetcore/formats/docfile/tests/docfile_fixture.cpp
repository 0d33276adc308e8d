#include "docfile_fixture.h"

#include "display/numerical_format.h"
#include "sheetcore/application_host.h"
#include "sheetcore/legacy_body.h"

// The tests' region kinds stand on the library's region record.
tsRuntimeClass* test_region_base() { return &docRegion::tsclassdocRegion; }

tsObject* TestRegion::tsCreateObject() { return RegionObj<TestRegion>::create(); }
tsRuntimeClass TestRegion::tsclassTestRegion = {
    "TestRegion", "TestRegion", static_cast<int32_t>(sizeof(TestRegion)), 0, 0, 0,
    &TestRegion::tsCreateObject, test_region_base(), nullptr, 0, nullptr};
static TSX_CLASSINIT ts_classinit_TestRegion(&TestRegion::tsclassTestRegion);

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


void BodyTest::SetUp() {
  tsArchive::reset_static_state();
  reset_archives_in_use();
  reset_document_body_parts();
  set_machine_grid_units({0, 0});
  reset_imaginary_unit_letter();
  previous_sink = attach_application_host(&sink);
}

void BodyTest::TearDown() {
  attach_application_host(previous_sink);
  reset_legacy_body_codec();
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

const std::string kPassword("se\0cret", 7);

void fill(docDocument& doc) {
  DocumentBodyFields& f = body_fields_of(doc);
  f.word = 0x12345678;
  f.candelete_original = 0;
  f.candelete_user = 0;
  f.canprint = 0;
  f.cancopy = 1;
  f.cansave = 0;
  f.fourth = 1;
  f.strict_singularity = false;
  f.derive_options[0] = 5;
  f.derive_options[2] = 1;
  f.derive_options[3] = 0;  // a stored 0 over the new-document 1
  f.option3 = 1;
  f.object_state.origin = {10, 20};
  f.object_state.extent = {300, 200};
  f.object_state.state_flag = 7;
  doc.set_win_type(1);
  doc.set_flag(DF_INHIBIT | DF_PARSED | DF_OPTIMIZE | DF_VIEW_MODE);
  doc.set_last_region_tag(40);
  doc.set_handbook_region_tag_ub(7);
  doc.set_equation_color({10, 20, 30});
  doc.set_region_background_color({1, 2, 3});
  doc.set_local_background_color({4, 5, 6});
  doc.set_region_hilight_color({7, 8, 9});
  NumericalFormat& n = doc.settings().format;
  n.SetRadix('h');
  n.SetImaginary('j');
  n.SetDimChar('k');
  n.SetThreshold(7);
  n.SetZeroTol(12);
  n.SetComplexTol(5);
  n.SetDisplayPrecision(6);
  n.SetTrailingZeros(1);
  n.SetViewAsMatrix(1);
  n.SetExpandNested(1);
  n.SetFormatUnits(1);
  n.SetNotation(3);
  n.SetUseMixedNumbers(1);
  n.SetFractionPrecision(9);
  doc.settings().dims.set_dimension_name(0, "heft");
  doc.settings().dims.set_display_dim(1);
  doc.set_focus_rect(shpRect(1, 2, 3, 4));
  doc.font_styles().set_font_info(0, "Courier", 14, 1, 0, 1, 3);
  doc.font_styles().set_style_name(4, "Mine");
  doc.set_ce_version(11);
  doc.MultStyle(2);
  doc.PartialDerivative(true);
  doc.DefineIsEquals(true);
  doc.ConstraintIsEquals(true);
  doc.NotifyRulerActivation(1);
  doc.tab_guides() = {{96, true}, {200, false}};
  doc.SetRulerUnits(2);
  doc.put_protected(2);
  doc.set_protect_password(kPassword);
  doc.text_state().add_style("Heading", TextStyleFormat{});
  doc.insert_region(test_region(16, 16, 96, 40, "one"), 0, false, false);
  doc.insert_region(test_region(16, 64, 96, 88, "two"), 0, false, false);
  docRegion* slave = test_region(200, 64, 260, 88, "slave");
  doc.insert_region(slave, 0, false, false);
  slave->SetFlag(RF_SLAVE, RF_SLAVE);
}

