// The part every region kind writes first: box, tag, flag word, background colour, protection
// and the attribute list, in the layouts of the three region schemas.
#include <cstdint>
#include <memory>

#include "sheetcore/class_catalogue.h"
#include "sheetcore/region.h"
#include "sheetcore/shared_reads.h"

TS_IMPLEMENT_CATALOGUED_NAMED(docRegion, "docRegion", tsObject, 2, false);

namespace {

constexpr uint32_t kShowBorderFlag = 0x400;

}  // namespace

void docRegion::write70(tsArchive& ar, uint16_t) const {
  // The part travels in the schema of the file's record for docRegion.
  tsBasePartSchema schema(ar, &docRegion::tsclassdocRegion);
  const uint16_t s = ar.GetSchema();
  ar << static_cast<const tsObject&>(box_);
  ar << uint32_t{0} << static_cast<uint32_t>(tag_) << (flags_ & ~uint32_t{RF_SLAVE});
  const bool has_colour = local_background_color_.has_value();
  if (s == 0) {
    ar << static_cast<uint32_t>(attributes_.size());
  } else {
    if (attributes_.size() > UINT16_MAX) throw tsSerialException(tsSerialException::WRITE_FAILED);
    ar << static_cast<uint16_t>(attributes_.size());
    if (s == 1)
      ar.Write_Bits(has_colour);
    else
      ar.Write_Bits(has_colour, protected_);
  }
  if (has_colour)
    ar << local_background_color_->red() << local_background_color_->green() << local_background_color_->blue();
  for (const auto& attribute : attributes_) {
    ar << static_cast<const tsObject*>(attribute.get());
    // Every region stores its own attributes, also when two regions share one.
    ar.UnMapObject(attribute.get());
  }
}

void docRegion::read70(tsArchive& ar, uint16_t version) {
  // The part travels in the schema of the file's record for docRegion.
  tsBasePartSchema schema(ar, &docRegion::tsclassdocRegion);
  const uint16_t s = ar.GetSchema();
  shpBox box;
  ar.ReadObject(box);
  box_ = box;
  uint32_t displayable = 0, tag = 0, flags = 0;
  ar >> displayable >> tag >> flags;
  tag_ = tag;
  flags_ = (flags & ~uint32_t{RF_SLAVE}) | (flags_ & RF_SLAVE);
  if (version < 30900) flags_ &= ~kShowBorderFlag;
  uint32_t count = 0;
  int has_colour = 0, is_protected = 0;
  if (s == 0) {
    ar >> count;
  } else {
    uint16_t n = 0;
    ar >> n;
    count = n;
    if (s == 1)
      ar.Read_Bits(has_colour);
    else
      ar.Read_Bits(has_colour, is_protected);
  }
  local_background_color_.reset();
  if (has_colour) {
    uint8_t r = 0, g = 0, b = 0;
    ar >> r >> g >> b;
    local_background_color_ = tsryRGBcolor(r, g, b);
  }
  if (s >= 2) protected_ = is_protected != 0;
  attributes_.clear();
  // Each reference takes at least one byte: a count beyond the file ends in a short read
  // before the list grows past what was read.
  for (uint32_t i = 0; i < count; ++i) {
    std::shared_ptr<docRegionAttribute> attribute =
        shared_read(static_cast<docRegionAttribute*>(ar.ReadObject(&docRegionAttribute::tsclassdocRegionAttribute)));
    if (i == 0) {
      if (attribute == nullptr) {
        attributes_.push_back(std::make_shared<docRegionAttribute>());
        continue;
      }
      if (attribute->kind() == RC_INDEX_ENTRY) attributes_.push_back(std::make_shared<docRegionAttribute>());
      attributes_.push_back(std::move(attribute));
    } else if (attribute != nullptr) {
      attributes_.push_back(std::move(attribute));
    }
  }
}
