// The floor of a frame on this machine: an SDL2 OpenGL window of the game's size that clears
// and swaps at most 100 times a second (retrace wait on, short sleeps like the game's cap), and
// prints the same figures as the game when PLONDER_FRAME_STATS is set. SIGUSR1 prints a
// reading; SIGTERM ends it.
//   clear-swap [WIDTH HEIGHT]
#include <SDL.h>
#include <SDL_opengl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
volatile std::sig_atomic_t g_reading = 0;
volatile std::sig_atomic_t g_stop = 0;

double milliseconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

void print(const char* when, long frames) {
  std::fprintf(stderr, "frame-stats: %s frames=%ld cpu_ms=%.1f wall_ms=%.1f\n", when, frames,
               milliseconds(CLOCK_PROCESS_CPUTIME_ID), milliseconds(CLOCK_MONOTONIC));
}
}  // namespace

int main(int argc, char** argv) {
  const int w = argc > 2 ? std::atoi(argv[1]) : 800, h = argc > 2 ? std::atoi(argv[2]) : 600;
  std::signal(SIGUSR1, [](int) { g_reading = 1; });
  std::signal(SIGTERM, [](int) { g_stop = 1; });
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_Window* win =
      SDL_CreateWindow("clear-swap", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_OPENGL);
  if (!win) return 1;
  SDL_GLContext ctx = SDL_GL_CreateContext(win);
  if (!ctx) return 1;
  SDL_GL_SetSwapInterval(1);
  const bool stats = std::getenv("PLONDER_FRAME_STATS") != nullptr;
  long frames = 0;
  double last = milliseconds(CLOCK_MONOTONIC);
  while (!g_stop) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) g_stop = 1;
    glClearColor(0.1f, 0.3f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(win);
    ++frames;
    if (g_reading && stats) {
      g_reading = 0;
      print("reading", frames);
    }
    while (milliseconds(CLOCK_MONOTONIC) - last < 10.0) SDL_Delay(1);
    last = milliseconds(CLOCK_MONOTONIC);
  }
  if (stats) print("exit", frames);
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
