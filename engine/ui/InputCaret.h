#pragma once
// The blinking caret of an InputField, drawn as a thin bar over the field's text. The field adds
// it to its text component's object when it wakes; nothing else needs to make one.
#include "engine/scene/WeakRef.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class InputField;

class InputCaret : public Graphic {
public:
    explicit InputCaret(InputField* field = nullptr);

    void Populate(UIDrawContext& context) override;
    void OnCloned(const CloneMap& map) override;

private:
    WeakRef<InputField> m_Field;
};

} // namespace Engine
