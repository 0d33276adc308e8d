# Calculus operators. The function operand is a procedure ("proc (x) ... end" or
# "(x)->..."), the variable is its kernel name.

# The antiderivative of f in x.
indef_int := proc(tsl_ff, tsl_xx) ts_apply(int, tsl_ff(tsl_xx), tsl_xx) end proc:

# Limits of f(x) at a point: from both sides, from the right, from the left.
tsry_limit := proc(tsl_ff, tsl_eq) ts_apply(limit, tsl_ff(lhs(tsl_eq)), lhs(tsl_eq), rhs(tsl_eq)) end proc:
limitplus := proc(tsl_ff, tsl_eq) ts_apply(limit, tsl_ff(lhs(tsl_eq)), lhs(tsl_eq), rhs(tsl_eq), 1) end proc:
limitminus := proc(tsl_ff, tsl_eq) ts_apply(limit, tsl_ff(lhs(tsl_eq)), lhs(tsl_eq), rhs(tsl_eq), -1) end proc:

# The derivative of f at the point p (p may be the variable itself).
tsry_diff_at_pt := proc(tsl_ff, tsl_xx, tsl_pp)
  subs(tsl_xx = tsl_pp, ts_apply(diff, tsl_ff(tsl_xx), tsl_xx));
end proc:

# The n-th derivative of f at the point p; n must be a whole number.
tsry_nth_deriv_at_pt := proc(tsl_ff, tsl_xx, tsl_nn, tsl_pp)
  local tsl_dd, tsl_ii;
  if not ts_is(tsl_nn, "integer") or tsl_nn < 0 then ts_raise(MapleFail) fi;
  tsl_dd := tsl_ff(tsl_xx);
  for tsl_ii from 1 to tsl_nn do tsl_dd := ts_apply(diff, tsl_dd, tsl_xx) od;
  subs(tsl_xx = tsl_pp, tsl_dd);
end proc:

# Sums and products over a range (the term a procedure, the index an equation with a
# range); over a worksheet range variable, which the kernel cannot know, left as they are.
ts_sum := proc(tsl_ff, tsl_rr)
  if ts_is(tsl_rr, "equation") then simplify(ts_apply(sum, tsl_ff(lhs(tsl_rr)), tsl_rr)) else ts_call("sum", tsl_ff, tsl_rr) fi;
end proc:
ts_product := proc(tsl_ff, tsl_rr)
  if ts_is(tsl_rr, "equation") then simplify(ts_apply(product, tsl_ff(lhs(tsl_rr)), tsl_rr)) else ts_call("product", tsl_ff, tsl_rr) fi;
end proc:
