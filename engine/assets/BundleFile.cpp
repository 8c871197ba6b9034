/*
 * Writes and reads a bundle as three consecutive parts: a fixed header, an encoded table, and the
 * data of the assets in table order. Opening checks the header and the table and works out where
 * each asset lies; an asset's own data is read and checked when it is asked for. Packing and
 * opening must agree on the order, since no offsets are stored.
 */
#include "engine/assets/BundleFile.h"

#include "engine/core/Error.h"

#include <zlib.h>

namespace Corvane::Engine {
namespace {

// Copied to and from the file as raw memory, so the order, sizes and byte order of its fields are
// the file format. It takes 32 bytes: 8, and three times 8.
struct Header {
    std::array<char, 8> magic{'B', 'U', 'N', 'D', 'L', 'E', '0', '1'};
    uint64_t fileSize = 0, tableSize = 0, tableChecksum = 0;
};

uint64_t Checksum(std::string_view bytes, uint64_t soFar = 0) {
    // Feeding one result into the next call gives the checksum of both pieces joined. Empty input
    // returns early because zlib answers a null buffer with its initial value, which would lose
    // `soFar`.
    return bytes.empty() ? soFar : crc32_z(soFar, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

}

Value AssetEntry::ToValue() const {
    return Value::List({Value::Text(guid), Value::Text(path), Value::Text(type), Value::Text(bundle)});
}

AssetEntry AssetEntry::FromValue(const Value& value) {
    // Columns beyond the fourth are ignored, so the longer rows of a bundle's own table work too;
    // a shorter row throws.
    return {value.items.at(0).text, value.items.at(1).text, value.items.at(2).text, value.items.at(3).text};
}

BundleFile::BundleFile(const std::filesystem::path& path) : file(path, std::ios::binary) {
    std::error_code problem;
    fileSize = std::filesystem::file_size(path, problem);
    if (!file || problem) throw Error("the file is missing or unreadable");

    Header header;
    std::memcpy(&header, ReadBytes(0, sizeof header).data(), sizeof header);
    if (header.magic != Header().magic) throw Error("it is not a bundle of this version");
    if (header.fileSize != fileSize) throw Error("it has {} bytes instead of {}", fileSize, header.fileSize);
    const std::string bytes = ReadBytes(sizeof header, header.tableSize);
    if (Checksum(bytes) != header.tableChecksum) throw Error("its table of contents is damaged");

    const Value table = Value::Decode(bytes);
    name = table["name"].text;
    // Each asset starts where the last one ended: with a table of 100 bytes the data begins at
    // 132, and if the first asset has 10 bytes of fields and 5 of payload, the second starts at
    // 147.
    uint64_t offset = sizeof header + header.tableSize;
    for (const Value& row : table["assets"].items) {
        const auto number = [&](size_t column) { return std::stoull(row.items.at(column).text); };
        entries.push_back(AssetEntry::FromValue(row));
        const Extent& extent = extents.emplace_back(Extent{offset, number(4), number(5), number(6)});
        offset += extent.fieldsSize + extent.payloadSize;
    }
}

StoredAsset BundleFile::Read(size_t index) {
    const Extent& extent = extents.at(index);
    const std::string fields = ReadBytes(extent.offset, extent.fieldsSize);
    std::string payload = ReadBytes(extent.offset + extent.fieldsSize, extent.payloadSize);
    if (Checksum(payload, Checksum(fields)) != extent.checksum) throw Error("its data is damaged");
    return {entries[index], Value::Decode(fields), std::move(payload)};
}

std::string BundleFile::ReadBytes(uint64_t offset, uint64_t size) {
    // Subtracting avoids the overflow that `offset + size` could have, and checking first keeps a
    // damaged size from asking for more memory than the file has bytes.
    if (offset > fileSize || size > fileSize - offset) throw Error("the file is cut short");
    std::string bytes(size, '\0');
    // A failed read leaves error bits set, which would make later reads fail too.
    file.clear();
    if (!file.seekg(std::streamoff(offset)).read(bytes.data(), std::streamsize(size)))
        throw Error("the file is cut short");
    return bytes;
}

std::string BundleFile::Pack(std::string_view name, std::span<const StoredAsset* const> assets) {
    Value rows = Value::List();
    std::string data;
    for (const StoredAsset* asset : assets) {
        const std::string fields = asset->fields.Encode();
        Value& row = rows.items.emplace_back(asset->entry.ToValue());
        for (const uint64_t number :
             {fields.size(), asset->payload.size(), Checksum(asset->payload, Checksum(fields))}) {
            // These become columns 4 to 6, which the constructor reads back by position.
            row.items.push_back(Value::Of(number));
        }
        data += fields;
        data += asset->payload;
    }
    Value table = Value::Map();
    table.Set("name", Value::Of(name));
    table.Set("assets", std::move(rows));

    const std::string bytes = table.Encode();
    const Header header{.fileSize = sizeof(Header) + bytes.size() + data.size(),
                        .tableSize = bytes.size(),
                        .tableChecksum = Checksum(bytes)};
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + bytes + data;
}

}
