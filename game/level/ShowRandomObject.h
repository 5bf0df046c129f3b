// Decoration variety: on its first frame one entry of m_RandomList, picked
// uniformly, is activated (the template keeps them all hidden).
#pragma once
#include <vector>

#include "engine/core/Component.h"

class GameObject;

class ShowRandomObject : public Component {
public:
    std::vector<GameObject*> m_RandomList;

    void Start() override;
};
