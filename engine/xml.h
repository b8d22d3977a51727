#pragma once
// XML on pugixml: a size-capped parser without entity processing, and a writer whose output
// form is fully ours (no declaration, indentation, self-closed empty elements, attributes in
// insertion order).
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace engine {

struct XmlWriteStyle {
  std::string indent = "  ";
  std::string newline = "\n";
  bool spaceBeforeSelfClose = true;  ///< "<a />" rather than "<a/>"
};

std::string writeXml(const pugi::xml_node& root, const XmlWriteStyle& style = {});

/// Null when the text is larger than maxBytes or is not well-formed. Only the five predefined
/// entities and character references are decoded; document types are skipped, never expanded.
std::unique_ptr<pugi::xml_document> parseXml(std::string_view text, size_t maxBytes = 1 << 20);

}  // namespace engine
