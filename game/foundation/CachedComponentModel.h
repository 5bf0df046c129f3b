// A component looked up once and then remembered (forgotten again when it is
// destroyed):
//
//   CachedComponentModel<RectTransform> RectTransform;
//   RectTransform.Initialize(this);          // finds it on this object
//   RectTransform.Value()->SetAnchoredPosition(...);
#pragma once
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

template <class T>
class CachedComponentModel {
public:
    Ref<T> cachedComponent;

    T* Value() const { return cachedComponent.get(); }

    // The cached component; else the object's component of type T (added
    // when there is none and `addIfNotFound`), cached and returned.
    T* Initialize(GameObject* gameObject, bool addIfNotFound = false) {
        if (T* c = cachedComponent.get()) return c;
        if (!gameObject) return nullptr;
        T* found = gameObject->GetComponent<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            if (!found && addIfNotFound) found = gameObject->AddComponent<T>();
        }
        cachedComponent.Reset(found);
        return found;
    }
    T* Initialize(const Component* component, bool addIfNotFound = false) {
        if (T* c = cachedComponent.get()) return c;
        return Initialize(component ? component->gameObject() : nullptr, addIfNotFound);
    }
};
