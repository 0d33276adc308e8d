// The equation region: a region that owns one expression tree, keeps it registered in the
// document's engine at its place in reading order, sends the tree as a request when it
// changed, keeps the engine's answer, shows it as a display tree and hangs errors at the node
// the engine blames. Engine-side components write back into the tree through its face.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/numerical_format.h"
#include "gcext/gc_containers.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/region.h"
#include "sheetcore/search_client.h"
#include "sheetmath/ecb.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/node_handles.h"
#include "values/engine_server.h"

class tree;
class dspGraphicsContext;
class RegionFace;
class DisplayFormat;
struct tsData;
struct ITsxComponent;
struct XfnCallContext;
struct ceComputeRequest;
struct ItsAllocator;

class eqUndoRecorder;
class EqItem;
class BitmapValueExtractor;
class ts_dibitmap;
struct ContextMenu;
struct EquationCommand;

class eqRegion : public docRegion, public ecb, public eqEditing, public KeyTarget, public ISearchClient {
  TS_DECLARE_SERIAL(eqRegion)

 public:
  // The status bits are docRegion's.
  // Optimisation flag bits.
  enum : uint32_t { OPT_DONE = 0x10, OPT_CAN = 0x20, OPT_REQUESTED = 0x40, OPT_REFUSED = 0x80 };

  eqRegion();
  eqRegion(const eqRegion& other);
  eqRegion& operator=(const eqRegion& other);
  ~eqRegion() override;

  const char* getType() const override { return "EQN"; }
  int region_type() const override { return RK_EQUATION; }
  eqRegion* castToEq() override { return this; }
  bool calculates() const override { return true; }
  uint32_t calc_status() const override { return get_status(); }
  void set_calc_status(uint32_t s) override { set_status(s); }
  bool empty_region() const override { return (flags() & 0x1) != 0; }
  eqRegion* get_last_eq_region() override { return this; }

  // Layout and drawing through the equation walks (sheetmath/equation_walks.h).
  void pack(dspIC* context) override;
  void show(dspGraphicsContext* context) override;
  // Draws a tree of this region (normally its root) in the region's own coordinates.
  void eqndn(dspGraphicsContext* context, tree* node);
  // The drawing walk from a node down; false when the tree is nested too deeply to draw.
  bool dspdn(dspGraphicsContext* context, tree* node);
  // The picture of the region kept for screen drawing, or null.
  bool has_cached_picture() const { return picture_ != nullptr; }
  void drop_cached_picture();
  void forget_drawing() override { drop_cached_picture(); }

  // The binary body: the common part, the tree, the inhibit flag and the optimisation value.
  void read70(tsArchive& ar, uint16_t version) override;
  void write70(tsArchive& ar, uint16_t version) const override;

  void Init(const shpBox* box);
  void Attach(docDocument* doc) override;

  // The top expression becomes `expression` (owned; null: an empty placeholder); the old one
  // is freed and the region marked changed.
  void set_expression(tree* expression);
  tree* expression() const { return topNode(); }

  // Engine list.
  void insert_into_compute_list(docDocument* doc) override;
  void remove_from_compute_list(docDocument* doc) override;
  ICEngServer2* get_compute_engine() const;
  long handle() const { return engine_handle; }

  // The road of an equation.
  void Update() override;
  void UpdateToComputeEngine(ICEngServer2* engine) override;
  // The request of the tree (a placeholder for a region disabled from evaluation); null when
  // it could not be built.
  virtual ceComputeRequest* generate_request(ItsAllocator* gc);
  // Repairs made before every request (the "EquationAudit" preference).
  void tree_fixup();
  // A definition as the request that asks the engine for its optimised form: the right side
  // paired with the region's component, through which the form comes back. Right sides with
  // progress notes, sequences, component inputs or solve calls, and file-output left sides,
  // stay as they are; anything but a definition also turns the region's choice off.
  ceComputeRequest* optimize_request(ItsAllocator* gc, ceComputeRequest* request);
  void GetAnswerFromComputeEngine(ICEngServer2* engine) override;
  // The answer now, through the document's answer cycle (nothing without a document).
  void fetch_answer();
  // The displayed answer of the answer cell hung below the evaluation; false when it could
  // not be built (the error is shown instead).
  bool BuildDisplayTree();
  // Whether a matrix answer is shown as a scrolling table (a table flag, the result format's
  // matrix style, or more than nine rows or columns); the decision is kept for the layout.
  bool ShouldViewAsTable();
  bool view_as_table() const { return view_as_table_ != 0; }
  // The engine's ORIGIN as seen from the region: a whole number within reach, else 0.
  int answer_origin() const;
  void HandleError(sAnyval* error);
  void HandleError(const char* message);
  void BlowAwayOldAnswer() override;
  // The engine's change notices; with engines of version 10 in a document, they go to the
  // document's answer cycle (NewNotifyChanged), which fetches the answers.
  HRESULT NotifyChanged(long handle, int status) override;
  HRESULT NewNotifyChanged(long handle, int status);
  HRESULT NotifyError(long handle, sAnyval* location, sAnyval* error) override;
  void UpdateGetAnswerInvalidate() override;
  void pack_and_invalidate(int erase) override;

  // The state of the region's answer: set by the engine's notices and answers, read where the
  // answer is taken and its marks are drawn.
  AnswerState answer_state() const { return answer_state_; }
  bool is_computing() const override { return answer_state_ == AnswerState::computing; }
  void set_computing(bool on);
  void set_interrupted(bool on) override;
  bool is_interrupted() const { return answer_state_ == AnswerState::interrupted; }
  bool request_sent() const { return request_sent_ != 0; }
  bool answer_arriving() const { return answer_arriving_ != 0; }

  // Answers.
  sAnyval* GetUnitedAnswer() const { return cells_[kAnswer]; }
  sAnyval* GetNumericalAnswer() const;
  sAnyval* GetUnitAnswer() const;
  sAnyval* GetError() const;
  // The picture a sketch's answer shows, or null while it shows none.
  ts_dibitmap* sketch_picture() const;
  sAnyval* get_optimized_request() const { return cells_[kOptimized]; }
  bool is_glob_def() const;

  // Errors.
  int remerr() override;
  bool erron() const;
  int get_erron() const;
  // The error tip: the region, the message key and the point below the blamed node.
  bool getErrorInfo(const void*& owner, const char*& text, int& x, int& y) const;
  // The shown error's message as its box under the equation shows it: the key's text followed
  // by the place the error names ("undefined variable: slop"); with `translated` false the key
  // itself goes before the place. Empty while the region shows no error.
  std::string shown_error_text(bool translated = true) const;
  bool calc_error() const override { return erron(); }
  int calc_error_code() const override { return get_erron(); }
  bool calc_error_info(const void*& owner, const char*& text, int& x, int& y) const override {
    return getErrorInfo(owner, text, x, y);
  }

  // Optimisation.
  bool can_optimize() const { return (opt_flags_ & OPT_CAN) != 0; }
  void can_optimize(bool on);
  bool is_optimized() const { return (opt_flags_ & OPT_DONE) != 0; }
  void is_optimized(bool on) { opt_flags_ = on ? opt_flags_ | OPT_DONE : opt_flags_ & ~OPT_DONE; }
  bool should_optimize() const override;
  void should_optimize(bool on) override;
  // Drops the optimised form (its worksheet, and the popup when it shows it).
  void unoptimize();
  // The worksheet that holds the optimised form of the definition, or null.
  docDocument* optimized_result() const { return optimized_result_.get(); }
  // The engine's optimised form (null: none was taken) kept in that worksheet as a definition
  // of the left side last sent for optimisation; shown at once when this region's popup is
  // open.
  void put_in_popup(sAnyval* value);
  // The result's worksheet to the listening windows; false when there is none.
  bool show_popup();
  // Closes the popup when it shows this region's result; false otherwise.
  bool destroy_popup();
  void fix_70_optimize_for_80();
  int32_t fix_80_optimize_for_70() const;
  // The document's default: optimise every equation.
  void set_document_optimizes(bool on) { document_optimizes_ = on; }
  uint32_t optimization_flags() const { return opt_flags_; }
  void set_optimization_flags(uint32_t f) { opt_flags_ = f; }

  // An anonymous function in place of the current empty placeholder; the cursor goes to its
  // parameter.
  void tsINSERTLAMDA();

  // The editor's questions at the cursor (sheetmath/eq_edit_questions.cpp).
  int grays_delete() override;
  int grays_copy() override;
  int grays_cut(int check_delete) override;
  int cursor_name_style() const override;
  bool has_cursor_node() const override { return current_ != nullptr; }
  const char* cursor_node_text() const override;
  void set_cursor_node_text(char* text) override;
  void clear_custom_operator_bits() override;

  // Editing state kept for the editor.
  tree* getCurrentNode() const { return current_; }
  void setCurrentNode(tree* t) { current_ = t; }
  int getInsmod() const { return insert_mode_; }
  void setInsmod(int m) { insert_mode_ = m; }
  int get_special_mode() const { return special_mode_; }
  void set_mode(int m) { special_mode_ = m; }
  int get_expand_mode() const { return expand_mode_; }
  void set_expand_mode(int) { expand_mode_ = 1; }
  bool using_metafile() const { return (flags() & 0x20) != 0; }
  void using_metafile(bool on) { SetFlag(on ? 0x20u : 0u, 0x20u); }

  // The component face: engine-side components write results back into the tree. The face
  // outlives the region and turns inert when the region goes.
  ITsxComponent* component_face() const;
  HRESULT component_eval(int32_t arity, sAnyval** inputs);

  // Editing at the cursor (sheetmath/eq_editing.h) as the document sees it.
  bool DeleteForCut() override { return DeleteForCut_eq() != 0; }
  shpBox getSelectionBox() override { return get_marked_box(); }
  int allowable_stretches() const override { return const_cast<eqRegion*>(this)->allowable_stretches_eq(); }
  void dblclick(const shpPoint& p) override { dblclick_at(p); }
  bool has_keyboard_focus() const override { return const_cast<eqRegion*>(this)->IsKeyFocused(); }
  bool has_mouse_capture() const override { return const_cast<eqRegion*>(this)->IsMouseCaptured(); }
  // A table the equation shows (a table component, an answer shown as a table) prints whole
  // rows: its labels, then each row its window shows (sheetcore/math/region/src/table_rows.cpp).
  std::vector<std::pair<int, int>> page_spans() override;
  using eqEditing::getCursorLocation;
  // Clipboard renderings (defined with the equation clipboard): 1 when the kind was produced.
  using docRegion::getClipboardData;
  int getClipboardData(int kind, tsData* out, int whole_region, DisplayFormat* format);
  // Where the last copy or re-parse took its node from (compared only, never freed here).
  tree* cut_source() const { return cut_source_; }
  void set_cut_source(tree* t) { cut_source_ = t; }
  tree* paste_source() const { return paste_source_; }
  void set_paste_source(tree* t) { paste_source_ = t; }
  // The region on a web page: its content MathML in a comment, then its presentation MathML
  // or its picture; regions MathML cannot carry are exported as every region is.
  void export_html(HTMLWriter* writer, ITsxComponent* translator, IWriteBitmap* bitmaps, const char* image_folder,
                   const char* data_folder, bool in_place, bool include_data) override;
  // Re-reads the expression below the root through the legacy text body (the editor does it
  // after a closing parenthesis).
  void FixUnaryParens();

  // The equation editor (sheetcore/math/editor). The interpreter turns one key code into one
  // edit and calls the insertion, deletion and cursor operations below.
  // --- Interpreter ---
  // Keys from the document (KeyTarget).
  bool knows_key(int code) const override;
  void key(int code, const char* argument) override;
  bool handle_arrow(int code, shpPoint& leave_at) override;
  bool handle_arrow(int code, const char* modifiers, shpPoint& leave_at) override {
    return handle_arrow_at(code, modifiers != nullptr ? modifiers : "0 0 0", leave_at);
  }
  bool take_leave_request(shpPoint& leave_at) override;
  std::string bare_name() const override;
  bool top_is_evaluation() const override;
  bool insertion_allowed() const override;
  void insert_function(const std::string& name, int arguments) override;
  void insert_lambda() override { tsINSERTLAMDA(); }
  void insert_unit_name(const std::string& name) override;

  // One key: the interpreter.
  void keyInternal(int code, const char* argument);
  // The command tables: 1 when they handled the code.
  int tsProcessCommand3(int code);
  int tsProcessCommand1(int code);
  int tsProcessCommand2(int code);
  void cmd_dispatch(int code);
  void default_cmd_process();
  // An arrow key; true with the point where the cursor leaves the region (region coordinates).
  bool handle_arrow_at(int code, const char* argument, shpPoint& leave_at);
  void tsUPREGION_CMD(int ctrl, int alt, int shift);
  void tsDOWNREGION_CMD(int ctrl, int alt, int shift);
  void BeforeKey() {}
  void AfterKey() {}
  int command_code() const { return command_code_; }
  const std::string& command_argument() const { return command_argument_; }
  int nullo_deleted() const { return nullo_deleted_; }
  void set_nullo_deleted(int on) { nullo_deleted_ = on; }
  int insertion_scratch() const { return insertion_scratch_; }
  void set_insertion_scratch(int w) { insertion_scratch_ = w; }
  bool fetching_answer() const { return fetching_answer_; }
  void set_fetching_answer(bool on) { fetching_answer_ = on; }
  // The recorder of equation-edit undo units (not owned; null: none is recorded).
  void set_undo_recorder(eqUndoRecorder* recorder) { undo_recorder_ = recorder; }
  eqUndoRecorder* undo_recorder() const { return undo_recorder_; }
  void record_undo();
  // While paused (grouped feeds), the keys record no undo units of their own.
  void pause_undo(bool on) { undo_paused_ += on ? 1 : -1; }

  // The interpreter's commands.
  void name_cmd(int ch);
  void InsertStringInStringnode(tree* node, const char* text);
  void space_cmd();
  void comma_cmd();
  void define_cmd();
  void brackreq_cmd();
  void brackreq(tree* node);
  void matrix_cmd(int resize, int rows, int columns);
  void insertOpholder();
  int insertOpholderIfNeeded();
  void apply_font_cmd();
  void apply_greek_font_cmd();
  void insert_greek_char(int ch);
  void insert_infinity_cmd();
  void insert_pi_cmd();
  void insert_im_cmd();
  int insert_multipl(tree* node);
  void show_cmd();
  // The context-sensitive '=': 1 when it made a definition of the equation's name (a name the
  // engine does not know, or an operator placeholder between a name and its value).
  int insert_define();
  // Asks the engine whether the equation's name is defined (only with the setting on); an
  // undefined one becomes a definition (`made` 1). The three ints are not used; answers 1.
  int tryInsert(int, int, int, int* made);
  // The definition command as ':' makes it.
  void insert_assign();
  // Whether the cursor node is an identifier.
  int currently_on_identifier();
  void equation_cmd();
  void width_cmd();
  void endcmd();
  void cmdexit();
  void crsex();
  void mark_current_for_redisplay() { or_status(0x400); }
  // Bought parentheses (node flag 0x400000) reviewed at the end of the command.
  void review_parens(tree* parens);
  void remove_redundant_parens();
  // A new empty placeholder.
  tree* nullo();
  // The evaluation node e removed: its left operand becomes the whole equation.
  void remove_evaluation(tree* e);

  // Questions of menus and command enabling.
  int ok_to_create_graph();
  int ok_to_create_surface_or_sketch() { return ok_to_create_graph(); }
  int check_selection_for_maple();
  int is_right_part_of_eqn(tree* node, unsigned type);
  int currently_in_matrix();
  int current_node_is_name();
  int current_node_is_number();
  int current_node_style();
  int current_expr_is_graphic();
  int current_expr_is_matrix();
  tree* enclosing_matrix_node(tree* node);

  // Command routing of menus and palettes (code -1 asks for the state, 0 runs the command).
  int OnCmdMsg(unsigned id, int code, void* extra) override;
  // A palette or menu command of the command table, as its handler runs it.
  void run_command(const EquationCommand& command);
  // Keys fed as one undoable step (typed-key syntax).
  void grouped_feed(const char* keys, bool record = true);
  void set_solve_solution_method(int method);
  void set_ode_solution_method(int method);
  void set_ode_interpolation_method(int method);
  void OnSOLVE_AUTO();

