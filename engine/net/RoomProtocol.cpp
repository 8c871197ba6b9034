/*
 * Turns a `Message` into bytes and back, and packs records into batches. Both directions share one
 * description of the layout: a record's `Fields` hands its members to a `Writer` or a `Reader`,
 * whose `One` overloads handle them by type, so a field added there is written and read alike.
 * Input that does not fit ends in a `ProtocolError`. `EncodeRelayed` alone spells a layout out by
 * hand and has to change together with `EventRelayed::Fields`.
 */
#include "engine/net/RoomProtocol.h"

#include <bit>
#include <concepts>
#include <cstring>

namespace Corvane::Engine::Rooms {

namespace {

static_assert(std::endian::native == std::endian::little, "the records are written as they lie in memory");

template <class T>
concept Enumeration = std::is_enum_v<T>;

// Seven bits to a byte, the lowest first; the high bit says that more follow. 300 becomes AC 02:
// its low seven bits are 2C, marked with 80, and 300 >> 7 leaves 2.
void AppendSize(std::string& out, std::size_t size) {
    for (; size >= 0x80; size >>= 7) out += static_cast<char>(size | 0x80);
    out += static_cast<char>(size);
}

// Walks the alternatives of `Message` at compile time until one is `T`. A type that is not among
// them fails to compile.
template <class T, std::size_t Index = 0> constexpr std::size_t TagOf() {
    if constexpr (std::is_same_v<T, std::variant_alternative_t<Index, Message>>)
        return Index;
    else
        return TagOf<T, Index + 1>();
}

struct Writer {
    std::string out;

    void Size(std::size_t size) { AppendSize(out, size); }
    void One(bool value) { out += static_cast<char>(value); }
    void One(std::integral auto value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void One(Enumeration auto value) { One(static_cast<std::underlying_type_t<decltype(value)>>(value)); }
    void One(const std::string& text) {
        Size(text.size());
        out += text;
    }
    void One(const Properties& properties) {
        Size(properties.size());
        for (const auto& [key, value] : properties) One(key), One(value);
    }
    template <class T> void One(const std::vector<T>& items) {
        Size(items.size());
        for (const T& item : items) One(item);
    }
    // Takes whatever has `Fields`, so records nest: the `PlayerInfo` items of `RoomEntered` come
    // through here too.
    template <class T>
    void One(const T& record)
        requires requires(T& t, Writer& w) { t.Fields(w); }
    {
        // `Fields` is not const because it also serves `Reader`, which fills the members. `Writer`
        // takes them as const and changes nothing.
        const_cast<T&>(record).Fields(*this);
    }
    // The fold over the comma runs from left to right, so the bytes lie in the order that `Fields`
    // names them.
    void operator()(const auto&... fields) { (One(fields), ...); }
};

// Eats `in` from the front: what is left in it is what has not been read. It owns no bytes, so
// they must outlive it.
struct Reader {
    std::string_view in;

    void Need(std::size_t count) const {
        if (in.size() < count) throw ProtocolError("The record ends too soon");
    }
    // Takes at most five bytes, at shifts 0 to 28; a sixth would come at shift 35 and is refused.
    std::size_t Size() {
        std::size_t size = 0;
        for (int shift = 0;; shift += 7) {
            Need(1);
            const auto byte = static_cast<unsigned char>(in.front());
            in.remove_prefix(1);
            if (shift > 28) throw ProtocolError("A size is too long");
            size |= std::size_t(byte & 0x7f) << shift;
            if (!(byte & 0x80)) break;
        }
        // Each item takes at least a byte, so a size beyond what is left is a lie.
        if (size > in.size()) throw ProtocolError("A size exceeds the record");
        return size;
    }
    // Kept apart from the integral overload, since copying a byte other than 0 or 1 into a bool
    // would be undefined.
    void One(bool& value) {
        Need(1);
        if (static_cast<unsigned char>(in.front()) > 1) throw ProtocolError("A flag is neither 0 nor 1");
        value = in.front() == 1;
        in.remove_prefix(1);
    }
    template <std::integral T> void One(T& value) {
        Need(sizeof value);
        std::memcpy(&value, in.data(), sizeof value);
        in.remove_prefix(sizeof value);
    }
    // The number is not checked against the enumerators, so a value that this build does not know
    // comes through as it is.
    template <Enumeration T> void One(T& value) {
        std::underlying_type_t<T> raw{};
        One(raw);
        value = static_cast<T>(raw);
    }
    void One(std::string& text) {
        const std::size_t size = Size();
        text.assign(in.substr(0, size));
        in.remove_prefix(size);
    }
    // A key that comes twice keeps its last value. An empty value is stored like any other.
    void One(Properties& properties) {
        for (std::size_t count = Size(); count > 0; --count) {
            std::string key;
            One(key);
            One(properties[key]);
        }
    }
    template <class T> void One(std::vector<T>& items) {
        // `Size` has held the count against the bytes left, so a short record cannot ask for a
        // huge vector.
        items.resize(Size());
        for (T& item : items) One(item);
    }
    template <class T>
    void One(T& record)
        requires requires(T& t, Reader& r) { t.Fields(r); }
    {
        record.Fields(*this);
    }
    void operator()(auto&... fields) { (One(fields), ...); }
};

// Turns the tag, known only at run time, into a type: each step compares one index and passes on
// to the next, and past the last alternative the tag is unknown.
template <std::size_t Index = 0> Message DecodeAlternative(std::size_t tag, Reader& reader) {
    if constexpr (Index < std::variant_size_v<Message>) {
        if (tag != Index) return DecodeAlternative<Index + 1>(tag, reader);
        std::variant_alternative_t<Index, Message> record;
        record.Fields(reader);
        return record;
    } else {
        throw ProtocolError("Unknown record");
    }
}

}

std::string_view NameOf(RoomError error) {
    switch (error) {
    case RoomError::None: return "None";
    case RoomError::NameTaken: return "A room of that name exists";
    case RoomError::NoSuchRoom: return "There is no such room";
    case RoomError::Full: return "The room is full";
    case RoomError::IdAlreadyPresent: return "This player is in the room already";
    case RoomError::TimedOut: return "The service did not answer in time";
    case RoomError::ServerClosed: return "The server closed";
    case RoomError::InvalidRequest: return "Not possible now";
    case RoomError::TooManyRooms: return "The server has too many rooms";
    case RoomError::TooManyOwnRooms: return "This player has too many rooms";
    case RoomError::TooManyAttempts: return "Too many tries: wait a little";
    }
    // Reached by numbers without an enumerator, which `Reader` lets through.
    return "Unknown";
}

std::string_view NameOf(CloseCause cause) {
    switch (cause) {
    case CloseCause::None: return "None";
    case CloseCause::ClientAsked: return "ClientAsked";
    case CloseCause::ServerClosed: return "ServerClosed";
    case CloseCause::TimedOut: return "TimedOut";
    case CloseCause::ConnectFailed: return "ConnectFailed";
    case CloseCause::TicketRefused: return "TicketRefused";
    case CloseCause::FrameTooLarge: return "FrameTooLarge";
    case CloseCause::TooManyMessages: return "TooManyMessages";
    case CloseCause::MalformedMessage: return "MalformedMessage";
    case CloseCause::TooManyPending: return "TooManyPending";
    case CloseCause::CacheFull: return "CacheFull";
    case CloseCause::ServerFull: return "ServerFull";
    case CloseCause::InsecureAddress: return "InsecureAddress";
    case CloseCause::Evicted: return "Evicted";
    case CloseCause::TooManyConnections: return "TooManyConnections";
    case CloseCause::TooManyFailedJoins: return "TooManyFailedJoins";
    }
    return "Unknown";
}

std::string Encode(const Message& message) {
    Writer writer;
    writer.out += static_cast<char>(message.index());
    std::visit([&](const auto& record) { writer.One(record); }, message);
    // A member is not moved out by a plain return; without the move the whole record would be
    // copied.
    return std::move(writer.out);
}

Message Decode(std::string_view bytes) {
    Reader reader{bytes};
    if (bytes.empty()) throw ProtocolError("An empty record");
    const auto tag = static_cast<unsigned char>(bytes.front());
    reader.in.remove_prefix(1);
    Message message = DecodeAlternative(tag, reader);
    // With this check a record and its `Fields` must agree to the byte: a sender with an
    // additional field is refused, not half understood.
    if (!reader.in.empty()) throw ProtocolError("Bytes after the record");
    return message;
}

void AppendToBatch(std::string& batch, std::string_view record) {
    AppendSize(batch, record.size());
    batch += record;
}

void EncodeRelayed(std::string& out, std::int32_t sender, std::string_view senderUserId, bool senderWasMaster,
                   std::uint8_t code, std::string_view payload) {
    // Cleared first, so neither `senderUserId` nor `payload` may point into `out`.
    out.clear();
    out += static_cast<char>(TagOf<EventRelayed>());
    out.append(reinterpret_cast<const char*>(&sender), sizeof sender);
    AppendSize(out, senderUserId.size());
    out += senderUserId;
    out += static_cast<char>(senderWasMaster);
    out += static_cast<char>(code);
    AppendSize(out, payload.size());
    out += payload;
}

// The views point into `batch` and hold only while its bytes stay where they are. A `RoomLeft` and
// a `MasterSwitched` to actor 3 arrive as 01 0A 05 0E 03 00 00 00 and give records of one and five
// bytes.
std::vector<std::string_view> SplitBatch(std::string_view batch) {
    if (batch.empty()) throw ProtocolError("An empty batch");
    std::vector<std::string_view> records;
    Reader reader{batch};
    while (!reader.in.empty()) {
        const std::size_t size = reader.Size();
        if (size == 0) throw ProtocolError("An empty record");
        // `Size` has made sure that this many bytes are left, so `substr` cannot cut the record
        // short.
        records.push_back(reader.in.substr(0, size));
        reader.in.remove_prefix(size);
    }
    return records;
}

}
