// Regions of embedded objects. An embedded object cannot be activated here: the region keeps
// the bytes of its object block and writes them back unchanged, and shows its picture (one set
// on it, else the picture cached in the object's bytes), else an empty frame. A double click
// goes to the opener the program lends in its application host (EmbeddedObjectWindows,
// sheetcore/program_services.h); the context menu and Edit > Object offer the same opening as the
// verb "&Open" where the program says it can open the object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sheetcore/region.h"
#include "sheetmath/object_verb_menu.h"

class ts_dibitmap;
struct EmbeddedObjectContents;
class COleDocItem;

// The name of an embedded object's byte block; the items of hosted controls store theirs
// under it too.
inline constexpr const char* kDocItemBlock = "COleDocItem";

// The region face of an embedded object: only the common region part is stored.
class DocItem : public docRegion {
  TS_DECLARE_SERIAL(DocItem)

 public:
  const char* getType() const override { return "OLE"; }
  void read70(tsArchive& ar, uint16_t version) override { docRegion::read70(ar, version); }
  void write70(tsArchive& ar, uint16_t version) const override { docRegion::write70(ar, version); }

 protected:
  DocItem() = default;
};

class COleDocItem : public DocItem {
  TS_DECLARE_SERIAL(COleDocItem)

 public:
  COleDocItem();
  ~COleDocItem() override;

  // The object's stored bytes (the block kDocItemBlock).
  const std::vector<uint8_t>& object_bytes() const { return bytes_; }
  void set_object_bytes(std::vector<uint8_t> bytes);
  // What the stored bytes tell about the object (read on first need).
  const EmbeddedObjectContents& contents() const;
  // Loads the object from a byte block; false for an empty block.
  bool LoadFromLockBytes(uint32_t count, const uint8_t* bytes);

  // The picture shown for the object (taken), or none.
  void set_picture(std::unique_ptr<ts_dibitmap> picture);
  const ts_dibitmap* picture() const { return picture_.get(); }

  void show(dspGraphicsContext* gc) override;
  void dblclick(const shpPoint& p) override;

  // The verbs the object offers here: "&Open" (verb 0, what a double click runs) when a program
  // can open it, none otherwise; the type is the object's own user type name.
  ObjectVerbs object_verbs() const;
  // Runs an offered verb; false for one the object does not offer now.
  bool run_object_verb(int32_t verb);
  // A separator and the entry of the object's verbs (object_verb_entry); answers 1.
  int AddToContextMenu(ContextMenu& menu, const shpPoint& p) override;
  // Commands 57872 to 57887 run their verb and answer 1 (also when the verb is not offered:
  // the command was the object's); other commands answer 0.
  int DoContextMenuAction(uint32_t command);
  void read70(tsArchive& ar, uint16_t version) override;
  void write70(tsArchive& ar, uint16_t version) const override;

 private:
  std::vector<uint8_t> bytes_;
  std::unique_ptr<ts_dibitmap> picture_;
  mutable std::unique_ptr<EmbeddedObjectContents> contents_;
};

// A new counted region with one reference (the caller's), or null.
COleDocItem* new_ole_doc_item();
// The embedded object behind a region, or null.
COleDocItem* ole_doc_item_of_region(docRegion* region);
