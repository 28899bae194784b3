/*
 * Holds a UTF-8 string with a byte-offset caret and turns typed text and editing keys into edits
 * of it. Edits end in Changed, which restarts the blink, rebuilds the display through Refresh and
 * then may notify listeners. Focus follows the event system's selection: activating and
 * deactivating only change that selection, while OnSelect and OnDeselect switch the focus flag,
 * remember the starting text and report the end of the edit. Caret positions are measured on
 * demand for drawing and cached.
 */
#include "engine/ui/InputField.h"

#include "engine/graphics/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Engine {

namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// The text cut to at most limit code points (0: no limit), at a character boundary.
std::string Limited(std::string text, int limit) {
    // The limit becomes a byte offset first: limit 3 cuts four two-byte characters to 6 bytes.
    if (limit > 0)
        text.resize(Utf8::OffsetOf(text, static_cast<std::size_t>(limit)));
    return text;
}

} // namespace

// Focus, blink time, display string and listeners are not copied; the display stays empty until a
// Refresh, such as the one in Awake.
InputField::InputField(const InputField& other)
    : Selectable(other), m_Text(other.m_Text), m_CharacterLimit(other.m_CharacterLimit),
      m_ContentType(other.m_ContentType), m_TextComponent(other.m_TextComponent),
      m_Placeholder(other.m_Placeholder), m_CaretColor(other.m_CaretColor), m_BlinkRate(other.m_BlinkRate) {
    m_Caret = m_Text.size();
}

void InputField::SetText(std::string text) {
    const std::string before = m_Text;
    m_Text = Limited(Utf8::Sanitized(text), m_CharacterLimit);
    m_Caret = m_Text.size();
    // Listeners hear only a real difference, but the caret moves to the end and the blink restarts
    // either way.
    Changed(m_Text != before);
}

void InputField::SetTextWithoutNotify(std::string text) {
    m_Text = Limited(Utf8::Sanitized(text), m_CharacterLimit);
    m_Caret = m_Text.size();
    Changed(false);
}

std::size_t InputField::caretPosition() const {
    return Utf8::IndexOf(m_Text, m_Caret);
}

void InputField::SetCaretPosition(std::size_t codePoints) {
    m_Caret = Utf8::OffsetOf(m_Text, codePoints);
    // Phase 0 lies in the visible half of the blink, so a moved caret shows at once.
    m_BlinkTime = 0.0f;
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = limit > 0 ? limit : 0;
    const std::string before = m_Text;
    m_Text = Limited(m_Text, m_CharacterLimit);
    // The cut removes only the end of the text, so a caret that still fits remains at a character
    // boundary.
    if (m_Caret > m_Text.size())
        m_Caret = m_Text.size();
    Changed(m_Text != before);
}

void InputField::SetTextComponent(Text* text) {
    m_TextComponent = text;
    // The lookup keeps a second caret from being added when Awake passes the same text again.
    // Without an object of its own yet, the field leaves the caret to Awake.
    if (text != nullptr && gameObject() != nullptr && text->GetComponent<InputCaret>() == nullptr) {
        if (InputCaret* caret = text->gameObject()->AddComponent<InputCaret>(this))
            caret->SetRaycastTarget(false);
    }
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_Placeholder = placeholder;
    Refresh();
}

void InputField::ActivateInputField() {
    if (IsInteractable())
        EventSystem::Current().SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
    EventSystem& events = EventSystem::Current();
    // Checked so that ending this edit cannot take the focus from another widget.
    if (events.selected() == gameObject())
        events.SetSelected(nullptr);
}

bool InputField::caretVisible() const {
    if (!m_Focused)
        return false;
    if (m_BlinkRate <= 0.0f)
        return true;
    // At 1.2 blinks per second, 0.25 s gives phase 0.3 (shown) and 0.5 s gives 0.6 (hidden).
    const float phase = std::fmod(m_BlinkTime * m_BlinkRate, 1.0f);
    return phase < 0.5f;
}

float InputField::caretOffset() const {
    Measure();
    return m_MeasuredOffset;
}

float InputField::displayWidth() const {
    Measure();
    return m_MeasuredWidth;
}

void InputField::Measure() const {
    const Text* text = m_TextComponent.Get();
    if (text == nullptr) {
        m_MeasuredOffset = m_MeasuredWidth = 0.0f;
        return;
    }
    // In the display text the caret stands after as many characters as in the text. Measured
    // again only when either moves, so a steady focused field costs nothing per frame.
    const std::size_t caretIndex = Utf8::IndexOf(m_Text, m_Caret);
    // Byte offsets differ for a password: after two three-byte characters the caret is at byte 6
    // of m_Text but byte 2 of the asterisks.
    const std::size_t displayCaret = Utf8::OffsetOf(m_Display, caretIndex);
    if (m_MeasuredCaret == displayCaret && m_MeasuredText == m_Display)
        return;
    m_MeasuredText = m_Display;
    m_MeasuredCaret = displayCaret;
    m_MeasuredOffset = text->CaretOffset(displayCaret);
    m_MeasuredWidth = text->CaretOffset(m_Display.size());
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    m_TextComponent = map.MapComponent(m_TextComponent.Get());
    m_Placeholder = map.MapComponent(m_Placeholder.Get());
}

