// The region base's web-page export: a picture with the region's link, anchor and archived
// data; and what every region kind's export shares.
#include "htmlwriter/html_region_export.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "bitmaps/dibitmap.h"
#include "htmlwriter/html_writer.h"
#include "locators/locator.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/document.h"
#include "sheetcore/document_picture.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/serial_exception.h"
#include "sheetcore/wrapped_files.h"
#include "textdata/text_style.h"
#include "webimages/write_bitmap.h"

namespace {

constexpr unsigned long kImageNameTries = 10000;
unsigned long g_data_file_number = 0;

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string image_name(const char* folder, const char* prefix, unsigned long tag, const char* extension) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%04lu.%s", prefix, tag, extension);
  return (folder != nullptr && *folder != '\0' ? std::string(folder) + "/" : std::string()) + name;
}

// Writes the archive of the region: the document and its Normal style are known objects.
void write_archive(ItsArchiveFile* file, docRegion* region) {
  docDocument* doc = region->document();
  tsArchive ar(file, doc);
  ar.Open(tsArchive::writing);
  if (doc != nullptr) {
    ar.MapObject(doc);
    ar.MapObject(doc->text_state().GetNormalStyle());
  }
  ar << static_cast<const tsObject*>(region);
  ar.Close();
}

}  // namespace

unsigned long next_data_file_number() { return g_data_file_number++; }
void reset_data_file_number() { g_data_file_number = 0; }

std::string HTMLWriter::disk_path(const std::string& name) const {
  if (name.empty() || name.front() == '/' || page_folder_.empty()) return name;
  return page_folder_ + "/" + name;
}

bool unique_image_file_name(unsigned long tag, const char* folder, const char* prefix, const char* extension,
                            char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return false;
  buffer[0] = '\0';
  for (unsigned long i = 0; i <= kImageNameTries; ++i) {
    const std::string name = image_name(folder, prefix, tag + i, extension);
    if (exists(name)) continue;
    if (name.size() + 1 > size) return false;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return true;
  }
  return false;
}

bool unique_page_image_name(const HTMLWriter& writer, unsigned long tag, const char* image_folder,
                            std::string& page_name, std::string& disk_path) {
  for (unsigned long i = 0; i <= kImageNameTries; ++i) {
    page_name = image_name(image_folder, "IMG", tag + i, writer.image_extension());
    disk_path = writer.disk_path(page_name);
    if (!exists(disk_path)) return true;
  }
  page_name.clear();
  disk_path.clear();
  return false;
}

std::string folder_base_name(const std::string& folder) {
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  const size_t slash = f.rfind('/');
  return slash == std::string::npos ? f : f.substr(slash + 1);
}

std::unique_ptr<ItsFile> make_region_archive(docRegion* region, const HTMLWriter& writer, const char* data_folder,
                                             std::string& alt_path) {
  alt_path.clear();
  if (region == nullptr) return nullptr;
  try {
    if (writer.embed_data()) {
      std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
      write_archive(file.get(), region);
      file->Rewind();
      return file;
    }
    const std::string name = (data_folder != nullptr && *data_folder != '\0' ? std::string(data_folder) + "/" : "") +
                             "data" + std::to_string(next_data_file_number()) + ".dat";
    tsSafeSaveFile file(writer.disk_path(name));
    try {
      if (!file.ok()) throw tsSerialException(tsSerialException::CANNOT_OPEN);
      write_archive(&file, region);
      file.Commit();
    } catch (...) {
      // A file that could not be written fails the page; a region without an archive form
      // goes on it without data.
      if (!file.cause().empty()) writer.note_failed_file(writer.disk_path(name), file.cause());
      throw;
    }
    alt_path = name;
    // The caller only needs to know that there is an archive; the file itself is written.
    std::unique_ptr<ItsFile> marker(ItsFile::NewMemoryFile());
    return marker;
  } catch (...) {  // no archive: the region goes on the page without data
    alt_path.clear();
    return nullptr;
  }
}

