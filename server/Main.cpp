/*
 * Turns the command line into `ServerOptions` and passes them to `Serve` with the usage text, or
 * passes no options when an argument is wrong. Whatever is not given keeps the default of
 * `ServerOptions`, except the data folder, which is worked out from the environment.
 */
#include "server/CloudServer.h"
#include "server/Database.h"
#include "server/Serve.h"

#include <cstdlib>
#include <optional>
#include <span>

using namespace Corvane::Server;

namespace {

// The defaults named here repeat those of `ServerOptions` and `DefaultDataFolder`; change them
// together.
constexpr const char* Usage = R"(Usage: cremio-server [options]
  --data FOLDER       the database and RemoteConfig.json (default $XDG_DATA_HOME/cremio-server)
  --database ADDRESS  keep the store in PostgreSQL (postgresql://...), shared by every server given it, rather
                      than in the SQLite file of the data folder
  --host ADDRESS      what to listen on (default 127.0.0.1)
  --port NUMBER       0 takes any free port (default 8470)
  --certificate FILE  with --key, serve TLS (both in PEM form)
  --key FILE
)";

// An empty XDG_DATA_HOME counts as unset. With HOME=/srv/cloud the result is then
// /srv/cloud/.local/share/cremio-server.
std::filesystem::path DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome) return std::filesystem::path(dataHome) / "cremio-server";
    return std::filesystem::path(home ? home : ".") / ".local/share/cremio-server";
}

std::optional<ServerOptions> ParseOptions(std::span<char*> arguments) {
    // Names and values come in pairs, so an even count ensures that `arguments[i + 1]` exists. No
    // arguments at all is valid, and a repeated option takes its last value.
    if (arguments.size() % 2 != 0) return std::nullopt;
    ServerOptions options;
    options.dataFolder = DefaultDataFolder();
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string_view name = arguments[i];
        const char* value = arguments[i + 1];
        // A `--database` value that is not a PostgreSQL address falls through to the last branch
        // and is refused there, as an unknown name is.
        if (name == "--data")
            options.dataFolder = value;
        else if (name == "--database" && Database::IsPostgreSQL(value))
            options.database = value;
        else if (name == "--host")
            options.host = value;
        else if (name == "--certificate")
            options.certificate = value;
        else if (name == "--key")
            options.privateKey = value;
        else if (name != "--port" || !ParsePort(value, options.port))
            return std::nullopt;
    }
    if (options.certificate.empty() != options.privateKey.empty()) return std::nullopt;
    return options;
}

}

int main(int argumentCount, char** arguments) {
    return Serve<CloudServer>("cremio-server", Usage, ParseOptions(std::span(arguments, argumentCount).subspan(1)));
}
