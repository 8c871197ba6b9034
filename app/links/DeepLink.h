#pragma once

#include <string>

namespace Corvane::Project {

/// A link into the game: "<any scheme and host>/<prefix>/joinRoom?room=CODE".
class DeepLink {
public:
    static constexpr std::string_view JOIN_ROOM_PATH = "joinRoom";
    static constexpr std::string_view ROOM_CODE_PARAMETER_NAME = "room";

    /// With the environment's path prefix; invalid while the environment is not loaded.
    explicit DeepLink(std::string_view urlString);
    DeepLink(std::string_view urlString, std::string_view pathPrefix);

    bool IsValid() const { return isValid; }
    /// Whether it asks to join a room, whose code is `Data`.
    bool JoinsRoom() const { return joinsRoom; }
    /// The room code. Anybody can write a link, so this may be any bytes: check it before joining or showing it.
    const std::string& Data() const { return data; }

private:
    void Parse(std::string_view urlString, std::string_view pathPrefix);

    bool isValid = false;
    bool joinsRoom = false;
    std::string data;
};

}