 private:
  void fix_auto_above();
  tree* result_node_above(tree* node);
  void inverse_or_square(bool inverse);
  void one_over_x();
  int node_command(unsigned id, void* extra);

  int command_code_ = 0;
  std::string command_argument_;
  int nullo_deleted_ = 0;
  int insertion_scratch_ = 0;
  int auto_paren_counters_[2] = {0, 0};
  bool fetching_answer_ = false;
  eqUndoRecorder* undo_recorder_ = nullptr;
  int undo_paused_ = 0;
  std::vector<tree*> parens_review_;
  tree* saved_subtree_ = nullptr;
  tree* saved_subtree2_ = nullptr;

 public:

  // --- Insertion ---
  // Inserts the node type of the current command code (flag: an operator placeholder was just
  // inserted for this key).
  int tree_cmd_process(int flag);
  // The older insertion path; ends the command unless flag is set.
  int oldway(int code, int flag);
  // Clears the automatic-operand flag of node and puts an empty placeholder in its place.
  tree* fixAuto(tree* node);
  // Hangs replacement where old_node hangs (a parenthesis added when precedence needs one).
  void replace_tree_by_tree(tree* old_node, tree* replacement);
  // A new node for a key or command code, or null when the code inserts no operator.
  tree* makenode(int code);
  // A parenthesis the region buys to keep precedence visible (reviewed at the end of the
  // command).
  tree* buy_auto_parens();
  // Hangs new_node in node's place with node as its operand; guards it unless a parenthesis.
  void insertNodeAbove(tree* node, tree* new_node);
  // Adds and removes parentheses around node and its operands by precedence.
  void guardAbove(tree* node);
  // Replaces a unary node by its operand; a binary node with an empty operand by the other.
  void removeUnary(tree* p);
  void removeQuasiUnary(tree* p);
  // Replaces old_node by replacement through the control block and frees old_node (the
  // control block's replaceNode keeps it).
  void replace_and_free(tree* old_node, tree* replacement);
  // Marks sticky operators again after a legacy read (down the right spine from node).
  void add_new_sticky_bits(tree* node);
  // Closes the innermost open parenthesis before p (after ')' was typed at p).
  void insertRPAREN(tree* p);
  // Typing into a name or string leaf: 1 when a string's boundary or an empty string was met.
  int smodify(tree* node, int code);
  // Splits a name at the cursor (for an opening parenthesis: split_for_paren set).
  tree* get_new_tree(tree* current, tree* name, int split_for_paren);
  // The three cases of the older path; insertOnOperator gives 1 when it ended the key.
  void insertOnNullo(int code, uint32_t parent_type, tree* parent);
  void insertOnName(int code, uint32_t parent_type, tree* parent);
  int insertOnOperator(int code, uint32_t type, tree* node);
  int insertNode(uint32_t type, int flag);
  int replaceOpholder(uint32_t type, int selection_made);
  int prepareNode();
  int replaceDragSelection();
  // Special constructs: 1 when they handled the key.
  int insertSpecialNode(uint32_t type);
  int insertFirstListOpNode(uint32_t type);
  int insertSolveNode(tree* top);
  int insertUnaryNode(uint32_t type);
  int insertBinaryNode(uint32_t type, tree* top);
  int insertMinus(uint32_t type);
  int insertLPAREN(uint32_t type);
  int convertLPAREN(uint32_t type);
  int insertStringNode(uint32_t type);
  // A call of a function at the current node (the expression there becomes its first argument).
  void insert_function_call(const char* name, int arguments);
  // Grows or shrinks the matrix of the current node by rows and columns; gives 0.
  int resize_array(tree* t, int row_change, int col_change);
  // Ends an insertion: the cursor stops rebuilt, the edit recorded, the region laid out again.
  void finish_insertion(tree* changed);

