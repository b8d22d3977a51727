#pragma once
// Screen-shape tests that pick layouts: extra-tall phones held sideways and 4:3 tablets.
namespace core {

class ThisPlatform {
 public:
  /// Width / height (single precision) is at least 2.1, on the running app's screen.
  static bool IsIphoneX();
  static bool IsIphoneX(int width, int height);
  /// Height / width (single precision), rounded to 3 decimals with ties to even, is 0.75.
  static bool IsTablet();
  static bool IsTablet(int width, int height);
};

}  // namespace core
