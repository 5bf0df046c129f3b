/*
 * Moves a ball from one slot to the linked one. Init links one way only, so each teleporter of a
 * pair needs its own call.
 */
#include "game/gameplay/obstacles/Teleporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/obstacles/ObstacleFeedback.h"
#include "game/gameplay/obstacles/ObstacleVisual2D.h"

void Teleporter::Init(Vector2 Size, Teleporter* OtherTeleporter) {
    Obstacle::Init(Size.x, Size.y, nullptr, false);
    if (m_N1) m_N1->transform()->SetLocalScale(Vector3(Size.x, Size.y, 1.f));
    m_TeleporterLinked = OtherTeleporter;
    // The classic portal is drawn inside the slot, clear of its walls.
    auto* classic = dynamic_cast<ObstacleVisual2D*>(m_objectVisual);
    // The scale is a share of the slot: 4 by 1 gives 0.8 by 0.7.
    if (classic && n_usedVisual == classic && classic->m_background && Size.x > 0.f && Size.y > 0.f)
        classic->m_background->transform()->SetLocalScale(
            Vector3((Size.x - 0.8f) / Size.x, (Size.y - 0.3f) / Size.y, 1.f));
}

void Teleporter::ActivateObstacle(Ball* ball) {
    if (!ball || m_maxAmountBall <= 0) return;
    // Spent before the exit is checked, so an entry counts even when the linked teleporter is
    // missing or being destroyed.
    m_maxAmountBall -= 1;
    Teleporter* goal = m_TeleporterLinked;
    if (!goal || goal->IsDestroying()) return;
    const float halfWidth = m_size.x * 0.5f;
    // Runs from -1 at the left edge to 1 at the right: a ball 1 right of the centre of a slot 4
    // wide gives 0.5.
    const float coef = halfWidth > 0.f ? (ball->transform()->position().x - transform()->position().x) / halfWidth : 0.f;
    Transform* destination = goal->m_N1 ? goal->m_N1->transform() : goal->transform();
    // A ball already teleported since its release stays where it is.
    const bool moves = !ball->m_IsAlreadyTeleported;
    ball->TeleportMe(destination, coef);
    if (!moves) return;
    ObstacleFeedback::Soft();
    ObstacleFeedback::PlayFrequent(ObstacleSound::Teleport);
}
