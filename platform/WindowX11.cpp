/*
 * Both functions first look up the X display and window id behind the SDL window and leave
 * everything alone when SDL runs on something other than X11. The fitting one then asks the root
 * window for a window manager and moves and sizes the window itself only if there is none. Built
 * without SDL's X11 driver, they shrink to a no-op and a plain false.
 */
#include "platform/WindowX11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace plat {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
// The X display and window of an SDL window on X11; false elsewhere.
bool x11Window(SDL_Window* window, Display*& dpy, ::Window& xwindow) {
  if (!window) return false;
  SDL_SysWMinfo info;
  // SDL reads the version from the struct, so it must be filled in before the call or the query
  // fails.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return false;
  dpy = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

// A window manager announces itself with this property on the root window.
bool hasWindowManager(Display* dpy) {
  Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  int r = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after,
                             &data);
  // A missing property also yields Success, with type None and no items, so type and count decide.
  bool found = r == Success && type == XA_WINDOW && items == 1;
  if (data) XFree(data);
  return found;
}
}  // namespace
#endif

void fitWindowWithoutManager(SDL_Window* window, bool fullScreen, int windowW, int windowH) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* dpy = nullptr;
  ::Window xwindow = 0;
  if (!x11Window(window, dpy, xwindow) || hasWindowManager(dpy)) return;
  int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect b;
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &b) != 0) return;
  if (fullScreen) {
    XMoveResizeWindow(dpy, xwindow, b.x, b.y, unsigned(b.w), unsigned(b.h));
    XRaiseWindow(dpy, xwindow);
  } else {
    // A 640x480 window on a 1920x1080 display at 0,0 lands at 640,300.
    XMoveResizeWindow(dpy, xwindow, b.x + (b.w - windowW) / 2, b.y + (b.h - windowH) / 2, unsigned(windowW),
                      unsigned(windowH));
  }
  // Waits until the server has handled the requests; False keeps queued events for SDL.
  XSync(dpy, False);
#else
  (void)window;
  (void)fullScreen;
  (void)windowW;
  (void)windowH;
#endif
}

bool pointerOverWindowX11(SDL_Window* window, int& x, int& y) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* dpy = nullptr;
  ::Window xwindow = 0;
  if (!x11Window(window, dpy, xwindow)) return false;
  ::Window root = 0, child = 0;
  int rootX = 0, rootY = 0, winX = 0, winY = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(dpy, xwindow, &root, &child, &rootX, &rootY, &winX, &winY, &mask)) return false;
  x = winX;
  y = winY;
  return true;
#else
  (void)window;
  (void)x;
  (void)y;
  return false;
#endif
}

}  // namespace plat
