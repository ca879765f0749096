#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI/EventHandlers.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Label.h"
#include "tests/engine/UI/UIFixture.h"

using namespace Engine;

namespace {
// Counts selections like a component that clears a placeholder would.
class SelectCounter : public Component, public ISelectHandler {
 public:
  void OnSelect() override { ++selects; }
  int selects = 0;
};
}  // namespace

class InputFieldTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Canvas* canvas = MakeCanvas();
    Image* box = MakeImage("Name", canvas->transform(), {0, 0}, {300, 60});
    field = box->gameObject()->AddComponent<InputField>();
    RectTransform* textRect = MakeRect("Text", box->transform(), {0, 0}, {280, 50});
    text = textRect->gameObject()->AddComponent<Label>();
    RectTransform* placeholderRect = MakeRect("Placeholder", box->transform(), {0, 0}, {280, 50});
    placeholder = placeholderRect->gameObject()->AddComponent<Label>("Nome...");
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->OnValueChanged().Add(Callback<void(const std::string&)>::Lambda(
        [this](const std::string& s) { changes.push_back(s); }));
    field->OnSubmit().Add(Callback<void(const std::string&)>::Lambda(
        [this](const std::string& s) { submits.push_back(s); }));
    field->OnEndEdit().Add(Callback<void(const std::string&)>::Lambda(
        [this](const std::string& s) { endEdits.push_back(s); }));
    m_driver.Run(1);
  }

  void Type(const char* utf8) {
    Input::InjectText(utf8);
    m_driver.Run(1);
  }
  void Key(KeyCode key) {
    Input::InjectKeyDown(key);
    Input::InjectKeyUp(key);
    m_driver.Run(1);
  }

  InputField* field = nullptr;
  Label* text = nullptr;
  Label* placeholder = nullptr;
  std::vector<std::string> changes, submits, endEdits;
};

TEST_F(InputFieldTest, TypesAccentedTextAndBackspacesWholeCharacters) {
  Type("x");
  EXPECT_EQ(field->Text(), "") << "typing goes nowhere before the field is selected";

  Click(At({0, 0}));
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), field->gameObject());

  Type("a");
  Type("ç");
  Type("ão");
  EXPECT_EQ(field->Text(), "ação");
  EXPECT_EQ(text->Text(), "ação");
  EXPECT_FALSE(placeholder->Enabled()) << "the placeholder hides while there is text";

  Key(KeyCode::Backspace);
  EXPECT_EQ(field->Text(), "açã");
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->Text(), "aç");
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "aç", "ação", "açã", "aç"}));

  // The caret moves by characters too: insert before the "ç".
  Key(KeyCode::LeftArrow);
  Type("b");
  EXPECT_EQ(field->Text(), "abç");
  Key(KeyCode::Delete);
  EXPECT_EQ(field->Text(), "ab");

  Key(KeyCode::Return);
  EXPECT_EQ(submits, (std::vector<std::string>{"ab"}));
  EXPECT_EQ(endEdits, (std::vector<std::string>{"ab"}));
  EXPECT_FALSE(field->IsFocused());
  Type("z");
  EXPECT_EQ(field->Text(), "ab") << "editing ended with Enter";

  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->Text(), "ab");
}

TEST_F(InputFieldTest, SubmitListenerCanKeepEditingAndEmptyTheField) {
  // Like a console prompt: empty the field and focus it again on submit.
  field->OnSubmit().Add(Callback<void(const std::string&)>::Lambda([this](const std::string&) {
    field->SetText("");
    field->ActivateInputField();
  }));
  Click(At({0, 0}));
  Type("help");
  Key(KeyCode::KeypadEnter);
  EXPECT_EQ(submits, (std::vector<std::string>{"help"}));
  EXPECT_EQ(field->Text(), "");
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(placeholder->Enabled());
  Type("ok");
  EXPECT_EQ(field->Text(), "ok");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersAndControlBytesNeverEnter) {
  field->SetCharacterLimit(3);
  Click(At({0, 0}));
  Type("é\x01\tá\xff");  // control characters and a stray byte are dropped
  EXPECT_EQ(field->Text(), "éá");
  Type("ção");
  EXPECT_EQ(field->Text(), "éáç") << "three characters, five bytes";
  field->SetText("abcdef");
  EXPECT_EQ(field->Text(), "abc");
  EXPECT_THROW(field->SetCharacterLimit(-1), std::invalid_argument);
}

TEST_F(InputFieldTest, PressingElsewhereDeselectsAndEndsTheEdit) {
  auto* counter = field->gameObject()->AddComponent<SelectCounter>();
  int deselected = 0;
  field->Deselected().Add(
      Callback<void(const std::string&)>::Lambda([&](const std::string&) { ++deselected; }));
  Click(At({0, 0}));
  EXPECT_EQ(counter->selects, 1) << "other components on the field hear the selection";
  Type("Ana");
  Click(At({0, 250}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
  EXPECT_EQ(deselected, 1);
  EXPECT_EQ(endEdits, (std::vector<std::string>{"Ana"}));
  Type("x");
  EXPECT_EQ(field->Text(), "Ana");
}
