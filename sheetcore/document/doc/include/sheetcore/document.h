// The worksheet document: the root of the display tree whose kids are the regions in reading
// order, the owner of the compute engine it creates, and the engine's client and interruption
// query. A document built without an engine serves as a region's hidden list.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sheetcore/answer_cycle.h"
#include "sheetcore/changed_listeners.h"
#include "sheetcore/display_tree.h"
#include "sheetcore/kid_membership.h"
#include "sheetcore/file_table.h"
#include "display/document_palettes.h"
#include "display/font_styles.h"
#include "sheetcore/format_bar.h"
#include "sheetcore/framework_document.h"
#include "locators/locator.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/page_model.h"
#include "sheetcore/rect_region.h"
#include "sheetcore/colors.h"
#include "sheetcore/document_settings.h"
#include "sheetcore/region.h"
#include "sheetcore/runtime_class.h"
#include "sheetcore/selection.h"
#include "sheetcore/text_state.h"
#include "sheetcore/view_placement.h"
#include "values/engine_server.h"

class DisplayFormat;
class ViewOfDocument;
class GUIService;
class WorksheetConsent;
struct DocumentPicture;
class dspGraphicsContext;
struct IGarbageCollector;
struct ItsAllocator;
struct IConnectionPoint;
class eqRegion;
class TSRY_FILE;
class ItsFile;
class tsArchive;

// One twelfth of an inch at the screen's logical 96 units an inch: the default grid step and
// the size of the free cursor's cross.
inline constexpr int32_t kGridW = 8;
inline constexpr int32_t kGridH = 8;
// The background of a worksheet shown in view mode.
inline const tsryRGBcolor kViewModeBackground{192, 192, 192};

// View update hints.
enum ViewHint : int { HINT_PALETTE = 1, HINT_REDRAW = 3, HINT_RESULTS = 5, HINT_PAGES = 13,
                      HINT_INTERRUPTED = 14 };

// Document flag bits.
enum : uint16_t { DF_MOVED = 0x0002, DF_INHIBIT = 0x0004, DF_SHADOW_REGIONS = 0x0008,
                  DF_NOLEAVE = 0x0010, DF_READING = 0x0020, DF_OPTIMIZE = 0x0040,
                  DF_ASSUME_POSITIVE = 0x0100, DF_SURFACE_DITHERED = 0x0200,
                  DF_COMPILE_INHIBIT = 0x0400, DF_PARSED = 0x0800, DF_DEFAULT_PALETTE = 0x2000,
                  DF_GENERATED_PALETTE = 0x4000, DF_VIEW_MODE = 0x8000 };

// Process-wide calculation status (2 while calculation is inhibited somewhere, else 0).
void SetCompStatus(int status);
int GetCompStatus();
// The automation call counter: above 0 while an automation call runs.
struct AutomationFlag {
  static long m_lCallCount;
};
// Back to the state at load: calculation status 0, no automation call, the function manager
// released, the status line empty (tests).
void reset_document_globals();