std::string write_region_picture(docRegion* region, const HTMLWriter& writer, IWriteBitmap* bitmaps,
                                 const char* image_folder) {
  if (region == nullptr || bitmaps == nullptr) return {};
  std::unique_ptr<BitmapRegion> picture = MakePictureRegionFromRegion(region);
  if (picture == nullptr || picture->GetDIB() == nullptr) return {};
  ts_dibitmap* dib = picture->GetDIB();
  std::string page_name, disk;
  if (!unique_page_image_name(writer, region->get_region_tag(), image_folder, page_name, disk)) return {};
  if (dib->LockBitmap() == nullptr) return {};
  const sBitmap bits{reinterpret_cast<uintptr_t>(dib->block().data()), dib->block().size()};
  errno = 0;
  const HRESULT hr = bitmaps->WriteToFile(disk.c_str(), &bits);
  // The writer's own failure (a full disk, a file size limit) is what errno holds now.
  const int error = errno;
  dib->UnlockBitmap();
  if (hr == S_OK) return page_name;
  writer.note_failed_file(disk, error != 0 ? std::strerror(error) : "could not be written");
  return {};
}

namespace {

// The page's link text of attribute `index` of the region; empty when it has no link.
std::string hyperlink_text(const docRegion& region, int index, docRegionAttribute*& attribute, bool& relative) {
  attribute = region.RegionAttribute(index);
  relative = false;
  if (attribute == nullptr) return {};
  const Locator* target = attribute->get_locator();
  if (target == nullptr || target->empty()) return {};
  std::string text;
  relative = target->IsRelative() != 0;
  const docDocument* doc = region.document();
  if (relative && doc != nullptr && !doc->get_file_name().empty()) {
    Locator made;
    if (doc->get_file_name().CreateRel(made, *target) != 0) made.Write(text);
    for (size_t at = text.find(".tsd"); at != std::string::npos; at = text.find(".tsd", at + 4))
      text.replace(at, 4, ".htm");
  }
  if (text.empty()) target->Write(text);
  return text;
}

}  // namespace

bool docRegion::export_hyperlink_to_html(HTMLWriter* writer, int index) {
  if (writer == nullptr) return false;
  docRegionAttribute* attribute = nullptr;
  bool relative = false;
  const std::string text = hyperlink_text(*this, index, attribute, relative);
  if (text.empty()) return false;
  writer->begin_hyperlink(attribute->kind(), attribute->command(), attribute->status_text().value_or(""), text,
                          relative, index == 0);
  return true;
}

void docRegion::export_html(HTMLWriter* writer, ITsxComponent*, IWriteBitmap* bitmaps, const char* image_folder,
                            const char* data_folder, bool, bool include_data) {
  if (writer == nullptr) return;
  const int kind = region_type();
  const bool bar = kind == RK_LOCK || kind == RK_COLLAPSE_BAR;
  std::string image;
  if (!bar) {
    image = write_region_picture(this, *writer, bitmaps, image_folder);
    if (image.empty()) return;
  }
  std::string alt;
  std::unique_ptr<ItsFile> data;
  if (include_data && kind != RK_BITMAP && !writer->plain()) data = make_region_archive(this, *writer, data_folder, alt);
  // The tag's named anchor comes before the link: an anchor inside a link's anchor would end
  // the link in every HTML parser, leaving the region outside it.
  const std::string tag = get_tag_attribute();
  docRegionAttribute* link = nullptr;
  bool relative = false;
  const bool will_link = !hyperlink_text(*this, 0, link, relative).empty();
  if (!bar && will_link) writer->write_anchor(tag);
  const bool linked = export_hyperlink_to_html(writer, 0);
  const shpBox box = getBox();
  const shpPoint at(box.left(), box.top());
  if (bar) {
    if (writer->embed_data()) writer->begin_region_div_with_data(at, this, data.get());
    else writer->begin_region_div_with_alt(at, this, alt.c_str());
    writer->begin_layer();
    writer->end_layer();
  } else {
    writer->begin_region_div_with_alt(at, this, nullptr);
    writer->begin_layer();
    if (!linked) writer->write_anchor(tag);
    if (writer->embed_data()) writer->write_region_image_with_data(image, data.get());
    else writer->write_region_image_with_alt(image, alt);
    writer->end_layer();
  }
  writer->end_div();
  if (linked) writer->end_hyperlink();
}

void PageBreak::export_html(HTMLWriter* writer, ITsxComponent*, IWriteBitmap*, const char*, const char*, bool, bool) {
  if (writer != nullptr) writer->write_direct(export_html());
}
