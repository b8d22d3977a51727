#pragma once
// Assets by path: "DataTable/ConfigAI", no extension, '/'-separated, relative to the assets folder.
// Paths with "..", a leading '/', a backslash or empty segments are refused. A missing asset or
// one of the wrong type gives null and a warning. Loaded assets are cached until unloadUnused().
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

class Resources {
 public:
  explicit Resources(std::string assetsFolder);

  /// An explicit folder when it is a usable one (see assetsFolderProblem), else empty; without
  /// one, the folder next to the executable, then the source tree's.
  static std::string findAssetsFolder(const std::string& explicitFolder,
                                      const std::string& executablePath = "");
  /// Why a folder cannot serve as the assets folder ("does not exist", "is not a folder", "is
  /// empty"); empty when it can.
  static std::string assetsFolderProblem(const std::string& folder);
  /// The source tree's assets folder, fixed at build time.
  static std::string sourceAssetsFolder();

  const std::string& root() const { return root_; }
  static bool validPath(std::string_view path);
  /// The file for an asset path (any known extension), or empty.
  std::string resolve(std::string_view path) const;
  bool exists(std::string_view path) const { return !resolve(path).empty(); }

  std::shared_ptr<const std::string> loadText(const std::string& path);
  /// Parsed JSON (comments are refused); null on a missing file or a parse error.
  std::shared_ptr<const nlohmann::json> loadJson(const std::string& path);
  /// Every asset path below a folder ("ui/Popup"), without extensions, sorted.
  std::vector<std::string> list(const std::string& folder) const;

  template <typename T>
  using Loader = std::function<std::shared_ptr<T>(Resources&, const std::string& path)>;

  template <typename T>
  void registerLoader(Loader<T> loader) {
    loaders_[std::type_index(typeid(T))] =
        [loader](Resources& r, const std::string& p) -> std::shared_ptr<void> { return loader(r, p); };
  }
  template <typename T>
  std::shared_ptr<T> load(const std::string& path) {
    auto key = std::make_pair(std::type_index(typeid(T)), path);
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
    auto loader = loaders_.find(std::type_index(typeid(T)));
    if (loader == loaders_.end()) {
      warnMissing(path, "no loader for this type");
      return nullptr;
    }
    if (!validPath(path)) {
      warnMissing(path, "invalid path");
      return nullptr;
    }
    auto value = loader->second(*this, path);
    if (!value) return nullptr;
    cache_[key] = value;
    return std::static_pointer_cast<T>(value);
  }

  /// Drops cached assets nobody else holds.
  size_t unloadUnused();

 private:
  void warnMissing(const std::string& path, const char* why) const;
  std::string root_;
  std::map<std::type_index, std::function<std::shared_ptr<void>(Resources&, const std::string&)>> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace engine
