// The text field: focus by a tap, UTF-8 editing by whole code points, limits and content types,
// the end of an edit, and what is displayed.
#include "tests/engine/ui/UIFixture.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <vector>

namespace {

using namespace Engine;

// Builds a field with its text and placeholder components and records what its two events deliver.
// The lists keep every call in order, so the tests can check how often an event fired as well as
// its value.
class InputFieldTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        // The field covers x from 160 to 560 and y from 600 to 680, so the tap in Focus hits it
        // and a tap at (100, 100) does not.
        GameObject* object = MakeImage("InputAccount", canvas->transform(), {360, 640}, {400, 80});
        field = object->AddComponent<InputField>();
        GameObject* textObject = MakeWidget("Text", object->transform(), {200, 40}, {380, 70});
        text = textObject->AddComponent<Text>("", 32);
        field->SetTextComponent(text);
        GameObject* placeholderObject = MakeWidget("Placeholder", object->transform(), {200, 40}, {380, 70});
        placeholder = placeholderObject->AddComponent<Text>("账号", 32);
        field->SetPlaceholder(placeholder);
        field->onValueChanged += [this](const std::string& value) { changes.push_back(value); };
        field->onEndEdit += [this](const std::string& value) { ends.push_back(value); };
    }
    void Focus() { Tap({360, 640}); }
    // Injected input is handled by the frame that follows, so Type and Key both run one step
    // before the caller looks at the field.
    void Type(const std::string& utf8) {
        UIInput::InjectText(utf8);
        Step();
    }
    void Key(UIKey key) {
        UIInput::InjectKey(key);
        Step();
    }

    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TapFocusesAndTypedTextIsInserted) {
    // This text must be dropped and not kept for later: the text after focusing is "abc", without
    // it.
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "text typed before the field has the focus goes nowhere";
    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(EventSystem::Current().wantsTextInput()) << "the window should open text input";
    Type("abc");
    Type("合并");
    EXPECT_EQ(field->text(), "abc合并");
    EXPECT_EQ(text->text(), "abc合并") << "the text component shows the text";
    EXPECT_FALSE(placeholder->enabled()) << "the placeholder hides once there is text";
    // One notification for each typed piece of text, not one for each character, and none for the
    // text typed without focus.
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", "abc合并"}));
}

TEST_F(InputFieldTest, EditingWorksOnWholeCodePoints) {
    struct Case {
        const char* name;
        std::string start;
        std::vector<UIKey> keys;
        std::string typed;
        std::string expected;
        std::size_t caret; // code points
    };
    // Focusing puts the caret at the end of the text. For "Гонка" that is 5, two steps left give
    // 3, and the inserted X moves it to 4. In bytes each of these letters would count twice.
    const Case cases[] = {
        {"backspace removes a three-byte character whole", "赛车", {UIKey::Backspace}, "", "赛", 1},
        {"backspace removes a two-byte character whole",
         "héé",
         {UIKey::Backspace, UIKey::Backspace},
         "",
         "h",
         1},
        {"backspace removes a four-byte character whole", "a😀", {UIKey::Backspace}, "", "a", 1},
        {"left steps over a whole character", "ab车", {UIKey::Left, UIKey::Backspace}, "", "a车", 1},
        {"typing after left inserts before it", "Гонка", {UIKey::Left, UIKey::Left}, "X", "ГонXка", 4},
        {"delete removes the character after the caret", "车赛", {UIKey::Home, UIKey::Delete}, "", "赛", 0},
        {"home then typing inserts at the start", "bc", {UIKey::Home}, "a", "abc", 1},
        {"backspace at the start does nothing", "ab", {UIKey::Home, UIKey::Backspace}, "", "ab", 0},
        {"delete at the end does nothing", "ab", {UIKey::End, UIKey::Delete}, "", "ab", 2},
        {"right at the end stays", "车", {UIKey::Right, UIKey::Right}, "", "车", 1},
    };
    for (const Case& c : cases) {
        field->SetTextWithoutNotify(c.start);
        Focus();
        for (UIKey key : c.keys)
            Key(key);
        if (!c.typed.empty())
            Type(c.typed);
        EXPECT_EQ(field->text(), c.expected) << c.name;
        EXPECT_EQ(field->caretPosition(), c.caret) << c.name << ": caret position";
        // Ends the edit, so that the next case gains the focus afresh and starts with its caret at
        // the end of its own text.
        Key(UIKey::Enter);
    }
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    // Four characters are typed at once against a limit of three: the part that fits is taken, and
    // the whole input is not refused.
    field->SetCharacterLimit(3);
    Focus();
    Type("赛车游戏");
    EXPECT_EQ(field->text(), "赛车游") << "three characters, nine bytes, are taken";
    Type("x");
    EXPECT_EQ(field->text(), "赛车游") << "nothing more fits";
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abc") << "text set from code is cut to the limit as well";
}

