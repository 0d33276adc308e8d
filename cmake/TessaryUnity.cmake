# Unity builds (CMAKE_UNITY_BUILD, the ci preset) compile a target's sources in batches, one
# translation unit each. The sources below define file-local names that clash with a neighbour's
# (helpers in anonymous namespaces, constants, using-declarations) and are compiled on their own.
# Found by compiling every batch; a new clash fails the ci build with "redefinition of ..." or
# "... is ambiguous": add the file named in the first error here.

# ts_unity_apart(<target> <source paths relative to the top folder>...)
function(ts_unity_apart target)
  if(NOT TARGET ${target})
    return()
  endif()
  list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

ts_unity_apart(bessel packs/bessel/src/drivers.cpp packs/bessel/src/k_bknu.cpp
  packs/bessel/src/k_continuation.cpp packs/bessel/src/kernels.cpp
  packs/bessel/src/large_order_k.cpp packs/bessel/src/uniform_expansions.cpp)
ts_unity_apart(bessel_tests packs/bessel/tests/table_test.cpp)
ts_unity_apart(calccore engine/legacy/compiler/src/translate_plot.cpp
  engine/legacy/compiler/src/translate_programs.cpp
  engine/legacy/compiler/src/translate_range_definition.cpp
  engine/legacy/compiler/src/units_identifiers.cpp engine/legacy/compiler/src/units_lists.cpp
  engine/legacy/compiler/src/units_post_passes.cpp
  engine/legacy/compiler/src/units_special_cases.cpp
  engine/legacy/compiler/src/units_special_forms.cpp)
ts_unity_apart(calccore10 engine/compiler/closure/src/operator_rules.cpp
  engine/compiler/deps/src/compile_action.cpp)
ts_unity_apart(calccore10_deps_tests engine/compiler/deps/tests/environments_test.cpp)
ts_unity_apart(calccore10_runtime_tests engine/runtime/tests/plain_steps_test.cpp)
ts_unity_apart(calccore_compiler_tests engine/legacy/compiler/tests/range_definition_test.cpp
  engine/legacy/compiler/tests/translate_plot_test.cpp
  engine/legacy/compiler/tests/units_analysis_test.cpp
  engine/legacy/compiler/tests/value_trees_test.cpp)
ts_unity_apart(calccore_server_tests engine/legacy/server/tests/translation_test.cpp)
ts_unity_apart(calcfront10_tests engine/frontend/tests/processor_test.cpp)
ts_unity_apart(collector_tests services/collector/tests/matrix_stream_test.cpp)
ts_unity_apart(fileexchange packs/fileexchange/src/picture_writers.cpp)
ts_unity_apart(fourier packs/fourier/src/mixed_radix_fft.cpp)
ts_unity_apart(fourier_tests packs/fourier/tests/transforms_test.cpp)
ts_unity_apart(graphics packs/graphics/src/files.cpp)
ts_unity_apart(integration packs/integration/src/integration_entries.cpp
  packs/integration/src/kronrod21_complex.cpp)
ts_unity_apart(matrixlib packs/matrixlib/src/qz_iterate.cpp packs/matrixlib/src/rref.cpp)
ts_unity_apart(matrixlib_tests packs/matrixlib/tests/norms_pack_rows_test.cpp)
ts_unity_apart(numlib numlib/src/cls_nn.cpp numlib/src/mat_log.cpp numlib/src/pgn_cmpr.cpp
  numlib/src/sig_pow2.cpp numlib/src/sig_tran.cpp numlib/src/sig_win.cpp numlib/src/wav_gbr.cpp)
ts_unity_apart(numlib_tests numlib/tests/image_classify_sets_test.cpp
  numlib/tests/image_geometry_test.cpp)
ts_unity_apart(odesolvers_tests packs/odesolvers/tests/pde_test.cpp)
ts_unity_apart(oldxfn packs/oldxfn/src/record_table.cpp)
ts_unity_apart(sheetcore sheetcore/document/doc/src/config_lines.cpp
  sheetcore/document/doc/src/printer_settings.cpp
  sheetcore/document/regions/src/picture_region_legacy.cpp
  sheetcore/document/view/src/region_selection.cpp sheetcore/draw/context/src/style_fonts.cpp
  sheetcore/draw/qt/src/simple_dib.cpp sheetcore/draw/qt/src/wmf_player.cpp
  sheetcore/formats/clipboard/src/paste_archived.cpp
  sheetcore/formats/htmlimport/src/html_document_object.cpp
  sheetcore/formats/htmlimport/src/html_page_walk.cpp
  sheetcore/formats/htmlimport/src/html_reader.cpp
  sheetcore/formats/htmlimport/src/html_region_import.cpp
  sheetcore/formats/htmlimport/src/page_files.cpp
  sheetcore/formats/htmlimport/src/html_text_import.cpp
  sheetcore/formats/web/src/html_settings_reader.cpp sheetcore/formats/web/src/web_page_import.cpp
  sheetcore/foundation/app/src/tsry_app.cpp sheetcore/foundation/locators/src/locator.cpp
  sheetcore/foundation/locators/src/web_locator.cpp sheetcore/graphs/plotlimits/src/plot_limits.cpp
  sheetcore/math/cursor/src/node_hit.cpp sheetcore/math/layout/src/layout_programs.cpp
  sheetcore/math/paint/src/calculus_painters.cpp sheetcore/math/paint/src/component_painter.cpp
  sheetcore/math/paint/src/error_box.cpp sheetcore/math/paint/src/notation_painters.cpp
  sheetcore/math/translate/src/request_forms.cpp)
ts_unity_apart(sheetcore_areas_tests sheetcore/document/areas/tests/shadow_list_test.cpp)
ts_unity_apart(sheetcore_docfile_tests sheetcore/formats/docfile/tests/document_body_test.cpp)
ts_unity_apart(sheetcore_eqclip_tests sheetcore/math/eqclip/tests/eq_mathml_test.cpp)
ts_unity_apart(sheetcore_htmlexport_tests sheetcore/formats/htmlexport/tests/html_page_test.cpp)
ts_unity_apart(sheetcore_layout_tests sheetcore/math/layout/tests/layout_operators_test.cpp)
ts_unity_apart(sheetcore_page_tests sheetcore/document/page/tests/printing_test.cpp)
ts_unity_apart(sheetcore_paint_tests sheetcore/math/paint/tests/calculus_painters_test.cpp
  sheetcore/math/paint/tests/layout_paint_agreement_test.cpp
  sheetcore/math/paint/tests/operator_painters_test.cpp
  sheetcore/math/paint/tests/program_notation_painters_test.cpp
  sheetcore/math/paint/tests/reference_sheet_test.cpp
  sheetcore/math/paint/tests/statement_painters_test.cpp)
ts_unity_apart(sheetcore_region_tests sheetcore/math/region/tests/eq_region_zoom_test.cpp)
ts_unity_apart(sheetcore_regions_tests sheetcore/document/regions/tests/window_proxy_test.cpp)
ts_unity_apart(sheetcore_symbolic_tests sheetcore/math/symbolic/tests/symbolic_menu_test.cpp)
ts_unity_apart(solver packs/solver/src/evaluator.cpp packs/solver/src/nlp_solver.cpp
  packs/solver/src/unit_rules.cpp)
ts_unity_apart(solver_tests packs/solver/tests/solver_methods_test.cpp)
ts_unity_apart(statistical packs/statistical/src/density_kernels.cpp
  packs/statistical/src/histogram.cpp packs/statistical/src/interp.cpp
  packs/statistical/src/kernel_smooth.cpp packs/statistical/src/linear_fits.cpp
  packs/statistical/src/loess_fit.cpp packs/statistical/src/regress.cpp
  packs/statistical/src/regress_eval.cpp packs/statistical/src/variance_correlation.cpp
  packs/statistical/src/variates_discrete.cpp)
ts_unity_apart(statistical_tests packs/statistical/tests/nist_linear_test.cpp
  packs/statistical/tests/random_samples_test.cpp
  packs/statistical/tests/rejection_samplers_test.cpp)
ts_unity_apart(symbridge symbolic/src/list_writer.cpp)
ts_unity_apart(tscom_tests platform/com/tests/variant_tests.cpp)
ts_unity_apart(tsgc values/gc/src/stress.cpp)
ts_unity_apart(tsregistry platform/registry/src/name_index.cpp)
ts_unity_apart(tsregistry_tests platform/registry/tests/hive_tree_test.cpp
  platform/registry/tests/registry_api_test.cpp)
ts_unity_apart(tsrycalc_support_tests tools/tsrycalc/tests/engine_faults_test.cpp)
ts_unity_apart(valueops values/ops/src/list_access_sort.cpp values/ops/src/powers_roots.cpp
  values/ops/src/replacer_matching.cpp)
ts_unity_apart(valuetemplates values/templates/src/template_reader.cpp)
ts_unity_apart(xfn packs/xfn/src/array_refs_write.cpp packs/xfn/src/logical.cpp
  packs/xfn/src/statistics_mode.cpp packs/xfn/src/summation_loops.cpp
  packs/xfn/src/summation_vectors.cpp packs/xfn/src/united_values.cpp
  packs/xfn/src/components.cpp)
ts_unity_apart(xfn_tests packs/xfn/tests/combinatorics_test.cpp packs/xfn/tests/erf_test.cpp
  packs/xfn/tests/exp_log_test.cpp packs/xfn/tests/inverse_trig_test.cpp
  packs/xfn/tests/statistics_test.cpp)
ts_unity_apart(xfncall_support tools/xfncall/src/value_printer.cpp)
ts_unity_apart(xfnutils_tests values/tests/complex_helpers_test.cpp values/tests/vectorize_test.cpp)

# Defines GC_THREADS before including the collector's header: a batch neighbour would include it
# first without the definition (or inherit the definition).
ts_unity_apart(calccore10 engine/runtime/src/evaluation_stack.cpp)
ts_unity_apart(calccore10_runtime_tests engine/runtime/tests/engine_limits_test.cpp)
