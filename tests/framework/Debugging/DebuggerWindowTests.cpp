/*
 * Drives the debugger window through simulated keys, typed text and pointer moves, and checks what
 * it shows, how it is laid out and what the settings file holds after quitting. Most tests build
 * the window with MakeWindow from the settings loaded in SetUp and then open it with F3, because a
 * closed window takes no pointer. Injected input is taken up when the driver runs a frame, so an
 * injection is followed by a Run or by a helper that goes on with the input. Console text, logger
 * text and the parts' labels are read back through the shared fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "DebuggerWindowTestSupport.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "framework/Essentials/Debugging/Console/ConsoleEntryFormat.h"
#include "framework/Essentials/Debugging/Console/ConsoleView.h"
#include "framework/Essentials/Debugging/Console/DebuggerResizer.h"
#include "framework/Essentials/Debugging/Console/LoggerView.h"
#include "framework/Essentials/Debugging/Console/ViewTab.h"
#include "framework/Essentials/Debugging/Settings/DebugSettingsPersistence.h"
#include "support/LogCapture.h"

namespace {

using DebuggingTests::DebuggerWindowTest;
using Engine::Input;
using Engine::KeyCode;
using Engine::Vector2;
using Essentials::Debugging::Console::ConsoleEntryFormat;
using Essentials::Debugging::Console::ConsoleEntryType;
using Essentials::Debugging::Console::DebuggerResizer;
using Essentials::Debugging::Console::DebuggerView;
using Essentials::Debugging::Console::DebuggerWindow;
using Essentials::Debugging::Loggers::TesselLogger;
using Essentials::Debugging::Settings::DebugSettings;
using Essentials::Debugging::Settings::DebugSettingsPersistence;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

// A colour as the settings file and the tags write it.
std::string Hex(Engine::Color c) {
  // The result has six digits and no leading "#", as in FFA600, so the tests can compare colours
  // as text instead of channel by channel.
  return ConsoleEntryFormat::ColorHex(c);
}

// Adds a settings object that comes from the persistence path rather than a bare DebugSettings, so
// that quitting leaves a file for StoredSettings to parse.
class WindowTest : public DebuggerWindowTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the settings are read from the data folder, which must
    // be the test's own by then.
    DebuggerWindowTest::SetUp();
    // Read the (empty) data folder's settings file and listen for quitting,
    // as the settings asset does when it is loaded.
    m_settings = DebugSettings::GetDebugSettings();
  }

  // Asks for the state in the hierarchy, so an inactive parent counts as hidden too; ActiveSelf
  // would look at the content object alone.
  bool ContentShown() const { return m_view->Content()->gameObject()->ActiveInHierarchy(); }

  Vector2 AnchoredPosition() const { return m_view->Content()->AnchoredPosition(); }

  // Reads the file anew on each call. ReadFile gives an empty string for a missing file and the
  // parser throws on that, so a call before anything was stored fails the test.
  nlohmann::json StoredSettings() const {
    return nlohmann::json::parse(
        DebuggingTests::ReadFile(DebugSettingsPersistence::persistenceFilePath()));
  }

  // A free spot of the title bar, between the tabs and the font buttons.
  Vector2 TitleGrip() const {
    // Measured from the bar's current rectangle, so the point follows a window that has moved.
    // Tabs or buttons that grew over the spot 170 units from the left would take the drags instead
    // of the bar.
    Engine::Rect bar = Part("Title Bar")->ScreenRect();
    return {bar.x + 170, bar.y + bar.height / 2};
  }

  // The window works on this same object, so a drag or a font click can be read back here without
  // going through the file.
  std::shared_ptr<DebugSettings> m_settings;
};

TEST_F(WindowTest, StartsHiddenAndF3OrCloseOpensAndClosesIt) {
  MakeWindow(m_settings);
  // The lines below go through m_view, so a missing window has to end the test here.
  ASSERT_NE(m_view, nullptr);
  EXPECT_EQ(DebuggerView::Instance(), m_view);
  EXPECT_FALSE(m_view->IsOpen());
  EXPECT_FALSE(ContentShown());

  Press(KeyCode::F3);
  EXPECT_TRUE(m_view->IsOpen());
  EXPECT_TRUE(ContentShown());
  Press(KeyCode::F3);
  EXPECT_FALSE(m_view->IsOpen());
  EXPECT_FALSE(ContentShown());
  Press(KeyCode::A);
  EXPECT_FALSE(m_view->IsOpen()) << "only F3 toggles";

  Press(KeyCode::F3);
  // Type also hands the line in, as no further key is pressed before the window is seen to close.
  Type("close");
  EXPECT_FALSE(m_view->IsOpen());
  EXPECT_FALSE(ContentShown());
  // The typed line is echoed in the user input colour, and close adds no answer of its own, so the
  // echo is the last text. The text can be read while the window is hidden.
  EXPECT_THAT(ConsoleText(), EndsWith("<color=#00FFFF>> close</color>\n"));
  EXPECT_TRUE(Input::KeyboardEnabled()) << "the hidden field gives the keyboard back";

  // The close button does the same.
  Press(KeyCode::F3);
  Click(CentreOf("Title Bar/Close"));
  EXPECT_FALSE(m_view->IsOpen());
}

TEST_F(WindowTest, F3ClosesTheWindowWhileTheCommandLineIsTypedIn) {
  MakeWindow(m_settings);
  Press(KeyCode::F3);
  Click(CentreOf("Input Field"));
  auto* field = Part("Input Field")->gameObject()->GetComponent<Engine::InputField>();
  ASSERT_TRUE(field->IsFocused());
  EXPECT_FALSE(Input::KeyboardEnabled()) << "the game does not see what is typed";
  // F3 has to reach the window although the keyboard is switched off for the game at this point,
  // so the toggle must not depend on that switch.
  Press(KeyCode::F3);
  EXPECT_FALSE(m_view->IsOpen());
  EXPECT_TRUE(Input::KeyboardEnabled());
}

TEST_F(WindowTest, TypingHelpAndEnterShowsTheHelpEntries) {
  MakeWindow(m_settings);
  Press(KeyCode::F3);
  // Kept as a prefix, so the comparison after the command covers the entire text and would show a
  // stray or doubled entry.
  const std::string before = ConsoleText();
  // The pattern has to match the whole text, which also proves that these two entries are the only
  // ones at the start. The seconds differ from run to run.
  EXPECT_THAT(before, MatchesRegex("<color=#FFFFFF>> Found 2 commands without dependencies and "
                                   "automatically added them in [0-9.]+ seconds\\.</color>\n"
                                   "<color=#FFFFFF>> Registered 5 commands for container "
                                   "ConsoleHelperCommands\\.</color>\n"));

  Type("help");
  // The numbers agree with the start-up messages: timescale has the 2 discovered commands, while
  // close, clearConsole, clearLogger and help make 1 + 1 + 1 + 2 = 5 helper commands.
  EXPECT_EQ(ConsoleText(), before +
                               "<color=#00FFFF>> help</color>\n"
                               "<color=#FFFFFF>> timescale [2 available signatures]</color>\n"
                               "<color=#FFFFFF>> close [1 available signatures]</color>\n"
                               "<color=#FFFFFF>> clearConsole [1 available signatures]</color>\n"
                               "<color=#FFFFFF>> clearLogger [1 available signatures]</color>\n"
                               "<color=#FFFFFF>> help [2 available signatures]</color>\n");
  auto* field = Part("Input Field")->gameObject()->GetComponent<Engine::InputField>();
  EXPECT_EQ(field->Text(), "");
  EXPECT_TRUE(field->IsFocused()) << "the prompt stays ready for the next line";

  // The send button hands over the typed line as Enter does.
  Input::InjectText("timescale 0.5");
  // The field is still focused from the help line, so one frame is enough for it to take the text
  // before the button is clicked.
  m_driver.Run(1);
  Click(CentreOf("Send"));
  EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
  EXPECT_THAT(ConsoleText(), EndsWith("<color=#00FFFF>> timescale 0.5</color>\n"
                                      "<color=#FFFFFF>> Timescale is now: 0.5</color>\n"));
  EXPECT_EQ(field->Text(), "");
}

TEST_F(WindowTest, ACommandThatFailsIsLoggedAndTheGameGoesOn) {
  // The failure is reported through the logger and not in the console, so without one there would
  // be no text to check.
  TesselLogger::Initialize(m_settings);
  MakeWindow(m_settings);
  Press(KeyCode::F3);
  Type("timescale -1");
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_THAT(ConsoleText(), EndsWith("<color=#00FFFF>> timescale -1</color>\n"));
  // Two separate searches, because the clock between the colour tag and the level name changes.
  EXPECT_THAT(LoggerText(), HasSubstr("<color=#FF0000>> "));
  EXPECT_THAT(LoggerText(), HasSubstr("] Exception: "));
  // The line stays in the field to be corrected.
  auto* field = Part("Input Field")->gameObject()->GetComponent<Engine::InputField>();
  EXPECT_EQ(field->Text(), "timescale -1");
  ASSERT_TRUE(field->IsFocused());
  // Two backspaces take "-1" off and leave "timescale " with its space, so the injected 2 makes
  // "timescale 2". This works only while the caret is still at the end of the line.
  Press(KeyCode::Backspace);
  Press(KeyCode::Backspace);
  Input::InjectText("2");
  Press(KeyCode::Return);
  EXPECT_EQ(Engine::Time::TimeScale(), 2.0f);
  EXPECT_EQ(field->Text(), "");
}

TEST_F(WindowTest, TheLoggerTabShowsEngineLinesInTheirLevelColours) {
  TesselLogger::Initialize(m_settings);
  MakeWindow(m_settings);
  // Lines come in while the window is closed too.
  Engine::Debug::LogWarning("Low memory");
  Engine::Debug::LogError("Disk full");
  Engine::Debug::Log("Level loaded");
  // In the logger the newline belongs to the line and sits before the closing tag, whereas a
  // console entry has it after the tag.
  EXPECT_THAT(LoggerText(),
              MatchesRegex("<color=#FFA600>> \\[[0-9]{2}:[0-9]{2}:[0-9]{2}\\] "
                           "Warning: Low memory\n</color>"
                           "<color=#FF0000>> \\[[0-9:]{8}\\] Error: Disk full\n</color>"
                           "<color=#FFFFFF>> \\[[0-9:]{8}\\] Debug: Level loaded\n"
                           "</color>"));

  // Tabs: the console shows first; a click on the logger tab swaps them.
  Press(KeyCode::F3);
  Engine::Label* consoleCaption = LabelOf("Title Bar/Console Tab/Text");
  Engine::Label* loggerCaption = LabelOf("Title Bar/Logger Tab/Text");
  // ActiveSelf tells which tab is chosen, apart from whether the window around it is open.
  EXPECT_TRUE(LabelOf("Scroll View/Log List/Console Text")->gameObject()->ActiveSelf());
  EXPECT_FALSE(LabelOf("Scroll View/Log List/Logger Text")->gameObject()->ActiveSelf());
  EXPECT_EQ(Hex(consoleCaption->GetColor()), "FFA600");
  EXPECT_EQ(Hex(loggerCaption->GetColor()), "FFFFFF");

  Click(CentreOf("Title Bar/Logger Tab"));
  EXPECT_FALSE(LabelOf("Scroll View/Log List/Console Text")->gameObject()->ActiveSelf());
  EXPECT_TRUE(LabelOf("Scroll View/Log List/Logger Text")->gameObject()->ActiveSelf());
  EXPECT_EQ(Hex(consoleCaption->GetColor()), "FFFFFF");
  EXPECT_EQ(Hex(loggerCaption->GetColor()), "FFA600");

  // The clear button empties both tabs; "clearLogger" alone only the logger.
  Type("help");
  // Both tabs hold entries before the click, so the empty texts afterwards are the button's doing.
  Engine::Debug::Log("one more");
  Click(CentreOf("Clear"));
  EXPECT_EQ(LoggerText(), "");
  EXPECT_EQ(ConsoleText(), "");
  // The line buffers are checked besides the label texts: lines left in a buffer could come back
  // when the next entry rebuilds the text.
  EXPECT_TRUE(m_view->LoggerView()->LoggerEntries().Lines().empty());
  EXPECT_TRUE(m_view->ConsoleView()->Console()->ConsoleLogEntries().empty());
}

TEST_F(WindowTest, EachTabKeepsAtMostTheBufferSizeAndDropsTheOldestLine) {
  TesselLogger::Initialize(m_settings);
  MakeWindow(m_settings);
  // The loops below are written for this size, so another default stops the test here instead of
  // failing further down.
  ASSERT_EQ(m_settings->LogBufferSize(), 256);
  auto* console = m_view->ConsoleView()->Console();

  // The console starts with its two messages; 254 more fill it.
  const std::string first = m_view->ConsoleView()->FormattedMessages().Lines().front();
  ASSERT_THAT(first, StartsWith("<color=#FFFFFF>> Found 2 commands"));
  ASSERT_THAT(first, EndsWith("</color>\n"));
  // The two start-up entries and the numbers 3 to 256 make exactly 256, so nothing is dropped yet.
  // Entry 257 then pushes out "Found 2 commands", and "Registered 5 commands" becomes the first
  // line.
  for (int i = 3; i <= 256; ++i) {
    console->AddEntryToLog("entry " + std::to_string(i), ConsoleEntryType::ConsoleMessage);
  }
  ASSERT_THAT(ConsoleText(), StartsWith(first));
  console->AddEntryToLog("entry 257", ConsoleEntryType::Warning);
  EXPECT_EQ(m_view->ConsoleView()->FormattedMessages().Count(), 256u);
  EXPECT_THAT(ConsoleText(), StartsWith("<color=#FFFFFF>> Registered 5 commands"));
  EXPECT_THAT(ConsoleText(), Not(HasSubstr("Found 2 commands")));
  EXPECT_THAT(ConsoleText(), EndsWith("<color=#FFA600>> entry 257</color>\n"));

  for (int i = 1; i <= 256; ++i) Engine::Debug::Log("line " + std::to_string(i) + ".");
  ASSERT_THAT(LoggerText(), HasSubstr("Debug: line 1.\n</color>"));
  Engine::Debug::LogWarning("line 257.");
  EXPECT_EQ(m_view->LoggerView()->LoggerEntries().Count(), 256u);
  EXPECT_THAT(LoggerText(), Not(HasSubstr("line 1.")));
  EXPECT_THAT(LoggerText(), MatchesRegex("<color=#FFFFFF>> \\[[0-9:]{8}\\] Debug: line 2\\.\n"
                                         "</color>.*"));
  EXPECT_THAT(LoggerText(), EndsWith("Warning: line 257.\n</color>"));
}

TEST_F(WindowTest, DraggingTheTitleBarMovesTheWindowAndTheStoredPosition) {
  MakeWindow(m_settings);
  // This is where a window starts when no settings were stored; the positions below are this
  // offset plus the pointer's way.
  EXPECT_EQ(AnchoredPosition(), Vector2(2.5f, 2.5f));
  EXPECT_EQ(m_view->Content()->ScreenRect().x, 2.5f) << "anchored to the bottom-left corner";
  Press(KeyCode::F3);
  const Vector2 grip = TitleGrip();
  // Makes sure that the grip hits the bar itself. Another part on top would take the drag, and the
  // checks below would fail for an unrelated reason.
  ASSERT_EQ(Engine::EventSystem::Raycast(grip), Part("Title Bar")->gameObject());

  // The window follows while the button is held.
  Input::InjectPointerDown(grip);
  // The press and the first move get a frame each, so that the position can be checked in the
  // middle of the drag and not just after the release.
  m_driver.Run(1);
  Input::InjectPointerMove(grip + Vector2(30, 10));
  m_driver.Run(1);
  EXPECT_EQ(AnchoredPosition(), Vector2(32.5f, 12.5f));
  // The last move and the release fall into one frame, and the move must still count. The way is
  // measured from the press: 2.5 + 100 = 102.5 and 2.5 + 50 = 52.5, not added to the 30 and 10
  // already moved.
  Input::InjectPointerMove(grip + Vector2(100, 50));
  Input::InjectPointerUp(grip + Vector2(100, 50));
  m_driver.Run(1);
  EXPECT_EQ(AnchoredPosition(), Vector2(102.5f, 52.5f));
  EXPECT_EQ(m_settings->ConsolePosition(), Vector2(102.5f, 52.5f));

  // Released, the pointer no longer moves it.
  Input::InjectPointerMove(grip + Vector2(300, 300));
  m_driver.Run(2);
  EXPECT_EQ(AnchoredPosition(), Vector2(102.5f, 52.5f));

  // Quitting is what writes the settings, so the file is parsed after this call.
  Engine::Application::Quit();
  const nlohmann::json stored = StoredSettings();
  EXPECT_EQ(stored["position"]["x"].get<float>(), 102.5f);
  EXPECT_EQ(stored["position"]["y"].get<float>(), 52.5f);
}

TEST_F(WindowTest, TheCornerHandleResizesTheWindowAndTheStoredSize) {
  MakeWindow(m_settings);
  Press(KeyCode::F3);
  EXPECT_EQ(m_view->Content()->SizeDelta(), Vector2(400, 200));
  const Vector2 handle = CentreOf("Resize Handle");
  ASSERT_EQ(Engine::EventSystem::Raycast(handle), Part("Resize Handle")->gameObject());

  // The handle sits at the top-right corner, so a drag to the right and up grows both sides: 400 +
  // 60 = 460 and 200 + 40 = 240.
  DragPointer(handle, handle + Vector2(60, 40));
  EXPECT_EQ(m_view->Content()->SizeDelta(), Vector2(460, 240));
  EXPECT_EQ(m_settings->ConsoleSize(), Vector2(460, 240));
  EXPECT_EQ(AnchoredPosition(), Vector2(2.5f, 2.5f)) << "the bottom-left corner stays";
  EXPECT_EQ(CentreOf("Resize Handle"), handle + Vector2(60, 40)) << "the handle follows";

  // Too small to use is not taken.
  const Vector2 moved = CentreOf("Resize Handle");
  // Unlimited, this drag would give 460 - 1000 and 240 - 1000, both negative; each side stops at
  // its minimum instead.
  DragPointer(moved, moved - Vector2(1000, 1000));
  EXPECT_EQ(m_view->Content()->SizeDelta(), DebuggerResizer::kMinimumSize);

  // The handle has moved with the corner, so its centre is looked up again. The size must grow
  // from the minimum by the full 340 and 150; an overshoot remembered from the drag before would
  // make it smaller.
  DragPointer(CentreOf("Resize Handle"), CentreOf("Resize Handle") + Vector2(340, 150));
  Engine::Application::Quit();
  const nlohmann::json stored = StoredSettings();
  EXPECT_EQ(stored["size"]["x"].get<float>(), DebuggerResizer::kMinimumSize.x + 340);
  EXPECT_EQ(stored["size"]["y"].get<float>(), DebuggerResizer::kMinimumSize.y + 150);
}

TEST_F(WindowTest, FontSizeButtonsChangeBothTextsAndPersistWithThePlace) {
  MakeWindow(m_settings);
  Press(KeyCode::F3);
  Engine::Label* sizeText = LabelOf("Title Bar/Font Size");
  EXPECT_EQ(sizeText->Text(), "13.5");
  EXPECT_EQ(LabelOf("Scroll View/Log List/Console Text")->FontSize(), 13.5f);

  // A click is a step of 0.5, so three give 13.5 + 1.5 = 15, shown without decimals. The logger
  // text takes the size as well, although its tab is hidden.
  for (int i = 0; i < 3; ++i) Click(CentreOf("Title Bar/Font Bigger"));
  EXPECT_EQ(m_settings->FontSize(), 15.0f);
  EXPECT_EQ(sizeText->Text(), "15");
  EXPECT_EQ(LabelOf("Scroll View/Log List/Console Text")->FontSize(), 15.0f);
  EXPECT_EQ(LabelOf("Scroll View/Log List/Logger Text")->FontSize(), 15.0f);
  Click(CentreOf("Title Bar/Font Smaller"));
  EXPECT_EQ(m_settings->FontSize(), 14.5f);
  EXPECT_EQ(sizeText->Text(), "14.5");

  // Gives the next window a place to come back to: 2.5 + 40 = 42.5 and 2.5 + 20 = 22.5.
  DragPointer(TitleGrip(), TitleGrip() + Vector2(40, 20));
  Engine::Application::Quit();
  EXPECT_EQ(StoredSettings()["fontSize"].get<float>(), 14.5f);

  // The next run's window comes back as it was left.
  Engine::World::Reset();
  // Takes back the quit within the same process, so the second window does not start in an
  // application that is quitting. The data folder set earlier stays in use, and with it the stored
  // file.
  Engine::Application::ResetForTests();
  MakeWindow(DebugSettings::GetDebugSettings());
  // Labels are looked up again, because sizeText belongs to the world that was reset.
  EXPECT_EQ(LabelOf("Title Bar/Font Size")->Text(), "14.5");
  EXPECT_EQ(LabelOf("Scroll View/Log List/Console Text")->FontSize(), 14.5f);
  EXPECT_EQ(LabelOf("Scroll View/Log List/Logger Text")->FontSize(), 14.5f);
  EXPECT_EQ(AnchoredPosition(), Vector2(42.5f, 22.5f));
}

TEST_F(WindowTest, OneWindowLivesAcrossSceneLoads) {
  // The scenes build nothing, so no window can come from them.
  Engine::SceneManager::RegisterScene("Debugger Test Menu", [](Engine::Scene&) {});
  Engine::SceneManager::RegisterScene("Debugger Test Level", [](Engine::Scene&) {});
  Engine::SceneManager::LoadScene("Debugger Test Menu");
  MakeWindow(m_settings);
  // A Ref turns false once its object is destroyed, which the plain pointer m_view cannot show.
  Engine::Ref<DebuggerView> view = m_view;
  // The scene is checked on the root, since the objects below it live and go with it.
  Engine::GameObject* root = view->transform()->Parent()->gameObject();
  EXPECT_EQ(root->scene(), Engine::World::DontDestroyOnLoadScene());
  EXPECT_EQ(DebuggerWindow::Create(), m_view) << "the live window is handed back";

  Engine::SceneManager::LoadScene("Debugger Test Level");
  m_driver.Run(1);
  ASSERT_TRUE(view);
  EXPECT_EQ(DebuggerView::Instance(), m_view);

  // A window that a later scene brings removes itself with its root.
  Engine::RectTransform* secondRoot = Engine::RectTransform::Create("Second Debugger");
  secondRoot->gameObject()->AddComponent<Engine::Canvas>();
  Engine::RectTransform* secondRect = Engine::RectTransform::Create("Debugger", secondRoot);
  // The second view is put together by hand, because Create would hand back the live one.
  auto* second = secondRect->gameObject()->AddComponent<DebuggerView>();
  Engine::Ref<Engine::GameObject> secondObject = secondRoot->gameObject();
  EXPECT_EQ(DebuggerView::Instance(), m_view);
  // The extra window is looked for after a frame has run, and through the Ref, as the plain
  // pointers to it are no longer usable then.
  m_driver.Run(1);
  EXPECT_FALSE(secondObject);
  (void)second;

  Press(KeyCode::F3);
  Type("close");
  EXPECT_FALSE(m_view->IsOpen()) << "commands still reach the first window";
}

TEST_F(WindowTest, DrawsAndTakesThePointerAboveTheGamesCanvases) {
  MakeWindow(m_settings);
  // A game screen covering everything, with a high order of its own.
  Engine::RectTransform* gameRoot = Engine::RectTransform::Create("Game Canvas");
  gameRoot->gameObject()->AddComponent<Engine::Canvas>()->SetSortingOrder(100);
  Engine::RectTransform* cover = Engine::RectTransform::Create("Cover", gameRoot);
  cover->StretchToParent();
  // The image gives the cover something for the pointer to hit, which the last check relies on.
  cover->gameObject()->AddComponent<Engine::Image>();
  Press(KeyCode::F3);

  auto* canvas = m_view->Content()->gameObject()->GetComponentInParent<Engine::Canvas>();
  EXPECT_GT(canvas->SortingOrder(), 100);
  // The last canvas in the draw order is painted on top of the others.
  EXPECT_EQ(Engine::Canvas::DrawOrder().back(), canvas);
  EXPECT_EQ(Engine::EventSystem::Raycast(TitleGrip()), Part("Title Bar")->gameObject());
  Press(KeyCode::F3);
  // The bar keeps its rectangle while hidden, so this is the same spot as before, and the pointer
  // now falls through to the cover.
  EXPECT_EQ(Engine::EventSystem::Raycast(TitleGrip()), cover->gameObject())
      << "a closed window lets the game have the pointer";
}

TEST_F(WindowTest, AWindowWithoutTabsWarnsAndStillWorks) {
  // Has to exist before the view is activated, or the warning would come too early to be counted.
  LogCapture log;
  Engine::RectTransform* root = Engine::RectTransform::Create("Bare Debugger");
  root->gameObject()->AddComponent<Engine::Canvas>();
  Engine::RectTransform* rect = Engine::RectTransform::Create("Debugger", root);
  // The object is inactive while the view is added, so the settings are in place before activation
  // starts it. The warning is expected from that start.
  rect->gameObject()->SetActive(false);
  auto* view = rect->gameObject()->AddComponent<DebuggerView>();
  view->SetDebugSettings(m_settings);
  rect->gameObject()->SetActive(true);
  EXPECT_EQ(log.Count("Debugger View Tabs couldn't be initialized for some reason"), 1);
  EXPECT_EQ(DebuggerView::Instance(), view);
  Press(KeyCode::F3);
  EXPECT_TRUE(view->IsOpen());
  Press(KeyCode::F3);
  EXPECT_FALSE(view->IsOpen());
}

}  // namespace
