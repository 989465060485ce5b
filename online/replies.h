#pragma once
// Reading the small documents and replies the online services fetch: XML
// without a document type or entities of its own, and whole numbers as the
// documents write them.
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace bv {

// Replies larger than this are not ours.
inline constexpr size_t kMaxReplyBytes = 64 * 1024;

// Parses body into doc. Refuses a body over maxBytes and any document type
// declaration, so no entity of the reply's own is ever expanded.
bool parseReplyXml(const std::string& body, pugi::xml_document& doc,
                   size_t maxBytes = kMaxReplyBytes);

// The attribute id of the first element of that name anywhere in the
// document; "" when there is none.
std::string idOf(const pugi::xml_document& doc, const char* element);

// The whole number a text starts with, as the documents' readers take it:
// blanks around it are ignored, a sign may lead, and what follows the digits
// is dropped ("12.7" is 12). Nothing when no digit leads. Values beyond
// +-1e9 are held there.
std::optional<int64_t> wholeNumber(const std::string& text);

}  // namespace bv