  // --- Deletion ---
  // The delete keys (CMD_DELETE backwards, CMD_FDELETE forwards).
  void delete_cmd(int key);
  int cantDelete();
  // Handbook check; 1 when the deletion may go on (flag: the message to show when not).
  int ReaderDeletable(int key, int& flag);
  // 1 when the key only marked an expression (or cleared a selection).
  int markExpression(int& marked, int32_t position, int key, int flag);
  // 1 when a marked expression was emptied.
  int deleteExpression(int force);
  // Pattern rules: all of them for a key, or one rule by its text.
  int PatternDelete(int key);
  int PatternDelete(const char* pattern, int key);
  int SequenceToOpholder(const char* pattern, int key);
  int DeleteWithNulloOpholder(int key);
  int VeryTopHandleOpholderDelete(int key);
  int TopHandleOpholderDelete(int key);
  int MidHandleOpholderDelete(int key);
  int HandleOpholderDelete(int key);
  int VeryTopHandleDeleteSequenceToOpholder(int key);
  int TopHandleDeleteSequenceToOpholder(int key);
  int MidHandleDeleteSequenceToOpholder(int key);
  int VeryTopHandleDeletePlusToOpholder(int key);
  int TopHandleDeletePlusToOpholder(int key);
  int MidHandleDeletePlusToOpholder(int key);
  int VeryTopHandleDeleteTimesToOpholder(int key);
  int TopHandleDeleteTimesToOpholder(int key);
  int MidHandleDeleteTimesToOpholder(int key);
  int HandleDeleteTimesToOpholder(int key);
  int FactorialNulloUminusRetry(int (eqRegion::*top)(int), int key);
  // Removing operators at the cursor.
  int delete_upnode(tree* x, tree* y, int flag);
  int removeUnaryOperator();
  int delete_unary(tree* neighbour, int32_t position, int key);
  int deleteUnaryNode(tree* neighbour, int key, int32_t position);
  // Deletion at names, operator nodes and placeholders.
  int deleteOnName(int key);
  int check_delete(tree* x, int key);
  int deleteBetween(int key, tree* x);
  void delete_binary(tree* x, const char* text, int32_t position, int style);
  int deleteUnaryExpression(int key);
  int deleteOnNode(int key, int marked, int32_t position);
  int deleteOnNullo(int auto_replaced, int key);
  // Tree surgery.
  static tree* MergeNames(tree* a, tree* b);
  void elim_parent(tree* n);
  void replace_parent_by_tree(tree* x, const char* text, int32_t position, int style);
  void replace_parent_by_tree_node(tree* x, tree* y);
  void replace_node_by_name(tree* x, tree* y, const char* text);
  tree* insert_parens_around(tree* a, tree* b);
  tree* get_sticky_parent(tree* n);
  void ConvertNodeToNullo(tree* n);

  // --- Cursor motion and selection growth ---
  // 0 when the cursor moved (or the environment took the move), 1 when it leaves the region.
  int eqn_logical_left();
  int eqn_logical_right();
  int eqn_logical_up();
  int eqn_logical_down();
  // Ctrl or Alt with Left (right = 0) or Right (right = 1).
  void jump_move(int right);
  void tab_cmd();
  void backtab_cmd();
  // The stream part of Home and End: the first (last) stop a step would take, after offering
  // the move to the surroundings.
  void cursor_home();
  void cursor_end();
  // Insert: the cursor (or the selection's active end) changes side.
  void swap_cursor_side();

  // --- Entering, leaving, requests and answers ---
  // Entering starts editing: how 1 puts the cursor at the left end of the main expression, 2
  // at its right end, anything else leaves it where it stands.
  int enter(int x, int y, int how) override;
  // Leaving ends editing and sends the equation (registering it in the engine first when it
  // has none yet); the answer is fetched when the expression or its unit changed and the
  // worksheet calculates automatically.
  void leave() override;
  // What leaving does with the engine, for an expression changed outside the editor (undo,
  // redo, a replacement): the equation is sent (registered first when it has no place in the
  // engine yet) and its answer fetched when it changed and the worksheet calculates
  // automatically. False without an engine.
  bool send_changes();
  bool editing() const { return active != 0; }
  // The result format of the answer: the evaluation's own packed format over the worksheet's.
  NumericalFormat answer_format() const;
  // The worksheet's number format changed: the displayed answer is built again.
  void OnNotifyGlobalNumericalFormatChange();
  // Disables or enables the region's evaluation (a disabled region is a placeholder in the
  // engine) and sends the equation again.
  void Toggle() override;
  // Calculates the region now (the worksheet's interrupted marks are cleared first).
  void tsCalculate();
  // The equation's compile flag (kept on the root); CompileEquation turns it over, and a
  // region enabled again by Toggle has it inverted.
  bool get_compile_flag() const;
  void CompileEquation();
  // Undo or redo of an equation edit: the expression becomes a copy of `recorded` (error
  // marks above it skipped), the current one is recorded for the way back, and the cursor
  // goes to stop `index` (the expression when there is no such stop). A lone operand-free
  // node other than a name is tidied by the delete key.
  void exchange_undo_tree(int redraw, const ::tree* recorded, int index);
  // Whether the engine's work on the region can be interrupted (a definition or evaluation).
  bool can_interrupt() const;
  // The unit placeholder of the evaluation (the OVALUE's right operand), or null.
  tree* get_top_unit_placeholder_tree() const;

  // --- Legacy text form ---
  // The equation's body in the legacy text form (sheetmath/legacy_eq_form.h); 1 when written
  // or read. With `reparse` the body is meant for immediate re-reading.
  int write_legacy_body(TSRY_FILE* file, bool reparse = false);
  int read_legacy_body(TSRY_FILE* file);
  // Redundant parentheses below the node, after a legacy equation was read.
  void remove_parens(tree* node);

  // --- Cutting, copying, pasting and searching ---
  // Find and Replace (sheetmath/eq_search.h): names and strings in the order of the cursor
  // stops, answers skipped; a replacement is one undo step.
  std::unique_ptr<Selection> GetCurrentSelection() override;
  void SetCurrentSelection(const Selection& selection) override;
  std::unique_ptr<Selection> start_search(int mode) override;
  std::unique_ptr<Selection> search(const Selection& from, const char* text, int forward, int match_case,
                                    int whole_word, int in_text, int in_math) override;
  std::unique_ptr<Selection> replace(const Selection& at, const char* text, int flag) override;
  int can_replace(const Selection& at, const char* text, int match_case, int whole_word) override;
  void end_search() override {}
  // Pastes a tree (taken) into the empty placeholder at the cursor, in a parenthesis when the
  // operator above binds at least as tightly; the cursor goes to its end on the side asked
  // (SIDE_LEFT, else the right). 0 (tree not taken) without a placeholder.
  int paste_tree_in_NULLO(tree* t, int side);
  static bool pasted_tree_needs_parens(const tree* placeholder, const tree* pasted);

  // --- Plots, pictures, components and context menus ---
  // Control classes of the graphics made from equations.
  static constexpr const char* kPictureControl = "Orvantis.PictureCtrl.1";
  static constexpr const char* kPlot3DControl = "Orvantis.Plot3D.1";
  // A 2-D graph (polar: 1 for a polar graph) around the expression; the cursor goes to its
  // x-axis placeholder.
  void make_graph_cmd(int polar);
  // A picture control, or a 3-D plot of a kind (CMD_CREATESURFACE ... CMD_CREATEBAR3D), whose
  // input is the expression; graphs, evaluations and definitions stay as they are.
  void surface_or_sketch_key();
  void Create3DPlot(const int& code);
  // The equation becomes a component hosting a control of the class; false (a half-built
  // component left) when there is no document or the control cannot be made.
  bool CreateLoomworkOp(const char* class_name);
  // The top expression taken out for a graphic (an empty placeholder left; null when there is
  // none); refused: the top node is a graphic, evaluation or definition already.
  tree* detach_graphic_input(bool& refused);
  // A component of the class with the top expression as its input; the expression is put back
  // when the control cannot be made.
  bool make_component_from_expression(const char* class_name);
  // Embedding an item at the cursor: only an empty placeholder takes one.
  using docRegion::EmbedItem;
  int CanEmbedItem() override;
  int EmbedItem(EqItem* item);
  // Shows or hides the component's placeholders.
  void TogglePlaceHolders();
  // The node under a document point, or null.
  tree* node_at(const shpPoint& point);
  // An older worksheet's sketch becomes a picture control with the sketch's operand as input
  // (the sketch stays when no control can be made); 0 when the region was looked at, nonzero
  // without a document.
  int convert_sketch_to_picture_control();
  // Messages for the windowless control of a component (points in document coordinates): mouse
  // messages only within 5 of the control's box unless the region holds the mouse; true when
  // the control handled the message.
  bool OnWndlessMouseMsg(unsigned message, unsigned wparam, const shpPoint& point) override;
  bool OnWndlssMsg(unsigned message, unsigned wparam, long lparam) override;
  // The hosted item of the equation's control node (`gui` receives the node), or null.
  EqItem* windowless_item(tree*& gui);
  // A component's control window follows the region to the front or the back.
  void OnBringToFront() override;
  void OnSendToBack() override;
  // The hosted item of a component equation's control, or null.
  EqItem* component_control_item();
  // The context menu at a document point: 1 when entries were added, 0 outside every node.
  int AddToContextMenu(ContextMenu& menu, const shpPoint& point) override;
  // An entry chosen: 1 when handled (the node commands and the region's own entries).
  int DoContextMenuAction(uint16_t id, const shpPoint& point);

