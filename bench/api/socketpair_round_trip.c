/* The floor of a synchronous call between two processes: a raw round trip
 * of |size| bytes over a Unix socketpair, the child echoing what it reads.
 * Prints one JSON line: the median latency of one round trip and the CPU
 * time both processes spent per round trip.
 *
 *   socketpair_round_trip [round_trips] [size]
 */

#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static int full_io(int fd, char* buf, size_t n, int writing) {
  while (n) {
    ssize_t r = writing ? write(fd, buf, n) : read(fd, buf, n);
    if (r <= 0)
      return 0;
    buf += r;
    n -= (size_t)r;
  }
  return 1;
}

static double cpu_now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

static double wall_now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

static int by_value(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
  int trips = argc > 1 ? atoi(argv[1]) : 20000;
  size_t size = argc > 2 ? (size_t)atoi(argv[2]) : 64;
  int fds[2];
  if (trips <= 0 || size == 0 || socketpair(AF_UNIX, SOCK_STREAM, 0, fds)) {
    perror("socketpair_round_trip");
    return 1;
  }
  char* buf = calloc(1, size);
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    double start = -1;
    while (full_io(fds[1], buf, size, 0)) {
      if (start < 0)
        start = cpu_now();
      if (!full_io(fds[1], buf, size, 1))
        break;
    }
    /* Our CPU time since the first request, for the parent. */
    double used = cpu_now() - (start < 0 ? 0 : start);
    ssize_t unused = write(fds[1], &used, sizeof used);
    (void)unused;
    _exit(0);
  }
  close(fds[1]);
  int warmup = trips / 10 + 1;
  for (int i = 0; i < warmup; ++i) {
    if (!full_io(fds[0], buf, size, 1) || !full_io(fds[0], buf, size, 0))
      return 1;
  }
  double* lat = malloc(sizeof(double) * (size_t)trips);
  double cpu_start = cpu_now();
  for (int i = 0; i < trips; ++i) {
    double t = wall_now();
    if (!full_io(fds[0], buf, size, 1) || !full_io(fds[0], buf, size, 0))
      return 1;
    lat[i] = wall_now() - t;
  }
  double parent_cpu = cpu_now() - cpu_start;
  shutdown(fds[0], SHUT_WR);
  double child_cpu = 0;
  if (!full_io(fds[0], (char*)&child_cpu, sizeof child_cpu, 0))
    child_cpu = 0;
  waitpid(child, NULL, 0);
  /* The child's figure includes the warm-up trips; scale it to ours. */
  child_cpu *= (double)trips / (trips + warmup - 1);
  qsort(lat, (size_t)trips, sizeof(double), by_value);
  printf("{\"median_us\": %.3f, \"cpu_us\": %.3f, \"trips\": %d, \"size\": %zu}\n",
         lat[trips / 2] * 1e6, (parent_cpu + child_cpu) / trips * 1e6, trips,
         size);
  return 0;
}
