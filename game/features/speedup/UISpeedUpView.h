#pragma once
// The speed-up's scene objects, made in code: the manager (SpeedUpManager) with its dialog on a
// dialog canvas -- a light card under the title ribbon with the speed-up picture, the bar of the
// seconds stored and the time left, "Add another 150 seconds", the green free button with the
// advertisement icon ("speedup.ad"), the blue diamond button with its price ("speedup.diamonds")
// and the close button ("speedup.close") -- and the indicator (UISpeedUpHub) on the HUD's
// speed-up button: a dark time plate with the seconds left over the button's icon.
//
// Other names: "speedup.hud" (the dialog's cover), "speedup.title", "speedup.time",
// "speedup.bar", "speedup.hub" (the indicator's plate) and "speedup.hub.time".
namespace Engine {
class Transform;
}

class SpeedUpManager;

class UISpeedUpView {
public:
    // hudButton: the HUD's speed-up button (nullptr: no indicator).
    static SpeedUpManager* Build(Engine::Transform& dialogCanvas, Engine::Transform* hudButton);
};
