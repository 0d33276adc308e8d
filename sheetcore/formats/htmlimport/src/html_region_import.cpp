// Pictures from their image files, regions from their archives (Base64 in the page or a data
// file beside it), area markers paired before they enter the worksheet, and hyperlinks.
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bitmaps/dibitmap.h"
#include "bitmaps/picture_loaders.h"
#include "htmlwriter/base64_codec.h"
#include "htmlimport/html_reader.h"
#include "locators/locator.h"
#include "page_files.h"
#include "platform/access_gate.h"
#include "sheetcore/archive.h"
#include "sheetcore/document.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/serial_exception.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "values/file_paths.h"

namespace {

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
}

bool starts_nocase(const std::string& text, const char* prefix) {
  return strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

bool relative_dot(const std::string& name) { return name.rfind("./", 0) == 0 || name.rfind(".\\", 0) == 0; }

// The class an archive of a region kind must hold; null for kinds read from no archive here.
const tsRuntimeClass* class_of_kind(const std::string& kind) {
  if (kind == "LOCKRGN") return &Lock::tsclassLock;
  if (kind == "COLLAPSEBAR") return &CollapseBar::tsclassCollapseBar;
  if (kind == "INCLUDERGN") return &Include::tsclassInclude;
  if (kind == "EQN" || kind == "EQNIMG") return &eqRegion::tsclasseqRegion;
  if (kind == "BMPREGION") return &BitmapRegion::tsclassBitmapRegion;
  if (kind == "WMFREGION") return &MetafileRegion::tsclassMetafileRegion;
  return nullptr;
}

// A name a local page may give for a file beside it: relative, inside the page's folder.
bool is_inside_name(std::string name) {
  replace_all(name, "\\", "/");
  if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// The page's folder URL ("http://host/dir/"), "" when it has none.
std::string folder_url(const std::string& location) {
  const size_t slash = location.rfind('/');
  const size_t scheme_end = location.find("://");
  if (slash == std::string::npos || (scheme_end != std::string::npos && slash < scheme_end + 3)) return {};
  return location.substr(0, slash + 1);
}

std::unique_ptr<ts_dibitmap> decode_picture(const std::string& name, const std::string& bytes) {
  const size_t dot = name.rfind('.');
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  std::vector<uint8_t> block;
  if (strcasecmp(ext.c_str(), ".jpg") == 0) {
    block = decode_jpeg_block(data, bytes.size());
  } else if (strcasecmp(ext.c_str(), ".png") == 0) {
    if (decode_png_block(data, bytes.size(), block) != png_ok) block.clear();
  }
  if (block.empty()) return nullptr;
  auto bitmap = std::make_unique<ts_dibitmap>();
  if (!bitmap->attach(std::move(block))) return nullptr;
  return bitmap;
}

std::unique_ptr<ItsFile> memory_file_of(const std::string& bytes) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (!bytes.empty()) file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "page data");
  file->Rewind();
  return file;
}

}  // namespace

std::string HTMLReader::SiblingURL(const std::string& name) const {
  const size_t slash = location_.rfind('/');
  const std::string base = slash == std::string::npos ? location_ : location_.substr(0, slash);
  return base + (relative_dot(name) ? name.substr(1) : "/" + name);
}

docRegion* HTMLReader::ReadPicture(const HTMLNode& element, docRegionAttribute* attribute) {
  const bool for_text = take_for_text();
  if (const auto alt = element.nonempty_attribute("tsd:alt")) {
    const std::string kind = element.attribute("tsd:region").value_or("BMPREGION");
    docRegion* region = RegionFromArchiveFile(*alt, kind.c_str());
    if (region != nullptr) place(region, for_text);
    return region;
  }
  const std::string tag = element.tag_name();
  if (tag == "IMG") {
    std::string source = element.attribute("src").value_or("");
    replace_all(source, "%20", " ");
    for_text_ = for_text;
    return LoadPictureFile(element, source, attribute);
  }
  if (tag != "DIV") return nullptr;
  docRegion* last = nullptr;
  for (const HTMLNode& child : element.content_children()) {
    if (strcasecmp(child.node_name().c_str(), "img") != 0) continue;
    std::string source = child.attribute("src", HTML_ATTR_AS_WRITTEN).value_or("");
    replace_all(source, "%20", " ");
    if (relative_dot(source)) {
      const std::string combined = element.document()->resolve(source);
      if (combined == source) continue;
      source = percent_decode(combined);
    }
    // Only the last picture can go into a text; the others enter the worksheet.
    if (last != nullptr && for_text) doc_->insert_region(last, 1, true, true);
    for_text_ = for_text;
    last = LoadPictureFile(element, source, attribute);
  }
  return last;
}

docRegion* HTMLReader::LoadPictureFile(const HTMLNode& element, std::string name, docRegionAttribute* attribute) {
  const bool for_text = take_for_text();
  shpBox box;
  ReadRegionBox(element, box);
  std::string bytes, why;
  bool read = false;
  const std::string url = PictureAddress(name, why);
  if (!url.empty())
    read = FetchResource(url, bytes, why);
  else if (why.empty())
    read = ReadResourceFile(local_path(name), bytes, why);
  std::unique_ptr<ts_dibitmap> bitmap = read ? decode_picture(name, bytes) : nullptr;
  if (read && !bitmap) why = name + " is no JPEG or PNG picture";
  if (!bitmap) {
    picture_failure_ = 1;
    note("A picture was not read: " + why + ".");
    return nullptr;
  }
  auto* region = RegionObj<BitmapRegion>::create();
  if (region == nullptr) return nullptr;
  region->Init(std::move(bitmap), nullptr, 0);
  region->setBox(box);
  if (attribute != nullptr) region->RegionAttribute(attribute, 0);
  place(region, for_text);
  return region;
}

std::string HTMLReader::PictureAddress(std::string name, std::string& why) const {
  if (scheme_ == 3 || scheme_ == 4) {
    replace_all(name, " ", "%20");
    // A page from the web reads only the files beside it.
    const std::string folder = folder_url(location_);
    const bool sibling = !folder.empty() && name.rfind(folder, 0) == 0 && is_inside_name(name.substr(folder.size()));
    if (sibling) return name;
    why = name + " is not beside the page";
    return {};
  }
  return is_web_url(name) ? name : std::string();
}

bool HTMLReader::FetchResource(const std::string& url, std::string& bytes, std::string& why) {
  if (const ts::access::Verdict verdict = ts::access::check_address(ts::access::Kind::download, url); !verdict.allowed) {
    why = verdict.message;
    refusals_.push_back(why);
    return false;
  }
  bool fetched = false;
  if (const auto ahead = prefetched_.find(url); ahead != prefetched_.end()) {
    fetched = ahead->second.fetched;
    bytes = std::move(ahead->second.bytes);
    prefetched_.erase(ahead);
  } else {
    fetched = html_fetch(url, bytes) != 0;
  }
  if (!fetched)
    why = html_page_time_over() ? url + " was not fetched: the page's time limit was reached" : url + " could not be fetched";
  return fetched;
}

bool HTMLReader::ReadResourceFile(const std::string& path, std::string& bytes, std::string& why) {
  bool refused = false;
  const bool read = read_page_resource(path, html_load_limits().max_bytes, bytes, why, refused);
  if (refused) refusals_.push_back(why);
  return read;
}

