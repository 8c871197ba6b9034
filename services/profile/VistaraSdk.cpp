/*
 * Answers who is playing from a profile file on disk, which is read anew for each request and
 * created when it does not exist. A request only posts work to the main thread; the posted step
 * loads the profile, builds an access token from it and hands both to the registered receiver.
 * Failures to read or write the file end in a guest with an empty secret, and that in turn leaves
 * the token empty.
 */
#include "services/profile/VistaraSdk.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/data/Guid.h"
#include "engine/core/tasks/MainThread.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "services/telemetry/CrashReporter.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

namespace Corvane::Services {
namespace {

using Json = nlohmann::json;

struct Credentials {
    std::string id;
    std::string secret;
};

/// Without a profile that lasts, a fixed name at least finds its progress again at the next launch.
Credentials Guest(const FileError& reason) {
    Log::Error("Playing as a guest, because the profile is out of reach: {}", reason.Message());
    return {"guest", ""};
}

Credentials MakeProfile(const std::filesystem::path& path) {
    std::array<uint8_t, 32> secret{};
    if (sodium_init() < 0) return Guest({std::make_error_code(std::errc::io_error), path});
    randombytes_buf(secret.data(), secret.size());
    // The width of two keeps leading zeros, so bytes 0x0a and 0xff become "0aff" and 32 bytes
    // become 64 digits.
    const Credentials made{Guid::New().ToHex(), fmt::format("{:02x}", fmt::join(secret, ""))};
    const FileResult<> saved = WriteFileSafely(path, Json{{"id", made.id}, {"secret", made.secret}}.dump(2));
    return saved ? made : Guest(saved.error());
}

Credentials LoadOrMakeProfile() {
    const std::filesystem::path path = Folders::Config() / "Profile.json";
    const FileResult<std::string> text = ReadFile(path);
    // Only a missing file may lead to a new profile. After another read error the file may still
    // hold a good one, which must not be overwritten.
    if (!text) return text.error().IsNotFound() ? MakeProfile(path) : Guest(text.error());

    // With exceptions off, broken text gives a discarded value. It contains no key, so it takes
    // the same path as a missing field.
    const Json stored = Json::parse(*text, nullptr, false);
    const auto hasText = [&](const char* key) {
        return stored.contains(key) && stored[key].is_string() && stored[key] != "";
    };
    if (hasText("id") && hasText("secret")) return {stored["id"], stored["secret"]};

    // The old file must be out of the way first, because MakeProfile writes to the same path.
    const auto kept = SetFileAside(path);
    if (!kept) return Guest(kept.error());
    Log::Error("The profile cannot be read. It was kept as {}, and a new one is made", kept->string());
    return MakeProfile(path);
}

/// The platform's language codes name a country only where that changes the written language.
VistaraLocale DesktopLocale() {
    const auto [language, country] = Platform::Locale();
    if (language == "zh") return {country == "TW" || country == "HK" || country == "MO" ? "zh-TW" : "zh-CN", country};
    if (language == "pt" && country == "BR") return {"pt-BR", country};
    if (language == "es" && !country.empty() && country != "ES") return {"es-US", country};
    return {language, country};
}

}

VistaraSdk& VistaraSdk::Instance() {
    return Singleton<VistaraSdk>();
}

void VistaraSdk::RequestUserState() {
    MainThread::Post({this, &VistaraSdk::AnswerUserState});
}

void VistaraSdk::NotifyOverlayVisible(bool isVisible) {
    if (receiver) isVisible ? receiver->OnVistaraUIVisible() : receiver->OnVistaraUIHidden();
}

void VistaraSdk::LeaveBreadcrumb(std::string text) {
    CrashReporter::Instance().LeaveBreadcrumb(std::move(text));
}

void VistaraSdk::AnswerUserState() {
    const auto [id, secret] = LoadOrMakeProfile();
    const bool canSignIn = !secret.empty() && !DesktopSettings::Current().server.empty();
    // Id "ab" with secret "cd" gives "ab.cd". The locale is looked up here, so one set after the
    // request still counts.
    const VistaraProfile profile{id, canSignIn ? id + "." + secret : "", chosenLocale.value_or(DesktopLocale())};
    if (receiver) receiver->OnUserStateChange({profile});
}

}
