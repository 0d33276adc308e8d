// Documents for page tests, a region that prints its name, printer state reset around each
// test, and the archive round trip of a persistent object.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "draw/graphics_context.h"
#include "draw/polyline.h"
#include "platform_services/date_time_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive.h"
#include "sheetcore/document.h"
#include "sheetcore/header_footer_dialog.h"
#include "sheetcore/page_setup_dialog.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/print_services.h"
#include "sheetcore/printer_settings.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"

// The page dialogs, answered by the test's scripts (none set: cancelled).
class ScriptedDialogs final : public HeadlessApplicationHost {
 public:
  int run_page_setup(PageSetupDialog& d) override { return page_setup ? page_setup(d) : ID_CANCEL; }
  int run_header_footer_font(HFFontDialog& d) override { return font ? font(d) : ID_CANCEL; }
  std::function<int(PageSetupDialog&)> page_setup;
  std::function<int(HFFontDialog&)> font;
};

class NamedRegion : public docRegion {
 public:
  void show(dspGraphicsContext* gc) override { gc->dspTextOut(0, 2, name.c_str()); }
  bool print_selected() const override { return for_printing; }
  std::string name;
  bool for_printing = false;
};

inline NamedRegion* named_region(const char* name, int left, int top) {
  auto* r = RegionObj<NamedRegion>::create();
  r->setBox(shpBox(left, top, left + 160, top + 20, left, top));
  r->name = name;
  return r;
}

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    reset_printer_state();
    reset_print_services();
    set_print_preview_active(false);
    reset_time_formats();
  }
};

class PageDocTest : public PageTest {
 protected:
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

using ArchiveBytes = std::vector<uint8_t>;

// The object written in pointer form into a whole archive of the generation.
inline ArchiveBytes archive_of(const tsObject& object, uint16_t generation) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  ar.Write_Header(generation);
  ar << &object;
  f->Rewind();
  ArchiveBytes out(f->Length());
  if (!out.empty()) f->Read(out.data(), static_cast<uint32_t>(out.size()), "test");
  return out;
}

template <class T>
std::unique_ptr<T> read_archive(const ArchiveBytes& bytes) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  if (!bytes.empty()) f->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "test");
  f->Rewind();
  tsArchive ar(f.get());
  EXPECT_TRUE(ar.Read_Header());
  T* object = nullptr;
  ar >> object;
  return std::unique_ptr<T>(object);
}
