#pragma once
// An on/off switch: a click flips isOn and tells onValueChanged; the graphic (a check mark or
// knob) is shown only while on. In a ToggleGroup only one toggle is on at a time.
// SetIsOnWithoutNotify changes the state without telling the listeners (restoring saved
// settings).
#include "engine/core/MulticastDelegate.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

class Toggle : public Selectable {
public:
    Toggle() = default;
    Toggle(const Toggle& other);
    ~Toggle() override;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);

    MulticastDelegate<void(bool)> onValueChanged;

    void OnPointerClick(const PointerEvent& event) override;
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_IsOn = false;
    WeakRef<Graphic> m_Graphic;
    WeakRef<ToggleGroup> m_Group;
};

} // namespace Engine
