# The procedure library "tessary": the session's start, the keyword set and the helpers
# the other parts share. Every procedure states what it answers; a request giac cannot
# answer raises the worksheet message key MapleFail (ts_raise), never a wrong answer.
#
# Written for giac's Maple mode, with the kernel's primitives: ts_apply(f, a, ...) applies a
# command to values (giac's commands that take a variable would take a parameter's name),
# ts_call(name, a, ...) is an unevaluated call, ts_kind(u) and ts_head(u) say what u is.
# Procedure bodies do not begin with "[" and use no symbolic locals, and comparisons stand
# in "if" rather than in evalb: giac takes none of these as Maple does.

# Maple's names of the order of series and of the constants e and Euler's gamma.
Order := 6:
E := exp(1):
gamma := euler_gamma:

# Called once after the library is read; answers true.
tsry_menu_init := proc()
  true;
end proc:

# Called once after tsry_menu_init with two flags of the worksheet; answers true.
tsry_velquin_init := proc(a, b)
  true;
end proc:

# The symbolic keywords and their modifiers, as names.
get_keyword_set := proc()
  local r;
  r := ["simplify", "expand", "factor", "solve", "series", "substitute", "collect", "coeffs",
        "convert", "parfrac", "float", "complex", "assume", "laplace", "fourier", "ztrans",
        "invlaplace", "invfourier", "invztrans", "real", "RealRange", "ln", "exp", "tan",
        "dead_series"];
  map(ts_name, r);
end proc:

# A rectangular list of lists as a matrix; anything else as it is.
ts_mat := proc(r)
  if ts_kind(r) = "matrix" then matrix(r) else r fi;
end proc:

# A list of values as a column vector: one value alone, several as a one-column matrix.
ts_column := proc(l)
  if nops(l) = 0 then ts_raise(MapleFail) fi;
  if nops(l) = 1 then l[1] else matrix([seq([l[i]], i = 1 .. nops(l))]) fi;
end proc:

# The arguments of a call of a procedure without parameters (args, read into a local first,
# holds the procedure's name, then the arguments).
ts_arguments := proc(l)
  local r;
  r := [op(2 .. nops(l), l)];
  r;
end proc:

# The one name a value depends on; MapleFail when there is not exactly one.
ts_single_name := proc(ex)
  local v;
  v := lname(ex);
  if nops(v) <> 1 then ts_raise(MapleFail) fi;
  v[1];
end proc:

# Whether u is an equation, a relation, a whole number, a name, a list (not a matrix).
# (evalb would take the parameters' names inside a procedure: comparisons stand in "if".)
ts_is := proc(u, kind)
  if ts_kind(u) = kind then true else false fi;
end proc:

# A worksheet matrix given to the kernel: MATRIX([[...], ...]).
MATRIX := proc(rows)
  matrix(rows);
end proc:
