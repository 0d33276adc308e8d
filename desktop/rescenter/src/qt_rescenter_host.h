// The resource centre's questions and views in the frame's widgets.
#pragma once

#include "desktop/resource_center_frame.h"
#include "rescenter/rescenter_host.h"

namespace desk {

class QtRescenterHost final : public rc::ResourceCenterHost {
 public:
  explicit QtRescenterHost(ResourceCenterFrame& frame) : frame_(frame) {}
  int message_box(unsigned id, rc::Buttons buttons, rc::Icon icon) override;
  int ask_annotation_save(const std::string& page_title) override;
  std::string browse_for_worksheet(const std::string& proposed) override;
  bool show_html(const std::string& path) override;
  void show_page_view() override;
  void get_scroll_position(int& x, int& y) override;
  void set_scroll_position(int x, int y) override;
  void title_changed(const std::string& title) override;
  void update_views() override;
  bool open_outside(const std::string& place) override;

 private:
  ResourceCenterFrame& frame_;
};

}  // namespace desk
