/* Runs a program and writes its CPU seconds (user + system), peak resident kilobytes and
 * minor page faults:
 *   child_usage OUT PROGRAM [ARG]...
 * A small process of its own, so the child's peak set does not start from the benchmark's
 * (a peak resident set survives exec). Exit status: the child's, 127 if it could not start. */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fputs("usage: child_usage OUT PROGRAM [ARG]...\n", stderr);
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) return 127;
  FILE* out = fopen(argv[1], "w");
  if (out == NULL) return 127;
  fprintf(out, "%.6f %ld %ld\n",
          (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6,
          usage.ru_maxrss, usage.ru_minflt);
  fclose(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
