#include "desktop/hosted_control_drop.h"

#include <QMimeData>
#include <QWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "clipboard/clipboard_formats.h"
#include "clipboard/drop_actions.h"
#include "clipboard/region_picture.h"
#include "desktop/drag_drop_mime.h"
#include "desktop/drop_target.h"
#include "desktop/tessary_view.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace desk {
namespace hosted_drop {

constexpr std::array<const char*, 3> kRegionFormatNames = {"Equation Region", "Text Region", "Regions"};
constexpr const char* kBitmapName = "CF_BITMAP";
constexpr const char* kDibName = "CF_DIB";
constexpr const char* kMetafileName = "CF_METAFILEPICT";
// Key flags of the control's drag messages, and its drop effects.
constexpr uint32_t kShiftKey = 0x4, kControlKey = 0x8;
constexpr int32_t kEffectCopy = 1, kEffectMove = 2, kEffectLink = 4;

uint32_t key_flags(Qt::KeyboardModifiers keys) {
  return ((keys & Qt::ShiftModifier) != 0 ? kShiftKey : 0) | ((keys & Qt::ControlModifier) != 0 ? kControlKey : 0);
}

Qt::DropAction action_of(int32_t effect) {
  switch (effect) {
    case kEffectCopy: return Qt::CopyAction;
    case kEffectMove: return Qt::MoveAction;
    case kEffectLink: return Qt::LinkAction;
    default: return Qt::IgnoreAction;
  }
}

bool has_picture(const plot3d::AnnotationData& data) {
  return data.contains(kBitmapName) || data.contains(kDibName) || data.contains(kMetafileName);
}

bool has_region(const plot3d::AnnotationData& data) {
  return std::any_of(kRegionFormatNames.begin(), kRegionFormatNames.end(),
                     [&](const char* name) { return data.contains(name); });
}

// Whether `region` is among the regions a drag from its own worksheet carries.
bool dragged_itself(docDocument& doc, docRegion* region) {
  const DragSourceRecord& source = drag_source();
  if (source.document != &doc) return false;
  if (source.whole_region != nullptr) return source.whole_region == region;
  std::vector<docRegion*> marked;
  doc.get_marked_regions(marked);
  return std::find(marked.begin(), marked.end(), region) != marked.end();
}

}  // namespace hosted_drop

plot3d::AnnotationData control_drop_data(const ClipDataSource& source) {
  plot3d::AnnotationData data;
  for (const ClipDataSource::Entry& e : source.entries()) {
    std::string name;
    switch (e.format) {
      case CF_BITMAP: name = hosted_drop::kBitmapName; break;
      case CF_DIB: name = hosted_drop::kDibName; break;
      case CF_METAFILEPICT: name = hosted_drop::kMetafileName; break;
      default: name = GetClipboardFormatName(e.format);
    }
    if (!name.empty()) data.emplace(name, e.medium.bytes);
  }
  if (!data.contains(hosted_drop::kBitmapName) && data.contains(hosted_drop::kDibName))
    data[hosted_drop::kBitmapName] = data[hosted_drop::kDibName];
  return data;
}

plot3d::AnnotationData control_drop_data(const QMimeData& mime) {
  const std::shared_ptr<const ClipDataSource> source = clip_source_from_mime(mime);
  return source != nullptr ? control_drop_data(*source) : plot3d::AnnotationData{};
}

HostedControlDrop::~HostedControlDrop() { leave(); }