  // The numbers through which nodes of this tree cross the engine.
  NodeHandleTable& node_handles() { return handles_; }
  // NotifyChanged calls received (the engine's change notices).
  int notifications() const { return notifications_; }
  int requests_sent() const { return sent_; }

 private:
  static constexpr size_t kAnswer = 0;
  static constexpr size_t kOptimized = 1;

  // The nearest equation region before this one in reading order, or null.
  eqRegion* preceding_eq_region();
  tree* blamed_node(const sAnyval* error);
  // The evaluation node whose right operand shows the answer, or null.
  tree* answer_slot();
  void put_answer_tree(tree* answer);
  // The answer of a 2-D plot: its variable names and automatic limits written into the tree.
  void take_plot_answer(ICEngServer2* engine, tree* plot);
  // The answer of a sketch: its picture kept, its size text following the picture's size.
  void take_sketch_answer(sAnyval* value, tree* sketch);
  ItsAllocator* allocator() const;
  // Drops the mark and the copy sources (their nodes are gone with the old tree).
  void forget_tree_links();
  // The cursor and the copy sources leave a node the block frees: the cursor for the node that
  // takes its place.
  void before_free(const tree* gone, bool with_operands, tree* stays) override;

  ts::gc_vector<sAnyval*> cells_ = ts::gc_vector<sAnyval*>(2, nullptr);
  uint8_t request_sent_ = 0;
  AnswerState answer_state_ = AnswerState::done;
  uint8_t answer_arriving_ = 0;
  tree* current_ = nullptr;
  int32_t insert_mode_ = 0;
  int32_t special_mode_ = 0;
  int32_t expand_mode_ = 0;
  uint32_t opt_flags_ = 0;
  int notifications_ = 0;
  int sent_ = 0;
  NodeHandleTable handles_;
  RegionFace* face_ = nullptr;
  // The engine the last request went to (compared only, never called after the region goes).
  const void* sent_to_ = nullptr;
  bool document_optimizes_ = false;
  uint8_t view_as_table_ = 0;
  // The answer's table slot: the output table control given the numerical answer and origin.
  bool build_table_view(tree* display, tree* slot, int origin);
  // The answer's units beside the table (the slot's right operand): false when they could not
  // be shown (the error is shown instead).
  bool put_table_units(tree* slot);
  bool show_answer_table();
  std::unique_ptr<dspGraphicsContext> picture_;
  // The equation colour the picture was drawn in (an e-book's annotations change it).
  uint8_t picture_color_[3] = {};
  std::unique_ptr<BitmapValueExtractor> answer_picture_;
  std::unique_ptr<docDocument> optimized_result_;
  tree* cut_source_ = nullptr;
  tree* paste_source_ = nullptr;
};

// The "EquationAudit" preference of section "Preferences", read once per process; a test sets
// it (or nullopt: read again).
bool equation_audit_on();
void set_equation_audit(std::optional<bool> on);

// Faces of removed regions are kept while an engine may still call them: the document frees
// those of its engine once the engine is unloaded.
void release_region_faces_of(const void* engine);
// Frees every kept face (tests).
void release_all_retired_region_faces();
size_t retired_region_face_count();
