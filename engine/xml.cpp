/*
 * Writes a pugixml tree as text by recursive descent, appending to one string, and parses text
 * into a tree that the caller owns. Text and attribute values are escaped on the way out, and
 * nodes other than elements and text leave nothing of their own. No state is kept between calls.
 */
#include "engine/xml.h"

namespace engine {
namespace {
// Double quotes are escaped only in attribute values, because the writer delimits those with them;
// in text they stay as they are.
void escape(std::string& out, const char* s, bool attribute) {
  for (; *s; ++s) {
    switch (*s) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        if (attribute) {
          out += "&quot;";
        } else {
          out += '"';
        }
        break;
      default:
        out += *s;
    }
  }
}

void writeNode(std::string& out, const pugi::xml_node& n, const XmlWriteStyle& st, int depth) {
  auto pad = [&] {
    for (int i = 0; i < depth; ++i) out += st.indent;
  };
  if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
    escape(out, n.value(), false);
    return;
  }
  if (n.type() != pugi::node_element) return;
  pad();
  out += '<';
  out += n.name();
  for (auto a : n.attributes()) {
    out += ' ';
    out += a.name();
    out += "=\"";
    escape(out, a.value(), true);
    out += '"';
  }
  if (!n.first_child()) {
    out += st.spaceBeforeSelfClose ? " />" : "/>";
    return;
  }
  // An element holding only text stays on one line.
  if (n.first_child() == n.last_child() && n.first_child().type() == pugi::node_pcdata) {
    out += '>';
    escape(out, n.first_child().value(), false);
  } else {
    out += '>';
    for (auto c : n.children()) {
      // Text among child elements gets a line break before it but no indentation, as writeNode
      // returns for text before it pads.
      out += st.newline;
      writeNode(out, c, st, depth + 1);
    }
    out += st.newline;
    pad();
  }
  out += "</";
  out += n.name();
  out += '>';
}
}  // namespace

std::string writeXml(const pugi::xml_node& root, const XmlWriteStyle& style) {
  std::string out;
  pugi::xml_node n = root;
  // A document stands for its first element child; one without any gives an empty node, which
  // writes an empty string.
  if (n.type() == pugi::node_document)
    n = n.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; });
  writeNode(out, n, style, 0);
  return out;
}

std::unique_ptr<pugi::xml_document> parseXml(std::string_view text, size_t maxBytes) {
  if (text.size() > maxBytes) return nullptr;
  auto doc = std::make_unique<pugi::xml_document>();
  // White space is kept only where it is an element's sole content; between elements it is
  // dropped.
  unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_doctype;
  // load_buffer works on its own copy, so the returned tree does not depend on the caller's text.
  auto result = doc->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!result || !doc->document_element()) return nullptr;
  return doc;
}

}  // namespace engine
