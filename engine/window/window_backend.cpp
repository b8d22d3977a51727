/*
 * Runs an SDL window as the engine's backend and as one of its input sources. open() builds
 * window, renderer, text and drawer in that order and registers with the engine last; close()
 * takes them down in reverse and also cleans up after a failed open(). feed() drains SDL's event
 * queue into the input sink, while render() draws and presents. Both sides share the drawing size
 * in width_ and height_: pointer positions are scaled to it and flipped to y up, and overlays get
 * them flipped back to y down. Held keys and touches are remembered between events so that losing
 * focus can release them.
 */
#include "engine/window/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen.h"
#include "engine/window/overlays.h"
#include "engine/window/text.h"

namespace engine::window {

// Matching is done in lower case and anywhere in the string, so "LLVMpipe (128 bits)" counts. An
// empty name matches no word and gives false, which lets createRenderer() keep an accelerated
// renderer that isn't OpenGL.
bool isSoftwareOpenGl(std::string_view glRenderer) {
  std::string name(glRenderer);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can have.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // Mesa's CPU rasterisers, and the stand-in driver of a virtual machine without a GPU.
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

namespace {

// The OpenGL renderer string of the current context; empty when the renderer draws otherwise.
std::string openGlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  // The search accepts SDL's "opengl" and "opengles2" alike. Without a current context glGetString
  // has nothing to describe, so that case ends here too.
  if (std::string_view(info.name).find("opengl") == std::string_view::npos || !SDL_GL_GetCurrentContext())
    return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

WindowBackend::WindowBackend() = default;

// close() reaches into the engine through a raw pointer, so the engine must outlive a window that
// is still open.
WindowBackend::~WindowBackend() {
  close();
}

// Looks at the environment only and connects to nothing; a variable that is set but empty counts
// as missing.
bool WindowBackend::displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

bool WindowBackend::open(Engine& engine, const WindowOptions& o, std::string& error) {
  // Opening again while open starts afresh instead of leaking the earlier window and its
  // registration.
  close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  // Set as soon as SDL has started, so that close() balances the start on the failure paths below
  // as well.
  sdlStarted_ = true;
  // Touch arrives as finger events; SDL's mouse copies of them would click twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL reads this hint when a texture is created, so it has to be set before any text or sprite
  // texture exists.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(64, o.width), std::max(36, o.height), flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  if (!createRenderer(o, error)) {
    close();
    return false;
  }
  // On a high-density display this is larger than the window: 1280x720 points may be 2560x1440
  // pixels. Drawing and the engine's screen size use the pixels.
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0)
    engine.app().displayRefreshRate = mode.refresh_rate;
  text_ = std::make_unique<TextRenderer>();
  text_->open(renderer_, o.fontFolders);  // without fonts the game still runs, texts are skipped
  drawer_ = std::make_unique<FrameDrawer>(renderer_, *text_);

  // Kept null until nothing can fail any more; close() after a failed open() therefore leaves the
  // engine's backend and input sources alone.
  engine_ = &engine;
  engine.app().screenWidth = width_;
  engine.app().screenHeight = height_;
  engine.setBackend(this);
  Input::of(engine).addSource(this);
  SDL_StartTextInput();
  return true;
}

// Tries the accelerated renderer first unless software was asked for, then falls back to SDL's
// software one. The reason for the fallback is gathered in why and ends up in the logged name, as
// in "software (asked for)".
bool WindowBackend::createRenderer(const WindowOptions& o, std::string& error) {
  std::string why = o.softwareRenderer ? "asked for" : "";
  if (!o.softwareRenderer) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    const std::string gl = renderer_ ? openGlRendererName(renderer_) : "";
    // The OpenGL name can only be read from a living renderer, so one is created, questioned and
    // perhaps destroyed again. It must go before the fallback, since a window takes one renderer
    // at a time.
    if (renderer_ && !o.keepAccelerated && isSoftwareOpenGl(gl)) {
      // OpenGL on the CPU costs several times what our own painter does, in time and memory.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      why = "OpenGL here is " + gl + ", a CPU rasteriser";
    } else if (renderer_) {
      SDL_RendererInfo info;
      SDL_GetRendererInfo(renderer_, &info);
      rendererName_ =
          std::string(info.name ? info.name : "accelerated") + (gl.empty() ? "" : " (" + gl + ")");
    } else {
      why = std::string("no accelerated renderer: ") + SDL_GetError();
    }
  }
  if (!renderer_) {
    // The window's pixels go straight to the display; SDL would otherwise present them
    // through an OpenGL texture, the very cost this path avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    rendererName_ = "software (" + why + ")";
  }
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  // Asked of the renderer itself rather than taken from the options; draw() relies on it to choose
  // painting into the window's surface.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  log::info("window: drawing with the " + rendererName_ + " renderer");
  return true;
}

