# The procedure library "tessary": the session's start, the keyword set and the helpers
# the other parts share. Every procedure states what it answers; a request giac cannot
# answer raises the worksheet message key MapleFail (ts_raise), never a wrong answer.
#
# Written for giac's Maple mode, with the kernel's primitives: ts_apply(f, a, ...) applies a
# command to values (giac's commands that take a variable would take a parameter's name),
# ts_call(name, a, ...) is an unevaluated call, ts_kind(u) and ts_head(u) say what u is.
# Procedure bodies do not begin with "[" and use no symbolic locals, and comparisons stand
# in "if" rather than in evalb: giac takes none of these as Maple does.
#
# Names: parameters, locals and loop variables begin with tsl_, the library's own globals with
# ts_, tsry_ or _ts. The bridge back-quotes every worksheet name that begins so, so that no
# name of a worksheet expression can be taken for one of them inside a procedure. One-letter
# names are doubled (tsl_ll): giac reads a name ending in _d, _f, _i, _l or _s as typed.

# The order of series (Maple's Order) and Maple's names of the constants e and Euler's gamma.
ts_order := 6:
E := exp(1):
gamma := euler_gamma:

# Called once after the library is read; answers true.
tsry_menu_init := proc()
  true;
end proc:

# Called once after tsry_menu_init with two flags of the worksheet; answers true.
tsry_velquin_init := proc(tsl_aa, tsl_bb)
  true;
end proc:

# The symbolic keywords and their modifiers, as names.
get_keyword_set := proc()
  local tsl_rr;
  tsl_rr := ["simplify", "expand", "factor", "solve", "series", "substitute", "collect", "coeffs",
        "convert", "parfrac", "float", "complex", "assume", "laplace", "fourier", "ztrans",
        "invlaplace", "invfourier", "invztrans", "real", "RealRange", "ln", "exp", "tan",
        "dead_series"];
  map(ts_name, tsl_rr);
end proc:

# A rectangular list of lists as a matrix; anything else as it is.
ts_mat := proc(tsl_rr)
  if ts_kind(tsl_rr) = "matrix" then matrix(tsl_rr) else tsl_rr fi;
end proc:

# A list of values as a column vector: one value alone, several as a one-column matrix.
ts_column := proc(tsl_ll)
  if nops(tsl_ll) = 0 then ts_raise(MapleFail) fi;
  if nops(tsl_ll) = 1 then tsl_ll[1] else matrix([seq([tsl_ll[tsl_ii]], tsl_ii = 1 .. nops(tsl_ll))]) fi;
end proc:

# The arguments of a call of a procedure without parameters (args, read into a local first,
# holds the procedure's name, then the arguments).
ts_arguments := proc(tsl_ll)
  local tsl_rr;
  tsl_rr := [op(2 .. nops(tsl_ll), tsl_ll)];
  tsl_rr;
end proc:

# The one name a value depends on; MapleFail when there is not exactly one.
ts_single_name := proc(tsl_ex)
  local tsl_vv;
  tsl_vv := lname(tsl_ex);
  if nops(tsl_vv) <> 1 then ts_raise(MapleFail) fi;
  tsl_vv[1];
end proc:

# Whether u is an equation, a relation, a whole number, a name, a list (not a matrix).
# (evalb would take the parameters' names inside a procedure: comparisons stand in "if".)
ts_is := proc(tsl_uu, tsl_kind)
  if ts_kind(tsl_uu) = tsl_kind then true else false fi;
end proc:

# A worksheet matrix given to the kernel: MATRIX([[...], ...]).
MATRIX := proc(tsl_rows)
  matrix(tsl_rows);
end proc:
