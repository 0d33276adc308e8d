// The simple region kinds: page breaks, lock markers, collapse bars, includes, window proxies
// (window_proxy.h) and picture regions (picture_regions.h).
#pragma once

#include <string>

#include "sheetcore/picture_regions.h"
#include "sheetcore/region.h"
#include "sheetcore/shadow_region.h"
#include "sheetcore/window_proxy.h"

// A forced new printed page: a full-width bar one grid unit high, drawn as a light grey line
// on screen. Stored in the legacy text form as a text region with one body record.
class PageBreak : public docRegion {
  TS_DECLARE_SERIAL(PageBreak)

 public:
  using docRegion::read;
  using docRegion::write;
  const char* getType() const override { return "TXT"; }
  int region_type() const override { return RK_PAGEBREAK; }
  PageBreak* castToPBreak() override { return this; }
  void pack(dspIC*, shpBox) override {}
  void pack(dspIC*) override {}
  void show(dspGraphicsContext* gc) override;
  void handle_insertion() override;
  int enter(int x, int y, int mode) override;
  void leave() override {}
  bool LockedToLeftMargin() const override { return true; }
  // The box below `at`, full width, one grid unit high.
  void Init(const shpBox& at);
  // The page-break key puts the break back in shape, anchored at its left edge and align-point y.
  int key(int code);
  // 1 when the body record already read is a page break's, else 0; nothing more is read.
  int read(const char* body_record) const;
  // 1 when the body record was written, else 0.
  int write(TSRY_FILE* file) const;
  std::string export_html() { return export_html_at(getBox()); }
  // The same element on a web page, on plain pages too.
  void export_html(HTMLWriter* writer, ITsxComponent*, IWriteBitmap*, const char*, const char*, bool,
                   bool) override;
  const char* printf() const { return "PageBreak"; }

 private:
  std::string export_html_at(const shpBox& b) const;
  int32_t grid_height() const;
};

// What the bars of an area show: the area's name, its lock state and the stamp of its lock,
// and which of name, icon, border and stamp are drawn. Markers and collapse bars hold one each.
class AreaBarOptions {
 public:
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  bool locked() const { return locked_; }
  void set_locked(bool l) { locked_ = l; }
  const std::string& getTimeStamp() const { return time_stamp_; }
  void setTimeStamp(std::string t) { time_stamp_ = std::move(t); }
  bool getShowName() const { return show_name_; }
  void setShowName(bool on) { show_name_ = on; }
  bool getShowIcon() const { return show_icon_; }
  void setShowIcon(bool on) { show_icon_ = on; }
  bool getShowBorder() const { return show_border_; }
  void setShowBorder(bool on) { show_border_ = on; }
  bool getShowTimeStamp() const { return show_time_stamp_; }
  void setShowTimeStamp(bool on) { show_time_stamp_ = on; }

 protected:
  explicit AreaBarOptions(bool show_time_stamp) : show_time_stamp_(show_time_stamp) {}

  std::string name_;
  bool locked_ = false;
  std::string time_stamp_;
  bool show_name_ = false;
  bool show_icon_ = true;
  bool show_border_ = true;
  bool show_time_stamp_;
};

// One marker of a locked area: a start (kind 1) or an end (kind 0), paired with its partner.
class Lock : public docRegion, public AreaBarOptions {
  TS_DECLARE_SERIAL(Lock)

 public:
  // A marker shows the stamp of its lock.
  Lock() : AreaBarOptions(true) {}

  // The binary body: the first layout for 30600, the later one (with the show options and
  // the name) for every other generation.
  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
  void read70(tsArchive& ar, uint16_t version) override;
  void write70(tsArchive& ar, uint16_t version) const override;
  void read80(tsArchive& ar, uint16_t version);
  void write80(tsArchive& ar, uint16_t version) const;