// Each step checks its own member, so this works after a partial open(), or twice in a row. The
// engine is detached first, before anything it could call into disappears.
void WindowBackend::close() {
  if (engine_) {
    if (auto* in = engine_->service<Input>()) in->removeSource(this);
    // A backend that was installed after this one stays in place.
    if (engine_->backend() == this) engine_->setBackend(nullptr);
    engine_ = nullptr;
  }
  drawer_.reset();
  text_.reset();  // textures go before their renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlStarted_ = false;
  software_ = false;
  rendererName_.clear();
  heldKeys_.clear();
  touches_.clear();
}

void WindowBackend::feed(InputSink& sink, double) {
  if (!window_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(&e, sink);
}

void WindowBackend::handleEvent(const void* raw, InputSink& sink) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_QUIT:
      if (engine_) engine_->quit();
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(e.window.event, sink);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so holding a key gives one press and one release.
      if (!e.key.repeat) handleKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, sink);
      break;
    case SDL_TEXTINPUT:
      sink.addText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      sink.movePointer(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      handlePointer(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                    e.type == SDL_MOUSEBUTTONDOWN, sink);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touch coordinates are 0..1 of the window.
      int winW = 1, winH = 1;
      // SDL's 0..1 values become window points here, then toScreen() makes them pixels. With a
      // 1280x720 window drawn at 2560x1440, (0.5, 0.25) becomes (640, 180) and then (1280, 1080).
      SDL_GetWindowSize(window_, &winW, &winH);
      Vec2 p = toScreen(e.tfinger.x * static_cast<float>(winW), e.tfinger.y * static_cast<float>(winH));
      handleFinger(static_cast<std::int64_t>(e.tfinger.fingerId), p,
                   e.type == SDL_FINGERDOWN ? 1
                   : e.type == SDL_FINGERUP ? -1
                                            : 0,
                   sink);
      break;
    }
    default:
      break;
  }
}

// The lower bounds of 1 keep a window reporting zero size from dividing by zero.
Vec2 WindowBackend::toScreen(float x, float y) const {
  int winW = 1, winH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  float sx = static_cast<float>(width_) / static_cast<float>(std::max(1, winW));
  float sy = static_cast<float>(height_) / static_cast<float>(std::max(1, winH));
  return Vec2{x * sx, static_cast<float>(height_) - y * sy};
}

void WindowBackend::handleWindowEvent(int windowEvent, InputSink& sink) {
  // The window's surface may have been remade or lost its pixels: draw it whole next frame.
  if (drawer_) drawer_->forgetRetained();
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Read again from the renderer because the event carries window points, not drawing pixels.
      SDL_GetRendererOutputSize(renderer_, &width_, &height_);
      if (engine_) {
        engine_->app().screenWidth = width_;
        engine_->app().screenHeight = height_;
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // The engine hears only of changes. hasFocus_ starts out true, so the first gain after
      // start-up passes silently.
      if (!hasFocus_ && engine_) engine_->setFocus(true);
      hasFocus_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys and fingers held while focus leaves never see their release: let go of them now.
      liftAllFingers(sink);
      for (const auto& k : heldKeys_) sink.setKey(k, false);
      heldKeys_.clear();
      if (engine_) Input::of(*engine_).keyBindings().releaseAll(sink);
      if (hasFocus_ && engine_) engine_->setFocus(false);
      hasFocus_ = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!paused_ && engine_) engine_->setPaused(true);
      // Besides pausing the engine, this flag makes render() skip its drawing until the window is
      // restored or maximised.
      paused_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (paused_ && engine_) engine_->setPaused(false);
      paused_ = false;
      break;
    default:
      break;
  }
}

