#include "sheetcore/clip_data.h"

void ClipDataSource::CacheData(ClipFormat format, ClipMedium medium) {
  for (const Entry& e : entries_)
    if (e.format == format) return;
  entries_.push_back({format, std::move(medium)});
}

const ClipMedium* ClipDataObject::find(ClipFormat format) const {
  if (source_ == nullptr) return nullptr;
  for (const ClipDataSource::Entry& e : source_->entries())
    if (e.format == format) return &e.medium;
  return nullptr;
}

std::unique_ptr<ClipMedium> ClipDataObject::GetData(ClipFormat format, ClipMediumKind kind) const {
  const ClipMedium* m = find(format);
  if (m == nullptr || m->kind != kind) return nullptr;
  return std::make_unique<ClipMedium>(*m);
}

ClipDataObject single_format_object(ClipFormat format, ClipMedium medium) {
  auto source = std::make_shared<ClipDataSource>();
  source->CacheData(format, std::move(medium));
  return ClipDataObject(std::move(source));
}