  static constexpr int kBarHeight = 8;
  const char* getType() const override { return "LOC"; }
  bool LockedToLeftMargin() const override { return true; }
  void pack(dspIC*, shpBox) override {}
  void pack(dspIC*) override {}
  // The marker's natural shape: the start-area icon followed by the page width.
  static shpBox natural_box();
  // The icon by state, the name and stamp, and the bar line on the marker's outer edge.
  void show(dspGraphicsContext* gc) override;
  const char* printf() const { return "Lock region"; }
  // Icon size of the start-area picture (0 when it could not be loaded).
  static int getBitmapWidth();
  static int getBitmapHeight();
  // Frees the shared marker pictures; they load again on next use.
  static void closing_app();
  int region_type() const override { return RK_LOCK; }
  Lock* castToLock() override { return this; }
  // The area follows its markers: a start marker's box gives its area's top-left corner, an
  // end marker's its bottom-right one.
  void setBox(shpBox b) override;
  // An unlocked marker collapses its area; a locked one does nothing.
  void dblclick(const shpPoint& p) override;
  // Entering or leaving a marker hands its background to its partner and redraws both.
  int enter(int x, int y, int mode) override;
  void leave() override;
  // Lock or collapse entries, or the handbook's entries for an unlocked area.
  int AddToContextMenu(ContextMenu& menu, const shpPoint& p) override;
  // Legacy text form: the body record already read, paired into an area of the document's
  // list; the record written (never the password). A locked marker is written as a picture.
  int read(const char* body_record);
  int write(TSRY_FILE* file) const;
  int CanWriteAs60() const { return locked() ? 0 : 1; }
  // A marker that leaves the worksheet unpairs its partner.
  void handle_removal() override {
    if (partner_ != nullptr && partner_->partner_ == this) partner_->partner_ = nullptr;
    partner_ = nullptr;
  }
  // A marker is a full-width bar at the left margin: only the box's top, bottom and align y
  // are taken.
  void Init(const shpBox& box, int kind) {
    setBox(shpBox(0, box.top(), 8000, box.bottom(), 0, box.alignPtY()));
    kind_ = kind;
  }
  int kind() const { return kind_; }
  bool is_start() const { return kind_ == 1; }
  Lock* partner() const { return partner_; }
  void set_partner(Lock* p) { partner_ = p; }
  const std::string& password() const { return password_; }
  void set_password(std::string p) { password_ = std::move(p); }
  int bar_height() const { return kBarHeight; }
  int getHandle() const { return handle_; }
  void setHandle(int h) { handle_ = h; }
  int getBackground() const { return background_; }
  void setBackground(int b) { background_ = b; }
  // Brings the marker in line with its partner: both carry the same name and lock state.
  void resync() {
    if (partner_ == nullptr) return;
    if (name_.empty()) name_ = partner_->name_;
    if (is_start()) {
      partner_->locked_ = locked_;
      partner_->password_ = password_;
    }
  }

 private:
  int kind_ = 1;
  Lock* partner_ = nullptr;
  std::string password_;
  int handle_ = 0;
  int background_ = 0;
};

// Stands for a collapsed area: a full-width bar with an icon, the area's name and lock stamp.
class CollapseBar : public docRegion, public AreaBarOptions {
  TS_DECLARE_SERIAL(CollapseBar)

 public:
  CollapseBar() : AreaBarOptions(false) {}

  // The binary body (nothing in 30600): the collapsed regions as a nested document, then the
  // bar's show options and lock state. Files create the kind that keeps the regions.
  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

  const char* getType() const override { return "COL"; }
  int region_type() const override { return RK_COLLAPSE_BAR; }
  CollapseBar* castToCollapseBar() override { return this; }
  // An unlocked bar expands its area; a locked one does nothing.
  void dblclick(const shpPoint& p) override;
  int enter(int x, int y, int mode) override;
  void leave() override;
  // Cutting a bar leaves it empty for the document to remove.
  bool DeleteForCut() override;
  int AddToContextMenu(ContextMenu& menu, const shpPoint& p) override;
  // The legacy text form holds no collapse bar: nothing is read or written, and the older
  // generations cannot hold one.
  int read(TSRY_FILE*) { return 1; }
  int write(TSRY_FILE*) const { return 1; }
  int CanWriteAs60() const { return 0; }
  int CanWriteAs70() const { return 0; }
  bool LockedToLeftMargin() const override { return true; }
  bool empty_region() const override { return GetFlag(RF_REMOVE_AFTER_KEY) != 0; }
  // The box from `from` at the left margin, with the bar's default options.
  void Init(const shpBox& from);
  // Always at the left margin.
  void setBox(shpBox b) override;
  // Icon size and the page width; the top-left corner stays, the align point goes there.
  void pack(dspIC* ic) override;
  void pack(dspIC* ic, shpBox) override { pack(ic); }
  void show(dspGraphicsContext* gc) override;
  int area_handle() const { return area_handle_; }
  void set_area_handle(int h) { area_handle_ = h; }
  // Set when the bar's content could not be produced; the error tip then points below it.
  int erron() const { return error_; }
  void set_error(int on) { error_ = on != 0 ? 1 : 0; }
  // Where and what the error message is: 0 without an error.
  int getErrorInfo(std::string& text, int32_t& x, int32_t& y);
  // The hidden regions in reading order, nested ones included, one description a line.
  void printf(std::ostream& out) const;

 private:
  int error_ = 0;
  int area_handle_ = 0;
};

// Stands for another worksheet: its regions are loaded into the include's shadow list and
// calculated at the include's place; the page shows an icon and a caption naming the file.
// The file is named by the include's link attribute (kind 21), its first attribute.
class Include : public RegionWithComputableShadow {
  TS_DECLARE_SERIAL(Include)

 public:
  Include();
  void read70(tsArchive& ar, uint16_t version) override;
  void write70(tsArchive& ar, uint16_t version) const override;
  const char* getType() const override { return "INC"; }
  int region_type() const override { return RK_INCLUDE; }
  Include* castToInclude() override { return this; }
  using RegionWithComputableShadow::printf;
  const char* printf() const { return "Include region"; }

  // The file (a full path or a web address) and whether it was given relative to the worksheet.
  void init_from(const shpBox* box, const std::string& target, int relative);
  std::string target() const;
  void set_target(const std::string& target);
  int relative() const { return relative_; }
  void set_relative(int on) { relative_ = on != 0 ? 1 : 0; }
  // "Included", the file and "(R)" for a relative include.
  std::string caption() const;

  // Reads the file into a new shadow list; a missing or unreadable file or an include of a
  // worksheet already being included sets the error flag and leaves no list. Answers 1 when
  // loaded. `doc` is the parent for the time of the read when the include has none.
  int load(docDocument* doc);
  // Loads again; the shadow regions leave and rejoin the document's calculation, and the link
  // is put in front of the attributes (replacing the one there).
  int reload(docDocument* doc);
  int erron() const { return error_; }
  // Where and what the error message is: 0 without an error.
  int getErrorInfo(std::string& text, int32_t& x, int32_t& y);

  // Joining the calculation loads the file once when nothing has loaded it yet.
  void insert_into_compute_list(docDocument* doc) override;
  void pack(dspIC* ic) override;
  void pack(dspIC* ic, shpBox) override { pack(ic); }
  void show(dspGraphicsContext* gc) override;
  // Code 1 reloads; other keys do nothing.
  int key(int code);
  void leave() override;
  bool DeleteForCut() override;
  bool empty_region() const override { return GetFlag(RF_REMOVE_AFTER_KEY) != 0; }
  void dblclick(const shpPoint&) override {}
  int AddToContextMenu(ContextMenu&, const shpPoint&) override { return 1; }
  // Legacy text form: the record names the file (a local one without "file://").
  using RegionWithComputableShadow::read;
  using RegionWithComputableShadow::write;
  int read(const char* body_record);
  int write(TSRY_FILE* file) const;

  // The icon size; 0 when the picture cannot be loaded.
  static int32_t icon_width();
  static int32_t icon_height();
  static void closing_app();

 private:
  bool error_tip_in_use() const;
  int error_ = 0;
  int relative_ = 0;
  bool tried_ = false;
};
