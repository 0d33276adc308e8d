# The symbolic keywords: ts_eval(e, keyword, [modifiers], keyword, ...) applies each keyword
# with its modifiers in turn, to what the one before gave. A modifier giac has no meaning for
# raises MapleFail; a word that is no keyword InvalKeyword.

ts_eval := proc()
  local tsl_ll, tsl_ex, tsl_ii, tsl_kk, tsl_mm;
  tsl_ll := args;
  tsl_ll := ts_arguments(tsl_ll);
  tsl_ex := tsl_ll[1];
  tsl_ii := 2;
  while tsl_ii <= nops(tsl_ll) do
    tsl_kk := tsl_ll[tsl_ii];
    tsl_mm := [];
    if tsl_ii < nops(tsl_ll) and ts_is(tsl_ll[tsl_ii + 1], "list") then
      tsl_mm := tsl_ll[tsl_ii + 1];
      tsl_ii := tsl_ii + 1;
    fi;
    tsl_ex := ts_keyword(tsl_ex, tsl_kk, tsl_mm);
    tsl_ii := tsl_ii + 1;
  od;
  tsl_ex;
end proc:

ts_keyword := proc(tsl_ex, tsl_kk, tsl_mm)
  if tsl_kk = simplify then ts_kw_simplify(tsl_ex, tsl_mm)
  elif tsl_kk = expand then ts_kw_expand(tsl_ex, tsl_mm)
  elif tsl_kk = factor then ts_kw_factor(tsl_ex, tsl_mm)
  elif tsl_kk = solve then ts_kw_solve(tsl_ex, tsl_mm)
  elif tsl_kk = series or tsl_kk = dead_series then ts_kw_series(tsl_ex, tsl_mm)
  elif tsl_kk = substitute then ts_kw_substitute(tsl_ex, tsl_mm)
  elif tsl_kk = collect then ts_kw_collect(tsl_ex, tsl_mm)
  elif tsl_kk = coeffs then ts_kw_coeffs(tsl_ex, tsl_mm)
  elif tsl_kk = convert then ts_kw_convert(tsl_ex, tsl_mm)
  elif tsl_kk = float then ts_kw_float(tsl_ex, tsl_mm)
  elif tsl_kk = complex then ts_kw_complex(tsl_ex, tsl_mm)
  elif tsl_kk = assume then ts_kw_assume(tsl_ex, tsl_mm)
  elif tsl_kk = laplace or tsl_kk = invlaplace or tsl_kk = fourier or tsl_kk = invfourier or tsl_kk = ztrans or
       tsl_kk = invztrans then ts_transform(tsl_ex, tsl_mm, tsl_kk)
  else ts_raise(InvalKeyword) fi;
end proc:

# Assumptions that end with the keyword that made them.
ts_assume := proc(tsl_condition) ts_assume_all([tsl_condition]) end proc:
ts_assume_real := proc(tsl_vv) ts_apply(assume, tsl_vv, real) end proc:
ts_forget := proc(tsl_names)
  local tsl_uu;
  for tsl_uu in tsl_names do ts_unassume(tsl_uu) od;
  tsl_names;
end proc:

# g applied to ex with every name of ex taken as real.
ts_with_real_names := proc(tsl_ex, tsl_gg)
  local tsl_vv, tsl_rr, tsl_uu;
  tsl_vv := lname(tsl_ex);
  for tsl_uu in tsl_vv do ts_assume_real(tsl_uu) od;
  tsl_rr := tsl_gg(tsl_ex);
  ts_forget(tsl_vv);
  tsl_rr;
end proc:

# Whether a modifier is real or assume = real.
ts_is_real_modifier := proc(tsl_uu)
  if ts_is(tsl_uu, "function") then if tsl_uu = real then true else false fi
  elif ts_is(tsl_uu, "equation") then if lhs(tsl_uu) = assume and rhs(tsl_uu) = real then true else false fi
  else false fi;
end proc:

# simplify [trig] [real] [assume = real]
ts_kw_simplify := proc(tsl_ex, tsl_mm)
  local tsl_uu, tsl_real_names;
  tsl_real_names := false;
  for tsl_uu in tsl_mm do
    if ts_is_real_modifier(tsl_uu) then tsl_real_names := true
    elif tsl_uu <> trig then ts_raise(MapleFail) fi;
  od;
  if tsl_real_names then ts_mat(ts_with_real_names(tsl_ex, simplify)) else ts_mat(simplify(tsl_ex)) fi;