class docDocument : public docDisplayableObjectList,
                    public tsObject,
                    public ICEngClient,
                    public IContinue {
  // Its sweeps hold the regions alive as the document's walks do.
  friend class AnswerCycle;

 public:
  explicit docDocument(bool owns_engine = true, FrameworkDocument* framework = nullptr);
  ~docDocument() override;
  docDocument(const docDocument&) = delete;
  docDocument& operator=(const docDocument&) = delete;

  // ---- worksheet files (through the registered file format: sheetcore/document_file_format.h)
  TS_DECLARE_SERIAL(docDocument)
 public:
  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
  // A whole worksheet from a file positioned at its header, of any generation.
  void read(ItsFile& file, const Locator* where);
  void read(const Locator& where);
  // The whole worksheet in a generation (0: 31100).
  void write(ItsFile& file, const Locator* where, unsigned short version);
  // The generation of the innermost archive reading or writing a document; 31100 when none.
  static uint16_t get_serializing_version();
  // The body's fields that the document itself does not use (made on first use).
  tsObject* body_fields() const { return body_fields_.get(); }
  void set_body_fields(std::unique_ptr<tsObject> fields) { body_fields_ = std::move(fields); }

  void InitializeForNew();

  // ---- display tree
  const char* getType() const override { return "docDocument"; }
  void pack(dspIC*, shpBox) override {}
  void pack(dspIC*) override {}
  void show(dspGraphicsContext*) override {}
  void invalidate_rect(const shpRect& r, int erase) override;
  void child_invalidation_notify(docDisplayableObject* child, const shpRect& r, int erase) override;
  shpBox getBox() override;
  void setFirstKid(docDisplayableObject* p) override;
  void setLastKid(docDisplayableObject* p) override;
  docDisplayableObject* unlinkKid(docDisplayableObject* p) override;
  using docDisplayableObjectList::unlinkKid;
  bool empty() const { return kidCount() == 0; }

  // ---- COM identity: no counting; the owner decides the lifetime.
  HRESULT QueryInterface(REFIID riid, void** object) override;
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }
  HRESULT NotifyChanged(int32_t handle, int32_t status) override;
  HRESULT NotifyError(int32_t handle, sAnyval* location, sAnyval* error) override;
  HRESULT ContinuingAction(int32_t, int32_t) override { return S_OK; }
  HRESULT FContinue() override;

  // ---- framework, flags, plain state
  FrameworkDocument* framework() const { return framework_; }
  // The engine's notices and the walk that fetches and lays out answers.
  AnswerCycle& answer_cycle() { return answers_; }
  void set_framework(FrameworkDocument* f) { framework_ = f; }
  // The views that show the worksheet, in the order they opened; each adds itself (not owned).
  void add_view(ViewOfDocument* view);
  void remove_view(ViewOfDocument* view);
  const std::vector<ViewOfDocument*>& views() const { return views_; }
  ViewOfDocument* first_view() const { return views_.empty() ? nullptr : views_.front(); }
  void UpdateAllViews(int hint);
  void set_flag(uint16_t mask) { flags_ |= mask; }
  void clr_flag(uint16_t mask) { flags_ &= static_cast<uint16_t>(~mask); }
  bool test_flag(uint16_t mask) const { return (flags_ & mask) != 0; }
  void flag_to(uint16_t mask, bool on) { on ? set_flag(mask) : clr_flag(mask); }
  void set_inhibit(bool on);
  bool get_inhibit() const { return test_flag(DF_INHIBIT); }
  // Whether the worksheet changed since it was last saved (kept apart from the flag word).
  // Marking it changed tells the changed listeners.
  void document_changed(int on) {
    changed_ = on != 0;
    if (changed_) changed_listeners_.notify();
  }
  bool is_changed() const { return changed_; }
  ChangedListeners& changed_listeners() { return changed_listeners_; }
  // Flag-word accessors; a setter with a value answers nothing, one without answers the bit.
  void set_moved(bool on) { flag_to(DF_MOVED, on); }
  bool shadow_regions_enabled() const { return test_flag(DF_SHADOW_REGIONS); }
  bool shadow_regions(bool on) {
    const bool old = shadow_regions_enabled();
    flag_to(DF_SHADOW_REGIONS, on);
    return old;
  }
  void set_noleave(bool on) { flag_to(DF_NOLEAVE, on); }
  bool get_noleave() const { return test_flag(DF_NOLEAVE); }
  void set_reading(bool on) { flag_to(DF_READING, on); }
  bool get_reading() const { return test_flag(DF_READING); }
  bool Optimize() const { return test_flag(DF_OPTIMIZE); }
  void Optimize(bool on) { flag_to(DF_OPTIMIZE, on); }
  bool AssumePositive() const { return test_flag(DF_ASSUME_POSITIVE); }
  void AssumePositive(bool on) { flag_to(DF_ASSUME_POSITIVE, on); }
  bool SurfacePlotsDithered() const { return test_flag(DF_SURFACE_DITHERED); }
  void SurfacePlotsDithered(bool on) { flag_to(DF_SURFACE_DITHERED, on); }
  bool InhibitComp() const { return test_flag(DF_COMPILE_INHIBIT); }
  void InhibitComp(bool on) { flag_to(DF_COMPILE_INHIBIT, on); }
  bool Parsed() const { return test_flag(DF_PARSED); }
  void Parsed(bool on) { flag_to(DF_PARSED, on); }
  bool DocHasDefPalette() const { return test_flag(DF_DEFAULT_PALETTE); }
  void DocHasDefPalette(bool on) { flag_to(DF_DEFAULT_PALETTE, on); }
  bool DocHasGeneratedPalette() const { return test_flag(DF_GENERATED_PALETTE); }
  void DocHasGeneratedPalette(bool on) { flag_to(DF_GENERATED_PALETTE, on); }
  bool view_mode() const { return test_flag(DF_VIEW_MODE); }
  void view_mode(bool on) { flag_to(DF_VIEW_MODE, on); }
  // Whether the cursor is passing between regions.
  bool transiting_regions() const { return passing_; }
  // Plain settings.
  void enable_single_click_navigation(int on) { single_click_ = on; }
  int uses_single_click_navigation() const { return single_click_; }
  int ShowAnnotationColor() const { return show_annotation_color_; }
  void ShowAnnotationColor(int on) { show_annotation_color_ = on; }
  void NotifyRulerActivation(int on) { ruler_activation_ = on; }
  int QueryRulerActivation() const { return ruler_activation_; }
  void SetRulerUnits(int units) { ruler_units_ = units; }
  int GetRulerUnits() const { return ruler_units_; }
  int doc_handle() const { return doc_handle_; }
  void set_doc_handle(int h) { doc_handle_ = h; }
  const std::string& get_protect_password() const { return protect_password_; }
  void set_protect_password(std::string p) { protect_password_ = std::move(p); }
  unsigned long get_handbook_region_tag_ub() const { return handbook_tag_ub_; }
  void set_handbook_region_tag_ub(unsigned long t) { handbook_tag_ub_ = t; }
  bool check_stability() const { return check_stability_; }
  void check_stability(bool on) { check_stability_ = on; }
  bool PartialDerivative() const { return partial_derivative_; }
  void PartialDerivative(bool on) { partial_derivative_ = on; }
  bool DefineIsEquals() const { return define_is_equals_; }
  void DefineIsEquals(bool on) { define_is_equals_ = on; }
  bool GlobeqIsEquals() const { return globeq_is_equals_; }
  void GlobeqIsEquals(bool on) { globeq_is_equals_ = on; }
  bool LocalDefineIsEquals() const { return local_define_is_equals_; }
  void LocalDefineIsEquals(bool on) { local_define_is_equals_ = on; }
  bool ConstraintIsEquals() const { return constraint_is_equals_; }
  void ConstraintIsEquals(bool on) { constraint_is_equals_ = on; }
  void MultStyle(long style) { mult_style_ = style; }
  const shpRect& focus_rect() const { return focus_rect_; }
  void set_focus_rect(const shpRect& r) { focus_rect_ = r; }
  bool owns_engine() const { return owns_engine_; }
  int get_win_type() const { return win_type_; }
  void set_win_type(int t) { win_type_ = t; }
  bool is_handbook() const { return win_type_ == 1; }
  int get_protected() const { return protection_; }
  void put_protected(int level) { protection_ = level; }
  long MultStyle() const { return mult_style_; }
  bool SmallLiteralSubscript() const { return small_literal_subscript_; }
  void SmallLiteralSubscript(bool on) { small_literal_subscript_ = on; }
  unsigned long ce_version() const { return ce_version_; }
  void set_ce_version(unsigned long v) { ce_version_ = v; }
  shpPoint cursor_delta() const { return cursor_; }
  void set_cursor(shpPoint p) { cursor_ = p; }
  shpPoint grid() const { return {grid_x_, grid_y_}; }
  void set_grid(int32_t hx, int32_t hy) {
    grid_x_ = hx;
    grid_y_ = hy;
  }
  LockBoxList& locked_areas() { return locks_; }
  selection_type& selection() { return selection_; }
  docFileTable& file_table() { return files_; }
  tsPageModel* page_model() { return page_model_.get(); }
  void create_page_model();
  void set_page_model(std::unique_ptr<tsPageModel> m) { page_model_ = std::move(m); }

  // ---- tags
  unsigned long get_last_region_tag() const { return last_tag_; }
  void set_last_region_tag(unsigned long t) { last_tag_ = t; }
  void chk_last_region_tag(unsigned long t) { if (t > last_tag_) last_tag_ = t; }
  unsigned long assign_region_tag() { return ++last_tag_; }
  docRegion* find_region_for_tag(unsigned long tag);
  docRegion* get_last_tagged_region() { return find_region_for_tag(last_tag_); }
  docRegion* tagged_region(const std::string& name) const;
  // The tag-name map: a name now names this region (the one it named before keeps its
  // attribute); a name no longer names any region.
  void enter_tag_name(const std::string& name, docRegion* region) { tag_map_[name] = region; }
  void forget_tag_name(const std::string& name) { tag_map_.erase(name); }

  // ---- region list
  docRegion* first_region() const { return static_cast<docRegion*>(getFirstKid()); }
  docRegion* last_region() const { return static_cast<docRegion*>(getLastKid()); }
  static docRegion* next_region(docRegion* r) { return static_cast<docRegion*>(r->getNextSib()); }
  static docRegion* prev_region(docRegion* r) { return static_cast<docRegion*>(r->getPrevSib()); }
  void insert_region(docRegion* region, int new_tag, bool compute, bool snap);
  void remove_region(docRegion* region);
  docRegion* unlink_region(docRegion* region);
  void delete_regions();
  void remove_regions(const std::vector<docRegion*>& regions, int lock_guard);
  int move_region(shpPoint delta, docRegion* region, bool reorder);
  // Takes a region out of reading order, gives it `box` and puts it back where it now reads.
  void reposition_region(docRegion* region, const shpBox& box);
  int move_all_regions(int dx);
  // Inserts a set of regions (paste, drop, include); the ones that fail are removed again
  // and counted in one warning.
  void MergeRegions(std::vector<docRegion*>& regions, int new_tag);
  // Pushes overlapping regions down, one undo step.
  void separate_regions(dspGraphicsContext* gc);
  void PasteRegionAt(docRegion* region, shpPoint at);
  void get_all_regions(std::vector<docRegion*>& out);
  bool get_regions_bounding_box(shpBox& out);
  bool locate(const shpBox& box, std::vector<docRegion*>* out);
  void get_minmax_layer(int& min, int& max);
  void On_IDM_PUSHTOBACK();
  void On_IDM_BRINGTOTOP();
  shpRect region_bounds() const { return bounds_; }
  docRegion* first_marked() const { return first_marked_; }
  docRegion* last_marked() const { return last_marked_; }
  void set_marked_run(docRegion* first, docRegion* last) {
    first_marked_ = first;
    last_marked_ = last;
  }
  docRegion* current_region() const { return current_; }
  void set_current_region(docRegion* r) { current_ = r; }
  docRegion* get_current_region() const { return current_; }
  void set_first_marked_region(docRegion* r) { first_marked_ = r; }
  void set_last_marked_region(docRegion* r) { last_marked_ = r; }

  // ---- data files, grid, pages
  void associate_filename(const char* name, const char* file);
  void disassociate_filename(const char* name);
  void snap_point_to_grid(shpPoint& p) const;
  int32_t snap_box_to_grid(shpBox& b) const;
  void round_up_to_grid_y(int& v) const;
  void round_down_to_grid_y(int& v) const;
  bool is_on_grid(int32_t x, int32_t y) const;
  shpPoint cursor_size() const { return {grid_x_ / 2, grid_y_ / 2}; }
  // The room the crosshair takes: a key typed there is refused when a region overlaps it.
  shpBox crosshair_box() const;
  // A region that grew over the crosshair in free space (its answer or error arrived under it)
  // moves the crosshair below itself, so that the next key typed starts a region.
  void keep_crosshair_clear_of(docRegion& region, const shpBox& before);
  virtual bool validate_rect(const shpRect& r);
  void add_pending_redraw(const shpBox& b) { pending_redraw_.push_back(b); }
  const std::vector<shpBox>& pending_redraw() const { return pending_redraw_; }
  bool is_available_for_link() const { return framework_ != nullptr && win_type_ != 1; }

  void initialize_page_break_array();
  void initialize_interval_array();
  void initialize_vert_boundary_array(bool smart);
  void divide_into_pages(int printing_only);
  int find_v_index(long y) const;
  long find_v_dist(int row) const;
  int find_h_index(long x) const;
  long find_h_dist(int column) const;
  void get_number_of_pages(int& across, int& down);
  int get_page_number_of(long y) const;
  int get_printed_page_number_of(long x, long y);
  const std::vector<int>& vertical_boundaries() const { return vert_bounds_; }
  const std::vector<int>& page_break_positions() const { return page_breaks_; }
  const std::vector<std::pair<int, int>>& intervals() const { return intervals_; }
  const std::vector<std::pair<int, int>>& page_list() const { return pages_; }

  // ---- handles and notifications
  void addHandle(docRegion* region, long handle);
  void removeHandle(long handle);
  docRegion* region_from_handle(long handle) const;
  void disable_compute_messages(bool off) { compute_messages_off_ = off; }
  bool compute_messages_off() const { return compute_messages_off_; }

  // ---- engine link
  bool load_compute_engine();
  void unload_compute_engine(bool save_state);
  // Unloads the engine keeping its built-in variables, loads the engine of `version` and hands it
  // every region (calculated at once unless calculation is manual). When that engine cannot
  // start, the previous one is loaded again and false returned; true when nothing had to change.
  bool switch_compute_engine(unsigned long version);
  static bool engine_switch_under_way();
  void NewComputeEngineForHandbook();
  void tsLOADUNLOADCOMPUTEENGINE();
  void save_compute_engine_state();
  void restore_compute_engine_state();
  void interrupt();
  void clear_all_interrupted_flags();
  int ComputeBusy() const;
  static bool engine_memory_available();
  ICEngServer2* engine() const { return engine_; }
  // The worksheet's consent to access beyond its folder, which its engine calculates under.
  const std::shared_ptr<WorksheetConsent>& consent() const { return consent_; }
  ItsAllocator* allocator() const { return allocator_; }
  IGarbageCollector* collector() const { return collector_; }

  // ---- recalculation
  void Recalculate();
  void recompute_invalid_regions();
  void force_recalc_all(bool even_inhibited);
  void recalc_for_printing();
  void add_all_regions_to_ce();
  using reg_predicate = bool (*)(eqRegion*);
  void force_region_update(reg_predicate accept);
  void or_status_all_regions(uint32_t bits);
  void push_computing_region(docRegion* region);
  void pop_computing_region();
  docRegion* computing_region() const { return computing_.empty() ? nullptr : computing_.back(); }
  void set_LW_input_variable(const char* name, sAnyval* value);
  int get_LW_output_variable(const char* name, sAnyval** value);
  // The regions of the document, nested lists included, in reading order.
  void deep_regions(std::vector<docRegion*>& out);

  // ---- cursor, picking and commands
  int region_type() const { return current_ != nullptr ? current_->region_type() : RK_PLAIN; }
  docRegion* locate(shpPoint p, int lock_aware);
  int transit(shpPoint p, int mode);
  shpPoint go_into_limbo();
  int move_limbo_cursor(shpPoint p, int snap);
  void invalidate_cursor();
  void enter_region(docRegion* region);
  // An empty equation at the free cursor, entered (one undo step), as the first typed key of
  // one would make it; null with a current region or where a key would be refused.
  docRegion* insert_equation_at_cursor();
  void enter_cmd();
  void mouse_pick_cmd(dspGraphicsContext* gc, long x, long y, int right_button);
  // A right press: keeps a selection the point lies on (for the context menu), else picks.
  void tsONRBUTTONDOWN(dspGraphicsContext* gc, const shpPoint& p);
  void dblclick(const shpPoint& p);
  // The region at a point (through `out`) and its attribute there; none for free space.
  docRegionAttribute* get_region_attribute(docRegion** out, shpPoint p);
  // A current text region selects its paragraph.
  void tripleclick(const shpPoint& p);
  // Messages of windowless controls inside regions, routed by message number; false when no
  // region took the message.
  bool OnWndlssMsg(unsigned msg, unsigned wparam, long lparam);
  bool OnWndlessMouseMsg(const unsigned& msg, const unsigned& wparam, const shpPoint& p);
  // The mouse pointer, for cursor-shape messages: a document point (the view under the pointer
  // converts its window point with its own scroll origin and zoom).
  void set_pointer_position(shpPoint document_point) { pointer_ = document_point; }
  // A command, to the current region first; `extra`, when not null, points at the document
  // point the command was given at (converted by the view it came from).
  int OnCmdMsg(unsigned id, int code, void* extra);
  shpPoint gr_snap(const shpPoint& p) const;
  void tsSHOW_GRID() { show_grid_ = true; }
  void tsHIDE_GRID() { show_grid_ = false; }
  bool grid_shown() const { return show_grid_; }
  bool mouse_selection_active() const { return mouse_selection_ != 0; }
  // Moves the regions at or below y by delta (blank space); 0 when it moved them.
  int insert_or_delete_lines(int delta, int y);
  // The file the last test dump went to.
  const std::string& last_dump_file() const { return dump_file_; }
  // Moves the marked regions by `delta` (snapped, kept off negative coordinates); `delta`
  // becomes the offset used.
  void move_cmd(shpPoint& delta);
  // Aligns the marked regions: kind -2 on one baseline, -3 on one left edge.
  void tsAlign(int kind) { align_cmd(kind); }
  void align_cmd(int kind);
  // The only region in selection state 2; none when none or several are.
  docRegion* one_region_selected();
  // A typed key or key command with the window's modifier text "%d %d %d" (null: none).
  void key(int code, char* modifiers);
  // From a current text region to the free cursor below it.
  void tsEXIT_DOWN();
  // Makes the equation region that a key typed in free space starts (empty: a plain one).
  using EquationMaker = std::function<docRegion*(const shpBox& box)>;
  void set_equation_maker(EquationMaker maker) { equation_maker_ = maker; }

  // ---- areas and includes
  // A new area at the free cursor when it lies outside every area.
  void tsSETLOCK_CMD();
  // Locks (unlocks) the area at the free cursor; whether its state changed.
  int lock_cmd(std::string& password, int option);
  int unlock_cmd(std::string& password);
  // An include region at the free cursor for the worksheet `file` (relative to this one).
  docRegion* tsINCLUDE_CMD(const char* file, int flag);
  // Hides the area at the free cursor behind a bar; shows the area of the current bar again.
  void tsCOLLAPSE_LOCKREGIONPAIR();
  void tsEXPAND_INCLUDE();
  int CursorInLockedArea();
  int CursorInUnlockedArea();
  int CurrentLockHasPassword();
  // A name made absolute against the worksheet's own file (or the working folder).
  std::string convert_to_full_path_name(const char* name) const;

  // ---- handbook links and attribute dumps
  // Pop-up attributes (nested regions included) become links to prefix + "popups" + their
  // command. Answers whether any was rewritten.
  int FixupHandbookPopups(const std::string& prefix);
  // Go-to attributes become file links through the map of targets ("__PATH__" joins targets
  // with an extension); the worksheet is then saved to its own file in 31100. Answers whether
  // any was converted.
  int ConvertGotoToLink(const std::map<std::string, std::string>& targets);
  // Scrolls the first view to the n-th region (from 1) the user did not add; 0 does nothing.
  void move_to_nth_orig_reg(int n);
  // Every region's attribute (nested regions included) in the legacy text form, and the
  // errors of equation regions: as records, or appended to a text line by line.
  int DumpRegionAttrs(TSRY_FILE* file);
  void DumpRegionAttrs(std::string& text);

  // ---- picture formats of the current equation node
  // "size=%d,%d bit_size=%ld box=%c" (rows and columns in grid steps, byte count, border
  // unless the letter is n or N) becomes the node's bitmap header; anything else changes
  // nothing. Answers whether the header was rewritten.
  int set_bitmap_format(const char* text);
  // The node's metafile header with the shown size in pixels and the border replaced.
  int change_metafile_format(int width, int height, int border);

  // ---- document commands
  // Commands that become a key.
  void tsINSERT_IM_CMD();
  void tsINSERT_PI_CMD();
  void tsINSERT_INFINITY_CMD();
  void tsSKIPWORD_CMD();
  void tsSKIPSENTENCE_CMD();
  void tsSKIPPARAGRAPH_CMD();
  void tsSKIPLINE_CMD();
  void tsINSERT();
  void tsTWIDTH();
  void tsFORWARD_CMD();
  void tsBACKWARD_CMD();
  void tsLIMITPLUS_KEY();
  void tsTEXTBAND_CMD();
  void tsPAGEBREAK_CMD();
  void tsWORDSELECT_CMD(const char* text);
  void tsAPPLY_FONTSTYLE_CMD(const char* style);
  void tsAPPLY_GREEK_FONT_CMD();
  // Commands on the document.
  void tsCalculate();
  void tsProcess();
  void tsUNDO_CMD();
  void tsREDO_CMD();
  void tsSELECT_ALL_CMD();
  void tsDELETE_REGIONS_CMD() { delete_regions_cmd(); }
  void tsSEPARATE_CMD() { separate_regions(nullptr); }
  // n grid lines (the text as a number; 1 when absent or 0) at the free cursor or below the
  // current region's baseline.
  void tsINSERTLINE_CMD(const char* text);
  void tsDELETELINE_CMD(const char* text);
  void tsFORMAT_CMD(const char* text);
  void tsSET_CMD(const char* text);
  void tsUNITS_CMD(const char* text);
  void tsPRINT_SETUP_CMD(const char* text);
  void tsHEADER_FOOTER_CMD(const char* text);
  void tsHEADER_FOOTER_FONT_CMD(const char* text);
  void tsDEFINE_FONTSTYLE_NAME_CMD(const char* text);
  void tsDEFINE_FONTSTYLE_CMD(const char* text);
  void tsDEFAULT_TEXT_PARPROPS_CMD(const char* text);
  void tsAUTOMATIC_CMD();
  void tsMANUAL_CMD();
  void tsHIGHLIGHT_EQN_CMD();
  void tsGOTOFIRSTREGION();
  void tsGOTOLASTREGION();
  void tsDOWNREGION_CMD();
  void tsUPREGION_CMD();
  void tsRULE_PACK_CMD(const char* text);
  void tsSMART_MATH_CMD(const char* text);
  // An e-book's start action on the current text region (or, zoomed out, the one at the free
  // cursor): its link is followed; a plain one becomes the only marked region and the
  // application's e-book clipboard is begun for it.
  void tsHANDBOOK_START_ACTION_CMD();
  // Carries out a region's attribute through the windows (null region: the current one; null
  // attribute: the region's first); false when nothing was done.
  bool apply_region_attribute(docRegion* region, docRegionAttribute* attribute);

  // ---- inserting functions and keystrokes
  bool satisfy_insert_function();
  void insertfun_cmd(std::string name, int flag);
  void doKeystrokes(std::list<int>& keys);
  void tsINSERTLAMDA();
  bool satisfy_insert_unit();
  // The name of unit number `unit` at the cursor; the first argument is not used.
  void insertunit_cmd(int, int unit);

  // ---- marking, deletion and redraw requests
  void mark_all_regions();
  void mark_regions();
  void unmark_regions(int redraw = 0);
  void unmark_all_regions();
  int get_marked_regions(std::vector<docRegion*>& out);
  int marked_region_in_box(const shpBox& box);
  int num_print_selected();
  int selection_has_unpaired_lock();
  int selection_has_lock_pair();
  int selection_is_in_lock_area();
  int selection_is_locked_lock();
  int selection_has_protected_region();
  int check_delete_delete();
  int should_enter_on_selectend(docRegion* region);
  void delete_regions_cmd();
  void ll_delete_regions_cmd();
  virtual int DeleteForCut();
  // Ends a selection rectangle that caught `caught` (the regions it marked).
  void select_end_cmd(dspGraphicsContext* gc, const std::vector<docRegion*>& caught);
  void invalidate_all_regions();
  void invalidate_marked_regions();
  int draw_marked_regions(dspGraphicsContext* gc);
  bool protected_region(docRegion* r) const;
  // The marked run's boxes: a single marked region's window box, else the boxes of the
  // regions with state 2 and of the run's last region; whether anything was marked.
  int get_marked_regions_boxes(std::vector<shpBox>& out);
  // One box round the marked regions' window boxes; mode 1 widens the bars to the printable
  // width, mode 2 lets the bars widen the answer only vertically. 0 (box untouched) when
  // nothing is marked.
  int get_marked_regions_box(shpBox& box, unsigned char mode);
  int get_marked_regions_box(shpRect& rect);
  int selection_has_original_handbook_region();
  // 1 when Delete has nothing to remove at the current region.
  int check_delete();
  // 1 when Copy or Cut is to be greyed.
  int should_gray_IDM_COPY();
  int should_gray_IDM_CUT();
  void invalidate_regions_outside_box(const shpBox& box);
  void invalidate_error_regions();
  // Every equation drops its custom operator displays; the views are redrawn.
  void ClearCustomOperatorBits();
  // Regions overlapping the box that wait for a large redraw redraw themselves.
  void redraw_large_regions(const shpBox& box);
  // Outlines the regions overlapping the box up to the last marked one; answers 1.
  int draw_regions_in_box(dspGraphicsContext* gc, const shpBox& box);

  // ---- palettes, math font styles and text styles
  document_palettes& palettes() { return palettes_; }
  font_style_list& font_styles() { return font_styles_; }
  TextState& text_state() { return text_state_; }
  // Back to the default palette, rebuilt.
  void reinit_palette();
  // Leaves the region, deletes every region and restores the defaults of a new worksheet.
  void clear();

  // ---- format bar and default tab stops
  void UpdateFormatBar() { format_bar_stale_ = 1; }
  int GetFirstRegionFormat(unsigned code, int& index, std::string& text);
  int GetNextRegionFormat(unsigned code, int& index, std::string& text);
  int GetCurRegionFormat(RegionFormat& out);
  int SetRegionFormat(unsigned code, int value);
  struct TabStop {
    int32_t position;
    char kind;
  };
  std::vector<TabStop>& default_tab_stops() { return tab_stops_; }
  // The default tab stops as a paragraph format (twips) with their kinds.
  ParaFormat GetParaFormat(std::vector<char>& kinds) const;
  void SetParaFormat(const ParaFormat& format, const std::vector<char>& kinds);
  // The Tabs dialog on the current text region's selection, else on the default stops; the
  // result applied on OK. 1 when applied.
  int On_IDM_FORMAT_TABS(const TabsDialogRunner& dialog);
  // The same with the application host's Tabs box.
  int On_IDM_FORMAT_TABS();

  // ---- colours
  // The worksheet's background as shown (view mode shows it grey) and the defaults it is reset to.
  tsryRGBcolor get_background_color() const { return background_; }
  // The background the worksheet keeps and saves, whatever the view mode shows.
  tsryRGBcolor get_local_background_color() const { return document_background_; }
  void set_background_color(const tsryRGBcolor& c) { set_local_background_color(c); }
  tsryRGBcolor get_reg_background_color() const { return region_background_; }
  tsryRGBcolor get_default_region_background_color() const { return region_background_; }
  tsryRGBcolor get_region_hilight_color() const { return highlight_; }
  void set_region_background_color(const tsryRGBcolor& c) { region_background_ = c; }
  tsryRGBcolor get_equation_color() const { return equation_color_; }
  void set_equation_color(const tsryRGBcolor& c) { equation_color_ = c; }
  // A display format carrying the document's colours and equation switches.
  DisplayFormat make_display_format() const;

  // The worksheet's file (empty when it has none) and a data file's place: beside the
  // worksheet when it resolves there, else beside the program.
  const Locator& get_file_name() const { return file_name_; }
  void set_file_name(const Locator& where) { file_name_ = where; }
  Locator GetDataFileLocator(const char* name) const;

  // The window-system services of this document, made on first use.
  GUIService* guiservice();

  // ---- the worksheet as a picture
  // The rectangle shown when the worksheet is embedded elsewhere (document units).
  const shpRect& object_rect() const { return object_rect_; }
  void set_object_rect(const shpRect& r) { object_rect_ = r; }
  // Kinds 2 and 19: an SVG recording; 13: a 24-bit bitmap; 18: the palette. 0 for any other
  // kind (nothing given) or when the picture cannot be made.
  int getClipboardData(int kind, DocumentPicture* out, int unused, DisplayFormat* format);
  using docDisplayableObjectList::getClipboardData;

  // ---- drawing and printing
  struct InvalidRect {
    shpRect rect;
    int erase;
  };
  void add_invalid_rect(const shpRect& r, int erase) { invalid_.push_back({r, erase}); }
  const std::vector<InvalidRect>& invalid_rects() const { return invalid_; }
  // What a view's paint covers: an area of its window (window coordinates) and where that view
  // shows the worksheet.
  struct ViewClip {
    const RectRegion& area;
    ViewPlacement placement;
  };
  // Draws everything that meets `rect` (document coordinates), with `show_selection` the
  // selection feedback over it; see redraw.cpp.
  void redraw(dspGraphicsContext* gc, const shpRect& rect, const std::vector<InvalidRect>* invalid,
              bool show_selection, bool selected_only, const ViewClip* clip, bool erase);
  void redraw_invalid(dspGraphicsContext* gc, const shpRect& rect);
  // Lays the region out as a drawing of the worksheet does: with the document's display format
  // (its fonts and equation switches).
  void lay_out_as_drawn(docRegion& region, dspGraphicsContext* gc);
  void print_page(dspGraphicsContext* gc, const shpRect& page, int unused, bool selected_only);
  struct TabGuide {
    int32_t x;
    bool shown;
  };
  std::vector<TabGuide>& tab_guides() { return tab_guides_; }
  void show_tab_guides(dspGraphicsContext* gc, const shpRect& rect);
  void draw_limbo_cursor(dspGraphicsContext* gc);
  void DrawThinSelectionBox(dspGraphicsContext* gc, docRegion* region);
  void ShowBox(dspGraphicsContext* gc, docRegion* region);
  // Regions being dragged: the region, its box corners and its alignment point.
  struct DragBox {
    docRegion* region;
    shpPoint upper_left, lower_right, align;
  };
  std::vector<DragBox>& drag_boxes() { return drag_boxes_; }
  void move_drag_boxes(shpPoint offset);
  void draw_drag_boxes(dspGraphicsContext* gc);
  // The selection feedback, drawn by exclusive or (drawn twice it is gone): the band marking
  // regions while it is dragged out, and the outlines of the marked regions when no region is
  // being edited. A view's image holds it between drawings.
  void draw_selection_feedback(dspGraphicsContext* gc);
  bool shows_selection_feedback() const;

  // ---- configuration lines
  DocumentSettings& settings() { return settings_; }
  // Kept as the worksheet's background; shown at once unless view mode shows its grey.
  void set_local_background_color(const tsryRGBcolor& c) {
    document_background_ = c;
    if (!view_mode()) background_ = c;
  }
  // View mode on with its grey background (a darker grey when the worksheet's own is that grey),
  // and off with the worksheet's background back.
  void change_background_to_view_mode();
  void restore_background_from_view_mode();
  void set_region_hilight_color(const tsryRGBcolor& c) { highlight_ = c; }
  // Writes the settings as lines of a legacy body, each behind `prefix` (mode 1 adds header,
  // footer and paragraph defaults); 0 when a record could not be written.
  int writeConfig(TSRY_FILE* file, int mode, const char* prefix = ".CMD ");
  // Writes a configuration file: the ".TSC" version line, then the settings without prefix.
  int WriteConfigFile(TSRY_FILE* file);
  // Reads a configuration file: the ".TSC" version line, then one command a line. Files of
  // the user (the default "tsry.tsc" or one the user opens) may bind data files anywhere.
  void ConfigureFile(TSRY_FILE* file, int is_default);
  // One command line of a configuration file or a worksheet body.
  void process_command_from_file(char* line, TSRY_FILE* file);
  // Reads "tsry.tsc" from the working folder or the program's folder, when there is one.
  void document_init(int);
  void setCmd(const char* text);

  // ---- saved engine state
  struct EngineState {
    double tol = 0, ctol = 0;
    int32_t origin = 0, prncolwidth = 0, prnprecision = 0, option1 = 0, option2 = 0;
    std::string folder;
    bool saved = false;
  };
  const EngineState& saved_engine_state() const { return saved_; }

 protected:
  // Runs `action` on every region that is still in this document, holding each alive.
  template <class F>
  void walk_alive(const std::vector<docRegion*>& regions, F action) {
    docKidMembership alive;
    walk_alive(regions, alive, action);
  }
  template <class F>
  void walk_alive(const std::vector<docRegion*>& regions, docKidMembership& alive, F action);
  // Whether the region is still in this document; `alive` remembers the lists over a walk.
  bool still_here(docRegion* region, docKidMembership& alive);

 private:
  void extend_bounds(docRegion* r);
  void draw_page_layout(dspGraphicsContext* gc, const shpRect& rect);
  void restore_default_colours();
  void release_engine_parts();
  // The marked run again from the regions' selection states.
  void remark_run_from_states();
  void handle_arrow(int code, char* modifiers);
  int convert_eqn_to_text(docRegion* region);
  int do_alignment(docRegion* region, shpBox box);
  bool key_in_free_space(int code, docRegion*& created_text);
  void remove_for_key(docRegion* region);
  void move_cursor_to_tab(int direction);
  void InsertLockPair(int y, int gap);
  // Makes two merged markers one area of the list, locked as the start marker was saved.
  void pair_area(Lock* start, Lock* end);
  void key_command(int code, const char* text);
  docRegion* new_equation_at_cursor();
  void config_command(const char* word, const char* text);
  void insert_lines_cmd(const char* text, int sign);

  FrameworkDocument* framework_;
  std::vector<ViewOfDocument*> views_;
  AnswerCycle answers_{*this};
  bool owns_engine_;
  uint16_t flags_ = 0;
  int win_type_ = 0;
  int protection_ = 0;
  long mult_style_ = 4;
  bool small_literal_subscript_ = true;
  unsigned long ce_version_ = 10;
  shpPoint cursor_{kGridW, 2 * kGridH};
  int32_t grid_x_ = kGridW;
  int32_t grid_y_ = kGridH;
  unsigned long last_tag_ = 0;
  shpRect bounds_;
  docRegion* first_marked_ = nullptr;
  docRegion* last_marked_ = nullptr;
  docRegion* current_ = nullptr;
  std::unordered_map<std::string, docRegion*> tag_map_;
  LockBoxList locks_;
  selection_type selection_;
  docFileTable files_;
  std::vector<shpBox> pending_redraw_;
  std::unique_ptr<tsPageModel> page_model_;

  std::vector<int> vert_bounds_;
  std::vector<int> page_breaks_;
  std::set<int> page_break_set_;
  std::vector<std::pair<int, int>> intervals_;
  std::vector<std::pair<int, int>> pages_;

  std::map<long, docRegion*> handles_;
  bool compute_messages_off_ = false;
  std::deque<docRegion*> computing_;

  std::shared_ptr<WorksheetConsent> consent_;
  ICEngServer2* engine_ = nullptr;
  IConnectionPoint* point_ = nullptr;
  uint32_t cookie_ = 0;
  IGarbageCollector* collector_ = nullptr;
  ItsAllocator* allocator_ = nullptr;
  EngineState saved_;
  bool show_grid_ = false;
  int mouse_selection_ = 0;
  bool passing_ = false;
  std::string dump_file_;
  shpPoint pointer_;
  bool changed_ = false;
  ChangedListeners changed_listeners_;
  // While every region goes at once, removed page breaks repaginate once at the end.
  bool pages_deferred_ = false;
  bool pages_stale_ = false;
  int single_click_ = 0;
  int show_annotation_color_ = 1;
  int ruler_activation_ = 0;
  int ruler_units_ = 0;
  int doc_handle_ = 0;
  std::string protect_password_;
  unsigned long handbook_tag_ub_ = 0;
  bool check_stability_ = false;
  bool partial_derivative_ = false;
  bool define_is_equals_ = false;
  bool globeq_is_equals_ = false;
  bool local_define_is_equals_ = false;
  bool constraint_is_equals_ = false;
  shpRect focus_rect_;
  tsryRGBcolor region_background_{255, 255, 255};
  tsryRGBcolor background_{255, 255, 255};
  tsryRGBcolor document_background_{255, 255, 255};
  tsryRGBcolor highlight_{255, 255, 128};
  tsryRGBcolor equation_color_{0, 0, 0};
  std::vector<InvalidRect> invalid_;
  std::vector<TabGuide> tab_guides_;
  std::vector<DragBox> drag_boxes_;
  std::unique_ptr<GUIService> gui_;
  Locator file_name_;
  document_palettes palettes_{[this](int hint) { UpdateAllViews(hint); }};
  font_style_list font_styles_;
  TextState text_state_;
  int format_bar_stale_ = 0;
  shpRect object_rect_;
  std::vector<TabStop> tab_stops_;
  DocumentSettings settings_;
  bool config_from_user_ = false;
  EquationMaker equation_maker_;
  std::unique_ptr<tsObject> body_fields_;
};

template <class F>
void docDocument::walk_alive(const std::vector<docRegion*>& regions, docKidMembership& alive, F action) {
  for (docRegion* r : regions) static_cast<ITessaryRegion*>(r)->AddRef();
  size_t i = 0;
  try {
    for (; i < regions.size(); ++i) {
      docRegion* r = regions[i];
      if (still_here(r, alive)) action(r);
      static_cast<ITessaryRegion*>(r)->Release();
    }
  } catch (...) {
    for (; i < regions.size(); ++i) static_cast<ITessaryRegion*>(regions[i])->Release();
    throw;
  }
}
