// A loadable module for the loader tests.
extern "C" {

__attribute__((visibility("default"))) int ts_testmod_answer() { return 42; }

__attribute__((visibility("default"))) int ts_testmod_counter = 0;

}