void HTMLReader::PrefetchPictures() {
  prefetched_.clear();
  HTMLDocument* p = page();
  if (p == nullptr) return;
  std::vector<WebFetch> batch;
  for (const HTMLNode& e : p->all()) {
    if (e.tag_name() != "IMG") continue;
    std::string name = e.attribute("src").value_or("");
    replace_all(name, "%20", " ");
    std::string why;
    const std::string url = PictureAddress(name, why);
    if (url.empty() || std::any_of(batch.begin(), batch.end(), [&](const WebFetch& f) { return f.url == url; })) continue;
    if (!ts::access::check_address(ts::access::Kind::download, url).allowed) continue;
    batch.push_back(WebFetch{url, {}, false});
  }
  // A single picture is fetched where the walk meets it.
  if (batch.size() < 2) return;
  html_fetch_all(batch);
  for (WebFetch& f : batch) prefetched_.emplace(f.url, std::move(f));
}

docRegion* HTMLReader::ReadArchivedRegion(const HTMLNode& element, docRegionAttribute*) {
  return archived_region(element, element.attribute("tsd:region").value_or(""));
}

docRegion* HTMLReader::archived_region(const HTMLNode& element, const std::string& kind) {
  const bool for_text = take_for_text();
  const HTMLNode image = element.first_child_named("IMG");
  auto alt = element.nonempty_attribute("tsd:alt");
  if (!alt && image) alt = image.nonempty_attribute("tsd:alt");
  auto base64 = element.nonempty_attribute("tsd:base64encoded", HTML_ATTR_AS_WRITTEN);
  if (!base64 && image) base64 = image.nonempty_attribute("tsd:base64encoded", HTML_ATTR_AS_WRITTEN);
  docRegion* region = nullptr;
  if (alt) region = RegionFromArchiveFile(*alt, kind.c_str());
  else if (base64) region = RegionFromBase64(*base64, kind.c_str());
  if (region == nullptr || for_text) return region;
  std::vector<docRegion*> merged;
  if (auto* lock = dynamic_cast<Lock*>(region); lock != nullptr && lock->is_start()) {
    area_starts_.push_back(lock);
    ++open_starts_;
    return region;
  } else if (lock != nullptr && open_starts_ > 0) {
    Lock* start = area_starts_.back();
    area_starts_.pop_back();
    --open_starts_;
    merged = {start, lock};
  } else {
    if (lock != nullptr) note("An area end without its start was read alone.");
    merged = {region};
  }
  doc_->MergeRegions(merged, 0);
  return region;
}

docRegion* HTMLReader::RegionFromBase64(const std::string& text, const char* expected_kind) {
  try {
    std::unique_ptr<ItsFile> encoded = memory_file_of(text);
    std::unique_ptr<ItsFile> decoded(ItsFile::NewMemoryFile());
    if (base64_decode_file(encoded.get(), decoded.get()) != 0) {
      picture_failure_ = 1;
      note("A region's data in the page is damaged (not Base64).");
      return nullptr;
    }
    decoded->Rewind();
    return region_from_archive(*decoded, expected_kind, nullptr);
  } catch (...) {
    picture_failure_ = 1;
    note("A region's data in the page could not be read.");
    return nullptr;
  }
}

docRegion* HTMLReader::RegionFromArchiveFile(const std::string& alt, const char* expected_kind) {
  if (!is_inside_name(alt)) {
    picture_failure_ = 1;
    note("The data file " + alt + " was not read: only files in the page's folder are.");
    return nullptr;
  }
  try {
    if (scheme_ == 3 || scheme_ == 4) {
      std::string url = SiblingURL(alt);
      replace_all(url, " ", "%20");
      std::string bytes, why;
      if (!FetchResource(url, bytes, why)) {
        picture_failure_ = 1;
        note("The data file was not read: " + why + ".");
        return nullptr;
      }
      std::unique_ptr<ItsFile> file = memory_file_of(bytes);
      return region_from_archive(*file, expected_kind, nullptr);
    }
    std::string name = alt;
    replace_all(name, "\\", "/");
    if (relative_dot(name)) name.erase(0, 2);
    const std::string path = folder_.empty() ? name : folder_ + "/" + name;
    std::string bytes, why;
    if (!ReadResourceFile(path, bytes, why)) {
      picture_failure_ = 1;
      note("The data file was not read: " + why + ".");
      return nullptr;
    }
    std::unique_ptr<ItsFile> file = memory_file_of(bytes);
    Locator where(path);
    return region_from_archive(*file, expected_kind, &where);
  } catch (...) {
    picture_failure_ = 1;
    note("The data file " + alt + " could not be read.");
    return nullptr;
  }
}

