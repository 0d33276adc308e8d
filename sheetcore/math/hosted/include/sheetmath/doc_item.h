// Regions of embedded objects. An embedded object cannot be activated here: the region keeps
// the bytes of its object block and writes them back unchanged, and shows its picture when it
// has one, else an empty frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sheetcore/region.h"

class ts_dibitmap;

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

  // The object's stored bytes (the block "COleDocItem").
  const std::vector<uint8_t>& object_bytes() const { return bytes_; }
  void set_object_bytes(std::vector<uint8_t> bytes) { bytes_ = std::move(bytes); }
  // Loads the object from a byte block; false for an empty block.
  bool LoadFromLockBytes(uint32_t count, const uint8_t* bytes);

  // The picture shown for the object (taken), or none.
  void set_picture(std::unique_ptr<ts_dibitmap> picture);
  const ts_dibitmap* picture() const { return picture_.get(); }

  void show(dspGraphicsContext* gc) override;
  void read70(tsArchive& ar, uint16_t version) override;
  void write70(tsArchive& ar, uint16_t version) const override;

 private:
  std::vector<uint8_t> bytes_;
  std::unique_ptr<ts_dibitmap> picture_;
};

// A new counted region with one reference (the caller's), or null.
COleDocItem* new_ole_doc_item();
