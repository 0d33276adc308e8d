# The symbolics menu: each command on the selected expression S of the worksheet's
# expression E.

tsry_simplify := proc(tsl_ss) ts_mat(simplify(tsl_ss)) end proc:
tsry_expand := proc(tsl_ss) ts_mat(expand(tsl_ss)) end proc:
tsry_mfactor := proc(tsl_ss) ts_mat(factor(tsl_ss)) end proc:
tsry_menu_eval := proc(tsl_ss) ts_mat(eval(tsl_ss)) end proc:
tsry_menu_evalf := proc(tsl_ss) evalf(tsl_ss) end proc:
tsry_menu_evalc := proc(tsl_ss) ts_kw_complex(tsl_ss, []) end proc:
tsry_det := proc(tsl_ss) det(tsl_ss) end proc:
tsry_inverse := proc(tsl_ss) ts_mat(inverse(tsl_ss)) end proc:
menu_tsry_transpose := proc(tsl_ss) ts_mat(transpose(tsl_ss)) end proc:
# Coefficients and collection of E in the selected variable S.
tsry_coeffs := proc(tsl_ex, tsl_ss) ts_kw_coeffs(tsl_ex, [tsl_ss]) end proc:
tsry_collect := proc(tsl_ex, tsl_ss) ts_apply(collect, tsl_ex, tsl_ss) end proc:
# E solved for, integrated in, differentiated in the selected variable S.
tsry_menu_solve := proc(tsl_ex, tsl_ss) ts_kw_solve(tsl_ex, [tsl_ss]) end proc:
tsry_menu_int := proc(tsl_ex, tsl_ss) ts_apply(int, tsl_ex, tsl_ss) end proc:
tsry_menu_diff := proc(tsl_ex, tsl_ss) ts_apply(diff, tsl_ex, tsl_ss) end proc:
tsry_menu_convert := proc(tsl_ex, tsl_target, tsl_ss) ts_kw_convert(tsl_ex, [tsl_target, tsl_ss]) end proc:
# Transforms of E in the selected variable S.
tsry_laplace := proc(tsl_ex, tsl_ss) ts_transform(tsl_ex, [tsl_ss], laplace) end proc:
tsry_ilaplace := proc(tsl_ex, tsl_ss) ts_transform(tsl_ex, [tsl_ss], invlaplace) end proc:
tsry_fourier := proc(tsl_ex, tsl_ss) ts_transform(tsl_ex, [tsl_ss], fourier) end proc:
tsry_ifourier := proc(tsl_ex, tsl_ss) ts_transform(tsl_ex, [tsl_ss], invfourier) end proc:
tsry_ztrans := proc(tsl_ex, tsl_ss) ts_transform(tsl_ex, [tsl_ss], ztrans) end proc:
tsry_iztrans := proc(tsl_ex, tsl_ss) ts_transform(tsl_ex, [tsl_ss], invztrans) end proc:
