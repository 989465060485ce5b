/*
 * Loads a fetched reply into the caller's XML document, which idOf can then search, and reads
 * capped whole numbers from text; no state is kept between calls.
 */
#include "online/replies.h"

#include <algorithm>
#include <cctype>

namespace bv {

bool parseReplyXml(const std::string& body, pugi::xml_document& doc, size_t maxBytes) {
    if (body.size() > maxBytes) return false;
    // pugixml never expands entities beyond the predefined ones, but a reply
    // that declares a document type is not one of ours.
    std::string lower(body.substr(0, std::min<size_t>(body.size(), maxBytes)));
    // Lowercased because the search below must also find spellings such as "<!DocType". Only this
    // copy changes; the parser gets the original body.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.find("<!doctype") != std::string::npos || lower.find("<!entity") != std::string::npos)
        return false;
    pugi::xml_parse_result r =
        doc.load_buffer(body.data(), body.size(), pugi::parse_default & ~pugi::parse_doctype);
    return bool(r) && doc.document_element();
}

std::string idOf(const pugi::xml_document& doc, const char* element) {
    pugi::xml_node n =
        doc.find_node([element](pugi::xml_node x) { return std::string(x.name()) == element; });
    return n ? n.attribute("id").value() : "";
}

std::optional<int64_t> wholeNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // A sign counts only with a digit right after it: "-7" is -7, while "-" and "- 7" give
    // nothing.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    constexpr int64_t kCap = 1'000'000'000;
    int64_t n = 0;
    // Capped after every digit, so n * 10 + 9 stays near 1e10 at most and cannot overflow, however
    // long the text is.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        n = std::min(kCap, n * 10 + (text[i] - '0'));
    return negative ? -n : n;
}

}  // namespace bv
