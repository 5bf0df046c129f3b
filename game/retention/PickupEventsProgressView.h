// An event's progress: its title and icon, a bar of collected / required
// and the text "3/10". Setting progress either sets the bar at once or
// fills it from where it stands over the settings' progressDuration.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/promise/Promise.h"
#include "game/retention/EventModel.h"

class Image;
class RectTransform;
class Text;

class PickupEventsProgressView : public Component {
public:
    Ref<Text> title, progressText;
    Ref<Image> icon, fill;
    Ref<RectTransform> bar;  // the fill's full width
    float progressDuration = 0.3f;

    void SetEvent(const EventModel& theme);
    // Bar and text at count / required; animated unless `instantly`.
    Promise<> SetProgress(int count, int required, bool instantly);
    float Fraction() const { return m_Fraction; }
    int Required() const { return m_Required; }
    // Where the flying pickup lands (the icon's place).
    RectTransform* Target() const;

    // The view under `parent`: Icon, Column [Title, Bar [Fill], Count].
    static PickupEventsProgressView* Create(Transform* parent, Vector2 size);

private:
    void Apply(float fraction);
    float m_Fraction = 0.f;
    int m_Required = 1;
};