void WindowBackend::handleKey(int keyCode, bool down, InputSink& sink) {
  const SDL_Keycode k = keyCode;
  std::string name = SDL_GetKeyName(k);
  if (!name.empty()) {
    sink.setKey(name, down);
    // Erasing before adding keeps each name in the list once, with the latest press last. The
    // bindings below read the list, so it must be up to date before they run.
    std::erase(heldKeys_, name);
    if (down) heldKeys_.push_back(name);
  }
  // Checked apart from the name, so a key SDL has no name for can still act as back. SDLK_AC_BACK
  // is what Android's back button sends.
  if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) sink.setBackKey(down);
  if (engine_ && !name.empty()) Input::of(*engine_).keyBindings().apply(name, heldKeys_, sink);
}

void WindowBackend::handlePointer(Vec2 screen, bool down, InputSink& sink) {
  if (down && engine_ &&
      overlayPress(*engine_, {screen.x, static_cast<float>(height_) - screen.y}, width_, height_)) {
    overlayHasPointer_ = true;
    return;
  }
  // The release goes wherever the press went, even if the overlay has closed or the pointer has
  // left it meanwhile.
  if (!down && overlayHasPointer_) {
    overlayHasPointer_ = false;
    return;
  }
  sink.setPointer(screen, down);
}

// phase is 1 for down, 0 for a move and -1 for a lift.
void WindowBackend::handleFinger(std::int64_t finger, Vec2 p, int phase, InputSink& sink) {
  auto it =
      std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.finger == finger; });
  if (phase > 0) {
    // A second down from a known finger reuses its touch, so one finger never holds two ids.
    if (it == touches_.end()) {
      touches_.push_back({finger, nextTouchId_, p, false});
      // Ids run from 1 to 1000000 and then start at 1 again.
      nextTouchId_ = nextTouchId_ >= 1000000 ? 1 : nextTouchId_ + 1;
      it = touches_.end() - 1;
    }
    it->last = p;
    if (engine_ && overlayPress(*engine_, {p.x, static_cast<float>(height_) - p.y}, width_, height_)) {
      // The touch stays in the list so that its later moves and its lift are recognised and kept
      // from the game.
      it->overlay = true;
      return;
    }
    sink.setTouch(it->id, p, true);
    return;
  }
  if (it == touches_.end()) return;  // a finger seen only after it went down
  if (!it->overlay) sink.setTouch(it->id, p, phase == 0);
  it->last = p;
  if (phase < 0) touches_.erase(it);
}

// Touches on an overlay were never reported as pressed, so no release is sent for them. With the
// list empty, a late lift from any of these fingers is ignored by handleFinger().
void WindowBackend::liftAllFingers(InputSink& sink) {
  for (const Touch& t : touches_)
    if (!t.overlay) sink.setTouch(t.id, t.last, false);
  touches_.clear();
}

void WindowBackend::draw(Engine& engine) {
  if (!renderer_) return;
  // The software renderer draws into the window's surface, a new one after each resize.
  if (software_) drawer_->painter().drawDirectlyInto(SDL_GetWindowSurface(window_));
  drawer_->draw(engine, width_, height_);
}

void WindowBackend::render(Engine& engine) {
  if (!renderer_) return;
  // Nobody sees a minimised window: the game goes on, its drawing waits.
  if (paused_) return;
  draw(engine);
  SDL_RenderPresent(renderer_);
}

bool WindowBackend::screenshotNow(Engine& engine, const std::string& path) {
  if (!renderer_) {
    screenshotError_ = "no window is open";
    log::error("window: screenshot " + path + ": " + screenshotError_);
    return false;
  }
  // A presented frame's contents can't be relied on, so the frame is drawn anew and read back
  // before it is presented. Unlike render(), this also draws while minimised.
  draw(engine);
  bool ok = writeScreenshot(path);
  SDL_RenderPresent(renderer_);
  return ok;
}

bool WindowBackend::writeScreenshot(const std::string& path) {
  // An empty string from writePng means success, and storing it also clears the error of an
  // earlier attempt.
  screenshotError_ = writePng(renderer_, width_, height_, path);
  if (!screenshotError_.empty()) {
    log::error("window: screenshot " + path + ": " + screenshotError_);
    return false;
  }
  log::info("window: screenshot written to " + path);
  return true;
}

}  // namespace engine::window
