/*
 * Prepares the process for the player's desktop: it chooses the folders, fills the settings from
 * the system and then from the file, and either hands a launch link to a running game or starts to
 * receive links itself. The order matters, since both the settings file and the socket are looked
 * up in folders set just before. Afterwards a poll at the start of each frame delivers links that
 * have arrived and collects handler processes that have ended.
 */
#include "engine/platform/Desktop.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvane::Engine {
namespace {

namespace fs = std::filesystem;

/// The first of the environment variables that is set.
std::string Variable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // A variable that is set but empty is passed over like a missing one.
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

// With XDG_DATA_HOME unset and HOME at /home/player, ".local/share" gives
// /home/player/.local/share/cremio. The path is returned even if the folder could not be created.
fs::path UserFolder(const char* variable, const char* belowHome) {
    const fs::path root = Variable({variable});
    const fs::path folder = (root.empty() ? fs::path(Variable({"HOME"})) / belowHome : root) / "cremio";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // Also narrows a folder that already existed to its owner alone.
    fs::permissions(folder, fs::perms::owner_all, ignored);
    return folder;
}

fs::path PicturesFolder() {
    const fs::path chosen = Variable({"XDG_PICTURES_DIR"});
    return chosen.empty() ? fs::path(Variable({"HOME"})) / "Pictures" : chosen;
}

// System values go in first so that the file can override them. The simulated screen comes last
// because the file may set the device.
void LoadSettings() {
    DesktopSettings& settings = DesktopSettings::Current();
    if (utsname system{}; uname(&system) == 0)
        settings.osDescription = fmt::format("{} {}", system.sysname, system.release);
    settings.locale = Variable({"LC_ALL", "LC_MESSAGES", "LANG"});
    settings.reachability.reset();
    settings.Load(Folders::Config() / "Settings.json");
    Screen::Simulate(settings.device);
}

/// Passes links between launches through a socket in the data folder, and starts the handler of addresses.
class DesktopLinks : public Object {
public:
    DesktopLinks() {
        const std::string path = Folders::Data() / "links.socket";
        // A path too long for a socket only costs the passing of links.
        if (path.size() < sizeof address.sun_path) path.copy(address.sun_path, path.size());
        FrameLoop::Add(Phase::Begin, {this, &DesktopLinks::Poll});
        Platform::AddressOpened().Subscribe({this, &DesktopLinks::Open});
    }

    ~DesktopLinks() override { ::close(mailbox); }

    // Succeeds only if a socket is bound at the path. A file left by a game that has ended refuses
    // the datagram, which counts as no running game.
    bool SendToRunningGame(const std::string& link) {
        return address.sun_path[0] && ::sendto(mailbox, link.data(), link.size(), 0, Address(), sizeof address) >= 0;
    }

    // The file of an earlier run would make bind fail, so it is removed first. Call this only
    // after SendToRunningGame has had its chance, since it also takes the path from a game that is
    // still listening.
    void Listen() {
        if (!address.sun_path[0]) return;
        ::unlink(address.sun_path);
        if (::bind(mailbox, Address(), sizeof address) != 0) Log::Warning("Links from later launches will not arrive");
    }

private:
    const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(&address); }

    void Poll() {
        // waitpid gives 0 while the handler runs; its id or an error drops it from the list.
        // Without this, ended handlers would stay as zombies.
        std::erase_if(handlers, [](pid_t handler) { return ::waitpid(handler, nullptr, WNOHANG) != 0; });
        std::array<char, 2048> link;
        // The socket doesn't block, so an empty mailbox returns -1 at once. One link is taken per
        // frame; others wait in the socket.
        const ssize_t length = ::recv(mailbox, link.data(), link.size(), 0);
        if (length > 0) Platform::LinkReceived()(std::string(link.data(), length));
    }

    void Open(std::string target) {
        std::string program = "xdg-open";
        char* const arguments[] = {program.data(), target.data(), nullptr};
        pid_t handler = 0;
        // xdg-open would read a leading dash as an option, so such a target is never passed on.
        if (target.starts_with('-') ||
            posix_spawnp(&handler, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
            return Log::Warning("Nothing on this desktop can open {}", target);
        }
        handlers.push_back(handler);
    }

    int mailbox = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{AF_UNIX, {}};
    std::vector<pid_t> handlers;
};

}

bool ConnectToDesktop(const std::string& launchAddress) {
    Folders::SetData(UserFolder("XDG_DATA_HOME", ".local/share"));
    Folders::SetConfig(UserFolder("XDG_CONFIG_HOME", ".config"));
    Folders::SetPictures(PicturesFolder() / "Cremio");
    LoadSettings();

    DesktopLinks& links = Singleton<DesktopLinks>();
    if (!launchAddress.empty() && links.SendToRunningGame(launchAddress)) return false;
    links.Listen();
    Platform::SetLaunchAddress(launchAddress);
    return true;
}

}
