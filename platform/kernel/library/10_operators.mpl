# Worksheet operators and built-ins, with the worksheet's meaning for matrices, comparisons
# (1 or 0 when decided) and indexes counted from 0.

tsry_add := proc(tsl_aa, tsl_bb) ts_mat(tsl_aa + tsl_bb) end proc:
tsry_biminus := proc(tsl_aa, tsl_bb) ts_mat(tsl_aa - tsl_bb) end proc:
tsry_multiply := proc(tsl_aa, tsl_bb) ts_mat(tsl_aa * tsl_bb) end proc:
tsry_divide := proc(tsl_aa, tsl_bb) ts_mat(tsl_aa / tsl_bb) end proc:
_ts_negate := proc(tsl_aa) ts_mat(-tsl_aa) end proc:

# a^b; a matrix to a whole power is the matrix power (-1 the inverse).
tsry_power := proc(tsl_aa, tsl_bb)
  if ts_is(tsl_aa, "matrix") then ts_mat(matrix(tsl_aa)^tsl_bb) else tsl_aa^tsl_bb fi;
end proc:

# The n-th root, real for odd n and negative x.
tsry_nthroot := proc(tsl_nn, tsl_xx) surd(tsl_xx, tsl_nn) end proc:

# The logarithm to a base.
_ts_log := proc(tsl_xx, tsl_bb)
  if tsl_bb = 10 then log10(tsl_xx) else ln(tsl_xx)/ln(tsl_bb) fi;
end proc:

# mod of two whole numbers; left as tsry_mod for others.
tsry_mod := proc(tsl_aa, tsl_bb)
  if ts_is(tsl_aa, "integer") and ts_is(tsl_bb, "integer") and tsl_bb <> 0 then irem(tsl_aa, tsl_bb)
  else ts_call("tsry_mod", tsl_aa, tsl_bb) fi;
end proc:

# |x|: the determinant of a square matrix, the length of a vector, else the magnitude.
tsry_abs := proc(tsl_xx)
  if ts_is(tsl_xx, "matrix") then
    if rowdim(tsl_xx) = coldim(tsl_xx) and rowdim(tsl_xx) > 1 then det(tsl_xx)
    elif rowdim(tsl_xx) = 1 or coldim(tsl_xx) = 1 then sqrt(ts_total(map(tsl_uu -> abs(tsl_uu)^2, flatten(tsl_xx))))
    else ts_raise(MapleFail) fi;
  else abs(tsl_xx) fi;
end proc:

tsry_conj := proc(tsl_xx) ts_mat(conj(tsl_xx)) end proc:
tsry_transpose := proc(tsl_aa) ts_mat(transpose(tsl_aa)) end proc:
tsry_identity := proc(tsl_nn) matrix(idn(tsl_nn)) end proc:
tsry_trace := proc(tsl_aa) trace(tsl_aa) end proc:
tsry_rowdim := proc(tsl_aa) if ts_is(tsl_aa, "matrix") then rowdim(tsl_aa) else 1 fi end proc:
tsry_coldim := proc(tsl_aa) if ts_is(tsl_aa, "matrix") then coldim(tsl_aa) else 1 fi end proc:
# The eigenvalues as a column vector.
tsry_eigenvals := proc(tsl_aa) ts_column(ts_list(ts_apply(eigenvals, tsl_aa))) end proc:
# The sum of the elements of a vector.
tsry_sigmasum := proc(tsl_vv) if ts_is(tsl_vv, "matrix") then ts_total(flatten(tsl_vv)) else tsl_vv fi end proc:
# The sum of the values of a list.
ts_total := proc(tsl_ll)
  local tsl_rr, tsl_uu;
  tsl_rr := 0;
  for tsl_uu in tsl_ll do tsl_rr := tsl_rr + tsl_uu od;
  tsl_rr;
end proc:
# The cross product of two three-element vectors, as a column.
tsry_crossprod := proc(tsl_aa, tsl_bb)
  local tsl_cc;
  tsl_cc := cross(flatten(tsl_aa), flatten(tsl_bb));
  matrix([[tsl_cc[1]], [tsl_cc[2]], [tsl_cc[3]]]);
end proc:
_ts_length := proc(tsl_vv) if ts_is(tsl_vv, "matrix") then rowdim(tsl_vv) * coldim(tsl_vv) else 1 fi end proc:

ts_re := proc(tsl_xx) ts_mat(re(tsl_xx)) end proc:
ts_im := proc(tsl_xx) ts_mat(im(tsl_xx)) end proc:
ts_floor := proc(tsl_xx) floor(tsl_xx) end proc:
argument := proc(tsl_xx) arg(tsl_xx) end proc:

# The elements of all the arguments, matrices spread out.
ts_elements := proc(tsl_ll)
  local tsl_rr, tsl_uu;
  tsl_rr := [];
  for tsl_uu in ts_arguments(tsl_ll) do
    if ts_is(tsl_uu, "matrix") then tsl_rr := [op(tsl_rr), op(flatten(tsl_uu))] else tsl_rr := [op(tsl_rr), tsl_uu] fi;
  od;
  tsl_rr;
end proc:

# The largest and smallest element of all arguments; greatest common divisor and least
# common multiple.
_ts_max := proc() local tsl_ll; tsl_ll := args; max(op(ts_elements(tsl_ll))) end proc:
_ts_min := proc() local tsl_ll; tsl_ll := args; min(op(ts_elements(tsl_ll))) end proc:
_ts_gcd := proc() local tsl_ll; tsl_ll := args; gcd(op(ts_elements(tsl_ll))) end proc:
_ts_lcm := proc() local tsl_ll; tsl_ll := args; lcm(op(ts_elements(tsl_ll))) end proc:

# Matrices stacked (rows) and augmented (columns).
ts_stack := proc()
  local tsl_ll, tsl_rr, tsl_uu;
  tsl_ll := args;
  tsl_rr := [];
  for tsl_uu in ts_arguments(tsl_ll) do tsl_rr := [op(tsl_rr), op(tsl_uu)] od;
  matrix(tsl_rr);
end proc:
ts_augment := proc()
  local tsl_ll, tsl_rr, tsl_uu;
  tsl_ll := args;
  tsl_rr := [];
  for tsl_uu in ts_arguments(tsl_ll) do tsl_rr := [op(tsl_rr), op(transpose(tsl_uu))] od;
  transpose(matrix(tsl_rr));
end proc:
# Rows ir..jr and columns ic..jc, counted from 0.
ts_submatrix := proc(tsl_aa, tsl_ir, tsl_jr, tsl_ic, tsl_jc)
  matrix([seq([seq(tsl_aa[tsl_ii + 1, tsl_jj + 1], tsl_jj = tsl_ic .. tsl_jc)], tsl_ii = tsl_ir .. tsl_jr)]);
end proc:

# A[i] or A[i, j], counted from 0; left as ts_get_mat_subs for indexes that are not numbers.
ts_subscript := proc(tsl_aa, tsl_ii, tsl_rest)
  local tsl_idx, tsl_uu;
  tsl_idx := [tsl_ii, op(tsl_rest)];
  if not ts_is(tsl_aa, "matrix") then return ts_call("ts_get_mat_subs", tsl_aa, nops(tsl_idx), tsl_idx) fi;
  for tsl_uu in tsl_idx do
    if not ts_is(tsl_uu, "integer") then return ts_call("ts_get_mat_subs", tsl_aa, nops(tsl_idx), tsl_idx) fi;
  od;
  if nops(tsl_idx) = 1 then
    if coldim(tsl_aa) = 1 then tsl_aa[tsl_ii + 1, 1] else tsl_aa[1, tsl_ii + 1] fi;
  else tsl_aa[tsl_idx[1] + 1, tsl_idx[2] + 1] fi;
end proc:

# A comparison: 1 or 0 when decided, else the relation.
ts_truth := proc(tsl_rr)
  if tsl_rr = true then 1 elif tsl_rr = false then 0 else tsl_rr fi;
end proc:
lthan := proc(tsl_aa, tsl_bb) ts_truth(tsl_aa < tsl_bb) end proc:
gthan := proc(tsl_aa, tsl_bb) ts_truth(tsl_aa > tsl_bb) end proc:
LTEQ := proc(tsl_aa, tsl_bb) ts_truth(tsl_aa <= tsl_bb) end proc:
GTEQ := proc(tsl_aa, tsl_bb) ts_truth(tsl_aa >= tsl_bb) end proc:
# Equality of two values: 1 or 0 for numbers, else the equation (which solve and the other
# keywords take); inequality 1 or 0, else left as NOTEQUALS.
# (An equation is made by an assignment: a bare a = b in a body is a comparison.)
EQUALS := proc(tsl_aa, tsl_bb)
  local tsl_rr;
  if lname([tsl_aa, tsl_bb]) <> [] then tsl_rr := (tsl_aa = tsl_bb); return tsl_rr fi;
  if simplify(tsl_aa - tsl_bb) = 0 then 1 else 0 fi;
end proc:
NOTEQUALS := proc(tsl_aa, tsl_bb)
  if lname([tsl_aa, tsl_bb]) <> [] then return ts_call("NOTEQUALS", tsl_aa, tsl_bb) fi;
  if simplify(tsl_aa - tsl_bb) = 0 then 0 else 1 fi;
end proc:

# Logical operators of 1 and 0; other operands left as they are.
ts_is_truth := proc(tsl_aa) if tsl_aa = 0 or tsl_aa = 1 then true else false fi end proc:
_ts_and := proc(tsl_aa, tsl_bb) if ts_is_truth(tsl_aa) and ts_is_truth(tsl_bb) then tsl_aa * tsl_bb else ts_call("_ts_and", tsl_aa, tsl_bb) fi end proc:
_ts_or := proc(tsl_aa, tsl_bb) if ts_is_truth(tsl_aa) and ts_is_truth(tsl_bb) then max(tsl_aa, tsl_bb) else ts_call("_ts_or", tsl_aa, tsl_bb) fi end proc:
_ts_xor := proc(tsl_aa, tsl_bb) if ts_is_truth(tsl_aa) and ts_is_truth(tsl_bb) then irem(tsl_aa + tsl_bb, 2) else ts_call("_ts_xor", tsl_aa, tsl_bb) fi end proc:
_ts_not := proc(tsl_aa) if ts_is_truth(tsl_aa) then 1 - tsl_aa else ts_call("_ts_not", tsl_aa) fi end proc:

# if(c, a, b): a or b when c is decided, else a piecewise function.
_ts_if := proc(tsl_cc, tsl_aa, tsl_bb)
  if tsl_cc = 1 or tsl_cc = true then tsl_aa elif tsl_cc = 0 or tsl_cc = false then tsl_bb else piecewise(tsl_cc, tsl_aa, tsl_bb) fi;
end proc:

ts_cholesky := proc(tsl_aa) ts_mat(cholesky(tsl_aa)) end proc:
