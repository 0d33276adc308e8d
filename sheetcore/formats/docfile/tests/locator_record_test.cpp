// The stored locator: its text, the keep-relative word and the place relative to the archive's
// own file, from which a reader beside another file finds the place again.
#include "docfile_fixture.h"
#include "platform/windows_path.h"
#include "sheetcore/picture_serial.h"

namespace {

std::string text_of(const std::string& posix) {
  std::string text;
  Locator(ts::posix_to_windows_path(posix)).Write(text);
  return text;
}

SerialLocator round_trip(const SerialLocator& written, const char* saved_beside, const char* read_beside,
                         size_t* size = nullptr) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  {
    Locator base(ts::posix_to_windows_path(saved_beside != nullptr ? saved_beside : ""));
    tsArchive ar(f.get(), nullptr, saved_beside != nullptr ? &base : nullptr);
    ar.Open(tsArchive::writing);
    written.write(ar, 31100);
  }
  if (size != nullptr) *size = f->Length();
  f->Rewind();
  Locator base(ts::posix_to_windows_path(read_beside != nullptr ? read_beside : ""));
  tsArchive ar(f.get(), nullptr, read_beside != nullptr ? &base : nullptr);
  ar.Open(tsArchive::reading);
  SerialLocator back;
  back.read(ar, 31100);
  return back;
}

TEST(LocatorRecord, KeptRelativePlacesFollowTheWorksheet) {
  SerialLocator data(Locator(ts::posix_to_windows_path("/tmp/a/data/in.csv")), 1);
  const SerialLocator moved = round_trip(data, "/tmp/a/sheet.tsry", "/tmp/b/sheet.tsry");
  EXPECT_EQ(moved.place, text_of("/tmp/b/data/in.csv"));
  EXPECT_EQ(moved.kind, 1);

  data.kind = 0;
  size_t absolute_only = 0;
  const SerialLocator fixed = round_trip(data, "/tmp/a/sheet.tsry", "/tmp/b/sheet.tsry", &absolute_only);
  EXPECT_EQ(fixed.place, data.place) << "not kept relative: the place as written";
  EXPECT_EQ(absolute_only, 1 + data.place.size() + 4 + 1) << "text, word, a clear flag byte";

  data.kind = 1;
  EXPECT_EQ(round_trip(data, nullptr, "/tmp/b/sheet.tsry").place, data.place) << "no relative form";
}

TEST(LocatorRecord, WebPlacesLoseTheirKeepRelativeWord) {
  for (const char* place : {"HTTPS://host/dir/page.tsry", "http://host/x.tsry"}) {
    SerialLocator web;
    web.place = place;
    web.kind = 1;
    const SerialLocator back = round_trip(web, "/tmp/a/sheet.tsry", "/tmp/a/sheet.tsry");
    EXPECT_EQ(back.kind, 0) << place;
    EXPECT_EQ(back.place, place);
  }
}

}  // namespace
