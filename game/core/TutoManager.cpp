/*
 * Finds the hint's view in the scene and forwards show and stop calls to it; a game start stops
 * the hint through OnGameStart.
 */
#include "game/core/TutoManager.h"

#include "engine/core/World.h"
#include "game/core/GeneralManager.h"

void TutoManager::Awake() {
    for (Component* c : FindObjectsOfType<Component>(true)) {
        if (auto* view = dynamic_cast<ITutoView*>(c)) {
            m_TutoViewObject = c;
            m_TutoView = view;
            break;
        }
    }
    if (GeneralManager* general = GeneralManager::Instance()) general->OnGameStart.Add(this, &TutoManager::StopTuto);
}

// m_TutoView is a raw pointer, so the Ref to the same component tells whether it still exists.
ITutoView* TutoManager::View() const { return m_TutoViewObject ? m_TutoView : nullptr; }

void TutoManager::StartTuto() {
    if (ITutoView* view = View()) view->Show();
}

void TutoManager::StopTuto() {
    if (ITutoView* view = View()) view->StopTuto();
}
