// The frames of a worksheet rectangle for the animation recorder: FRAME defined in the
// worksheet's engine, the worksheet calculated, the rectangle painted into a picture of its
// size in document units.
#pragma once

#include <memory>

#include "desktop/animation_recording.h"
#include "sheetcore/geometry.h"

class docDocument;

namespace desk {

class WorksheetFrameSource : public AnimationFrameSource {
 public:
  // `rect` in document coordinates (corners in any order).
  WorksheetFrameSource(docDocument& doc, const shpRect& rect);
  bool define_frame(int frame) override;
  QImage render() override;

 private:
  docDocument& doc_;
  shpRect rect_;
};

}  // namespace desk
