#include "net/NetworkEvents.h"

#include "engine/core/AppStatic.h"

namespace Corvane::Project {

namespace {

AppStatic<std::vector<NetworkEventTypes::Entry>> entries;

}

void NetworkEventTypes::Add(Entry entry) {
    if (!Find(entry.type)) entries->push_back(std::move(entry));
}

const NetworkEventTypes::Entry* NetworkEventTypes::Find(std::type_index type) {
    for (const Entry& entry : *entries) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

const NetworkEventTypes::Entry* NetworkEventTypes::Find(std::string_view wireName) {
    for (const Entry& entry : *entries) {
        if (entry.wireName == wireName) return &entry;
    }
    return nullptr;
}

}
