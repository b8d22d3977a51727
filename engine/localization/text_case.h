#pragma once
// Culture-aware casing of UTF-8 text through ICU. locale is an ICU locale id ("vi", "tr_TR");
// an empty one means the root locale.
#include <string>
#include <string_view>

namespace engine {

std::string upperCase(std::string_view text, const std::string& locale);
std::string lowerCase(std::string_view text, const std::string& locale);
/// Each word a capital followed by lower case: the title casing of the lower-cased text.
std::string titleCase(std::string_view text, const std::string& locale);
/// The first character upper-cased, the rest unchanged.
std::string upperFirst(std::string_view text, const std::string& locale);

}  // namespace engine
