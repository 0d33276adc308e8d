# Worksheet operators and built-ins, with the worksheet's meaning for matrices, comparisons
# (1 or 0 when decided) and indexes counted from 0.

tsry_add := proc(a, b) ts_mat(a + b) end proc:
tsry_biminus := proc(a, b) ts_mat(a - b) end proc:
tsry_multiply := proc(a, b) ts_mat(a * b) end proc:
tsry_divide := proc(a, b) ts_mat(a / b) end proc:
_ts_negate := proc(a) ts_mat(-a) end proc:

# a^b; a matrix to a whole power is the matrix power (-1 the inverse).
tsry_power := proc(a, b)
  if ts_is(a, "matrix") then ts_mat(matrix(a)^b) else a^b fi;
end proc:

# The n-th root, real for odd n and negative x.
tsry_nthroot := proc(n, x) surd(x, n) end proc:

# The logarithm to a base.
_ts_log := proc(x, b)
  if b = 10 then log10(x) else ln(x)/ln(b) fi;
end proc:

# mod of two whole numbers; left as tsry_mod for others.
tsry_mod := proc(a, b)
  if ts_is(a, "integer") and ts_is(b, "integer") and b <> 0 then irem(a, b)
  else ts_call("tsry_mod", a, b) fi;
end proc:

# |x|: the determinant of a square matrix, the length of a vector, else the magnitude.
tsry_abs := proc(x)
  if ts_is(x, "matrix") then
    if rowdim(x) = coldim(x) and rowdim(x) > 1 then det(x)
    elif rowdim(x) = 1 or coldim(x) = 1 then sqrt(ts_total(map(u -> abs(u)^2, flatten(x))))
    else ts_raise(MapleFail) fi;
  else abs(x) fi;
end proc:

tsry_conj := proc(x) ts_mat(conj(x)) end proc:
tsry_transpose := proc(a) ts_mat(transpose(a)) end proc:
tsry_identity := proc(n) matrix(idn(n)) end proc:
tsry_trace := proc(a) trace(a) end proc:
tsry_rowdim := proc(a) if ts_is(a, "matrix") then rowdim(a) else 1 fi end proc:
tsry_coldim := proc(a) if ts_is(a, "matrix") then coldim(a) else 1 fi end proc:
# The eigenvalues as a column vector.
tsry_eigenvals := proc(a) ts_column(ts_list(ts_apply(eigenvals, a))) end proc:
# The sum of the elements of a vector.
tsry_sigmasum := proc(v) if ts_is(v, "matrix") then ts_total(flatten(v)) else v fi end proc:
# The sum of the values of a list.
ts_total := proc(l)
  local r, u;
  r := 0;
  for u in l do r := r + u od;
  r;
end proc:
# The cross product of two three-element vectors, as a column.
tsry_crossprod := proc(a, b)
  local c;
  c := cross(flatten(a), flatten(b));
  matrix([[c[1]], [c[2]], [c[3]]]);
end proc:
_ts_length := proc(v) if ts_is(v, "matrix") then rowdim(v) * coldim(v) else 1 fi end proc:

ts_re := proc(x) ts_mat(re(x)) end proc:
ts_im := proc(x) ts_mat(im(x)) end proc:
ts_floor := proc(x) floor(x) end proc:
argument := proc(x) arg(x) end proc:

# The elements of all the arguments, matrices spread out.
ts_elements := proc(l)
  local r, u;
  r := [];
  for u in ts_arguments(l) do
    if ts_is(u, "matrix") then r := [op(r), op(flatten(u))] else r := [op(r), u] fi;
  od;
  r;
end proc:

# The largest and smallest element of all arguments; greatest common divisor and least
# common multiple.
_ts_max := proc() local l; l := args; max(op(ts_elements(l))) end proc:
_ts_min := proc() local l; l := args; min(op(ts_elements(l))) end proc:
_ts_gcd := proc() local l; l := args; gcd(op(ts_elements(l))) end proc:
_ts_lcm := proc() local l; l := args; lcm(op(ts_elements(l))) end proc:

# Matrices stacked (rows) and augmented (columns).
ts_stack := proc()
  local l, r, u;
  l := args;
  r := [];
  for u in ts_arguments(l) do r := [op(r), op(u)] od;
  matrix(r);
end proc:
ts_augment := proc()
  local l, r, u;
  l := args;
  r := [];
  for u in ts_arguments(l) do r := [op(r), op(transpose(u))] od;
  transpose(matrix(r));
end proc:
# Rows ir..jr and columns ic..jc, counted from 0.
ts_submatrix := proc(a, ir, jr, ic, jc)
  matrix([seq([seq(a[i + 1, j + 1], j = ic .. jc)], i = ir .. jr)]);
end proc:

# A[i] or A[i, j], counted from 0; left as ts_get_mat_subs for indexes that are not numbers.
ts_subscript := proc(a, i, rest)
  local idx, u;
  idx := [i, op(rest)];
  if not ts_is(a, "matrix") then return ts_call("ts_get_mat_subs", a, nops(idx), idx) fi;
  for u in idx do
    if not ts_is(u, "integer") then return ts_call("ts_get_mat_subs", a, nops(idx), idx) fi;
  od;
  if nops(idx) = 1 then
    if coldim(a) = 1 then a[i + 1, 1] else a[1, i + 1] fi;
  else a[idx[1] + 1, idx[2] + 1] fi;
end proc:

# A comparison: 1 or 0 when decided, else the relation.
ts_truth := proc(r)
  if r = true then 1 elif r = false then 0 else r fi;
end proc:
lthan := proc(a, b) ts_truth(a < b) end proc:
gthan := proc(a, b) ts_truth(a > b) end proc:
LTEQ := proc(a, b) ts_truth(a <= b) end proc:
GTEQ := proc(a, b) ts_truth(a >= b) end proc:
# Equality of two values: 1 or 0 for numbers, else the equation (which solve and the other
# keywords take); inequality 1 or 0, else left as NOTEQUALS.
# (An equation is made by an assignment: a bare a = b in a body is a comparison.)
EQUALS := proc(a, b)
  local r;
  if lname([a, b]) <> [] then r := (a = b); return r fi;
  if simplify(a - b) = 0 then 1 else 0 fi;
end proc:
NOTEQUALS := proc(a, b)
  if lname([a, b]) <> [] then return ts_call("NOTEQUALS", a, b) fi;
  if simplify(a - b) = 0 then 0 else 1 fi;
end proc:

# Logical operators of 1 and 0; other operands left as they are.
ts_is_truth := proc(a) if a = 0 or a = 1 then true else false fi end proc:
_ts_and := proc(a, b) if ts_is_truth(a) and ts_is_truth(b) then a * b else ts_call("_ts_and", a, b) fi end proc:
_ts_or := proc(a, b) if ts_is_truth(a) and ts_is_truth(b) then max(a, b) else ts_call("_ts_or", a, b) fi end proc:
_ts_xor := proc(a, b) if ts_is_truth(a) and ts_is_truth(b) then irem(a + b, 2) else ts_call("_ts_xor", a, b) fi end proc:
_ts_not := proc(a) if ts_is_truth(a) then 1 - a else ts_call("_ts_not", a) fi end proc:

# if(c, a, b): a or b when c is decided, else a piecewise function.
_ts_if := proc(c, a, b)
  if c = 1 or c = true then a elif c = 0 or c = false then b else piecewise(c, a, b) fi;
end proc:

ts_cholesky := proc(a) ts_mat(cholesky(a)) end proc:
