#pragma once
// The SDL2 window: opens a resizable landscape window, turns SDL events into the engine's input
// and application events, draws each frame and writes screenshots. The game code and the frame
// order are the headless run's; only drawing, input sources and audio output differ.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::window {

class Painter;
class TextRenderer;
class FrameDrawer;

struct WindowOptions {
  int width = 1280;  ///< 16:9 by default
  int height = 720;
  std::string title = "Auraclash";
  bool hidden = false;  ///< tests and benchmarks draw without showing the window
  /// SDL's software renderer and our own painter whatever the machine (the same pixels
  /// everywhere, for tests). Otherwise the accelerated renderer, unless its OpenGL runs on the CPU.
  bool softwareRenderer = false;
  /// The accelerated renderer even where its OpenGL runs on the CPU (benchmarks comparing the two).
  bool keepAccelerated = false;
  std::vector<std::string> fontFolders = {"/usr/share/fonts"};
};

/// True when an OpenGL renderer string names a rasteriser that runs on the CPU (llvmpipe…).
bool isSoftwareOpenGl(std::string_view glRenderer);

class WindowBackend final : public Backend, public InputSource {
 public:
  WindowBackend();
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  /// True when an X11 or Wayland display is named in the environment.
  static bool displayAvailable();

  /// Opens the window and hooks into the engine (backend, input source); false with a reason.
  bool open(Engine& engine, const WindowOptions& options, std::string& error);
  void close();
  bool isOpen() const { return window_ != nullptr; }

  void render(Engine& engine) override;
  /// SDL events into the engine's input (called by the input service each frame).
  void feed(InputSink& sink, double unscaledDeltaSeconds) override;

  /// Draws the current state once more and writes it now; false with a logged reason.
  bool screenshotNow(Engine& engine, const std::string& path);
  const std::string& lastScreenshotError() const { return screenshotError_; }

  /// Drawing size in pixels (follows resizes).
  int width() const { return width_; }
  int height() const { return height_; }
  /// Renders one frame's drawing into the renderer without presenting (benchmarks).
  void draw(Engine& engine);
  TextRenderer& text() { return *text_; }
  FrameDrawer& drawer() { return *drawer_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// Which renderer open() picked and why, as logged ("software (OpenGL here is llvmpipe…)").
  const std::string& rendererName() const { return rendererName_; }
  bool softwareRendering() const { return software_; }

 private:
  bool createRenderer(const WindowOptions& options, std::string& error);
  bool writeScreenshot(const std::string& path);
  /// One SDL event, handed to the step below that deals with its kind.
  void handleEvent(const void* sdlEvent, InputSink& sink);
  /// Resizes, focus and minimising (SDL's window event id).
  void handleWindowEvent(int windowEvent, InputSink& sink);
  /// A key went down or up (SDL's key code): the key by name, the back key, the game's bindings.
  void handleKey(int keyCode, bool down, InputSink& sink);
  /// The left mouse button at a screen point; an overlay that is up takes it and its release.
  void handlePointer(Vec2 screen, bool down, InputSink& sink);
  /// Window points to drawing pixels (they differ on high-density screens), y flipped to point up.
  Vec2 toScreen(float x, float y) const;
  /// A finger went down, moved or lifted (SDL's finger id); each finger is a touch of its own.
  void handleFinger(std::int64_t finger, Vec2 screen, int phase, InputSink& sink);
  void liftAllFingers(InputSink& sink);

  struct Touch {
    std::int64_t finger;  // SDL's id
    int id;               // the engine's: small, never -1 (the mouse)
    Vec2 last;
    bool overlay;  // went down on an overlay, which takes it until it lifts
  };

  Engine* engine_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<FrameDrawer> drawer_;
  int width_ = 0, height_ = 0;
  std::string screenshotError_;
  bool sdlStarted_ = false;
  bool software_ = false;
  std::string rendererName_;
  bool hasFocus_ = true;
  bool paused_ = false;
  bool overlayHasPointer_ = false;
  std::vector<std::string> heldKeys_;
  std::vector<Touch> touches_;
  int nextTouchId_ = 1;
};

}  // namespace engine::window
