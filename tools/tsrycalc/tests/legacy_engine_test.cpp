// The engine of version 9 against the current engine: the same scripts through
// tsrycalc --engine 9 and --engine 10 print the same values, except where the older engine is
// known to answer otherwise (listed with each case). Hand-known values stand beside them.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "platform/class_table.h"
#include "values/engine_callback.h"

namespace tsrycalc_test {
namespace {

struct Differential {
  const char* name;
  const char* script;
  std::map<int, std::string> known;   // values both engines must print
  std::map<int, std::string> legacy;  // where the engine of version 9 answers otherwise
};

const Differential CASES[] = {
    {"numbers",
     "(-EVAL 1.5)\n(-EVAL (-plus 1 2))\n(-EVAL (-div 1 4))\n(-EVAL (-sqrt -4))\n"
     "(-EVAL (-mult 1+2i 3-1i))\n(-EVAL (-POWER 2 10))\n(-EVAL \"text\")\n",
     {{1, "1.5"}, {2, "3"}, {3, "0.25"}, {4, "0+2i"}, {5, "5+5i"}, {6, "1024"}, {7, "\"text\""}},
     {}},
    {"names, definitions and shadowing",
     "(-DEFINE a 1)\n(-EVAL a)\n(-DEFINE a (-plus a 1))\n(-EVAL a)\n(-DEFINE b (-mult a 10))\n"
     "(-EVAL b)\n",
     {{2, "1"}, {4, "2"}, {6, "20"}},
     {}},
    {"user functions",
     "(-DEFINE add (-lambda (x y) (-plus x y)))\n(-EVAL (add 2 5))\n"
     "(-DEFINE mk (-lambda (k) (-lambda (x) (-mult k x))))\n(-DEFINE d (mk 2))\n(-EVAL (d 21))\n"
     "(-DEFINE twice (-lambda (f x) (f (f x))))\n(-EVAL (twice d 3))\n",
     {{2, "7"}, {5, "42"}, {7, "12"}},
     {}},
    {"recursion through if",
     "(-DEFINE fib (-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2))))))\n"
     "(-EVAL (fib 20))\n"
     "(-DEFINE fact (-lambda (n) (if (-lthan n 2) 1 (-mult n (fact (-sub n 1))))))\n"
     "(-EVAL (fact 10))\n",
     {{2, "6765"}, {4, "3628800"}},
     {}},
    {"matrices and built-ins",
     "(-DEFINE M (-mkMatrix 2 2 4 1 2 3))\n(-EVAL (-div 1 M))\n(-EVAL (rows M))\n"
     "(-EVAL (-mult 0 M))\n(-EVAL (sin 0))\n(-EVAL (-div 0 0))\n",
     {{2, "(-mkMatrix 2 2 0.3 -0.1 -0.2 0.4)"}, {3, "2"}, {4, "(-mkMatrix 2 2 0 0 0 0)"},
      {5, "0"}},
     {}},
    {"definitions of several names at once",
     "(-DEFINE (-mkMatrix 2 1 a b) (-mkMatrix 2 1 (-mult 2 m) (-mult 3 m)))\n(-EVAL a)\n"
     "(-EVAL (-mult a b))\n(-DEFINE (-mkMatrix 1 3 p q r) (-mkMatrix 1 3 1 2 3))\n"
     "(-EVAL (-plus p (-plus (-mult 10 q) (-mult 100 r))))\n(-DEFINE s 5)\n"
     // The right side reads the earlier s; the names shadow it from here on.
     "(-DEFINE (-mkMatrix 2 1 s t) (-mkMatrix 2 1 (-plus s 1) 8))\n(-EVAL s)\n(-EVAL t)\n"
     // A left side holding anything but names defines nothing.
     "(-DEFINE (-mkMatrix 2 1 k 2) 1)\n(-EVAL (-plus k 1))\n"
     "@update 4 (-DEFINE (-mkMatrix 1 3 p q r) (-mkMatrix 1 3 4 5 6))\n"
     "@update 1 (-DEFINE (-mkMatrix 2 1 a b) (-mkMatrix 2 1 (-mult 4 m) (-mult 5 m)))\n",
     {{2, "4 m"}, {3, "20 m^2"}, {5, "654"}, {8, "6"}, {9, "8"}, {10, "error: cannot be defined"},
      {11, "error: undefined variable: k"}},
     {}},
    {"several names from a matrix of mixed units",
     "(-DEFINE (-mkMatrix 2 1 a b) (-mkMatrix 2 1 (-mult 2 m) (-mult 3 s)))\n(-EVAL (-mult a b))\n",
     {},
     // 37.171: the elements of a matrix share one unit.
     {{1, "error: incompatible units"}, {2, "error: incompatible units"}}},
    {"compiling and evaluating through a pack",
     "(-EVAL (CompileAndEval 1 (-COMPILE_LITERAL (-plus 1 2))))\n"
     "(-EVAL (CompileAndEval (-mkEnv (-mkList (-mkList \"a\" 2))) (-COMPILE_LITERAL (sin a))))\n",
     {},
     // 37.153 and 0.4: the classic table of built-ins has no CompileAndEval, and the older
     // call-back evaluates no compiled form in an environment.
     {{1, "error: undefined variable: CompileAndEval"}, {2, "error: undefined variable: CompileAndEval"}}},
    {"element-wise application",
     "(-DEFINE sq (-lambda (x) (-mult x x)))\n(-EVAL (sq (-mkMatrix 2 1 1 2)))\n"
     "(-EVAL (sin (-mkMatrix 2 1 0 0)))\n",
     {{2, "5"}, {3, "(-mkMatrix 2 1 0 0)"}},
     {}},
    {"error keys",
     "(-EVAL zz)\n(-EVAL (-div 1 0))\n(-EVAL (-mult 1e300 1e300))\n(-EVAL (-plus 1))\n"
     "(-DEFINE g (-lambda (x) (-plus x y)))\n(-EVAL (g 1))\n(-EVAL (g 1 2))\n(-EVAL (if 1 2))\n"
     "(-DEFINE h (-lambda (x) x))\n(-EVAL (h 1 2))\n(-EVAL (h))\n",
     {{1, "error: undefined variable: zz"}, {2, "error: singularity"}, {3, "error: overflow"},
      {4, "error: too few arguments"}, {6, "error: undefined variable: y"},
      {7, "error: undefined variable: y"}, {8, "error: too few arguments"},
      {10, "error: too many arguments"}, {11, "error: too few arguments"}},
     {}},
    {"recalculation after @update and @remove",
     "(-DEFINE x1 1)\n(-DEFINE x2 (-plus x1 1))\n(-DEFINE y 10)\n(-EVAL x2)\n(-EVAL y)\n"
     "(-EVAL (-plus x2 y))\n@print\n@update 1 (-DEFINE x1 5)\n@print\n@remove 3\n@print\n",
     {{4, "6"}, {5, "error: undefined variable: y"}, {6, "error: undefined variable: y"}},
     {}},
    {"TOL and ORIGIN through @set",
     "(-EVAL TOL)\n(-EVAL ORIGIN)\n@set TOL 0.01\n@set ORIGIN 1\n",
     {{1, "0.01"}, {2, "1"}},
     {}},
    {"programs: sequences, loops, jumps, error traps and if blocks",
     "(-DEFINE f (-lambda (n) (-sequence ((-localassign s 0) (-for i (-range 1 n) (-localassign s (-plus s i))) "
     "s))))\n(-EVAL (f 10))\n"
     "(-DEFINE g (-lambda (n) (-sequence ((-localassign k 0) (-while (-lthan k n) (-localassign k (-plus k 1))) "
     "k))))\n(-EVAL (g 7))\n"
     "(-DEFINE h (-lambda (x) (-ifblock ((1 (-gthan x 0)) (2 (-gthan x 1))) 3)))\n(-EVAL (h 5))\n(-EVAL (h -1))\n"
     "(-DEFINE r (-lambda (x) (-sequence ((-for i (-range 1 10) (-ifblock (((-return i) (-gthan i x))) "
     "-not_available)) 99))))\n(-EVAL (r 3))\n"
     "(-DEFINE t (-lambda (x) (-onerror (-div 1 x) 7)))\n(-EVAL (t 0))\n(-EVAL (t 2))\n"
     "(-DEFINE b (-lambda (n) (-sequence ((-localassign s 0) (-for i (-range 1 n) (-sequence ((-localassign s "
     "(-plus s i)) (-ifblock ((-break (-gthan s 5))) -not_available)))) s))))\n(-EVAL (b 10))\n"
     "(-EVAL (-sequence ((-localassign q 3) (-mult q 2))))\n"
     "(-EVAL (-sequence ((-localassign (-mkMatrix 1 2 a c) (-mkMatrix 1 2 5 6)) (-plus a c))))\n"
     "(-EVAL (-sequence ((-return -not_available))))\n",
     {{2, "55"}, {4, "7"}, {6, "2"}, {7, "3"}, {9, "4"}, {11, "7"}, {12, "0.5"}, {14, "6"}, {15, "6"}, {16, "11"}},
     // 37.135: a return of "-not_available" is the error "invalid".
     {{17, "error: invalid"}}},
    {"subscripts, element assignment and ranges",
     "(-DEFINE M (-mkMatrix 2 2 4 1 2 3))\n(-EVAL (-SUBSCRIPT M (1 0)))\n(-EVAL (-SUBSCRIPT M (.. 1)))\n"
     "(-DEFINE u (-lambda (n) (-sequence ((-for i (-range 0 n) (-localassign (-SUBSCRIPT w (i)) (-mult i i))) "
     "w))))\n(-EVAL (u 3))\n"
     "(-DEFINE i (-range 1 5))\n(-EVAL (-sum_op i (-mult i 2)))\n(-EVAL (-prod_op i i))\n"
     "(-EVAL (-SUBSCRIPT (-mkMatrix 2 1 1 2) (2.001)))\n(-EVAL (-SUBSCRIPT 5 (0)))\n"
     "(-EVAL (-SUBSCRIPT (-mkMatrix 2 1 1 2) (5)))\n",
     {{2, "2"}, {3, "(-mkMatrix 2 1 1 3)"}, {5, "(-mkMatrix 4 1 0 1 4 9)"}, {7, "30"}, {8, "120"}},
     // 37.137: a subscript that is no integer, a subscript of a non-matrix and the place of an
     // index beyond the matrix (argument 2).
     {{9, "error: must be integer"},
      {10, "error: must be matrix"},
      {11, "error: index out of bounds (argument 2 of -SUBSCRIPT)"}}},
    {"evaluations reading range variables loop over them",
     "(-DEFINE i (-range 1 3))\n(-EVAL (-mult i 2))\n(-EVAL i)\n(-DEFINE j (-range 0 1))\n"
     "(-EVAL (-plus (-mult i 10) j))\n(-EVAL 5)\n(-DEFINE v (-mkMatrix 3 1 7 8 9))\n"
     "(-EVAL (-SUBSCRIPT v ((-sub i 1))))\n(-DEFINE k (-mult i 2))\n(-EVAL k)\n",
     {{2, "(-mkMatrix 3 1 2 4 6)"}, {3, "(-mkMatrix 3 1 1 2 3)"}, {5, "(-mkMatrix 6 1 10 20 30 11 21 31)"},
      {6, "5"}, {8, "(-mkMatrix 3 1 7 8 9)"}},
     // 37.122: a definition is not wrapped in the range loop, so its range variable is an
     // argument of another kind.
     {{9, "error: illegal context (argument 1 of -mult)"}, {10, "error: illegal context (argument 1 of -mult)"}}},
    {"element definitions over range variables",
     "(-DEFINE i (-range 0 3))\n(-DEFINE (-SUBSCRIPT v (i)) (-POWER i 2))\n(-EVAL v)\n"
     "(-DEFINE (-SUBSCRIPT v ((-plus i 4))) i)\n(-EVAL v)\n(-DEFINE (-SUBSCRIPT w (2)) 5)\n(-EVAL w)\n"
     "(-DEFINE (-SUBSCRIPT x (0)) 1)\n(-DEFINE j (-range 1 5))\n"
     "(-DEFINE (-SUBSCRIPT x (j)) (-mult 2 (-SUBSCRIPT x ((-sub j 1)))))\n(-EVAL x)\n"
     "(-DEFINE k (-range 0 1))\n(-DEFINE (-SUBSCRIPT M (i k)) (-plus (-mult i 10) k))\n(-EVAL M)\n",
     {{3, "(-mkMatrix 4 1 0 1 4 9)"}, {5, "(-mkMatrix 8 1 0 1 4 9 0 1 2 3)"}, {7, "(-mkMatrix 3 1 0 0 5)"},
      {11, "(-mkMatrix 6 1 1 2 4 8 16 32)"}, {14, "(-mkMatrix 4 2 0 1 10 11 20 21 30 31)"}},
     {}},
    {"element definitions over a descending range and over part of a matrix",
     "(-DEFINE d (-range 3 0))\n(-DEFINE (-SUBSCRIPT x (3)) 1)\n"
     "(-DEFINE (-SUBSCRIPT x (d)) (if (-EQUALS d 3) 1 (-mult 2 (-SUBSCRIPT x ((-plus d 1))))))\n(-EVAL x)\n"
     "(-DEFINE (-SUBSCRIPT z (d)) (if (-EQUALS d 3) 1 (-mult 2 (-SUBSCRIPT z ((-plus d 1))))))\n(-EVAL z)\n"
     "(-DEFINE v (-mkMatrix 3 1 7 8 9))\n(-DEFINE k (-range 0 1))\n(-DEFINE (-SUBSCRIPT v (k)) (-mult k 100))\n"
     "(-EVAL v)\n",
     // The elements are assigned from 3 down, each seeing those assigned before it; the
     // elements no range value names keep their values.
     {{4, "(-mkMatrix 4 1 8 4 2 1)"}, {10, "(-mkMatrix 3 1 0 100 9)"}},
     // The older engine: the right side reads the defined name only where an earlier
     // definition made it.
     {{5, "error: undefined variable: z"}, {6, "error: undefined variable: z"}}},
    {"element definitions over range variables that fail",
     "(-DEFINE i (-range 0 3))\n(-DEFINE (-SUBSCRIPT v ((-plus i 0.5))) i)\n(-EVAL v)\n(-EVAL (-plus 1 2))\n"
     "(-DEFINE (-SUBSCRIPT w ((-div 6 (-sub i 2)))) i)\n(-EVAL w)\n"
     "(-DEFINE (-SUBSCRIPT u ((-plus i q))) i)\n(-EVAL u)\n"
     "(-DEFINE (-SUBSCRIPT M ((-mult i 5000) (-mult i 5000))) 1)\n(-EVAL M)\n"
     "(-DEFINE (-SUBSCRIPT N ((-mult i 65536) (-mult i 65536))) 1)\n(-EVAL N)\n"
     "(-DEFINE (-SUBSCRIPT y (i)) (-div 1 (-sub i 2)))\n(-EVAL y)\n(-EVAL (-plus 2 2))\n"
     "(-DEFINE r (-range 0 2000000000))\n(-DEFINE (-SUBSCRIPT big (r)) 1)\n"
     "(-DEFINE (-SUBSCRIPT g (i)) (-mult i 10))\n(-EVAL g)\n",
     // 25e6 elements, and 65537 x 65537, whose count wraps to 131073 in 32 bits, are both
     // refused before anything is reserved; an error of the body is the definition's value and
     // the worksheet goes on calculating after it.
     {{4, "3"}, {7, "error: undefined variable: q"}, {8, "error: undefined variable: q"}, {9, "error: out of memory"},
      {11, "error: out of memory"}, {13, "error: singularity"}, {15, "4"}, {16, "error: illegal range"},
      {19, "(-mkMatrix 4 1 0 10 20 30)"}},
     // The older engine names no argument of a failing index and reading a definition that
     // failed answers its error.
     {{2, "error: must be integer"},
      {3, "error: must be integer"},
      {5, "error: index out of bounds"},
      {6, "error: index out of bounds"},
      {10, "error: out of memory"},
      {12, "error: out of memory"},
      {14, "error: singularity"},
      {17, "error: illegal range"}}},
    {"element definitions from listed values, and right sides that are no element",
     "(-DEFINE k (-range 0 2))\n(-DEFINE (-SUBSCRIPT w (k)) (-BogusArraySelect 5 6 7))\n(-EVAL w)\n"
     "(-DEFINE (-SUBSCRIPT y (k)) (-BogusArraySelect 5 6))\n(-EVAL y)\n"
     "(-DEFINE (-SUBSCRIPT c (k)) sin)\n(-EVAL c)\n(-DEFINE (-SUBSCRIPT d (k)) (-range 1 3))\n(-EVAL d)\n"
     "(-DEFINE (-SUBSCRIPT f (k)) (-lambda (x) (-plus x k)))\n(-EVAL ((-SUBSCRIPT f (2)) 10))\n"
     "(-DEFINE (-SUBSCRIPT M (k k)) (-plus k 1))\n(-EVAL M)\n",
     {{3, "(-mkMatrix 3 1 5 6 7)"}, {13, "(-mkMatrix 3 3 1 0 0 0 2 0 0 0 3)"}},
     // The older engine: listed values stop after the last one (the result grows with them);
     // a function as such or a range is no element, and reading the definition answers its
     // error; a function made per element keeps its element's range value.
     {{5, "(-mkMatrix 2 1 5 6)"},
      {6, "error: illegal context: sin"},
      {7, "error: illegal context: sin"},
      {9, "error: illegal context"},
      {10, "(none)"},
      {11, "12"}}},
    {"element definitions with units",
     "(-DEFINE i (-range 0 3))\n(-DEFINE (-SUBSCRIPT v (i)) (-mult i m))\n(-EVAL v)\n(-EVAL (-plus v (-mult 1 s)))\n"
     "(-DEFINE (-SUBSCRIPT w (i)) (-plus i m))\n(-EVAL w)\n(-DEFINE (-SUBSCRIPT u (i)) (-mult (-SUBSCRIPT v (i)) 2))\n"
     "(-EVAL u)\n",
     {{3, "(-mkMatrix 4 1 0 1 2 3) m"}, {8, "(-mkMatrix 4 1 0 2 4 6) m"}},
     // The older engine: reading a definition that failed answers its error; its
     // "incompatible units" names no units.
     {{4, "error: incompatible units"}, {5, "error: incompatible units"}, {6, "error: incompatible units"}}},
    {"a function definition must not read a range variable",
     "(-DEFINE i (-range 1 3))\n(-DEFINE f (-lambda (x) (-plus x i)))\n(-EVAL (f 1))\n"
     "(-DEFINE g (-lambda (x) (-mult x 2)))\n(-EVAL (g i))\n",
     {{2, "error: illegal context: i"}, {5, "(-mkMatrix 3 1 2 4 6)"}},
     // 37.103: reading a definition that failed answers its error.
     {{3, "error: illegal context: i"}}},
    {"closures made in a loop keep the value of their iteration",
     "(-DEFINE cl (-lambda (n) (-sequence ((-localassign L (-mkMatrix 1 1 0)) (-for j (-range 0 2) "
     "(-localassign (-SUBSCRIPT L (j)) (-lambda (x) (-plus x j)))) L))))\n"
     "(-EVAL ((-SUBSCRIPT (cl 1) (2)) 100))\n",
     {},
     // 37.133: the older engine copies the captured values; the current one refuses a function
     // as a matrix element here.
     {{2, "102"}}},
    {"until ends the element definition of its own calculation only",
     "(-DEFINE n (-range 0 6))\n(-DEFINE (-SUBSCRIPT x (n)) (until (-sub 3 n) (-mult n 10)))\n(-EVAL x)\n"
     "(-DEFINE (-SUBSCRIPT y (n)) (-mult n 2))\n(-EVAL y)\n(-EVAL (-Get_the_stupid_until_global 1))\n"
     "(-EVAL (-stupid_idiot_untilcheck 5))\n@print\n@update 1 (-DEFINE n (-range 0 2))\n@print\n",
     {{5, "(-mkMatrix 3 1 0 2 4)"}, {6, "0"}, {7, "5"}},
     // The current engine's table answers "until" as obsolete; the older engine stops
     // at the first negative condition, in the first calculation and after the @update.
     {{2, "(none)"}, {3, "(-mkMatrix 3 1 0 10 20)"}}},
    {"units, dimension errors and display units",
     "(-EVAL (-mult 75 (-mult kg (-mult 9.80665 (-div m (-POWER s 2))))))\n"
     "(-EVAL (-plus (-mult 2 m) (-mult 3 s)))\n"
     "(-EVAL (-plus (-mult 1 ft) (-mult 30 cm)))\n@unit cm\n"
     "(-EVAL (-div (-mult 100 km) (-mult 2 hr)))\n@unit (-div km hr)\n"
     "(-EVAL (sin (-mult 2 m)))\n(-EVAL (-POWER (-mult 3 cm) 2))\n(-EVAL (-sqrt (-mult 4 (-POWER cm 2))))\n"
     "(-EVAL (-POWER 2 (-mult 1 s)))\n(-EVAL (-lthan (-mult 1 kg) (-mult 2 s)))\n(-EVAL (-abs (-mult -3 kg)))\n"
     "(-DEFINE v (-mkMatrix 2 1 (-mult 1 s) (-mult 2 s)))\n(-EVAL v)\n(-EVAL (-SUBSCRIPT v (1)))\n",
     {{1, "735.49875 kg*m*s^-2"}, {3, "60.48 cm"}, {4, "50 km/hr"},
      {6, "9e-04 m^2"}, {7, "0.02 m"}, {10, "3 kg"},
      {12, "(-mkMatrix 2 1 1 2) s"}, {13, "2 s"}},
     // 37.171: a unit check of the unit part names no argument; "incompatible units" names no
     // units.
     {{2, "error: incompatible units"}, {5, "error: must be dimensionless"}, {8, "error: must be dimensionless"},
      {9, "error: incompatible units"}}},
    {"unit names against worksheet definitions, functions and recursion with units",
     "(-DEFINE L1 (-mult 3 m))\n(-EVAL (-mult L1 L1))\n"
     "(-DEFINE area (-lambda (a b) (-mult a b)))\n(-EVAL (area (-mult 2 m) (-mult 3 s)))\n"
     "(-DEFINE m 5)\n(-EVAL (-mult 2 m))\n"
     "(-DEFINE fall (-lambda (n h) (if (-lthan n 1) h (fall (-sub n 1) (-div h 2)))))\n"
     "(-EVAL (fall 3 (-mult 8 ft)))\n"
     "(-DEFINE i (-range 1 3))\n(-EVAL (-mult i kg))\n(-EVAL (-sum_op i (-mult i kg)))\n"
     "(-EVAL (-sequence ((-localassign q (-mult 2 kg)) (-mult q q))))\n"
     "(-DEFINE sq (-lambda (x) (-mult x x)))\n(-DEFINE sq2 (-lambda (x) (sq (sq x))))\n(-EVAL (sq2 (-mult 2 cm)))\n"
     "(-EVAL (-sum_op (-NUMERIC_EVAL (-range (-EQUALS k 1) 10)) (-mult k k)))\n"
     "(-DEFINE us (-UnitSwitch (-mult 5 m) (-mult 6 m)))\n(-EVAL us)\n",
     {{2, "9 m^2"}, {4, "6 m*s"}, {6, "10"}, {8, "0.3048 m"}, {10, "(-mkMatrix 3 1 1 2 3) kg"}, {11, "6 kg"},
      {12, "4 kg^2"}, {15, "1.6e-07 m^4"}, {16, "385"}, {18, "30"}},
     {}},
    {"units through programs where the generations differ",
     "(-EVAL (if 1 (-mult 2 kg) (-mult 3 s)))\n"
     "(-DEFINE f2 (-lambda (x) (-sequence ((-localassign t 0) (-for k (-range 1 3) (-localassign t (-plus t x))) "
     "t))))\n(-EVAL (f2 (-mult 2 kg)))\n"
     "(-DEFINE w1 (-lambda (x) (-sequence ((-localassign t x) (-while (-lthan t (-mult 10 x)) "
     "(-localassign t (-mult t 2))) t))))\n(-EVAL (w1 (-mult 1 kg)))\n"
     "(-EVAL (-onerror (-plus kg s) 7))\n",
     {},
     // 37.171: the branches of an if must agree in units ("-DimsLikeIf"); a local keeps the unit
     // of its first assignment (here the zero of t := 0, so the sum shows no unit, and the
     // doubling keeps kg); an error trap does not catch the unit part's errors.
     {{1, "error: incompatible units: kg and s"}, {3, "6"}, {5, "16 kg"}, {6, "error: incompatible units"}}},
    {"subscripts with ORIGIN 1, growing assignments and copies",
     "@set ORIGIN 1\n(-DEFINE v (-mkMatrix 3 1 10 20 30))\n(-EVAL (-SUBSCRIPT v (1)))\n"
     "(-EVAL (-SUBSCRIPT v (2.00000000001)))\n(-EVAL (-SUBSCRIPT v (2.001)))\n(-EVAL (-SUBSCRIPT v (3+1i)))\n"
     "(-EVAL (-SUBSCRIPT v (0)))\n"
     "(-EVAL (-sequence ((-localassign w v) (-localassign (-SUBSCRIPT w (1)) 5) (-plus (-SUBSCRIPT w (1)) "
     "(-SUBSCRIPT v (1))))))\n"
     "(-EVAL (-sequence ((-localassign M 0) (-localassign (-SUBSCRIPT M (3 4)) 7) M)))\n"
     "(-EVAL (-mult (-SUBSCRIPT v (2)) m))\n",
     {{2, "10"}, {3, "20"}, {7, "15"}, {8, "(-mkMatrix 3 4 0 0 0 0 0 0 0 0 0 0 0 7)"}, {9, "20 m"}},
     // 37.137: an index that is no integer or not real, and an index below ORIGIN, name no
     // argument.
     {{4, "error: must be integer"}, {5, "error: must be real"}, {6, "error: index out of bounds"}}},
    {"root checks the units of its function",
     "(-DEFINE f (-lambda (x) (-sub (-mult 2 (-mult x m)) (-mult 1 s))))\n(-DEFINE x 1)\n(-EVAL (f x))\n"
     "(-EVAL (root (-lambda (x) (f x)) x TOL))\n"
     "(-EVAL (root (-lambda (x) (-plus (-mult x m) (-mult 1 s))) x TOL))\n"
     "(-EVAL (root_bracketed (-lambda (x) (f x)) x 0 1 TOL))\n"
     "(-DEFINE y (-mult 1 m))\n(-EVAL (root (-lambda (y) (-sub (-mult y y) (-mult 4 (-mult m m)))) y TOL))\n"
     "(-EVAL (root_bracketed (-lambda (y) (-sub y (-mult 1 m))) y (-mult 0 m) (-mult 3 m) TOL))\n"
     "(-EVAL (root (-lambda (x) (-sub (-POWER x x) 4)) x TOL))\n",
     {{8, "1.9999975177278733 m"}, {9, "1 m"}, {10, "2.0000013108440196"}},
     // 37.171: "incompatible units" names no units.
     {{3, "error: incompatible units"}, {4, "error: incompatible units"}, {5, "error: incompatible units"},
      {6, "error: incompatible units"}}},
    {"units of rules that read a value: a determinant, a power and a root of a global",
     "(-DEFINE Km (-mult (-mkMatrix 2 2 4 1 1 3) (-div N m)))\n(-EVAL (-abs Km))\n(-DEFINE n 3)\n"
     "(-EVAL (-POWER (-mult 2 m) n))\n(-DEFINE k 2)\n(-EVAL (-NTHROOTOP k (-mult 4 (-mult m m))))\n",
     {{2, "11 kg^2*s^-4"}, {4, "8 m^3"}, {6, "2 m"}},
     {}},
    {"a break inside an assignment's value ends its loop",
     "(-EVAL (-sequence ((-localassign i 0) (-while 1 (-localassign i (-sequence ((-plus i 1) "
     "(-ifblock ((-break (-GTEQ i 5))) -not_available))))) i)))\n"
     "(-EVAL (-sequence ((-localassign i 0) (-while (-lthan i 100) (-localassign i (-plus i (-sequence (1 "
     "(-ifblock ((-break (-GTEQ i 5))) -not_available)))))) i)))\n"
     "(-DEFINE k (-lambda (x) (-sequence ((-localassign y (-mult x 2)) (-ifblock ((x (-gthan x 0))) "
     "-not_available)))))\n(-EVAL (k -1))\n",
     {{1, "5"}, {2, "5"}, {4, "-2"}},
     {}},
    {"display units",
     "(-EVAL (-mult 3 m))\n@unit 0\n(-EVAL (-mult 3 m))\n@unit zz\n(-EVAL (-mult 3 m))\n@unit s\n"
     "(-EVAL (-mult 300 cm))\n@unit m\n(-DEFINE a (-mult 2 m))\n(-EVAL a)\n@unit cm\n"
     "@update 5 (-DEFINE a (-mult 3 m))\n",
     {{1, "error: illegal factor"}, {3, "3 m*s^-1"}, {4, "3 m"}, {6, "300 cm"}},
     // 37.103: an error of the display unit names no place.
     {{2, "error: undefined variable"}}},
};

TEST(LegacyEngine, AgreesWithTheCurrentEngine) {
  for (const Differential& c : CASES) {
    const Calculation current = calculate_on(10, c.script);
    const Calculation legacy = calculate_on(9, c.script);
    for (const auto& [line, text] : c.known) {
      EXPECT_EQ(current.values.count(line) ? current.values.at(line) : "(none)", text)
          << c.name << ", line " << line << ", engine 10:\n" << current.output;
      EXPECT_EQ(legacy.values.count(line) ? legacy.values.at(line) : "(none)", text)
          << c.name << ", line " << line << ", engine 9:\n" << legacy.output;
    }
    for (const auto& [line, printed] : current.values) {
      const auto different = c.legacy.find(line);
      const std::string expected = different != c.legacy.end() ? different->second : printed;
      EXPECT_EQ(legacy.values.count(line) ? legacy.values.at(line) : "(none)", expected)
          << c.name << ", line " << line << ":\n" << legacy.output;
    }
  }
}

// The value a break carries out of its loop is each engine's own: the current engine's loop
// ends with the value stored before the jump (the statement before the break, i + 1), the
// engine of version 9 with its last value, which holds the condition of the clause that fired
// (1). Worksheets of either version keep the answers they had.
TEST(LegacyEngine, ABreaksValueIsEachEnginesOwn) {
  const std::string loop =
      "(-EVAL (-sequence ((-localassign i 0) (-while 1 (-localassign i (-sequence ((-plus i 1) "
      "(-ifblock ((-break (-GTEQ i 5))) -not_available))))))))\n";
  EXPECT_EQ(printed(calculate_on(10, loop), 1), "6");
  EXPECT_EQ(printed(calculate_on(9, loop), 1), "1");
}

// "until" fired by the older engine is not left over for the next calculation in the
// process, with either engine.
TEST(LegacyEngine, UntilStopsNothingInALaterCalculation) {
  const char* until = "(-DEFINE n (-range 0 4))\n(-DEFINE (-SUBSCRIPT x (n)) (until (-sub 1 n) n))\n(-EVAL x)\n";
  const char* later = "(-DEFINE n (-range 0 4))\n(-DEFINE (-SUBSCRIPT y (n)) (-mult n n))\n(-EVAL y)\n"
                      "(-EVAL (-stupid_idiot_untilcheck 7))\n";
  for (int engine : {9, 10}) {
    EXPECT_EQ(calculate_on(9, until).values.at(3), "(-mkMatrix 2 1 0 1)");
    const Calculation run = calculate_on(engine, later);
    EXPECT_EQ(run.values.count(3) ? run.values.at(3) : "(none)", "(-mkMatrix 5 1 0 1 4 9 16)")
        << "engine " << engine << ":\n" << run.output;
    EXPECT_EQ(run.values.count(4) ? run.values.at(4) : "(none)", "7") << "engine " << engine << ":\n" << run.output;
  }
}

// The values a for loop runs through, against counts made with exact fractions by
// data/range_counts.py (0 to 1 by 0.1 eleven times, 1 to 10 with next 3, 5 down to 1 ...).
TEST(LegacyEngine, RangesRunTheirIndependentCounts) {
  std::ifstream file(std::string(TS_TSRYCALC_TEST_DATA) + "/range_counts.txt");
  std::string line;
  int ranges = 0;
  while (std::getline(file, line)) {
    std::istringstream in(line);
    std::string first, next, last, colon;
    in >> first >> next >> last >> colon;
    std::vector<double> expected;
    for (double v = 0; in >> v;) expected.push_back(v);
    const std::string range = next == "-" ? "(-range " + first + " " + last + ")"
                                          : "(-range " + first + " " + next + " " + last + ")";
    const std::string script = "(-EVAL (-sequence ((-localassign n 0) (-for k " + range +
                               " (-sequence ((-localassign (-SUBSCRIPT c (n)) k) (-localassign n (-plus n 1))))) c)))\n";
    for (int engine : {9, 10}) {
      const Calculation run = calculate_on(engine, script.c_str());
      ASSERT_EQ(run.values.count(1), 1u) << run.output;
      std::istringstream printed(run.values.at(1));
      std::string head;
      int rows = 0, cols = 0;
      printed >> head >> rows >> cols;
      ASSERT_EQ(rows, static_cast<int>(expected.size())) << line << ", engine " << engine << ": " << run.output;
      for (double want : expected) {
        std::string got;
        printed >> got;
        EXPECT_NEAR(std::stod(got), want, 1e-12) << line << ", engine " << engine;
      }
    }
    ++ranges;
  }
  EXPECT_EQ(ranges, 8);
}

// Every example script through both engines: the same values, except on the lines of parts of
// the older engine that this tree does not build yet (listed with the reason).
TEST(LegacyEngine, EveryExampleAgrees) {
  const std::map<std::string, std::set<int>> gaps = {
      // Symbolic keywords and derivatives: without the symbolic engine (as here) the current
      // engine answers "Unknown error" and the older one keeps forms (with it both ask the
      // kernel: SymbolicExamplesThroughTheKernelAgree).
      {"keywords", {1, 2, 3, 4, 5, 6}},
      {"symbolic", {1, 2}},
      // Differential-equation blocks: the ODE block waits for cspline and interp.
      {"ode", {4, 5, 11, 12, 13}},
      // The older engine's own unit check says "incompatible units" without the two units.
      {"units", {7}},
  };
  for (const char* name : {"intro", "units", "functions", "solve", "symbolic", "keywords", "ode"}) {
    std::ifstream file(std::string(TS_EXAMPLES_DIR) + "/" + name + ".req", std::ios::binary);
    std::stringstream script;
    script << file.rdbuf();
    ASSERT_FALSE(script.str().empty()) << name;
    const Calculation current = calculate_on(10, script.str().c_str());
    const Calculation legacy = calculate_on(9, script.str().c_str());
    const auto skipped = gaps.find(name);
    std::set<int> lines;
    for (const auto& [line, text] : current.values) lines.insert(line);
    for (const auto& [line, text] : legacy.values) lines.insert(line);
    for (int line : lines) {
      if (skipped != gaps.end() && skipped->second.count(line) != 0) continue;
      EXPECT_EQ(legacy.values.count(line) ? legacy.values.at(line) : "(none)",
                current.values.count(line) ? current.values.at(line) : "(none)")
          << name << ", line " << line << ":\n" << legacy.output;
    }
  }
}

// With the symbolic engine both engines hand symbolic evaluations to the kernel: the symbolic
// examples give the same answers, except where the older engine computes a built-in applied to
// numbers only (6/4 is 1.5 there, the kernel's 3/2 here).
TEST(LegacyEngine, SymbolicExamplesThroughTheKernelAgree) {
  void* engine = nullptr;
  ASSERT_TRUE(SUCCEEDED(ts::create_object("VavodEredur.AdudaRedavo11", ITsxComponent::iid, &engine)))
      << "the symbolic engine is not registered";
  static_cast<ITsxComponent*>(engine)->Release();
  const std::map<std::string, std::map<int, std::string>> differences = {{"symbolic", {{2, "1.5"}}}};
  for (const char* name : {"symbolic", "keywords"}) {
    std::ifstream file(std::string(TS_EXAMPLES_DIR) + "/" + name + ".req", std::ios::binary);
    std::stringstream script;
    script << file.rdbuf();
    tsrycalc::CalcOptions current_options;
    current_options.engine = 10;
    tsrycalc::CalcOptions legacy_options;
    legacy_options.engine = 9;
    const Calculation current = calculate(script.str(), current_options, true);
    const Calculation legacy = calculate(script.str(), legacy_options, true);
    ASSERT_FALSE(current.values.empty()) << name;
    const auto listed = differences.find(name);
    for (const auto& [line, printed] : current.values) {
      std::string expected = printed;
      if (listed != differences.end() && listed->second.count(line) != 0) expected = listed->second.at(line);
      EXPECT_EQ(legacy.values.count(line) ? legacy.values.at(line) : "(none)", expected)
          << name << ", line " << line << ":\n" << legacy.output;
    }
  }
}

// Symbolic mode without the kernel: what cannot be calculated stays a form (the current
// engine asks the symbolic kernel, which a build may lack).
TEST(LegacyEngine, SymbolicModeKeepsForms) {
  const Calculation run = calculate_on(9,
                                   "(-EVAL (-SYMBOLIC_EVAL (-plus 1 2)))\n(-EVAL (-SYMBOLIC_EVAL (-plus x 1)))\n"
                                   "(-DEFINE a 5)\n(-EVAL (-SYMBOLIC_EVAL (-mult a 2)))\n"
                                   "(-EVAL (-SYMBOLIC_EVAL (sin (-mult y 2))))\n(-EVAL (-NUMERIC_EVAL (-plus 1 2)))\n"
                                   "(-EVAL (-plus x 1))\n");
  const std::map<int, std::string> expected = {{1, "3"}, {2, "(-plus x 1)"}, {4, "10"},
                                               {5, "(sin (-mult y 2))"}, {6, "3"},
                                               {7, "error: undefined variable: x"}};
  EXPECT_EQ(run.values, expected) << run.output;
}

// The older engine has infinity, pi and e built in; the script link does not define them.
TEST(LegacyEngine, BuiltInConstants) {
  const Calculation run = calculate_on(9, "(-EVAL \\p)\n(-EVAL e)\n(-EVAL (-mult 2 %))\n");
  EXPECT_EQ(run.values.at(1), "3.141592653589793") << run.output;
  EXPECT_EQ(run.values.at(2), "2.718281828459045");
}

}  // namespace
}  // namespace tsrycalc_test
