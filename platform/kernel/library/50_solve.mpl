# Solve blocks and optimisation of definitions.

# tsry_solve(flag, {constraints}, variables...): the solutions as a list of rows, one row
# per variable and one column per solution, which the bridge turns into a matrix.
tsry_solve := proc()
  local l, eqs, v, s, sols;
  l := args;
  l := ts_arguments(l);
  if nops(l) < 3 then ts_raise(MapleFail) fi;
  eqs := [op(l[2])];
  v := [op(3 .. nops(l), l)];
  if nops(eqs) = 0 then ts_raise(MapleFail) fi;
  if nops(v) = 1 then sols := map(u -> [u], ts_list(ts_apply(csolve, eqs, v[1])))
  else sols := ts_solution_rows(ts_list(ts_apply(csolve, eqs, v)), v) fi;
  if nops(sols) = 0 then ts_raise(MapleFail) fi;
  s := [seq([seq(sols[j][i], j = 1 .. nops(sols))], i = 1 .. nops(v))];
  s;
end proc:

# A cheaper form of an expression for numeric evaluation.
tsry_optimize := proc(ex) simplify(ex) end proc:
