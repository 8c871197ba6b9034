/*
 * Shows the player the folder and name of the last shared file, if there is one.
 */
#include "game/ui/messages/SharedFileMessage.h"

#include "engine/platform/ShareSheet.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/messages/GenericMessageContext.h"

namespace Corvane::Project {

std::shared_ptr<Wait> TellWhereTheShareWent() {
    const std::filesystem::path file = LastSharedFile();
    if (file.empty()) return nullptr;
    const auto message = GenericMessageConfig::PictureSaved()->GetMessageContext();
    // For /pics/a.png, "{0}" becomes /pics and "{1}" becomes a.png; the pop-up reads them as it
    // opens, so they are set first.
    message->FormatMessageText(file.parent_path().string(), file.filename().string());
    return message->WaitForResponse();
}

}
