#include "server/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace Corvane::Server {

namespace {

void CreatePrivateFile(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    const int descriptor = ::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), file.string());
    ::close(descriptor);
}

Database::Row ReadRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
            row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row.emplace_back(text ? std::string(text) : std::string());
        }
    }
    return row;
}

}

Database::Database(const std::filesystem::path& file) : connection(nullptr, sqlite3_close) {
    CreatePrivateFile(file);
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    connection.reset(opened);
    if (status != SQLITE_OK) throw std::runtime_error(file.string() + ": " + sqlite3_errstr(status));
    sqlite3_busy_timeout(opened, 2000);
    Run("PRAGMA journal_mode = WAL");
    Run("PRAGMA synchronous = FULL");
}

std::vector<Database::Row> Database::Run(std::string_view sql, std::initializer_list<Value> parameters) {
    const std::scoped_lock lock(mutex);
    const auto check = [this](int status, int expected) {
        if (status != expected) throw std::runtime_error(std::string("Database: ") + sqlite3_errmsg(connection.get()));
    };

    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(connection.get(), sql.data(), static_cast<int>(sql.size()), &prepared, nullptr),
          SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);

    int index = 0;
    for (const Value& parameter : parameters) {
        ++index;
        if (const auto* text = std::get_if<std::string>(&parameter)) {
            check(sqlite3_bind_text(prepared, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC),
                  SQLITE_OK);
        } else {
            check(sqlite3_bind_int64(prepared, index, std::get<std::int64_t>(parameter)), SQLITE_OK);
        }
    }

    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) rows.push_back(ReadRow(prepared));
    check(status, SQLITE_DONE);
    return rows;
}

}
