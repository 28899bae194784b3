#pragma once
// A one-line text entry: the player taps it, types (through the platform's text input, so
// composed characters and Chinese input methods work), edits with Backspace, Delete, the arrow
// keys, Home and End, and finishes with Enter or a tap elsewhere; Escape gives up and restores
// the text it had when editing began.
//
// Text is UTF-8 and edited by whole code points: Backspace removes the whole character before
// the caret however many bytes it has, the caret never stands inside a character, and typed
// bytes that are not UTF-8 become U+FFFD. characterLimit (0: none) counts code points; typed
// text past it is cut at a character boundary. contentType filters what may be typed.
//
// Display: the text component shows the text (asterisks for Password), the placeholder
// graphic shows only while the text is empty, and a blinking caret is drawn over the text while
// the field has the focus. onValueChanged hears every edit; onEndEdit hears the final text once
// editing ends (also after Escape).
#include "engine/core/MulticastDelegate.h"
#include "engine/render/Color.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace Engine {

class InputField : public Selectable, public ITextInputHandler {
public:
    enum class ContentType { Standard, Alphanumeric, IntegerNumber, DecimalNumber, Password };

    InputField() = default;
    InputField(const InputField& other);

    // Text and caret (the caret in code points from the start).
    const std::string& text() const { return m_Text; }
    void SetText(std::string text); // cut to the limit, tells onValueChanged
    void SetTextWithoutNotify(std::string text);
    std::size_t caretPosition() const;
    void SetCaretPosition(std::size_t codePoints);

    // Rules.
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return m_ContentType; }
    void SetContentType(ContentType type) { m_ContentType = type; }

    // Parts.
    Text* textComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    const Color& caretColor() const { return m_CaretColor; }
    void SetCaretColor(const Color& color) { m_CaretColor = color; }
    float caretBlinkRate() const { return m_BlinkRate; } // blinks per second, 0: steady
    void SetCaretBlinkRate(float rate) { m_BlinkRate = rate >= 0.0f ? rate : m_BlinkRate; }

    // Focus.
    bool isFocused() const { return m_Focused; }
    void ActivateInputField();   // takes the focus (the event system's selection)
    void DeactivateInputField(); // gives it up, ending the edit

    MulticastDelegate<void(const std::string&)> onValueChanged;
    MulticastDelegate<void(const std::string&)> onEndEdit;

    // Caret drawing: whether it shows now, and its x offset in canvas pixels from the text
    // block's left edge.
    bool caretVisible() const;
    float caretOffset() const;
    float displayWidth() const; // of the whole display text
    const std::string& displayText() const { return m_Display; }

    // ITextInputHandler, pointer.
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UIKey key) override;
    void OnPointerClick(const PointerEvent& event) override;

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Measure() const;
    bool Accepts(char32_t c, std::size_t insertAt) const;
    void Changed(bool notify);
    void Refresh();

    std::string m_Text;
    std::string m_Display;
    std::string m_TextAtFocus;
    std::size_t m_Caret = 0; // byte offset, always at a code point boundary
    int m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    WeakRef<Text> m_TextComponent;
    WeakRef<Graphic> m_Placeholder;
    Color m_CaretColor{0.1f, 0.1f, 0.1f, 1.0f};
    float m_BlinkRate = 1.2f;
    float m_BlinkTime = 0.0f;
    bool m_Focused = false;
    // Caret x cached for the display text and caret it was measured for.
    mutable std::string m_MeasuredText;
    mutable std::size_t m_MeasuredCaret = static_cast<std::size_t>(-1);
    mutable float m_MeasuredOffset = 0.0f;
    mutable float m_MeasuredWidth = 0.0f;
};

} // namespace Engine
