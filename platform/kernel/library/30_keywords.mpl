# The symbolic keywords: ts_eval(e, keyword, [modifiers], keyword, ...) applies each keyword
# with its modifiers in turn, to what the one before gave. A modifier giac has no meaning for
# raises MapleFail; a word that is no keyword InvalKeyword.

ts_eval := proc()
  local l, ex, i, k, m;
  l := args;
  l := ts_arguments(l);
  ex := l[1];
  i := 2;
  while i <= nops(l) do
    k := l[i];
    m := [];
    if i < nops(l) and ts_is(l[i + 1], "list") then
      m := l[i + 1];
      i := i + 1;
    fi;
    ex := ts_keyword(ex, k, m);
    i := i + 1;
  od;
  ex;
end proc:

ts_keyword := proc(ex, k, m)
  if k = simplify then ts_kw_simplify(ex, m)
  elif k = expand then ts_kw_expand(ex, m)
  elif k = factor then ts_kw_factor(ex, m)
  elif k = solve then ts_kw_solve(ex, m)
  elif k = series or k = dead_series then ts_kw_series(ex, m)
  elif k = substitute then ts_kw_substitute(ex, m)
  elif k = collect then ts_kw_collect(ex, m)
  elif k = coeffs then ts_kw_coeffs(ex, m)
  elif k = convert then ts_kw_convert(ex, m)
  elif k = float then ts_kw_float(ex, m)
  elif k = complex then ts_kw_complex(ex, m)
  elif k = assume then ts_kw_assume(ex, m)
  elif k = laplace or k = invlaplace or k = fourier or k = invfourier or k = ztrans or
       k = invztrans then ts_transform(ex, m, k)
  else ts_raise(InvalKeyword) fi;
end proc:

# Assumptions that end with the keyword that made them.
ts_assume := proc(condition) ts_assume_all([condition]) end proc:
ts_assume_real := proc(v) ts_apply(assume, v, real) end proc:
ts_forget := proc(names)
  local u;
  for u in names do ts_unassume(u) od;
  names;
end proc:

# g applied to ex with every name of ex taken as real.
ts_with_real_names := proc(ex, g)
  local v, r, u;
  v := lname(ex);
  for u in v do ts_assume_real(u) od;
  r := g(ex);
  ts_forget(v);
  r;
end proc:

# Whether a modifier is real or assume = real.
ts_is_real_modifier := proc(u)
  if ts_is(u, "function") then if u = real then true else false fi
  elif ts_is(u, "equation") then if lhs(u) = assume and rhs(u) = real then true else false fi
  else false fi;
end proc:

# simplify [trig] [real] [assume = real]
ts_kw_simplify := proc(ex, m)
  local u, real_names;
  real_names := false;
  for u in m do
    if ts_is_real_modifier(u) then real_names := true
    elif u <> trig then ts_raise(MapleFail) fi;
  od;
  if real_names then ts_mat(ts_with_real_names(ex, simplify)) else ts_mat(simplify(ex)) fi;
end proc:

# expand: everything; giac cannot keep given subexpressions unexpanded.
ts_kw_expand := proc(ex, m)
  if nops(m) > 0 then ts_raise(MapleFail) fi;
  ts_mat(expand(ex));
end proc:

# factor [extension]: over the rationals, or with an algebraic number such as sqrt(2).
ts_kw_factor := proc(ex, m)
  if nops(m) = 0 or ts_is(m[1], "name") then ts_mat(factor(ex)) else factor(ex, m[1]) fi;
end proc:

# solve [variables]: the solutions of an equation (an expression meaning = 0) or of a
# system (a list or vector of equations), complex ones included. One variable: the value,
# or a column vector of the values. Several: one row per solution, a column per variable.
ts_kw_solve := proc(ex, m)
  local eqs, v, s;
  if ts_is(ex, "matrix") then eqs := flatten(ex)
  elif ts_is(ex, "list") then eqs := ex
  else eqs := [ex] fi;
  if nops(m) > 0 then v := m else v := lname(eqs) fi;
  if nops(v) = 0 then ts_raise(MapleFail) fi;
  if nops(v) = 1 then
    if nops(eqs) = 1 then s := ts_list(ts_apply(csolve, eqs[1], v[1]))
    else s := ts_list(ts_apply(csolve, eqs, v[1])) fi;
    ts_column(s);
  else
    s := ts_solution_rows(ts_list(ts_apply(csolve, eqs, v)), v);
    if nops(s) = 0 then ts_raise(MapleFail) fi;
    matrix(s);
  fi;
end proc:

# series [x = a] [n]: the Taylor polynomial about a (0 when not given) with the terms below
# order n (6 when not given), in the one name of e when none is given.
ts_kw_series := proc(ex, m)
  local v, p, n, u;
  p := 0;
  n := Order;
  v := 0;
  for u in m do
    if ts_is(u, "equation") then v := lhs(u); p := rhs(u);
    elif ts_is(u, "integer") then n := u;
    elif ts_is(u, "name") then v := u;
    else ts_raise(MapleFail) fi;
  od;
  if v = 0 then v := ts_single_name(ex) fi;
  if n < 1 then ts_raise(MapleFail) fi;
  convert(ts_apply(series, ex, v = p, n - 1), polynom);
end proc:

# substitute x = a, ...: each equation in turn.
ts_kw_substitute := proc(ex, m)
  local r, u;
  if nops(m) = 0 then ts_raise(MapleFail) fi;
  r := ex;
  for u in m do
    if not ts_is(u, "equation") then ts_raise(MapleFail) fi;
    r := subs(u, r);
  od;
  ts_mat(r);
end proc:

# collect [x]: terms gathered by powers of x.
ts_kw_collect := proc(ex, m)
  if nops(m) = 0 then collect(ex) else ts_apply(collect, ex, m[1]) fi;
end proc:

# coeffs [x]: the coefficients of the polynomial in x, lowest power first, as a column.
ts_kw_coeffs := proc(ex, m)
  local v, c;
  if nops(m) > 0 then v := m[1] else v := ts_single_name(ex) fi;
  c := revlist(ts_apply(symb2poly, expand(ex), v));
  matrix([seq([c[i]], i = 1 .. nops(c))]);
end proc:

# convert, parfrac [x] | exp | sincos | ln
ts_kw_convert := proc(ex, m)
  if nops(m) = 0 then ts_raise(MapleFail) fi;
  if m[1] = parfrac then
    if nops(m) > 1 then ts_apply(partfrac, ex, m[2]) else ts_apply(partfrac, ex, ts_single_name(ex)) fi;
  elif m[1] = exp then convert(ex, exp)
  elif m[1] = sincos then convert(ex, sincos)
  elif m[1] = ln then convert(ex, ln)
  else ts_raise(MapleFail) fi;
end proc:

# float [digits]: a decimal approximation (Digits when the number of digits is not given).
ts_kw_float := proc(ex, m)
  if nops(m) = 0 then evalf(ex)
  elif ts_is(m[1], "integer") and m[1] > 0 then evalf(ex, m[1])
  else ts_raise(MapleFail) fi;
end proc:

# The form re + I*im of u.
ts_rectangular := proc(u) simplify(re(u)) + I * simplify(im(u)) end proc:

# complex: the form re + I*im, every name taken as real.
ts_kw_complex := proc(ex, m)
  if nops(m) > 0 then ts_raise(MapleFail) fi;
  ts_with_real_names(exp2trig(ex), ts_rectangular);
end proc:

# Maple's real ranges: RealRange(a, b), a bound Open(a) when open. giac makes any unknown
# function of an infinity undefined, so they are tagged lists.
RealRange := proc(a, b) local r; r := ["RealRange", a, b]; r end proc:
Open := proc(a) local r; r := ["Open", a]; r end proc:
ts_is_tagged := proc(u, tag)
  if ts_is(u, "list") then if nops(u) > 0 and u[1] = tag then true else false fi else false fi;
end proc:

# v assumed in a real range (infinite bounds left out).
ts_assume_range := proc(v, rr)
  local conditions, a, b;
  if nops(rr) <> 3 then ts_raise(MapleFail) fi;
  a := rr[2];
  b := rr[3];
  conditions := [];
  if ts_is_tagged(a, "Open") then
    a := a[2];
    if not ts_is(a, "infinity") then conditions := [v > a] fi;
  elif not ts_is(a, "infinity") then conditions := [v >= a] fi;
  if ts_is_tagged(b, "Open") then
    b := b[2];
    if not ts_is(b, "infinity") then conditions := [op(conditions), v < b] fi;
  elif not ts_is(b, "infinity") then conditions := [op(conditions), v <= b] fi;
  if nops(conditions) = 0 then ts_assume_real(v) else ts_assume_all(conditions) fi;
  v;
end proc:

# One assumption of the assume keyword: x > 0 and the other relations, x = real,
# x = RealRange(a, b) (Open(a) for an open bound), or real for every name of e. Answers
# the names it made assumptions on.
ts_assumption := proc(u, ex)
  local v;
  if ts_is(u, "relation") then ts_assume(u); return lname(u) fi;
  if ts_is(u, "equation") then
    v := lhs(u);
    if not ts_is(v, "name") then ts_raise(MapleFail) fi;
    if ts_is_tagged(rhs(u), "RealRange") then ts_assume_range(v, rhs(u)); return [v] fi;
    if not ts_is(rhs(u), "function") then ts_raise(MapleFail) fi;
    if rhs(u) <> real then ts_raise(MapleFail) fi;
    ts_assume_real(v);
    return [v];
  fi;
  if not ts_is(u, "function") then ts_raise(MapleFail) fi;
  if u <> real then ts_raise(MapleFail) fi;
  for v in lname(ex) do ts_assume_real(v) od;
  lname(ex);
end proc:

# assume constraints: e simplified under the assumptions, which end with the keyword.
ts_kw_assume := proc(ex, m)
  local v, r, u;
  if nops(m) = 0 then ts_raise(MapleFail) fi;
  v := [];
  for u in m do v := [op(v), op(ts_assumption(u, ex))] od;
  r := simplify(ex);
  ts_forget(v);
  ts_mat(r);
end proc:

# A transform of e in the variable given (by default t, s, omega, n or z as the transform
# goes) to its own variable (s, t, omega, z, n); an answer still holding an unevaluated
# transform is one giac cannot give.
ts_transform := proc(ex, m, k)
  local v, w, r;
  if nops(m) > 1 then ts_raise(MapleFail) fi;
  if k = laplace then v := t; w := s
  elif k = invlaplace then v := s; w := t
  elif k = fourier then v := t; w := omega
  elif k = invfourier then v := omega; w := t
  elif k = ztrans then v := n; w := z
  else v := z; w := n fi;
  if nops(m) = 1 then v := m[1] fi;
  if not ts_is(v, "name") then ts_raise(MapleFail) fi;
  if k = laplace then r := ts_apply(laplace, ex, v, w)
  elif k = invlaplace then r := ts_apply(ilaplace, ex, v, w)
  elif k = fourier then r := ts_apply(fourier, ex, v, w)
  elif k = invfourier then r := ts_apply(ifourier, ex, v, w)
  elif k = ztrans then r := ts_apply(ztrans, ex, v, w)
  else r := ts_apply(invztrans, ex, v, w) fi;
  if inString(string(r), "laplace(") > 0 or inString(string(r), "ztrans(") > 0 or
     inString(string(r), "fourier(") > 0 then ts_raise(MapleFail) fi;
  r;
end proc:

# The worksheet's "assume positive" option: e (quoted) evaluated with every name positive.
ts_assume_positive := proc(ex)
  local v, r, u;
  v := lname(ex);
  for u in v do ts_assume(u > 0) od;
  r := simplify(eval(ex));
  ts_forget(v);
  r;
end proc:
