#pragma once
// Dialog furniture: panels, buttons in three states and five colours, the on/off switch of the
// settings, progress bars, the toast plate, the title ribbon, the lucky wheel's disc and pointer
// and the red notification dot of the mission badge.
//
// Panels, buttons, bars and toasts are drawn for nine-slice scaling: their corners fit inside
// CornerInset(height) pixels of each edge and the middle stretches without visible change, so one
// picture serves any size of the same height class.
#include "engine/render/Image.h"

class PanelArt {
public:
    enum class PanelStyle { Light, Dark };
    enum class ButtonColor { Green, Blue, Orange, Red, Purple };
    enum class ButtonState { Normal, Pressed, Disabled };

    // Corner area that must not be stretched, in pixels, for a picture of the given height.
    static int CornerInset(int height) { return height * 3 / 8; }

    static Engine::Image Panel(PanelStyle style, int width = 600, int height = 420);
    static Engine::Image Button(ButtonColor color, ButtonState state, int width = 240, int height = 96);
    static Engine::Image Toggle(bool on, int width = 120, int height = 64);
    // The settings' switches in two parts, so that the knob can slide: the track alone (green on,
    // grey off; nine-slice like the buttons) and the round knob.
    static Engine::Image SwitchTrack(bool on, int width = 120, int height = 64);
    static Engine::Image SwitchKnob(int size = 64);
    // A sunken white text field (nine-slice).
    static Engine::Image TextField(int width = 320, int height = 72);
    static Engine::Image BarFrame(int width = 320, int height = 40);
    static Engine::Image BarFill(int width = 320, int height = 40);
    static Engine::Image Toast(int width = 520, int height = 96);
    static Engine::Image Ribbon(int width = 480, int height = 110);
    // A wheel of `sectors` coloured sectors (the wheel's rewards are icons drawn over it).
    static Engine::Image WheelDisc(int sectors = 8, int size = 520);
    // The wheel's pointer, tip down.
    static Engine::Image WheelPointer(int size = 96);
    static Engine::Image NotificationDot(int size = 40);
    // A light round badge for a tint (the equipment levels' frames).
    static Engine::Image BadgeDisc(int size = 128);
};
