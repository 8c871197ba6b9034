/*
 * Implements the content tree, its compact binary form and the name suggestions for error
 * messages. Encoder and Decoder go through a tree in the same order, a value before its items, and
 * both carry the current file name along, so their steps must change together. File names are
 * interned in one locked set, which lets locations be copied and compared as pointers.
 */
#include "engine/core/reflection/Value.h"

#include "engine/core/Error.h"

#include <charconv>
#include <mutex>

namespace Corvane::Engine {
namespace {

// Decoder::Read calls itself for nested items, so this limit turns input nested too deeply into an
// error before the stack runs out. The root has depth 0, which leaves room for 256 levels.
constexpr int DeepestNesting = 256;

class Encoder {
public:
    explicit Encoder(bool withLocations) : withLocations(withLocations) {}

    void Write(const Value& value) {
        // Kinds are below 0x80, so this single byte is also what WriteNumber would give, and the
        // Decoder reads it as a number.
        bytes += char(value.kind);
        WriteText(value.key);
        // A file is named only where it differs from the previous value's.
        const bool newFile = withLocations && value.location.file && value.location.file != file;
        // An empty name tells the Decoder to keep its current file. The assignment remembers the
        // file for the next comparison.
        WriteText(newFile ? *(file = value.location.file) : "");
        WriteNumber(withLocations ? size_t(value.location.line) : 0);
        WriteText(value.text);
        WriteNumber(value.items.size());
        for (const Value& item : value.items) Write(item);
    }

    std::string bytes;

private:
    void WriteNumber(size_t number) {
        // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes
        // 0xAC 0x02.
        for (; number >= 0x80; number >>= 7) bytes += char(number | 0x80);
        bytes += char(number);
    }
    void WriteText(std::string_view text) {
        WriteNumber(text.size());
        bytes += text;
    }

    bool withLocations;
    const std::string* file = nullptr;
};

class Decoder {
public:
    explicit Decoder(std::string_view bytes) : bytes(bytes) {}

    Value Read(int depth) {
        Value value;
        const size_t kind = ReadNumber();
        Expect(kind <= size_t(Value::Kind::Map) && depth < DeepestNesting);
        value.kind = Value::Kind(kind);
        value.key = ReadText();
        if (const std::string_view name = ReadText(); !name.empty()) file = SourceLocation::In(name, 0).file;
        value.location = {file, int(ReadNumber())};
        value.text = ReadText();
        const size_t count = ReadNumber();
        // An item takes at least one byte, so a count above the bytes left can't be right. The
        // reservation is capped as well, because a Value is far larger than a byte and the count
        // is still unproven.
        Expect(count <= bytes.size());
        value.items.reserve(std::min<size_t>(count, 1024));
        for (size_t i = 0; i < count; ++i) value.items.push_back(Read(depth + 1));
        return value;
    }

private:
    static void Expect(bool condition) {
        if (!condition) throw Error("the stored data is malformed");
    }
    size_t ReadNumber() {
        size_t number = 0;
        for (int shift = 0;; shift += 7) {
            // Five bytes at most, with shifts 0 to 28; a sixth would have shift 35 and throws.
            Expect(!bytes.empty() && shift < 35);
            const auto byte = uint8_t(bytes.front());
            bytes.remove_prefix(1);
            number |= size_t(byte & 0x7F) << shift;
            if (byte < 0x80) return number;
        }
    }
    std::string_view ReadText() {
        const size_t size = ReadNumber();
        Expect(size <= bytes.size());
        // Returns the front part as a view into the input while `bytes` moves past it.
        return std::exchange(bytes, bytes.substr(size)).substr(0, size);
    }

    std::string_view bytes;
    const std::string* file = nullptr;
};

// Levenshtein distance that ignores case, so "Tin" and "tan" are 1 apart. One row suffices: row[j]
// is the distance from the letters of `a` handled so far to the first j letters of `b`.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const char letter : a) {
        size_t diagonal = row[0]++;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t replaced = diagonal + (std::tolower(uint8_t(letter)) != std::tolower(uint8_t(b[j - 1])));
            // Saves the previous row's value before it is overwritten, as the next column needs
            // it.
            diagonal = row[j];
            row[j] = std::min({replaced, row[j] + 1, row[j - 1] + 1});
        }
    }
    return row.back();
}

}

SourceLocation SourceLocation::In(std::string_view file, int line) {
    static std::mutex mutex;
    // A set doesn't move its elements when it grows, so pointers to them stay valid. The
    // transparent comparison finds a view without building a string.
    static std::set<std::string, std::less<>> files;
    const std::scoped_lock lock(mutex);
    const auto found = files.find(file);
    return {found != files.end() ? &*found : &*files.emplace(file).first, line};
}

std::string SourceLocation::ToString() const {
    return file ? fmt::format("{}:{}", *file, line) : "(generated)";
}

const Value* Value::Find(std::string_view name) const {
    if (!IsMap()) return nullptr;
    const auto found = std::ranges::find(items, name, &Value::key);
    return found != items.end() ? &*found : nullptr;
}

Value* Value::Find(std::string_view name) {
    return const_cast<Value*>(std::as_const(*this).Find(name));
}

const Value& Value::operator[](std::string_view name) const {
    static const Value missing;
    const Value* found = Find(name);
    return found ? *found : missing;
}

Value& Value::Set(std::string name, Value value) {
    if (IsNull()) kind = Kind::Map;
    // A value without a file takes the place of the map it joins, so later errors can still name a
    // line.
    if (!value.location.file) value.location = location;
    // Must come before the move below, which empties `name`.
    Value* found = Find(name);
    value.key = std::move(name);
    return found ? *found = std::move(value) : items.emplace_back(std::move(value));
}

Value Value::Take(std::string_view name) {
    Value* found = Find(name);
    // Carries the map's location, so an error about the absent entry still points to it.
    if (!found) return {.location = location};
    Value taken = std::move(*found);
    items.erase(items.begin() + (found - items.data()));
    return taken;
}

std::optional<double> Value::AsNumber() const {
    if (!IsText()) return std::nullopt;
    double number = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading plus, so it is skipped here.
    const auto result = std::from_chars(text.data() + text.starts_with('+'), end, number);
    // "5m" fails because parsing stops before the end, and "nan" because it doesn't equal itself.
    return result.ec == std::errc() && result.ptr == end && number == number ? std::optional(number) : std::nullopt;
}

std::string Value::Encode(bool withLocations) const {
    Encoder encoder(withLocations);
    encoder.Write(*this);
    return std::move(encoder.bytes);
}

Value Value::Decode(std::string_view bytes) {
    return Decoder(bytes).Read(0);
}

std::string Suggestion(std::string_view wrong, std::span<const std::string> names) {
    if (names.empty()) return {};
    const auto distance = [&](const std::string& name) { return EditDistance(wrong, name); };
    // The first of equally near names wins.
    return fmt::format(" Did you mean '{}'?", *std::ranges::min_element(names, {}, distance));
}

}