HostedControlDrop::Target HostedControlDrop::target_at(QPoint at) const {
  Target target;
  CTessaryDoc* document = view_.document();
  docDocument* doc = document != nullptr ? document->core() : nullptr;
  if (doc == nullptr) return target;
  const shpPoint point = view_.core_view().window_to_doc({at.x(), at.y()});
  docRegion* region = doc->locate(point, 0);
  eqRegion* eq = region != nullptr ? region->castToEq() : nullptr;
  if (eq == nullptr) return target;
  tree* gui = nullptr;
  auto* item = dynamic_cast<CLWEqItem*>(eq->windowless_item(gui));
  CLWItem* hosted = item != nullptr ? item->component_item() : nullptr;
  if (hosted == nullptr || hosted->control() == nullptr) return target;
  // The control lies in its item's place, in the region's coordinates.
  const shpPoint local = point - eq->getBox().UL();
  const shpRect& placed = hosted->placed();
  if (local.x < placed.left() || local.x >= placed.right() || local.y < placed.top() || local.y >= placed.bottom())
    return target;
  // Regions dragged together with the control's own are the worksheet's to place.
  if (hosted_drop::dragged_itself(*doc, region)) return target;
  if (FAILED(hosted->control()->QueryInterface(plot3d::IPlot3DAnnotations::iid,
                                               reinterpret_cast<void**>(target.control.ReleaseAndGetAddressOf()))))
    return {};
  target.x = local.x - placed.left();
  target.y = local.y - placed.top();
  target.at = point;
  return target;
}

const plot3d::AnnotationData& HostedControlDrop::data_of(const QMimeData& mime) {
  if (data_read_) return data_;
  data_read_ = true;
  data_ = control_drop_data(mime);
  // Regions dragged from a worksheet of this program come without a picture: they are drawn
  // from their worksheet, as they lie there (an equation dragged whole, else the marked regions).
  const DragSourceRecord& dragged = drag_source();
  if (hosted_drop::has_region(data_) && !hosted_drop::has_picture(data_) && dragged.document != nullptr) {
    std::vector<uint8_t> dib = dragged.whole_region != nullptr
                                   ? document_area_dib(*dragged.document, dragged.whole_region->getBox())
                                   : marked_regions_dib(*dragged.document);
    if (!dib.empty()) {
      data_[hosted_drop::kDibName] = dib;
      data_[hosted_drop::kBitmapName] = std::move(dib);
    }
  }
  frame_.begin(data_);
  return data_;
}

bool HostedControlDrop::enter(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys, Qt::DropAction& action) {
  leave();
  return move(mime, at, keys, action);
}

bool HostedControlDrop::move(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys, Qt::DropAction& action) {
  Target target = target_at(at);
  if (over_ && over_.Get() != target.control.Get()) {
    over_->DragLeave();
    over_.Reset();
    hide_frame();
  }
  if (!target.control) return false;
  // The worksheet's outline goes while the drag is over the control.
  if (!over_) view_.drop_target().leave();
  over_ = target.control;
  int32_t effect = 0;
  if (FAILED(over_->DragOver(&data_of(mime), hosted_drop::key_flags(keys), &effect))) effect = 0;
  action = hosted_drop::action_of(effect);
  if (frame_.follow(target.at.x, target.at.y, effect)) view_.viewport()->update();
  return true;
}

void HostedControlDrop::leave() {
  if (over_) over_->DragLeave();
  over_.Reset();
  hide_frame();
  data_read_ = false;
  data_.clear();
}

void HostedControlDrop::hide_frame() {
  if (frame_.hide()) view_.viewport()->update();
}

QRect HostedControlDrop::feedback() const {
  const QRect r = frame_.rect();
  if (!frame_.shown()) return {};
  const docDocumentView& core = view_.core_view();
  const shpPoint from = core.doc_to_window({r.left(), r.top()});
  const shpPoint to = core.doc_to_window({r.left() + r.width(), r.top() + r.height()});
  return QRect(from.x, from.y, to.x - from.x, to.y - from.y);
}

bool HostedControlDrop::drop(const QMimeData& mime, QPoint at, Qt::KeyboardModifiers keys, Qt::DropAction& action) {
  Target target = target_at(at);
  if (!target.control) {
    leave();
    return false;
  }
  const plot3d::AnnotationData& data = data_of(mime);
  int32_t effect = 0;
  if (FAILED(target.control->DragOver(&data, hosted_drop::key_flags(keys), &effect))) effect = 0;
  action = Qt::IgnoreAction;
  if (effect != 0 && target.control->Drop(&data, target.x, target.y) == S_OK) {
    action = hosted_drop::action_of(effect);
    docDocument& doc = *view_.document()->core();
    doc.document_changed(1);
    doc.UpdateAllViews(HINT_REDRAW);
  }
  over_ = target.control;
  leave();
  view_.viewport()->update();
  return true;
}

}  // namespace desk
