#include "sheetmath/doc_item.h"

#include <memory>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "draw/graphics_context.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/program_services.h"
#include "platform/message_texts.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/embedded_object_contents.h"

TS_IMPLEMENT_CATALOGUED_NAMED(DocItem, "DocItem", docRegion, 0, false);

tsObject* COleDocItem::tsCreateObject() { return RegionObj<COleDocItem>::create(); }
tsRuntimeClass COleDocItem::tsclassCOleDocItem = {"COleDocItem", "COleDocItem",
                                                 static_cast<int32_t>(sizeof(COleDocItem)), 0, 0, 0,
                                                 &COleDocItem::tsCreateObject, &DocItem::tsclassDocItem,
                                                 nullptr, 0, nullptr};
static TSX_CLASSINIT ts_classinit_COleDocItem(&COleDocItem::tsclassCOleDocItem);
TS_CATALOGUE_SCHEMAS(COleDocItem);

namespace {

// The verb a double click runs, offered as "&Open".
constexpr int32_t kOpenVerb = 0;

// The opening the program lends, copied: an opening may change the host's table.
EmbeddedObjectWindows lent_object_windows() { return attached_program_services().embedded_objects; }

}  // namespace

COleDocItem::COleDocItem() = default;
COleDocItem::~COleDocItem() = default;

COleDocItem* new_ole_doc_item() { return RegionObj<COleDocItem>::create(); }

COleDocItem* ole_doc_item_of_region(docRegion* region) { return dynamic_cast<COleDocItem*>(region); }

bool COleDocItem::LoadFromLockBytes(uint32_t count, const uint8_t* bytes) {
  if (count == 0 || bytes == nullptr) return false;
  set_object_bytes(std::vector<uint8_t>(bytes, bytes + count));
  return true;
}

void COleDocItem::set_object_bytes(std::vector<uint8_t> bytes) {
  bytes_ = std::move(bytes);
  contents_.reset();
}

const EmbeddedObjectContents& COleDocItem::contents() const {
  if (contents_ == nullptr)
    contents_ = std::make_unique<EmbeddedObjectContents>(read_embedded_object(bytes_.data(), bytes_.size()));
  return *contents_;
}

void COleDocItem::dblclick(const shpPoint& p) {
  if (const EmbeddedObjectWindows windows = lent_object_windows(); windows.open) {
    windows.open(*this);
    return;
  }
  DocItem::dblclick(p);
}

ObjectVerbs COleDocItem::object_verbs() const {
  ObjectVerbs out;
  out.type = contents().user_type;
  const EmbeddedObjectWindows windows = lent_object_windows();
  if (windows.open && windows.can_open && windows.can_open(*this))
    out.verbs.push_back({kOpenVerb, Msg("EmbeddedObjectOpenVerb"), false, true});
  return out;
}

bool COleDocItem::run_object_verb(int32_t verb) {
  const ObjectVerbs offered = object_verbs();
  for (const ObjectVerb& v : offered.verbs)
    if (v.verb == verb && !v.greyed) {
      if (const EmbeddedObjectWindows windows = lent_object_windows(); windows.open) windows.open(*this);
      return true;
    }
  return false;
}

int COleDocItem::AddToContextMenu(ContextMenu& menu, const shpPoint&) {
  const ObjectVerbs verbs = object_verbs();
  menu.append_separator();
  menu.items.push_back(object_verb_entry(&verbs));
  return 1;
}

int COleDocItem::DoContextMenuAction(uint32_t command) {
  const int32_t verb = object_verb_of(command);
  if (verb < 0) return 0;
  run_object_verb(verb);
  return 1;
}

void COleDocItem::set_picture(std::unique_ptr<ts_dibitmap> picture) { picture_ = std::move(picture); }

void COleDocItem::show(dspGraphicsContext* gc) {
  if (gc == nullptr) return;
  const shpBox b = getBox();
  const EmbeddedObjectContents* cached = picture_ == nullptr ? &contents() : nullptr;
  if (picture_ != nullptr) {
    gc->draw_dibitmap(0, 0, picture_.get());
  } else if (cached->bitmap != nullptr) {
    gc->draw_dibitmap(0, 0, cached->bitmap.get());
  } else if (cached->metafile != nullptr && b.width() > 0 && b.height() > 0) {
    gc->play_metafile(cached->metafile.get(), 0, 0, b.width(), b.height());
  } else {
    const shpPoint frame[] = {{0, 0}, {b.width(), 0}, {b.width(), b.height()}, {0, b.height()}, {0, 0}};
    gc->dspPolyline(frame, 5);
  }
  show_border(gc);
}

void COleDocItem::write70(tsArchive& ar, uint16_t version) const {
  DocItem::write70(ar, version);
  std::unique_ptr<ItsFile> block(ItsFile::NewMemoryFile());
  if (!bytes_.empty()) block->Write(bytes_.data(), static_cast<uint32_t>(bytes_.size()), kDocItemBlock);
  block->Rewind();
  ar.Write(static_cast<uint32_t>(bytes_.size()), block.get(), kDocItemBlock);
}

void COleDocItem::read70(tsArchive& ar, uint16_t version) {
  DocItem::read70(ar, version);
  std::unique_ptr<ItsFile> block(ItsFile::NewMemoryFile());
  const uint32_t count = ar.Read(block.get(), kDocItemBlock);
  block->Rewind();
  std::vector<uint8_t> bytes(count);
  if (count > 0) block->Read(bytes.data(), count, kDocItemBlock);
  set_object_bytes(std::move(bytes));
}
