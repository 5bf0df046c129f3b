/*
 * Numbers materials from 1 upward; a clone is newly constructed, so it draws its own id.
 */
#include "engine/render/Material.h"

#include <atomic>

uint64_t Material::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(m_Name + " (Instance)", m_Color, m_Texture);
    return m;
}