void InputField::OnSelect() {
    m_Focused = true;
    m_TextAtFocus = m_Text;
    m_Caret = m_Text.size();
    m_BlinkTime = 0.0f;
    Refresh();
}

void InputField::OnDeselect() {
    if (!m_Focused)
        return;
    // Cleared before the listeners run, so a repeated OnDeselect returns early and onEndEdit fires
    // once per focus.
    m_Focused = false;
    Refresh();
    onEndEdit.Invoke(m_Text);
}

// Filters typed characters only; SetText does not pass through here. Control characters, line
// breaks among them, are refused for every content type. insertAt is a byte offset, so 0 means the
// very start.
bool InputField::Accepts(char32_t c, std::size_t insertAt) const {
    if (c < 0x20 || c == 0x7F)
        return false;
    switch (m_ContentType) {
    case ContentType::Alphanumeric:
        return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::IntegerNumber:
        return IsDigit(c) || (c == U'-' && insertAt == 0 && (m_Text.empty() || m_Text[0] != '-'));
    case ContentType::DecimalNumber:
        if (c == U'.')
            return m_Text.find('.') == std::string::npos;
        return IsDigit(c) || (c == U'-' && insertAt == 0 && (m_Text.empty() || m_Text[0] != '-'));
    default:
        return true;
    }
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!m_Focused || !IsInteractable())
        return;
    std::size_t room = static_cast<std::size_t>(-1);
    if (m_CharacterLimit > 0) {
        const std::size_t length = Utf8::Length(m_Text);
        // Testing for a full text first keeps the unsigned subtraction from wrapping: limit 10
        // with 8 characters leaves 2, with 12 it leaves 0.
        room = length >= static_cast<std::size_t>(m_CharacterLimit) ? 0 : m_CharacterLimit - length;
    }
    std::string inserted;
    for (std::size_t i = 0; i < utf8.size() && room > 0;) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(utf8, i, length);
        i += length;
        // Checked against the text as it will be, so "-" is only taken first and "." once.
        if (!Accepts(c, m_Caret + inserted.size()) || (c == U'.' && inserted.find('.') != std::string::npos))
            continue;
        Utf8::Append(inserted, c);
        // Only accepted characters use up room: with room 2 in an integer field, "a12" still
        // inserts "12".
        --room;
    }
    if (inserted.empty())
        return;
    m_Text.insert(m_Caret, inserted);
    m_Caret += inserted.size();
    Changed(true);
}

void InputField::OnKey(UIKey key) {
    if (!m_Focused)
        return;
    m_BlinkTime = 0.0f;
    switch (key) {
    case UIKey::Backspace:
        if (m_Caret > 0 && IsInteractable()) {
            // Whole characters go: with the caret at byte 6 after a three-byte character, bytes 3
            // to 5 are erased and the caret lands on 3.
            const std::size_t start = Utf8::Previous(m_Text, m_Caret);
            m_Text.erase(start, m_Caret - start);
            m_Caret = start;
            Changed(true);
        }
        return;
    case UIKey::Delete:
        if (m_Caret < m_Text.size() && IsInteractable()) {
            const std::size_t end = Utf8::Next(m_Text, m_Caret);
            m_Text.erase(m_Caret, end - m_Caret);
            Changed(true);
        }
        return;
    case UIKey::Left:
        m_Caret = Utf8::Previous(m_Text, m_Caret);
        return;
    case UIKey::Right:
        m_Caret = Utf8::Next(m_Text, m_Caret);
        return;
    case UIKey::Home:
        m_Caret = 0;
        return;
    case UIKey::End:
        m_Caret = m_Text.size();
        return;
    case UIKey::Escape:
        // The text goes back before the focus is given up, so onEndEdit receives the restored
        // text.
        if (m_Text != m_TextAtFocus) {
            m_Text = m_TextAtFocus;
            m_Caret = m_Text.size();
            Changed(true);
        }
        DeactivateInputField();
        return;
    case UIKey::Enter:
        DeactivateInputField();
        return;
    }
}

void InputField::OnPointerClick(const PointerEvent& event) {
    (void)event;
    ActivateInputField();
}

void InputField::Awake() {
    Selectable::Awake();
    m_Caret = m_Text.size();
    // Assigned again because the caret may not have been added before this field had an object.
    if (Text* text = m_TextComponent.Get())
        SetTextComponent(text);
    Refresh();
}

void InputField::OnDisable() {
    // Ends the edit first, so a disabled field does not keep the keyboard focus.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    // Unscaled time keeps the caret blinking while game time is slowed or stopped.
    if (m_Focused)
        m_BlinkTime += Time::unscaledDeltaTime();
}

void InputField::Changed(bool notify) {
    m_BlinkTime = 0.0f;
    // Refreshed before notifying, so listeners find the display and placeholder already matching
    // the text.
    Refresh();
    if (notify)
        onValueChanged.Invoke(m_Text);
}

void InputField::Refresh() {
    if (m_ContentType == ContentType::Password)
        m_Display.assign(Utf8::Length(m_Text), '*');
    else
        m_Display = m_Text;
    if (Text* text = m_TextComponent.Get())
        if (text->text() != m_Display)
            text->SetText(m_Display);
    if (Graphic* placeholder = m_Placeholder.Get())
        placeholder->SetEnabled(m_Text.empty());
}

} // namespace Engine
