# Solve blocks and optimisation of definitions.

# tsry_solve(flag, {constraints}, variables...): the solutions as a list of rows, one row
# per variable and one column per solution, which the bridge turns into a matrix.
tsry_solve := proc()
  local tsl_ll, tsl_eqs, tsl_vv, tsl_ss, tsl_sols;
  tsl_ll := args;
  tsl_ll := ts_arguments(tsl_ll);
  if nops(tsl_ll) < 3 then ts_raise(MapleFail) fi;
  tsl_eqs := [op(tsl_ll[2])];
  tsl_vv := [op(3 .. nops(tsl_ll), tsl_ll)];
  if nops(tsl_eqs) = 0 then ts_raise(MapleFail) fi;
  if nops(tsl_vv) = 1 then tsl_sols := map(tsl_uu -> [tsl_uu], ts_list(ts_apply(csolve, tsl_eqs, tsl_vv[1])))
  else tsl_sols := ts_solution_rows(ts_list(ts_apply(csolve, tsl_eqs, tsl_vv)), tsl_vv) fi;
  if nops(tsl_sols) = 0 then ts_raise(MapleFail) fi;
  tsl_ss := [seq([seq(tsl_sols[tsl_jj][tsl_ii], tsl_jj = 1 .. nops(tsl_sols))], tsl_ii = 1 .. nops(tsl_vv))];
  tsl_ss;
end proc:

# A cheaper form of an expression for numeric evaluation.
tsry_optimize := proc(tsl_ex) simplify(tsl_ex) end proc:
