#include "game/gameplay/obstacles/Deletable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/gameplay/TouchArea.h"
#include "game/gameplay/obstacles/InteractiveAdverts.h"
#include "game/gameplay/obstacles/Movable.h"
#include "game/gameplay/obstacles/Obstacle.h"
#include "engine/core/Transform.h"
#include "game/gameplay/obstacles/Switch.h"
#include "game/run/GameManager.h"

void Deletable::Awake() {
    // The switch's tap zone is a collider on the touch layer: it must never
    // meet a ball.
    const int touch = LayerMask::NameToLayer("NoStartArea");
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
        if (!Physics2D::GetIgnoreLayerCollision(touch, layer)) Physics2D::IgnoreLayerCollision(touch, layer, true);
    ShowAll(false);
}

void Deletable::SetDeletable(bool isDeletable) {
    m_IsDeletable = isDeletable;
    // Shown for good on the first frame, once it is known whether the
    // interactive obstacles are on; a gate taken off the list hides at once.
    if (!isDeletable) ShowAll(false);
}

void Deletable::ShowAll(bool show) {
    if (m_SwitchButton) m_SwitchButton->gameObject()->SetActive(show);
    if (m_TouchArea) m_TouchArea->gameObject()->SetActive(show);
    if (m_NoStartArea) m_NoStartArea->SetEnabled(show);
    for (GameObject* g : {RVIcon, NoStartToucheArea, ToucheArea})
        if (g) g->SetActive(show);
}

void Deletable::Start() {
    const InteractiveObstacleConfig& config = RemoteConfigLoader::InteractiveObstacleConfig;
    UseAd = config.UseAdForDeletable && InteractiveAdverts::Available();
    // Only the gates the generator picked carry a switch, and only for a
    // player who has the interactive obstacles; the advert only decides how
    // the switch is paid for.
    if (!m_IsDeletable || !config.IsEnabledAndGameCountIsEnough()) {
        ShowAll(false);
        return;
    }
    PlaceAboveGate();
    ShowAll(true);
    if (RVIcon) RVIcon->SetActive(UseAd);
    m_Armed = true;
    if (GameManager* game = GameManager::Instance())
        game->OnDisableDynamicObstacle.Add(this, [this](int step) { OnDisableDynamicObstacle(step); });
    // A tap on a screen's control over the switch is that control's.
    if (m_TouchArea)
        m_TouchListener = m_TouchArea->OnTouched.Add(this, [this] {
            if (!UI::IsPointerOverLayer(Input::mousePosition(), LayerMask::NameToLayer("UI"))) OnDeleteClicked();
        });
}

void Deletable::PlaceAboveGate() {
    // The switch stands just above the gate, clear of its number.
    const Obstacle* gate = GetComponent<Obstacle>();
    const float y = (gate ? gate->Size().y * 0.5f : 0.5f) + kSwitchLift;
    auto lift = [y](Transform* t) {
        if (!t) return;
        Vector3 p = t->localPosition();
        t->SetLocalPosition(Vector3(p.x, y, p.z));
    };
    if (m_SwitchButton) lift(m_SwitchButton->transform());
    if (m_TouchArea) lift(m_TouchArea->transform());
    if (NoStartToucheArea) lift(NoStartToucheArea->transform()->parent());
}

void Deletable::OnDeleteClicked() {
    if (!m_Armed || m_Removing || m_AdPlaying) return;
    // With no advert to show now, the switch works without one.
    if (!UseAd || !InteractiveAdverts::Available()) {
        Done();
        return;
    }
    m_AdPlaying = true;
    Ref<Deletable> self = this;
    const bool shown = InteractiveAdverts::Show("fs_interactive_deletable", "rv_interactive_deletable", [self](bool earned) {
        if (!self) return;
        self->m_AdPlaying = false;
        // A failed video leaves the gate as it was, switch and badge shown.
        if (earned && self->m_Armed) self->Done();
    });
    if (!shown) {
        m_AdPlaying = false;
        Done();
    }
}

void Deletable::Done() {
    if (m_Removing) return;
    m_Removing = true;
    StartCoroutine(RemovalSequence());
    UnlockAd(m_Step);
    if (RemoteConfigLoader::InteractiveObstacleConfig.OneAdToUnlockAll) {
        for (Deletable* d : FindObjectsOfType<Deletable>()) d->UnlockAd(m_Step);
        for (Movable* m : FindObjectsOfType<Movable>()) m->UnlockAd(m_Step);
    }
}

Routine Deletable::RemovalSequence() {
    if (m_SwitchButton && m_SwitchButton->gameObject()->activeInHierarchy())
        co_await m_SwitchButton->SwitchOn(kSwitchTime);
    if (m_TouchArea) m_TouchArea->OnTouched.Remove(m_TouchListener);
    m_Armed = false;
    if (m_TouchArea) m_TouchArea->gameObject()->SetActive(false);
    if (m_NoStartArea) m_NoStartArea->SetEnabled(false);
    gameObject()->SetActive(false);
}

void Deletable::UnlockAd(int step) {
    if (step == m_Step) UseAd = false;
    if (RVIcon) RVIcon->SetActive(UseAd && m_Armed);
}

void Deletable::OnDisableDynamicObstacle(int step) {
    if (step != m_Step || m_Removing) return;
    m_Armed = false;
    if (m_SwitchButton) m_SwitchButton->gameObject()->SetActive(false);
    for (GameObject* g : {NoStartToucheArea, ToucheArea})
        if (g) g->SetActive(false);
    if (m_TouchArea) m_TouchArea->gameObject()->SetActive(false);
    UnlockAd(m_Step);
}
