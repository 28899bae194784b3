#pragma once
// The fuel exchange's scene objects, made in code on a dialog canvas: the manager (CocaManager)
// and its dialog -- a light card under the title ribbon with the rate (1 fuel for 10K coins),
// the amount of fuel on a dark plate, the blue Min, -, + and Max buttons, the price in coins,
// the green exchange button and the close button.
//
// Names: "coca.hud", "coca.title", "coca.amount", "coca.price", "coca.min", "coca.minus",
// "coca.plus", "coca.max", "coca.exchange", "coca.close".
namespace Engine {
class Transform;
}

class CocaManager;

class UICocaView {
public:
    static CocaManager* Build(Engine::Transform& dialogCanvas);
};
