/*
 * Turns extensionless asset paths into files under one root folder and shares the loaded results
 * through a cache. A load looks in the cache first, then checks the path, finds the file and reads
 * it; JSON goes through the text loader, so both forms end up cached. Only successes are stored: a
 * failed load warns and is tried again at the next request.
 */
#include "engine/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
constexpr const char* kExtensions[] = {".json", ".csv", ".txt", ".xml", ".bytes", ".png", ".wav", ""};

// These types serve only as cache keys. They keep the text and the parsed JSON of one path apart,
// as each entry is cast back to its type without a check.
struct TextTag {};
struct JsonTag {};
}  // namespace

Resources::Resources(std::string assetsFolder) : root_(std::move(assetsFolder)) {}

std::string Resources::assetsFolderProblem(const std::string& folder) {
  std::error_code ec;
  if (!fs::exists(folder, ec)) return "does not exist";
  if (!fs::is_directory(folder, ec)) return "is not a folder";
  // On an error is_empty() returns false and sets ec, so ec is tested as well; otherwise an
  // unreadable folder would pass as usable.
  if (fs::is_empty(folder, ec) || ec) return ec ? "cannot be read: " + ec.message() : "is empty";
  return {};
}

std::string Resources::findAssetsFolder(const std::string& explicitFolder,
                                        const std::string& executablePath) {
  std::error_code ec;
  if (!explicitFolder.empty())
    return assetsFolderProblem(explicitFolder).empty() ? explicitFolder : std::string();
  if (!executablePath.empty()) {
    auto beside = fs::path(executablePath).parent_path() / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
  }
  return sourceAssetsFolder();
}

std::string Resources::sourceAssetsFolder() {
  return AURACLASH_SOURCE_ASSETS;
}

bool Resources::validPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view seg =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Checks each piece between slashes: "ui/../x" fails at its second segment, and "a//b" at the
    // empty one between the slashes.
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Resources::resolve(std::string_view path) const {
  if (!validPath(path)) return {};
  std::error_code ec;
  for (const char* ext : kExtensions) {
    // The extension is appended, not replaced, so a dotted name such as "map.v2" leads to
    // "map.v2.json".
    fs::path p = fs::path(root_) / (std::string(path) + ext);
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

void Resources::warnMissing(const std::string& path, const char* why) const {
  log::warning("resource '" + path + "' not loaded: " + why);
}

std::shared_ptr<const std::string> Resources::loadText(const std::string& path) {
  auto key = std::make_pair(std::type_index(typeid(TextTag)), path);
  if (auto it = cache_.find(key); it != cache_.end())
    return std::static_pointer_cast<const std::string>(it->second);
  if (!validPath(path)) {
    warnMissing(path, "invalid path");
    return nullptr;
  }
  std::string file = resolve(path);
  if (file.empty()) {
    warnMissing(path, "not found");
    return nullptr;
  }
  // Binary mode keeps the bytes as stored, line endings included.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file is no failure: copying nothing marks ss as failed, not in, and the result is an
  // empty text.
  if (!in && !in.eof()) {
    warnMissing(path, "read error");
    return nullptr;
  }
  auto text = std::make_shared<const std::string>(ss.str());
  // The cache holds pointers to non-const void, so const is cast away for storage and put back on
  // each hit.
  cache_[key] = std::const_pointer_cast<std::string>(text);
  return text;
}

std::shared_ptr<const nlohmann::json> Resources::loadJson(const std::string& path) {
  auto key = std::make_pair(std::type_index(typeid(JsonTag)), path);
  if (auto it = cache_.find(key); it != cache_.end())
    return std::static_pointer_cast<const nlohmann::json>(it->second);
  auto text = loadText(path);
  if (!text) return nullptr;
  // With exceptions switched off, a syntax error comes back as a discarded value, tested below.
  auto parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    log::warning("resource '" + path + "' is not valid JSON");
    return nullptr;
  }
  auto value = std::make_shared<nlohmann::json>(std::move(parsed));
  cache_[key] = value;
  return value;
}

std::vector<std::string> Resources::list(const std::string& folder) const {
  std::vector<std::string> out;
  // An empty folder means the whole root, though validPath() would refuse it.
  if (!folder.empty() && !validPath(folder)) return out;
  std::error_code ec;
  fs::path base = fs::path(root_) / folder;
  if (!fs::is_directory(base, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(base, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file()) continue;
    // Taken from the root, not from the listed folder, so the results can be passed straight to a
    // load: listing "ui" yields "ui/Popup". Files that differ only in extension give the same
    // entry more than once.
    fs::path rel = fs::relative(it->path(), fs::path(root_), ec);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

size_t Resources::unloadUnused() {
  size_t dropped = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A count of one means that the cache is the sole owner. An asset held by another cached asset
    // survives until its holder is gone, which can take a further call.
    if (it->second.use_count() == 1) {
      it = cache_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

}  // namespace engine
