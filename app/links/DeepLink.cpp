/*
 * Turns the text of a link into a room code, or leaves the link invalid. Parse splits the address
 * into path and query, strips the prefix from the path, requires the join path and then looks up
 * the room parameter. Each step that fails returns early, and the fields are set only at the very
 * end, so an invalid link carries no data. Scheme and host are not compared with anything.
 */
#include "app/links/DeepLink.h"

#include "app/Svc.h"
#include "app/config/EnvironmentService.h"
#include "engine/core/Log.h"

#include <charconv>

namespace Corvane::Project {
namespace {

// Both are views into the text that was split, so they must not outlive it.
struct Address {
    std::string_view path;
    std::string_view query;
};

/// Cuts off and gives what comes before the first `separator`, or all of the text.
std::string_view TakeUntil(std::string_view& text, char separator) {
    const std::string_view part = text.substr(0, text.find(separator));
    // Removes the separator too, hence the + 1. Taking until '=' from "a=b" gives "a" and leaves
    // "b"; from "a" it gives "a" and leaves nothing, the minimum keeping the cut inside the text.
    text.remove_prefix(std::min(part.size() + 1, text.size()));
    return part;
}

std::optional<Address> SplitAbsoluteAddress(std::string_view text) {
    if (text.find(':') == text.npos) return std::nullopt;
    const std::string_view scheme = TakeUntil(text, ':');
    const auto fitsScheme = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    if (scheme.empty() || !std::isalpha(uint8_t(scheme[0])) || !std::ranges::all_of(scheme, fitsScheme))
        return std::nullopt;

    text = text.substr(0, text.find('#'));
    std::string_view path = TakeUntil(text, '?');
    // Drops the host: "//host/play/joinRoom" becomes "/play/joinRoom". With no slash after the
    // host, as in "//host", the path ends up empty.
    if (path.starts_with("//")) path.remove_prefix(std::min(path.find('/', 2), path.size()));
    return Address{path, text};
}

std::string_view WithoutLeadingSlashes(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of('/'), text.size()));
}

std::string Decode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        uint8_t byte = 0;
        // Two hex digits must follow, and both must be read. "%41" has size 3, so 0 + 2 < 3 holds
        // and it gives "A", while "%4" and "%zz" are kept as they stand.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += char(byte);
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::optional<std::string> FindParameter(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        std::string_view value = TakeUntil(query, '&');
        // Splits at '&' and '=' before decoding, so an encoded "%26" stays within its value. The
        // first parameter of that name wins, and a part without '=' is skipped.
        if (value.find('=') != value.npos && Decode(TakeUntil(value, '=')) == name) return Decode(value);
    }
    return std::nullopt;
}

/// Keeps a stranger's text from forging log lines or steering a terminal.
std::string EscapeForLog(std::string_view text) {
    std::string escaped;
    for (const unsigned char c : text)
        escaped += c >= ' ' && c <= '~' ? std::string(1, char(c)) : fmt::format("%{:02X}", c);
    return escaped;
}

}

DeepLink::DeepLink(std::string_view urlString) {
    const Ref<EnvironmentService> environment = Svc::Environment();
    if (environment && environment->IsLoaded())
        Parse(urlString, environment->DeepLinkingPathPrefix());
    else
        Log::Warning("[Deep Linking] A link cannot be followed without the environment settings");
}

DeepLink::DeepLink(std::string_view urlString, std::string_view pathPrefix) {
    Parse(urlString, pathPrefix);
}

void DeepLink::Parse(std::string_view urlString, std::string_view pathPrefix) {
    const std::optional<Address> address = SplitAbsoluteAddress(urlString);
    if (!address) return Log::Warning("[Deep Linking] Invalid URL string");

    // The path loses its leading slashes before the comparison, so a prefix that starts with a
    // slash would never match.
    const std::string_view path = WithoutLeadingSlashes(address->path);
    if (!path.starts_with(pathPrefix))
        return Log::Warning("[Deep Linking] Path {} does not start with prefix", EscapeForLog(path));

    std::string_view rest = WithoutLeadingSlashes(path.substr(pathPrefix.size()));
    if (TakeUntil(rest, '/') != JOIN_ROOM_PATH)
        return Log::Warning("[Deep Linking] default switch case, this should not happen.");
    const std::optional<std::string> code = FindParameter(address->query, ROOM_CODE_PARAMETER_NAME);
    // A trailing slash, as in "joinRoom/", is accepted, but a further segment, as in "joinRoom/x",
    // is not.
    if (!WithoutLeadingSlashes(rest).empty() || !code) return;

    Log::Warning("[Deep Linking] Join room path found, room code: {}", EscapeForLog(*code));
    data = *code;
    joinsRoom = true;
    isValid = true;
}

}
