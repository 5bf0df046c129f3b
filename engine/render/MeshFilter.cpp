/*
 * Gives a filter its own copy of a shared mesh on first request.
 */
#include "engine/render/MeshFilter.h"

const MeshPtr& MeshFilter::mesh() {
    if (!m_OwnsMesh) {
        m_Mesh = m_Mesh ? std::make_shared<Mesh>(*m_Mesh) : Mesh::Create("Mesh");
        m_OwnsMesh = true;
    }
    return m_Mesh;
}