docRegion* HTMLReader::region_from_archive(ItsFile& file, const std::string& kind, const Locator* where) {
  const tsRuntimeClass* expected = class_of_kind(kind);
  if (expected == nullptr) {
    picture_failure_ = 1;
    note("A region of kind \"" + kind + "\" cannot be read from a page.");
    return nullptr;
  }
  try {
    tsArchive ar(&file, doc_, const_cast<Locator*>(where));
    ar.Open(tsArchive::reading);
    ar.MapObject(doc_);
    ar.MapObject(doc_->text_state().GetNormalStyle());
    tsObject* object = ar.ReadObject(expected);
    auto* region = dynamic_cast<docRegion*>(object);
    if (region == nullptr) {
      delete object;
      throw tsSerialException(tsSerialException::WRONG_REFERENCE);
    }
    return region;
  } catch (...) {
    picture_failure_ = 1;
    note("A region of kind \"" + kind + "\" could not be read from its data.");
    return nullptr;
  }
}

docRegion* HTMLReader::ReadAnchor(const HTMLNode& element, docRegionAttribute* attribute) {
  HTMLLinkRecord record;
  ReadLink(element, record);
  docRegion* region = ReadBody(element, attribute);
  if (region != nullptr) AttachLink(region, record);
  return region;
}

void HTMLReader::ReadLink(const HTMLNode& anchor, HTMLLinkRecord& record) {
  record = HTMLLinkRecord{};
  record.command = 0;
  const auto href = anchor.attribute("href", HTML_ATTR_AS_WRITTEN);
  if (!href) return;
  if (relative_dot(*href)) {
    std::string combined = anchor.document() != nullptr ? anchor.document()->resolve(*href) : *href;
    if (combined != *href) {
      combined = percent_decode(combined);
      if (scheme_ == 5 || scheme_ == -1) {
        const size_t hash = combined.find('#');
        if (hash != std::string::npos) {
          record.anchor = combined.substr(hash);
          combined.erase(hash);
        }
        // The path stays absolute: "file:///dir/x" gives "/dir/x".
        if (starts_nocase(combined, "file://")) combined.erase(0, 7);
      }
      record.target = combined;
    }
  } else {
    record.target = *href;
  }
  const auto command = anchor.attribute("tsd:linkcmd");
  record.command = command ? std::atoi(command->c_str()) : 21;
  if (const auto status = anchor.attribute("tsd:linkstatus")) {
    record.status = *status;
    record.has_status = true;
  }
  if (const auto whole = anchor.attribute("tsd:wholeregion")) record.whole_region = std::atoi(whole->c_str());
  if (const auto relative = anchor.attribute("tsd:linkrelative")) record.relative = std::atoi(relative->c_str());
}

void HTMLReader::AttachLink(docRegion* region, HTMLLinkRecord& record) {
  auto attribute = std::make_unique<docRegionAttribute>(
      record.command == 0 ? RC_NONE : record.command, record.anchor.empty() ? nullptr : record.anchor.c_str(),
      record.has_status ? record.status.c_str() : nullptr);
  if (!record.target.empty()) attribute->set_locator(Locator(record.target));
  if (record.whole_region != 0) {
    region->RegionAttribute(attribute.release(), 0);
  } else if (auto* text = dynamic_cast<TextRegion*>(region); text != nullptr && text->get_size() > record.start) {
    // The region owns the attribute once it is entered; an empty range links nothing.
    text->add_link(record.start, text->get_size(), attribute.release());
  }
  record = HTMLLinkRecord{};
}
