#include "game/ui/messages/SharedFileMessage.h"

#include "engine/platform/ShareSheet.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/messages/GenericMessageContext.h"

namespace Corvane::Project {

void TellWhereTheShareWent() {
    const std::filesystem::path file = LastSharedFile();
    if (file.empty()) return;
    const auto message = GenericMessageConfig::PictureSaved()->GetMessageContext();
    message->FormatMessageText(file.parent_path().string(), file.filename().string());
    message->WaitForResponse();
}

}