TEST_F(InputFieldTest, ContentTypesFilterTypedCharacters) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* expected;
    };
    // A minus sign is kept only at the front and a decimal point only once, so "-12a3-4" loses the
    // letter and the second minus, and "3.1.4x" loses the second point and the letter.
    // Alphanumeric also drops the space, the underscore and the Chinese character.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12a3-4", "-1234"},
        {InputField::ContentType::DecimalNumber, "3.1.4x", "3.14"},
        {InputField::ContentType::Alphanumeric, "ab c_1车", "abc1"},
        {InputField::ContentType::Standard, "a\tb\nc", "abc"},
    };
    for (const Case& c : cases) {
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        Focus();
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected) << "typed " << c.typed;
        Key(UIKey::Enter);
    }
}

TEST_F(InputFieldTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    Focus();
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xC3 escape. C3 opens a two-byte sequence that "b" cannot continue, and FF is never valid in
    // UTF-8; the "b" itself survives.
    Type(std::string("a\xC3") + "b\xFF");
    EXPECT_EQ(field->text(), "a\xEF\xBF\xBD"
                             "b\xEF\xBF\xBD")
        << "each bad sequence becomes U+FFFD";
    Key(UIKey::Backspace);
    EXPECT_EQ(field->text(), "a\xEF\xBF\xBD"
                             "b")
        << "and is removed whole";
}

TEST_F(InputFieldTest, EnterOrATapElsewhereEndsTheEditOnce) {
    Focus();
    Type("player1");
    Key(UIKey::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"player1"}));
    // Focusing again keeps the text and puts the caret after it, so "2" is appended. The second
    // edit then adds exactly one more entry to the list of ends.
    Focus();
    Type("2");
    Tap({100, 100});
    EXPECT_FALSE(field->isFocused()) << "a tap off the field takes the focus away";
    EXPECT_EQ(ends, (std::vector<std::string>{"player1", "player12"}));
    EXPECT_FALSE(EventSystem::Current().wantsTextInput());
}

TEST_F(InputFieldTest, EscapeRestoresTheTextOfWhenEditingBegan) {
    field->SetTextWithoutNotify("keep");
    Focus();
    Type("XX");
    Key(UIKey::Escape);
    EXPECT_EQ(field->text(), "keep");
    EXPECT_FALSE(field->isFocused());
    // Escape still ends the edit with one event, and its listeners receive the restored text, not
    // the discarded "keepXX".
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], "keep");
}

TEST_F(InputFieldTest, PasswordShowsAsterisksAndNonInteractableFieldIgnoresTaps) {
    field->SetContentType(InputField::ContentType::Password);
    Focus();
    Type("密码1");
    EXPECT_EQ(field->text(), "密码1");
    EXPECT_EQ(text->text(), "***") << "one asterisk per character";
    // The focus has to be given up first, so that the last check shows a tap being refused and not
    // an old focus that remained.
    Key(UIKey::Enter);
    field->SetInteractable(false);
    Focus();
    EXPECT_FALSE(field->isFocused()) << "a field that is not interactable takes no focus";
}

TEST_F(InputFieldTest, CaretBlinksWhileFocused) {
    field->SetCaretBlinkRate(1.0f);
    EXPECT_FALSE(field->caretVisible());
    Focus();
    EXPECT_TRUE(field->caretVisible()) << "visible right after focusing";
    Step(36); // 0.6 s into a one-second blink
    EXPECT_FALSE(field->caretVisible()) << "hidden in the second half of the blink";
    // At this point the caret would stay hidden until a full second has passed, and Type advances
    // only one frame. It can be visible afterwards only because typing starts the blink again.
    Type("a");
    EXPECT_TRUE(field->caretVisible()) << "typing shows it again";
}

} // namespace
