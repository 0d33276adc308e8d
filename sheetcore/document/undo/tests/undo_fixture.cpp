#include "undo_fixture.h"

#include "sheetcore/region_kinds.h"

tsObject* UndoTestRegion::tsCreateObject() { return RegionObj<UndoTestRegion>::create(); }
tsRuntimeClass UndoTestRegion::tsclassUndoTestRegion = {
    "UndoTestRegion", "UndoTestRegion", static_cast<int32_t>(sizeof(UndoTestRegion)), 0, 0, 0,
    &UndoTestRegion::tsCreateObject, &docRegion::tsclassdocRegion, nullptr, 0, nullptr};
static TSX_CLASSINIT ts_classinit_UndoTestRegion(&UndoTestRegion::tsclassUndoTestRegion);

void UndoTestRegion::read(tsArchive& ar, uint16_t) {
  int32_t v[6] = {};
  for (int32_t& x : v) ar >> x;
  setBox(shpBox(v[0], v[1], v[2], v[3], v[4], v[5]));
  label = ar.Read_String();
}

void UndoTestRegion::write(tsArchive& ar, uint16_t) const {
  shpBox b = const_cast<UndoTestRegion*>(this)->getBox();
  ar << b.left() << b.top() << b.right() << b.bottom() << b.alignPtX() << b.alignPtY();
  ar.Write_String(label);
}

std::vector<uint8_t> saved_bytes(docDocument& doc) {
  reset_body_key_generator(7);
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  doc.write(*f, nullptr, 0);
  f->Rewind();
  std::vector<uint8_t> out(f->Length());
  if (!out.empty()) f->Read(out.data(), static_cast<uint32_t>(out.size()), "");
  return out;
}

std::string first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  auto around = [i](const std::vector<uint8_t>& v) {
    std::string text;
    for (size_t k = i > 40 ? i - 40 : 0; k < v.size() && k < i + 40; ++k)
      text += v[k] >= 32 && v[k] < 127 ? static_cast<char>(v[k]) : '.';
    return text;
  };
  return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at " +
         std::to_string(i) + ": [" + around(a) + "] vs [" + around(b) + "]";
}

void UndoSheetTest::SetUp() {
  tsArchive::reset_static_state();
  previous_ = attach_application_host(&host_);
}

void UndoSheetTest::TearDown() {
  reset_body_key_generator();
  attach_application_host(previous_);
}

std::unique_ptr<docDocument> UndoSheetTest::fixture() {
  auto doc = std::make_unique<docDocument>(false, &framework);
  for (int i = 0; i < 6; ++i) {
    auto* r = RegionObj<UndoTestRegion>::create();
    const int left = 16 + (i % 2) * 160, top = 16 + (i / 2) * 64;
    r->setBox(shpBox(left, top, left + 96, top + 24, left, top + 16));
    r->label = "r" + std::to_string(i);
    doc->insert_region(r, 1, false, false);
  }
  framework.undo_manager().DiscardAll();
  return doc;
}

std::vector<docRegion*> UndoSheetTest::regions(docDocument& doc) {
  std::vector<docRegion*> out;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) out.push_back(r);
  return out;
}

void UndoSheetTest::mark_only(docDocument& doc, docRegion* r) {
  for (docRegion* other : regions(doc)) other->setSelectState(0);
  r->setSelectState(2);
  doc.set_marked_run(r, r);
}

void UndoSheetTest::edit(docDocument& doc, std::mt19937& rng, int forced_kind, bool areas) {
  if (areas && forced_kind < 0 && std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
    area_edit(doc, rng);
    return;
  }
  std::uniform_int_distribution<int> pick(0, 6);
  auto any = [&]() -> docRegion* {
    std::vector<docRegion*> all = regions(doc);
    if (all.empty()) return nullptr;
    return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
  };
  auto grid = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng) * 8; };
  const int kind = pick(rng);
  switch (forced_kind >= 0 ? forced_kind : kind) {
    case 0:  // move one region
      if (docRegion* r = any()) {
        // A marker moved onto another area makes the two overlap.
        if (areas && (r->castToLock() != nullptr || r->castToCollapseBar() != nullptr)) break;
        mark_only(doc, r);
        shpPoint delta(grid(-4, 8), grid(-4, 8));
        doc.move_cmd(delta);
      }
      break;
    case 1:  // delete one region
      if (docRegion* r = any()) {
        mark_only(doc, r);
        doc.delete_regions_cmd();
      }
      break;
    case 2:  // insert lines
      doc.set_cursor(shpPoint(8, grid(1, 40)));
      doc.tsINSERTLINE_CMD(std::to_string(std::uniform_int_distribution<int>(1, 3)(rng)).c_str());
      break;
    case 3: {  // delete lines
      const int y = grid(1, 40);
      // With areas about, only blank lines: closing lines under a region pushes the regions
      // below into it, and markers pushed into one another make areas overlap.
      if (areas && !band_is_blank(doc, y - doc.grid().y, y)) break;
      doc.set_cursor(shpPoint(8, y));
      doc.tsDELETELINE_CMD("1");
      break;
    }
    case 4:  // a page break in free space
      doc.set_cursor(shpPoint(8, grid(20, 60)));
      doc.key(KEY_PAGEBREAK, nullptr);
      break;
    case 5:  // push overlapping regions apart
      doc.separate_regions(nullptr);
      break;
    default: {  // type an equation into free space, sometimes taking a key back
      doc.set_cursor(shpPoint(grid(2, 40), grid(30, 80)));
      const std::string keys = std::uniform_int_distribution<int>(0, 1)(rng) == 0 ? "x+1" : "ab*2";
      for (char k : keys) {
        doc.key(k, nullptr);
        if (doc.current_region() == nullptr) break;
      }
      if (doc.current_region() != nullptr && std::uniform_int_distribution<int>(0, 2)(rng) == 0)
        doc.key(KEY_BACKSPACE, nullptr);
      doc.go_into_limbo();
      break;
    }
  }
  for (docRegion* r : regions(doc)) r->setSelectState(0);
  doc.set_marked_run(nullptr, nullptr);
}

