// CWriteBitmap: the web image writer's COM object.
#pragma once

#include "platform/com_object.h"
#include "webimages/write_bitmap.h"

namespace webimages {

class CWriteBitmap final : public ts::ComObject<CWriteBitmap, ts::DispatchImpl<CWriteBitmap, IWriteBitmap2>> {
 public:
  CWriteBitmap();
  static const ts::DispatchTable<CWriteBitmap>& dispatch_table();

  HRESULT WriteToFile(const char* file, const sBitmap* bitmap) override;
  HRESULT GetFormat(int16_t* format) override;
  HRESULT SetFormat(int16_t format) override;
  HRESULT GetHint(int16_t type, int16_t* value) override;
  HRESULT SetHint(int16_t type, int16_t value) override;

 private:
  int16_t format_;
  int16_t hints_[3];
};

HRESULT create_write_bitmap(IUnknown* outer, REFIID riid, void** object);

// The settings the writer starts from: "SaveAsWebImages" (a number, default 1) and
// "SaveAsWebImagesQuality" (a text, default "75") under the Preferences key.
int16_t preferred_web_image_format();
int16_t preferred_web_image_quality();

}  // namespace webimages
