// The equation editor's command codes and its command table: one row per key command and per
// palette or menu command, with the name the typed-key syntax uses, the palette group, the menu
// text key, the rule that enables it and what it feeds the interpreter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Key codes of the interpreter: positive codes are typed characters, negative codes commands.
enum EqCommandCode : int {
  CMD_REFRESH = 1,
  CMD_APPLY_FONTSTYLE = -7,
  CMD_APPLY_GREEK_FONT = -9,
  CMD_EQUATION = -37,
  CMD_MATRIX_VECTOR = -46,
  CMD_WIDTH = -149,
  CMD_UP = -201,
  CMD_DOWN = -202,
  CMD_LEFT = -203,
  CMD_RIGHT = -204,
  CMD_DELETE = -214,
  CMD_INSERT = -216,
  CMD_HOME = -221,
  CMD_END = -222,
  CMD_TAB = -223,
  CMD_BACKTAB = -224,
  CMD_PARENTHESES = -227,
  CMD_FDELETE = -235,
  CMD_EQUAL = -236,
  CMD_NOTEQUAL = -237,
  CMD_GE = -238,
  CMD_LE = -239,
  CMD_VECTORIZE = -240,
  CMD_CROSS = -241,
  CMD_TRANS = -242,
  CMD_COLUMN = -243,
  CMD_MATRIX_SUM = -244,
  // The insert-matrix command with "rows columns" as argument (the matrix dialog's request).
  CMD_MATRIX = -245,
  CMD_CREATESURFACE = -258,
  CMD_CREATESKETCH = -259,
  CMD_INFINITY = -266,
  CMD_PI = -272,
  CMD_NTH_DERIV = -275,
  CMD_EVALU = -276,
  CMD_SUM = -277,
  CMD_ITERATE = -278,
  CMD_CREATEPOLAR = -279,
  CMD_CREATECONTOUR = -280,
  CMD_INDEFINTG = -281,
  CMD_LIMIT = -282,
  CMD_LIMITPLUS = -283,
  CMD_LIMITMIN = -284,
  CMD_CREATEXYZ = -285,
  CMD_CREATEVECTOR = -286,
  CMD_CREATEBAR3D = -287,
  CMD_PROG_ADD = -288,
  CMD_PROG_ASSIGN = -289,
  CMD_PROG_IF = -290,
  CMD_PROG_WHILE = -291,
  CMD_PROG_BREAK = -294,
  CMD_PROG_RETURN = -295,
  CMD_PROG_OTHER = -296,
  CMD_PROG_FOR = -297,
  CMD_NTH_ROOT = -298,
  CMD_PREFIX = -299,
  CMD_POSTFIX = -300,
  CMD_INFIX = -301,
  CMD_TREE = -302,
  CMD_CHEM = -303,
  CMD_IM = -305,
  CMD_LAMBDA = -307,
  CMD_KEY_EVALU = -308,
  CMD_PROG_ERROR = -309,
  CMD_PROG_CONTI = -310,
  CMD_IDIVIDE = -311,
  CMD_AND = -312,
  CMD_OR = -313,
  CMD_NOT = -314,
  CMD_XOR = -315,
  CMD_CTRL_SHIFT_8 = -316,
  CMD_MIXED = -317,
};

// The argument of a command without modifier keys.
inline constexpr const char* NO_MODIFIERS = "0 0 0";

enum class CommandGroup : uint8_t {
  keys,         // editing keys (no palette)
  arithmetic,
  calculus,
  evaluation,   // evaluation and Boolean operators
  graph,
  matrix,
  programming,
  greek,
  keyword,      // symbolic keywords and the symbolic evaluation arrows
  modifier,     // modifiers of a symbolic keyword
  solver,       // solver and ODE method choices (context menus of the solving node)
};

// When a command may be chosen.
enum class Enabling : uint8_t {
  editing_key,    // a key: whenever an equation takes keys
  math_region,    // identifiers 700-999: whenever the current region is an equation
  solve_node,     // the equation holds a solving function
  ode_node,       // the equation holds an ODE solver function
};

// How a command reaches the interpreter.
enum class Feed : uint8_t {
  key,          // `code` alone, ungrouped
  grouped,      // `keys` (typed-key syntax) as one undoable step
  function,     // the function `keys` inserted with one argument
  inverse,      // "^" then "-1" into the exponent
  square,       // "^" then "2" into the exponent
  one_over_x,   // "1" and "/" around the current expression
  method,       // a solver or ODE method stored in the equation's node
};

struct EquationCommand {
  int id;                  // command identifier of menus and palettes; 0 for a key alone
  int code;                // the key code fed (Feed::key) or the method value (Feed::method)
  std::string name;        // the name in the typed-key syntax ("{Name}")
  CommandGroup group;
  std::string text_key;    // the menu and tooltip text key
  Enabling enabling;
  Feed feed;
  std::string keys;        // Feed::grouped: the keys in the typed-key syntax; Feed::function:
                           // the function's name
};

// Every row, keys first, then the palettes in identifier order.
const std::vector<EquationCommand>& equation_commands();
// The row of a typed-key name (exact, case-sensitive) or of an identifier; null when none.
const EquationCommand* command_by_name(std::string_view name);
const EquationCommand* command_by_id(int id);
// The rows of one palette group, in table order.
std::vector<const EquationCommand*> commands_of_group(CommandGroup group);
// The first typed-key name of a key code ("" when the code has none).
std::string name_of_code(int code);
