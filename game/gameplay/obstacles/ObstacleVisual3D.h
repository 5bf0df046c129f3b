// The zoned gate: the visual is narrower than the slot by m_margin, its
// borders and keep-uniform parts undo the stretching of their parents so
// they keep their own size, and its jelly body takes the material of the
// gate's number from m_visualInfo (one shared material per number).
#pragma once
#include <vector>

#include "engine/render/Material.h"
#include "game/gameplay/obstacles/ObstacleVisual.h"

class Renderer;
class Transform;

struct MatInfo {
    int Value = 0;
    MaterialPtr Mat;
};

class ObstacleVisual3D : public ObstacleVisual {
public:
    float m_margin = 0.5f;
    std::vector<Transform*> m_borders;      // keep their width
    std::vector<Transform*> m_keepUniform;  // keep their whole size
    std::vector<Renderer*> m_jellyRenderer;
    std::vector<MatInfo> m_visualInfo;

    void Init(Vector2 size) override;
    void InitColor(int value) override;
};
