#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace Corvane::Server {

/// The server's SQLite file, safe to use from any thread. A statement that has returned is on the disk.
class Database {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using Row = std::vector<Value>;

    /// Creates the file, readable by its owner only, when it is missing. Throws if it cannot be opened.
    explicit Database(const std::filesystem::path& file);

    /// Runs one statement with its `?` bound in order. NULL reads as empty text. Throws on failure.
    std::vector<Row> Run(std::string_view sql, std::initializer_list<Value> parameters = {});

private:
    std::mutex mutex;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

}
