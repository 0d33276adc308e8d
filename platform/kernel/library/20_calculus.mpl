# Calculus operators. The function operand is a procedure ("proc (x) ... end" or
# "(x)->..."), the variable is its kernel name.

# The antiderivative of f in x.
indef_int := proc(f, x) ts_apply(int, f(x), x) end proc:

# Limits of f(x) at a point: from both sides, from the right, from the left.
tsry_limit := proc(f, eq) ts_apply(limit, f(lhs(eq)), lhs(eq), rhs(eq)) end proc:
limitplus := proc(f, eq) ts_apply(limit, f(lhs(eq)), lhs(eq), rhs(eq), 1) end proc:
limitminus := proc(f, eq) ts_apply(limit, f(lhs(eq)), lhs(eq), rhs(eq), -1) end proc:

# The derivative of f at the point p (p may be the variable itself).
tsry_diff_at_pt := proc(f, x, p)
  subs(x = p, ts_apply(diff, f(x), x));
end proc:

# The n-th derivative of f at the point p; n must be a whole number.
tsry_nth_deriv_at_pt := proc(f, x, n, p)
  local d, i;
  if not ts_is(n, "integer") or n < 0 then ts_raise(MapleFail) fi;
  d := f(x);
  for i from 1 to n do d := ts_apply(diff, d, x) od;
  subs(x = p, d);
end proc:

# Sums and products over a range (the term a procedure, the index an equation with a
# range); over a worksheet range variable, which the kernel cannot know, left as they are.
ts_sum := proc(f, r)
  if ts_is(r, "equation") then simplify(ts_apply(sum, f(lhs(r)), r)) else ts_call("sum", f, r) fi;
end proc:
ts_product := proc(f, r)
  if ts_is(r, "equation") then simplify(ts_apply(product, f(lhs(r)), r)) else ts_call("product", f, r) fi;
end proc:
