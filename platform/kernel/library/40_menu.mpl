# The symbolics menu: each command on the selected expression S of the worksheet's
# expression E.

tsry_simplify := proc(s) ts_mat(simplify(s)) end proc:
tsry_expand := proc(s) ts_mat(expand(s)) end proc:
tsry_mfactor := proc(s) ts_mat(factor(s)) end proc:
tsry_menu_eval := proc(s) ts_mat(eval(s)) end proc:
tsry_menu_evalf := proc(s) evalf(s) end proc:
tsry_menu_evalc := proc(s) ts_kw_complex(s, []) end proc:
tsry_det := proc(s) det(s) end proc:
tsry_inverse := proc(s) ts_mat(inverse(s)) end proc:
menu_tsry_transpose := proc(s) ts_mat(transpose(s)) end proc:
# Coefficients and collection of E in the selected variable S.
tsry_coeffs := proc(ex, s) ts_kw_coeffs(ex, [s]) end proc:
tsry_collect := proc(ex, s) ts_apply(collect, ex, s) end proc:
# E solved for, integrated in, differentiated in the selected variable S.
tsry_menu_solve := proc(ex, s) ts_kw_solve(ex, [s]) end proc:
tsry_menu_int := proc(ex, s) ts_apply(int, ex, s) end proc:
tsry_menu_diff := proc(ex, s) ts_apply(diff, ex, s) end proc:
tsry_menu_convert := proc(ex, target, s) ts_kw_convert(ex, [target, s]) end proc:
# Transforms of E in the selected variable S.
tsry_laplace := proc(ex, s) ts_transform(ex, [s], laplace) end proc:
tsry_ilaplace := proc(ex, s) ts_transform(ex, [s], invlaplace) end proc:
tsry_fourier := proc(ex, s) ts_transform(ex, [s], fourier) end proc:
tsry_ifourier := proc(ex, s) ts_transform(ex, [s], invfourier) end proc:
tsry_ztrans := proc(ex, s) ts_transform(ex, [s], ztrans) end proc:
tsry_iztrans := proc(ex, s) ts_transform(ex, [s], invztrans) end proc:
