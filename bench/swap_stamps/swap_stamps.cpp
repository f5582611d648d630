// Preloaded into a program (LD_PRELOAD) to stamp every presented frame: each
// return from SDL_GL_SwapWindow appends the monotonic time in microseconds as
// one line to the file named by SWAP_STAMPS. A line per frame is written at
// once, so a program that ends without running its destructors keeps them.
// Bench tooling only: the runtime never loads it.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using SwapFunction = void (*)(void*);

int StampFile() {
  static int fd = [] {
    const char* name = std::getenv("SWAP_STAMPS");
    return name && *name ? open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
  }();
  return fd;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
  static SwapFunction real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  if (real) real(window);
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%lld\n",
                              static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000);
  if (StampFile() >= 0 && n > 0) {
    ssize_t written = write(StampFile(), line, static_cast<size_t>(n));
    (void)written;
  }
}
