// The kernel process (tskernel_host), started by the kernel library with its socket on
// descriptor 3.
#include "kernel_host.h"

int main(int argc, char** argv) { return tskernel::run_kernel_host(argc, argv); }
