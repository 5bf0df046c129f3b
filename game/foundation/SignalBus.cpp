/*
 * Keeps one channel per signal type and carries out the operations that span them all.
 */
#include "game/foundation/SignalBus.h"

std::map<std::type_index, std::unique_ptr<SignalBus::ChannelBase>>& SignalBus::subscribers() {
    // Built on first call, so subscribing during static initialisation finds a ready map.
    static std::map<std::type_index, std::unique_ptr<ChannelBase>> map;
    return map;
}

void SignalBus::UnsubscribeAll(const void* target) {
    for (auto& [type, channel] : subscribers()) channel->RemoveAll(target);
}

void SignalBus::Clear() { subscribers().clear(); }
