/*
 * Lets a drag slide a multiplier gate and shows or hides the controls for it. Init sets the width
 * and the travel limit, builds the rails and spawns the guide line; Start then decides whether the
 * gate is interactive, and only in that case listens to the slider and to the step's freeze. Each
 * drag reaches OnTranslated, which either moves the gate or turns to PlayAd, and an earned advert
 * leads through Done to UnlockAd. Once the freeze has cleared m_CanBeMoved, drags are ignored.
 */
#include "game/gameplay/obstacles/Movable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/gameplay/obstacles/Deletable.h"
#include "game/gameplay/obstacles/InteractiveAdverts.h"
#include "game/gameplay/obstacles/Oscillate.h"
#include "game/gameplay/obstacles/InteractiveObstacleTemplates.h"
#include "game/gameplay/obstacles/Obstacle.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/gameplay/obstacles/PatternWall.h"
#include "game/gameplay/obstacles/PointerSlider.h"
#include "game/run/GameManager.h"

void Movable::Init(Vector2& _size, float _posMax) {
    if (auto* obstacle = GetComponent<Obstacle>()) obstacle->FlagType |= EObstacleFlag::Movable;
    // A slot wider than the level gives a negative limit, which becomes 0: the gate then has no
    // travel.
    m_posXMax = std::max(0.f, _posMax);
    // _size is the caller's own m_size (see Obstacle::Init), so the visual set up after this call
    // takes the new width too.
    _size.x = kGateWidth;

    Oscillate::BuildRails(transform(), _size.y, m_patternWall, m_Rails);

    // A repeated Init must remove the old line itself: it has no parent, so nothing here would
    // take it away with the gate.
    if (m_dotLineInstance) Object::Destroy(m_dotLineInstance.get());
    m_dotLineInstance = Ref<GameObject>();
    const Prefab* line = m_dotLine ? m_dotLine : Prefab::Get(InteractiveObstacleTemplates::MovableGuideLineName);
    if (line) {
        const float y = transform()->position().y;
        m_dotLineInstance = Ref<GameObject>(Instantiate(line, Vector3(0.f, y, kGuideLineZ), Quaternion::identity(), nullptr));
        // The line spans the gate's whole travel, rail to rail.
        if (m_dotLineInstance)
            InteractiveObstacleTemplates::FillGuideLine(m_dotLineInstance, m_posXMax + kGateWidth * 0.5f);
    }
    FitControls(_size);
}

// Canvas positions count 100 to a world unit. For a gate 2 high the touch zone is 520 by 420, the
// handle sits at y = -165 and the badge at (180, 115). Without NoStartToucheArea nothing is
// placed, not even the handle or the badge.
void Movable::FitControls(const Vector2& size) {
    if (!NoStartToucheArea) return;
    // The touch zone covers the gate, its rails and the handle under it.
    const Vector2 canvasSize((kGateWidth + 1.2f) * 100.f, (size.y + 2.2f) * 100.f);
    if (auto* rt = NoStartToucheArea->GetComponent<RectTransform>()) rt->SetSizeDelta(canvasSize);
    if (ToucheArea)
        if (auto* rt = ToucheArea->GetComponent<RectTransform>()) rt->SetSizeDelta(canvasSize);
    if (UIHandle)
        if (auto* rt = UIHandle->GetComponent<RectTransform>())
            rt->SetAnchoredPosition(Vector2(0.f, -(size.y * 0.5f + 0.65f) * 100.f));
    if (RVIcon)
        if (auto* rt = RVIcon->GetComponent<RectTransform>())
            rt->SetAnchoredPosition(Vector2(kGateWidth * 50.f - 20.f, (size.y * 0.5f + 0.15f) * 100.f));
}

void Movable::Start() {
    const InteractiveObstacleConfig& config = RemoteConfigLoader::InteractiveObstacleConfig;
    UseAd = config.UseAdForMovable && InteractiveAdverts::Available();
    // Without an advert to show, a gate that needs one stays fixed; one that
    // needs none is movable as it is.
    m_Interactive = config.IsEnabledAndGameCountIsEnough() && (UseAd || !config.UseAdForMovable);
    if (!m_Interactive) {
        ShowControls(false);
        if (RVIcon) RVIcon->SetActive(false);
        // Leaving before the subscriptions is what keeps the gate fixed, since OnTranslated does
        // not test m_Interactive itself.
        return;
    }
    ShowControls(true);
    if (RVIcon) RVIcon->SetActive(UseAd);
    if (m_pointerSlider) m_pointerSlider->OnTranslated.Add(this, [this](Vector3 t) { OnTranslated(t); });
    if (GameManager* game = GameManager::Instance())
        game->OnDisableDynamicObstacle.Add(this, [this](int step) { OnDisableDynamicObstacle(step); });
}

void Movable::OnDestroy() {
    if (m_dotLineInstance) Object::Destroy(m_dotLineInstance.get());
    m_dotLineInstance = Ref<GameObject>();
}

void Movable::ShowControls(bool show) {
    for (GameObject* g : {UIHandle, NoStartToucheArea, ToucheArea, m_dotLineInstance.get()})
        if (g) g->SetActive(show);
}

void Movable::OnTranslated(const Vector3& translation) {
    if (!m_CanBeMoved) return;
    // A locked gate never moves: the drag asks for the advert (once at a time).
    if (UseAd) {
        if (!IsAdPlaying) PlayAd();
        return;
    }
    // Only x follows the drag, and the limits are world positions around x = 0, not offsets from
    // the starting place. With a limit of 5.5, a gate at 5 dragged by 1 stops at 5.5.
    Vector3 p = transform()->position();
    p.x = std::clamp(p.x + translation.x, -m_posXMax, m_posXMax);
    transform()->SetPosition(p);
}

void Movable::PlayAd() {
    // Raised before Show so that a callback run inside Show can lower it; raised afterwards, it
    // would stay up and block later requests.
    IsAdPlaying = true;
    // The gate may be destroyed while the advert plays, so the callback holds a Ref and tests it
    // before touching anything.
    Ref<Movable> self = this;
    const bool shown = InteractiveAdverts::Show("fs_interactive_movable", "rv_interactive_movable", [self](bool earned) {
        if (!self) return;
        self->IsAdPlaying = false;
        if (earned) self->Done();
    });
    if (!shown) IsAdPlaying = false;
}

void Movable::Done() {
    IsAdPlaying = false;
    UnlockAd(m_Step);
    // One advert frees the gates of this step only, because UnlockAd leaves UseAd alone where the
    // step differs. Meeting this gate again in the scan changes nothing.
    if (RemoteConfigLoader::InteractiveObstacleConfig.OneAdToUnlockAll) {
        for (Deletable* d : FindObjectsOfType<Deletable>()) d->UnlockAd(m_Step);
        for (Movable* m : FindObjectsOfType<Movable>()) m->UnlockAd(m_Step);
    }
}

void Movable::UnlockAd(int step) {
    if (step == m_Step) UseAd = false;
    // Testing m_CanBeMoved keeps the badge hidden when an advert ends after the gate has frozen.
    if (RVIcon) RVIcon->SetActive(UseAd && m_Interactive && m_CanBeMoved);
}

void Movable::OnDisableDynamicObstacle(int step) {
    if (step != m_Step) return;
    m_CanBeMoved = false;
    if (m_pointerSlider) m_pointerSlider->IsPointerDown = false;
    ShowControls(false);
    if (RVIcon) RVIcon->SetActive(false);
}