end proc:

# expand: everything; giac cannot keep given subexpressions unexpanded.
ts_kw_expand := proc(tsl_ex, tsl_mm)
  if nops(tsl_mm) > 0 then ts_raise(MapleFail) fi;
  ts_mat(expand(tsl_ex));
end proc:

# factor [extension]: over the rationals, or with an algebraic number such as sqrt(2).
ts_kw_factor := proc(tsl_ex, tsl_mm)
  if nops(tsl_mm) = 0 or ts_is(tsl_mm[1], "name") then ts_mat(factor(tsl_ex)) else factor(tsl_ex, tsl_mm[1]) fi;
end proc:

# solve [variables]: the solutions of an equation (an expression meaning = 0) or of a
# system (a list or vector of equations), complex ones included. One variable: the value,
# or a column vector of the values. Several: one row per solution, a column per variable.
ts_kw_solve := proc(tsl_ex, tsl_mm)
  local tsl_eqs, tsl_vv, tsl_ss;
  if ts_is(tsl_ex, "matrix") then tsl_eqs := flatten(tsl_ex)
  elif ts_is(tsl_ex, "list") then tsl_eqs := tsl_ex
  else tsl_eqs := [tsl_ex] fi;
  if nops(tsl_mm) > 0 then tsl_vv := tsl_mm else tsl_vv := lname(tsl_eqs) fi;
  if nops(tsl_vv) = 0 then ts_raise(MapleFail) fi;
  if nops(tsl_vv) = 1 then
    if nops(tsl_eqs) = 1 then tsl_ss := ts_list(ts_apply(csolve, tsl_eqs[1], tsl_vv[1]))
    else tsl_ss := ts_list(ts_apply(csolve, tsl_eqs, tsl_vv[1])) fi;
    ts_column(tsl_ss);
  else
    tsl_ss := ts_solution_rows(ts_list(ts_apply(csolve, tsl_eqs, tsl_vv)), tsl_vv);
    if nops(tsl_ss) = 0 then ts_raise(MapleFail) fi;
    matrix(tsl_ss);
  fi;
end proc:

# series [x = a] [n]: the Taylor polynomial about a (0 when not given) with the terms below
# order n (6 when not given), in the one name of e when none is given.
ts_kw_series := proc(tsl_ex, tsl_mm)
  local tsl_vv, tsl_pp, tsl_nn, tsl_uu;
  tsl_pp := 0;
  tsl_nn := ts_order;
  tsl_vv := 0;
  for tsl_uu in tsl_mm do
    if ts_is(tsl_uu, "equation") then tsl_vv := lhs(tsl_uu); tsl_pp := rhs(tsl_uu);
    elif ts_is(tsl_uu, "integer") then tsl_nn := tsl_uu;
    elif ts_is(tsl_uu, "name") then tsl_vv := tsl_uu;
    else ts_raise(MapleFail) fi;
  od;
  if tsl_vv = 0 then tsl_vv := ts_single_name(tsl_ex) fi;
  if tsl_nn < 1 then ts_raise(MapleFail) fi;
  convert(ts_apply(series, tsl_ex, tsl_vv = tsl_pp, tsl_nn - 1), polynom);
end proc:

# substitute x = a, ...: each equation in turn.
ts_kw_substitute := proc(tsl_ex, tsl_mm)
  local tsl_rr, tsl_uu;
  if nops(tsl_mm) = 0 then ts_raise(MapleFail) fi;
  tsl_rr := tsl_ex;
  for tsl_uu in tsl_mm do
    if not ts_is(tsl_uu, "equation") then ts_raise(MapleFail) fi;
    tsl_rr := subs(tsl_uu, tsl_rr);
  od;
  ts_mat(tsl_rr);
end proc:

# collect [x]: terms gathered by powers of x.
ts_kw_collect := proc(tsl_ex, tsl_mm)
  if nops(tsl_mm) = 0 then collect(tsl_ex) else ts_apply(collect, tsl_ex, tsl_mm[1]) fi;
end proc:

# coeffs [x]: the coefficients of the polynomial in x, lowest power first, as a column.
ts_kw_coeffs := proc(tsl_ex, tsl_mm)
  local tsl_vv, tsl_cc;
  if nops(tsl_mm) > 0 then tsl_vv := tsl_mm[1] else tsl_vv := ts_single_name(tsl_ex) fi;
  tsl_cc := revlist(ts_apply(symb2poly, expand(tsl_ex), tsl_vv));
  matrix([seq([tsl_cc[tsl_ii]], tsl_ii = 1 .. nops(tsl_cc))]);
end proc:

# convert, parfrac [x] | exp | sincos | ln
ts_kw_convert := proc(tsl_ex, tsl_mm)
  if nops(tsl_mm) = 0 then ts_raise(MapleFail) fi;
  if tsl_mm[1] = parfrac then
    if nops(tsl_mm) > 1 then ts_apply(partfrac, tsl_ex, tsl_mm[2]) else ts_apply(partfrac, tsl_ex, ts_single_name(tsl_ex)) fi;
  elif tsl_mm[1] = exp then convert(tsl_ex, exp)
  elif tsl_mm[1] = sincos then convert(tsl_ex, sincos)
  elif tsl_mm[1] = ln then convert(tsl_ex, ln)
  else ts_raise(MapleFail) fi;
end proc:

# float [digits]: a decimal approximation (Digits when the number of digits is not given).
ts_kw_float := proc(tsl_ex, tsl_mm)
  if nops(tsl_mm) = 0 then evalf(tsl_ex)
  elif ts_is(tsl_mm[1], "integer") and tsl_mm[1] > 0 then evalf(tsl_ex, tsl_mm[1])
  else ts_raise(MapleFail) fi;
end proc:

# The form re + I*im of u.
ts_rectangular := proc(tsl_uu) simplify(re(tsl_uu)) + I * simplify(im(tsl_uu)) end proc:

# complex: the form re + I*im, every name taken as real.
ts_kw_complex := proc(tsl_ex, tsl_mm)
  if nops(tsl_mm) > 0 then ts_raise(MapleFail) fi;
  ts_with_real_names(exp2trig(tsl_ex), ts_rectangular);
end proc:

# Maple's real ranges: RealRange(a, b), a bound Open(a) when open. giac makes any unknown
# function of an infinity undefined, so they are tagged lists.
RealRange := proc(tsl_aa, tsl_bb) local tsl_rr; tsl_rr := ["RealRange", tsl_aa, tsl_bb]; tsl_rr end proc:
Open := proc(tsl_aa) local tsl_rr; tsl_rr := ["Open", tsl_aa]; tsl_rr end proc:
ts_is_tagged := proc(tsl_uu, tsl_tag)
  if ts_is(tsl_uu, "list") then if nops(tsl_uu) > 0 and tsl_uu[1] = tsl_tag then true else false fi else false fi;
end proc:

# v assumed in a real range (infinite bounds left out).
ts_assume_range := proc(tsl_vv, tsl_rr)
  local tsl_conditions, tsl_aa, tsl_bb;
  if nops(tsl_rr) <> 3 then ts_raise(MapleFail) fi;
  tsl_aa := tsl_rr[2];
  tsl_bb := tsl_rr[3];
  tsl_conditions := [];
  if ts_is_tagged(tsl_aa, "Open") then
    tsl_aa := tsl_aa[2];
    if not ts_is(tsl_aa, "infinity") then tsl_conditions := [tsl_vv > tsl_aa] fi;
  elif not ts_is(tsl_aa, "infinity") then tsl_conditions := [tsl_vv >= tsl_aa] fi;
  if ts_is_tagged(tsl_bb, "Open") then
    tsl_bb := tsl_bb[2];
    if not ts_is(tsl_bb, "infinity") then tsl_conditions := [op(tsl_conditions), tsl_vv < tsl_bb] fi;
  elif not ts_is(tsl_bb, "infinity") then tsl_conditions := [op(tsl_conditions), tsl_vv <= tsl_bb] fi;
  if nops(tsl_conditions) = 0 then ts_assume_real(tsl_vv) else ts_assume_all(tsl_conditions) fi;
  tsl_vv;
end proc:

# One assumption of the assume keyword: x > 0 and the other relations, x = real,
# x = RealRange(a, b) (Open(a) for an open bound), or real for every name of e. Answers
# the names it made assumptions on.
ts_assumption := proc(tsl_uu, tsl_ex)
  local tsl_vv;
  if ts_is(tsl_uu, "relation") then ts_assume(tsl_uu); return lname(tsl_uu) fi;
  if ts_is(tsl_uu, "equation") then
    tsl_vv := lhs(tsl_uu);
    if not ts_is(tsl_vv, "name") then ts_raise(MapleFail) fi;
    if ts_is_tagged(rhs(tsl_uu), "RealRange") then ts_assume_range(tsl_vv, rhs(tsl_uu)); return [tsl_vv] fi;
    if not ts_is(rhs(tsl_uu), "function") then ts_raise(MapleFail) fi;
    if rhs(tsl_uu) <> real then ts_raise(MapleFail) fi;
    ts_assume_real(tsl_vv);
    return [tsl_vv];
  fi;
  if not ts_is(tsl_uu, "function") then ts_raise(MapleFail) fi;
  if tsl_uu <> real then ts_raise(MapleFail) fi;
  for tsl_vv in lname(tsl_ex) do ts_assume_real(tsl_vv) od;
  lname(tsl_ex);
end proc:

# assume constraints: e simplified under the assumptions, which end with the keyword.
ts_kw_assume := proc(tsl_ex, tsl_mm)
  local tsl_vv, tsl_rr, tsl_uu;
  if nops(tsl_mm) = 0 then ts_raise(MapleFail) fi;
  tsl_vv := [];
  for tsl_uu in tsl_mm do tsl_vv := [op(tsl_vv), op(ts_assumption(tsl_uu, tsl_ex))] od;
  tsl_rr := simplify(tsl_ex);
  ts_forget(tsl_vv);
  ts_mat(tsl_rr);
end proc:

# A transform of e in the variable given (by default t, s, omega, n or z as the transform
# goes) to its own variable (s, t, omega, z, n); an answer still holding an unevaluated
# transform is one giac cannot give.
ts_transform := proc(tsl_ex, tsl_mm, tsl_kk)
  local tsl_vv, tsl_ww, tsl_rr;
  if nops(tsl_mm) > 1 then ts_raise(MapleFail) fi;
  if tsl_kk = laplace then tsl_vv := t; tsl_ww := s
  elif tsl_kk = invlaplace then tsl_vv := s; tsl_ww := t
  elif tsl_kk = fourier then tsl_vv := t; tsl_ww := omega
  elif tsl_kk = invfourier then tsl_vv := omega; tsl_ww := t
  elif tsl_kk = ztrans then tsl_vv := n; tsl_ww := z
  else tsl_vv := z; tsl_ww := n fi;
  if nops(tsl_mm) = 1 then tsl_vv := tsl_mm[1] fi;
  if not ts_is(tsl_vv, "name") then ts_raise(MapleFail) fi;
  if tsl_kk = laplace then tsl_rr := ts_apply(laplace, tsl_ex, tsl_vv, tsl_ww)
  elif tsl_kk = invlaplace then tsl_rr := ts_apply(ilaplace, tsl_ex, tsl_vv, tsl_ww)
  elif tsl_kk = fourier then tsl_rr := ts_apply(fourier, tsl_ex, tsl_vv, tsl_ww)
  elif tsl_kk = invfourier then tsl_rr := ts_apply(ifourier, tsl_ex, tsl_vv, tsl_ww)
  elif tsl_kk = ztrans then tsl_rr := ts_apply(ztrans, tsl_ex, tsl_vv, tsl_ww)
  else tsl_rr := ts_apply(invztrans, tsl_ex, tsl_vv, tsl_ww) fi;
  if inString(string(tsl_rr), "laplace(") > 0 or inString(string(tsl_rr), "ztrans(") > 0 or
     inString(string(tsl_rr), "fourier(") > 0 then ts_raise(MapleFail) fi;
  tsl_rr;
end proc:

# The worksheet's "assume positive" option: e (quoted) evaluated with every name positive.
# The names of functions that e calls (the library's own among them) stay functions.
ts_assume_positive := proc(tsl_ex)
  local tsl_vv, tsl_rr, tsl_uu;
  tsl_vv := [];
  for tsl_uu in lname(tsl_ex) do
    if type(eval(tsl_uu)) <> func then tsl_vv := [op(tsl_vv), tsl_uu]; ts_assume(tsl_uu > 0) fi
  od;
  tsl_rr := simplify(eval(tsl_ex));
  ts_forget(tsl_vv);
  tsl_rr;
end proc:
