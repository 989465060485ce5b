// JSON reading and writing of Value. Reading goes through nlohmann's SAX
// parser, which is iterative, into our own frame stack, so hostile nesting
// never recurses; the depth limit keeps the finished tree (whose destruction
// does recurse) shallow.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/value.h"

namespace bv {

namespace {

constexpr size_t kMaxDepth = 200;

// ---- writing ----------------------------------------------------------------

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence starting at s[i], or 0.
size_t utf8SequenceLength(const std::string& s, size_t i) {
    auto b = [&](size_t k) { return uint8_t(s[k]); };
    uint8_t c = b(i);
    size_t n = s.size() - i;
    if (c < 0x80) return 1;
    auto cont = [&](size_t k) { return k < n && (b(i + k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        uint8_t c1 = b(i + 1);
        if (c == 0xE0 && c1 < 0xA0) return 0;  // overlong
        if (c == 0xED && c1 > 0x9F) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        uint8_t c1 = b(i + 1);
        if (c == 0xF0 && c1 < 0x90) return 0;  // overlong
        if (c == 0xF4 && c1 > 0x8F) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

// Text built in code may hold bytes that are not UTF-8; they are written as
// U+FFFD so the file always reads back.
void writeString(std::string& out, const std::string& s) {
    static const char* kHex = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = uint8_t(s[i]);
        if (c >= 0x80) {
            size_t n = utf8SequenceLength(s, i);
            if (n == 0) {
                appendUtf8(out, 0xFFFD);
                ++i;
            } else {
                out.append(s, i, n);
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += char(c);
                }
        }
        ++i;
    }
    out += '"';
}

void writeReal(std::string& out, double d) {
    if (std::isnan(d)) {
        out += R"({"$real":"nan"})";
        return;
    }
    if (std::isinf(d)) {
        out += d > 0 ? R"({"$real":"inf"})" : R"({"$real":"-inf"})";
        return;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    std::string_view txt(buf, size_t(res.ptr - buf));
    // Shortest form, but always with a point so it reads back as a real.
    size_t e = txt.find('e');
    if (txt.find('.') != std::string_view::npos) {
        out += txt;
    } else if (e == std::string_view::npos) {
        out += txt;
        out += ".0";
    } else {
        out += txt.substr(0, e);
        out += ".0";
        out += txt.substr(e);
    }
}

class Writer {
public:
    explicit Writer(bool pretty) : pretty_(pretty) {}

    std::string take() { return std::move(out_); }

    // inList: nulls and holes inside lists have their own forms.
    void write(const Value& v, bool inList, int depth) {
        switch (v.kind()) {
            case Value::Kind::Undefined:
                out_ += "null";
                return;
            case Value::Kind::Null:
                out_ += inList ? R"({"$null":true})" : "null";
                return;
            case Value::Kind::Bool:
                out_ += v.asBool() ? "true" : "false";
                return;
            case Value::Kind::Int: {
                char buf[32];
                auto res = std::to_chars(buf, buf + sizeof buf, v.asInt());
                out_.append(buf, res.ptr);
                return;
            }
            case Value::Kind::Real:
                writeReal(out_, v.asReal());
                return;
            case Value::Kind::Text:
                writeString(out_, v.asText());
                return;
            case Value::Kind::List:
                writeList(v, depth);
                return;
            case Value::Kind::Map:
                writeMap(v, depth);
                return;
        }
    }

private:
    // A container inside itself cannot be written; the inner reference
    // becomes null instead of looping.
    bool enter(const void* p) {
        for (const void* q : path_)
            if (q == p) return false;
        path_.push_back(p);
        return true;
    }

    void newline(int depth) {
        if (!pretty_) return;
        out_ += '\n';
        out_.append(size_t(depth) * 2, ' ');
    }

    void writeList(const Value& v, int depth) {
        auto list = v.list();
        if (!enter(list.get())) {
            out_ += "null";
            return;
        }
        out_ += '[';
        bool first = true;
        for (const auto& e : *list) {
            if (!first) out_ += ',';
            first = false;
            newline(depth + 1);
            write(e, true, depth + 1);
        }
        if (!first) newline(depth);
        out_ += ']';
        path_.pop_back();
    }

    void writeMap(const Value& v, int depth) {
        auto map = v.map();
        if (!enter(map.get())) {
            out_ += "null";
            return;
        }
        size_t written = 0;
        const std::string* onlyKey = nullptr;
        for (const auto& [k, e] : *map) {
            if (e.isUndefined()) continue;
            ++written;
            onlyKey = &k;
        }
        // A lone '$' key would read back as a tag.
        bool wrap = written == 1 && !onlyKey->empty() && (*onlyKey)[0] == '$';
        if (wrap) {
            out_ += pretty_ ? "{\"$map\": " : "{\"$map\":";
        }
        out_ += '{';
        bool first = true;
        for (const auto& [k, e] : *map) {
            if (e.isUndefined()) continue;
            if (!first) out_ += ',';
            first = false;
            newline(depth + 1);
            writeString(out_, k);
            out_ += pretty_ ? ": " : ":";
            write(e, false, depth + 1);
        }
        if (!first) newline(depth);
        out_ += '}';
        if (wrap) out_ += '}';
        path_.pop_back();
    }

    bool pretty_;
    std::string out_;
    std::vector<const void*> path_;
};

// ---- reading ----------------------------------------------------------------

// Walks the text and notes how far the lexer has read, so errors found by the
// handler (depth, tags) can name a byte offset.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* p = nullptr;
    const char* begin = nullptr;
    size_t* consumed = nullptr;

    reference operator*() const { return *p; }
    CountingIterator& operator++() {
        ++p;
        *consumed = size_t(p - begin);
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const CountingIterator& o) const { return p == o.p; }
    bool operator!=(const CountingIterator& o) const { return p != o.p; }
};

bool isTagKey(const std::string& k) {
    return !k.empty() && k[0] == '$';
}

// Builds Values from parser events. Tags are read when their object closes.
// The one subtlety is the "$map" escape: an object that is the value of a
// leading "$map" key is kept unread ("deferred") until its parent shows
// whether it was the escape (then the object is a literal map) or an ordinary
// map that happens to have a "$map" field (then the object is read normally).
class Builder {
public:
    using json = nlohmann::json;

    explicit Builder(const size_t* consumed) : consumed_(consumed) {}

    bool null() {
        // A bare null in a list is a hole.
        if (!frames_.empty() && frames_.back().list) return add(Value());
        return add(Value::null());
    }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(json::number_integer_t i) { return add(Value(int64_t(i))); }
    bool number_unsigned(json::number_unsigned_t u) { return add(Value(uint64_t(u))); }
    bool number_float(json::number_float_t d, const std::string&) { return add(Value(double(d))); }
    bool string(std::string& s) { return add(Value(std::move(s))); }
    bool binary(json::binary_t&) { return fail("binary data is not JSON"); }

    bool start_array(size_t) {
        if (frames_.size() >= kMaxDepth) return fail("nesting deeper than 200 levels");
        Frame f;
        f.list = std::make_shared<ValueList>();
        frames_.push_back(std::move(f));
        return true;
    }
    bool end_array() {
        Frame f = std::move(frames_.back());
        frames_.pop_back();
        return add(Value(std::move(f.list)));
    }

    bool start_object(size_t) {
        if (frames_.size() >= kMaxDepth) return fail("nesting deeper than 200 levels");
        Frame f;
        f.map = std::make_shared<ValueMap>();
        frames_.push_back(std::move(f));
        return true;
    }
    bool key(std::string& k) {
        Frame& f = frames_.back();
        if (f.deferredChild) {
            // A second key: the leading "$map" was an ordinary field.
            f.deferredChild = false;
            Value& slot = (*f.map)["$map"];
            Value read;
            if (!readNormal(slot.map(), takeDeferred(slot), read)) return false;
            slot = std::move(read);
        }
        f.key = std::move(k);
        return true;
    }
    bool end_object() {
        Frame f = std::move(frames_.back());
        frames_.pop_back();
        if (!frames_.empty()) {
            Frame& parent = frames_.back();
            if (parent.map && parent.map->empty() && parent.key == "$map") {
                parent.deferredChild = true;
                if (f.deferredChild) deferred_.insert(f.map.get());
                return add(Value(f.map));
            }
        }
        Value v;
        if (!readNormal(f.map, f.deferredChild, v)) return false;
        return add(std::move(v));
    }

    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        std::string what = ex.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " prefix.
        if (!what.empty() && what[0] == '[') {
            size_t close = what.find("] ");
            if (close != std::string::npos) what.erase(0, close + 2);
        }
        // position counts the bytes read, the bad one included.
        size_t at = position > 0 ? position - 1 : 0;
        std::string where = "JSON error at byte " + std::to_string(at);
        const std::string lead = "parse error at ";
        size_t colon = what.find(": ");
        if (what.compare(0, lead.size(), lead) == 0 && colon != std::string::npos) {
            where += " (" + what.substr(lead.size(), colon - lead.size()) + ")";
            what.erase(0, colon + 2);
        }
        error_ = where + ": " + what;
        return false;
    }

    const std::string& error() const { return error_; }
    Value& root() { return root_; }

private:
    struct Frame {
        std::shared_ptr<ValueList> list;  // exactly one of list/map is set
        std::shared_ptr<ValueMap> map;
        std::string key;
        bool deferredChild = false;  // the "$map" entry is a deferred object
    };

    bool fail(const std::string& why) {
        // The lexer has just read the token at fault; point at it.
        size_t at = *consumed_ > 0 ? *consumed_ - 1 : 0;
        error_ = "JSON error at byte " + std::to_string(at) + ": " + why;
        return false;
    }

    // Whether the map held in slot had its own "$map" entry deferred.
    bool takeDeferred(const Value& slot) {
        auto m = slot.map();
        return m && deferred_.erase(m.get()) > 0;
    }

    // m read as an ordinary object: maybe a tag, maybe the escape.
    bool readNormal(const std::shared_ptr<ValueMap>& m, bool deferredChild, Value& out) {
        if (deferredChild) {
            Value& slot = (*m)["$map"];
            if (m->size() == 1) return readLiteral(slot.map(), takeDeferred(slot), out);
            Value read;
            if (!readNormal(slot.map(), takeDeferred(slot), read)) return false;
            slot = std::move(read);
        }
        if (m->size() == 1 && isTagKey(m->begin()->first)) return readTag(*m, out);
        out = Value(m);
        return true;
    }

    // m taken as a plain map; only its deferred "$map" entry still needs reading.
    bool readLiteral(const std::shared_ptr<ValueMap>& m, bool deferredChild, Value& out) {
        if (deferredChild) {
            Value& slot = (*m)["$map"];
            Value read;
            if (!readNormal(slot.map(), takeDeferred(slot), read)) return false;
            slot = std::move(read);
        }
        out = Value(m);
        return true;
    }

    bool readTag(const ValueMap& m, Value& out) {
        const auto& [k, v] = *m.begin();
        if (k == "$null") {
            if (!(v.isBool() && v.asBool())) return fail("\"$null\" must be true");
            out = Value::null();
            return true;
        }
        if (k == "$real") {
            if (!v.isText()) return fail("\"$real\" must be text");
            const std::string& t = v.asText();
            if (t == "nan") {
                out = Value(std::numeric_limits<double>::quiet_NaN());
            } else if (t == "inf") {
                out = Value(std::numeric_limits<double>::infinity());
            } else if (t == "-inf") {
                out = Value(-std::numeric_limits<double>::infinity());
            } else {
                return fail("unknown \"$real\" value \"" + t + "\"");
            }
            return true;
        }
        // A "$map" holding an object is always deferred, so this one holds
        // something else.
        if (k == "$map") return fail("\"$map\" must hold a map");
        return fail("unknown tag \"" + k + "\"");
    }

    bool add(Value v) {
        if (frames_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Frame& f = frames_.back();
        if (f.list) {
            f.list->push_back(std::move(v));
        } else {
            // Our own files list keys in order, so appending at the end is
            // the common case; a repeated key keeps the last value.
            ValueMap& m = *f.map;
            if (m.empty() || m.rbegin()->first < f.key) {
                m.emplace_hint(m.end(), std::move(f.key), std::move(v));
            } else {
                m.insert_or_assign(std::move(f.key), std::move(v));
            }
        }
        return true;
    }

    const size_t* consumed_;
    std::vector<Frame> frames_;
    std::unordered_set<const ValueMap*> deferred_;
    Value root_;
    std::string error_;
};

}  // namespace

Result<Value> parseJson(const std::string& text) {
    size_t consumed = 0;
    Builder builder(&consumed);
    CountingIterator first{text.data(), text.data(), &consumed};
    CountingIterator last{text.data() + text.size(), text.data(), &consumed};
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                                       /*strict=*/true, /*ignore_comments=*/false);
    } catch (const std::exception& e) {
        return Result<Value>::fail(std::string("JSON error: ") + e.what());
    }
    if (!ok) {
        std::string why = builder.error();
        if (why.empty()) why = "JSON error at byte " + std::to_string(consumed);
        return Result<Value>::fail(why);
    }
    return std::move(builder.root());
}

std::string toJson(const Value& v, bool pretty) {
    Writer w(pretty);
    w.write(v, false, 0);
    return w.take();
}

}  // namespace bv