bool UndoSheetTest::marker_band_is_clear(docDocument& doc, int y) {
  for (docRegion* r : regions(doc)) {
    const shpBox b = r->getBox();
    if (b.top() <= y + Lock::kBarHeight && b.bottom() >= y) return false;
  }
  return true;
}

bool UndoSheetTest::band_is_blank(docDocument& doc, int top, int bottom) {
  for (docRegion* r : regions(doc))
    if (r->getBox().top() < bottom && r->getBox().bottom() >= top) return false;
  return true;
}

bool UndoSheetTest::area_band_is_clear(docDocument& doc, int top, int bottom) {
  for (docRegion* r : regions(doc))
    if ((r->castToLock() != nullptr || r->castToCollapseBar() != nullptr) && r->getBox().top() <= bottom &&
        r->getBox().bottom() >= top)
      return false;
  return true;
}

void UndoSheetTest::area_edit(docDocument& doc, std::mt19937& rng, int kind) {
  auto grid = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng) * 8; };
  std::vector<Lock*> starts;
  std::vector<docRegion*> bars;
  for (docRegion* r : regions(doc)) {
    if (Lock* l = r->castToLock(); l != nullptr && l->is_start() && l->partner() != nullptr) starts.push_back(l);
    if (r->castToCollapseBar() != nullptr) bars.push_back(r);
  }
  auto one_of = [&](const auto& list) { return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)]; };
  // A point inside an open area (at its start marker's top, one bar below).
  auto inside = [&](Lock* start) { return shpPoint(8, start->getBox().top() + 1); };
  if (kind < 0) kind = std::uniform_int_distribution<int>(0, 3)(rng);
  switch (kind) {
    case 0:
      // Markers across a region leave it half in the area, and areas overlapping one another
      // are no nesting the worksheet knows; a collapse bar takes a bar's height below the
      // area's top, where the next area must not start: a user makes room first.
      for (int attempt = 0; attempt < 8; ++attempt) {
        const int y = grid(1, 60);
        const int end_top = y + Lock::kBarHeight - 1 + 40;
        if (marker_band_is_clear(doc, y) && marker_band_is_clear(doc, end_top) &&
            area_band_is_clear(doc, y - 2 * Lock::kBarHeight, end_top + 3 * Lock::kBarHeight)) {
          doc.set_cursor(shpPoint(8, y));
          doc.tsSETLOCK_CMD();
          break;
        }
      }
      break;
    case 1:
      if (starts.empty()) break;
      doc.set_cursor(inside(one_of(starts)));
      doc.tsCOLLAPSE_LOCKREGIONPAIR();
      break;
    case 2:
      if (bars.empty()) break;
      doc.set_current_region(one_of(bars));
      doc.tsEXPAND_INCLUDE();
      break;
    default: {
      if (starts.empty() && bars.empty()) break;
      const size_t n = std::uniform_int_distribution<size_t>(0, starts.size() + bars.size() - 1)(rng);
      doc.set_cursor(n < starts.size() ? inside(starts[n]) : bars[n - starts.size()]->getBox().UL());
      std::string none;
      if (doc.CursorInLockedArea() == 1)
        doc.unlock_cmd(none);
      else
        doc.lock_cmd(none, std::uniform_int_distribution<int>(0, 1)(rng));
      break;
    }
  }
  if (doc.current_region() != nullptr) doc.go_into_limbo();
  doc.set_current_region(nullptr);
}
