#include "sheetmath/component_item.h"

#include <algorithm>
#include <utility>

#include "sheetcore/application_host.h"
#include "sheetcore/archive.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/serial_exception.h"

TS_IMPLEMENT_SERIAL(CLWItem, tsObject, 0);
TS_CATALOGUE_SCHEMAS(CLWItem);

namespace {

// Sizes and port counts an item keeps (a control larger than the worksheet is damaged).
constexpr int32_t kMaxItemSide = 640000;
constexpr int32_t kMaxPorts = 1024;

}  // namespace

CLWItem::CLWItem(const char* class_name, shpPoint size, int inputs, int outputs)
    : class_name_(class_name != nullptr ? class_name : ""), inputs_(inputs), outputs_(outputs) {
  set_size(size);
}

void CLWItem::set_size(shpPoint size) {
  size_ = {std::max(size.x, 0), std::max(size.y, 0)};
  placed_.setExtent(size_);
}

void CLWItem::move_to(const shpRect& r) {
  placed_ = r;
  size_ = {std::max(r.width(), 0), std::max(r.height(), 0)};
}

bool CLWItem::set_property(const char* name, const std::string& value) {
  if (refuses_properties || name == nullptr) return false;
  properties_[name] = value;
  return true;
}

bool CLWItem::set_property_id(int32_t dispid, int32_t value) {
  if (refuses_properties) return false;
  properties_by_id_[dispid] = value;
  return true;
}

void CLWItem::add_menu_entries(ContextMenu& menu) const {
  for (const auto& [command, text] : menu_entries) menu.append(command, text);
}

bool CLWItem::handle_command(uint32_t id) {
  for (const auto& entry : menu_entries)
    if (entry.first == id) {
      commands.push_back(id);
      return true;
    }
  return false;
}

bool CLWItem::on_message(const ItemMessage& m) {
  messages.push_back(m);
  return handles_messages;
}

void CLWItem::write(tsArchive& ar, uint16_t) const {
  ar.Write_String(class_name_);
  ar << size_.x << size_.y << static_cast<int32_t>(inputs_) << static_cast<int32_t>(outputs_);
}

void CLWItem::read(tsArchive& ar, uint16_t) {
  class_name_ = ar.Read_String();
  int32_t w = 0, h = 0, in = 0, out = 0;
  ar >> w >> h >> in >> out;
  if (w < 0 || h < 0 || w > kMaxItemSide || h > kMaxItemSide || in < 0 || out < 0 || in > kMaxPorts ||
      out > kMaxPorts)
    throw tsSerialException(tsSerialException::SHORT_READ);
  set_size({w, h});
  inputs_ = in;
  outputs_ = out;
}

CLWItem* make_component_item(FrameworkDocument* document, const char* class_name, shpPoint at) {
  if (ComponentItemMaker* maker = application_host().component_items(); maker != nullptr)
    return maker->make(document, class_name, at);
  if (class_name == nullptr || *class_name == '\0') return nullptr;
  auto* item = new CLWItem(class_name, {64, 48}, 1, 1);
  item->move_to(shpRect(at.x, at.y, at.x + 64, at.y + 48));
  return item;
}
